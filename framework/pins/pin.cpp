/*
 * Implements the part of a pin that deals with its owner, its names, the types it can stream and
 * its membership of a state dispatcher. The type list, guarded by the pin's lock, drives both
 * linking and delivery: negotiation walks it for a type the other pin implements, directly or
 * through a converter, and the submit function kept beside that type carries the operation. A
 * broadcast first copies its targets from the dispatcher, then settles each target's type and
 * delivers.
 */
#include "framework/pins/pin.h"

#include <vector>

#include "framework/registry/data_type_registry.h"
#include "framework/types/format_converter.h"
#include "framework/pins/object_list.h"
#include "framework/links/pin_names.h"
#include "framework/registry/pin_observer.h"
#include "framework/registry/root_component.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;
using platform::TComponent;

const platform::TClassInfo& TGKPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKPin>("TGKPin").Build();
    return info;
}

const platform::TClassInfo& TGKStreamPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKStreamPin>("TGKStreamPin").Build();
    return info;
}

TGKPin::TGKPin(TComponent* AOwner) : TGKPin(AOwner, nullptr) {}

TGKPin::TGKPin(TComponent* AOwner, Ref<IGKLock> AOwnerLock)
{
    // Opened before FOwnerLock is stored, so this section is not made with AOwnerLock; sections
    // opened after the constructor are.
    auto w = WriteLock();
    FOwnerLock = std::move(AOwnerLock);
    StreamType = std::make_unique<TGKPinStreamType>();
    FOwner = AOwner;
    FInSending = 0;
    GetRootName(); // remembers the root's name while the owner still has its owner
}

TGKPin::~TGKPin()
{
    auto w = WriteLock();
    auto gate = FDestroyLock->DestroyLock();
    StreamType.reset();
}

Ref<IGKLockSection> TGKPin::ReadLock() { return FIntLock->ReadSection(FOwnerLock); }

Ref<IGKLockSection> TGKPin::WriteLock() { return FIntLock->WriteSection(FOwnerLock); }

bool TGKPin::IsRootDestroying()
{
    auto w = WriteLock();
    if (!FOwner) return false;
    TComponent* root = GetRootComponent(FOwner);
    return root && root->ComponentState().Contains(platform::csDestroying);
}

bool TGKPin::IsDesignTime()
{
    auto r = ReadLock();
    return FOwner && FOwner->ComponentState().Contains(platform::csDesigning);
}

bool TGKPin::IsLoading()
{
    auto r = ReadLock();
    return FOwner && FOwner->ComponentState().Contains(platform::csLoading);
}

int TGKPin::GetInSending()
{
    auto r = ReadLock();
    return FInSending;
}

// Returns a copy, so the caller can walk the types after the section has ended.
TGKPinStreamType TGKPin::GetStreamTypes()
{
    auto r = ReadLock();
    return *StreamType;
}

// ---- names ------------------------------------------------------------------

namespace {

// Drops the leading owner name: "Gen1.Output" gives "Output". Text without a point gives an empty
// string, so GetName of a pin without an owner is empty.
std::string AfterFirstPoint(const std::string& AName)
{
    const auto dot = AName.find('.');
    return dot == std::string::npos ? std::string() : AName.substr(dot + 1);
}

} // namespace

std::string TGKPin::GetRootName()
{
    if (!FOwner) return TGKBasicPin::GetRootName();
    // The name is refreshed only while the owner itself has an owner; after that the last
    // remembered name is returned, so a pin whose owner was detached still reports its root.
    if (FOwner->Owner())
        if (TComponent* root = GetRootComponent(FOwner)) FLastRootName = root->Name();
    return FLastRootName;
}

std::string TGKPin::GetFullName(bool IncludeRootForm)
{
    if (!FOwner) return "(No owner)";
    // With owner Gen1, property path Output and root Form1 this gives "Gen1.Output", or
    // "Form1.Gen1.Output" when the root is asked for.
    std::string name = FOwner->Name() + "." + PinPropertyPath(FOwner, this, false);
    return IncludeRootForm ? GetRootName() + "." + name : name;
}

std::string TGKPin::GetFullIdentName(bool IncludeRootForm)
{
    if (!FOwner) return "(No owner)";
    std::string name = FOwner->Name() + "." + PinPropertyPath(FOwner, this, true);
    return IncludeRootForm ? GetRootName() + "." + name : name;
}

std::string TGKPin::GetName()
{
    auto r = ReadLock();
    return AfterFirstPoint(GetFullName(false));
}

std::string TGKPin::GetSaveName()
{
    auto r = ReadLock();
    return AfterFirstPoint(GetFullIdentName(false));
}

// ---- types ------------------------------------------------------------------

void TGKPin::AddStreamType(const Guid& ID, TGKSubmit SubmitFunction)
{
    auto w = WriteLock();
    StreamType->AddType(ID, std::move(SubmitFunction));
}

// An empty result means that the type is null or not in this pin's list, and callers must test for
// it. A listed type without a function of its own gets one that forwards to
// DefaultNotifyDispatcher; it captures this pin, so it must not be called after the pin has ended.
TGKSubmit TGKPin::GetSubmitFunctionFor(const Guid& ID)
{
    if (ID == Guid{}) return {};
    auto r = ReadLock();
    for (const TGKPinTypeEntry& e : StreamType->Types)
        if (e.ID == ID) {
            if (e.SubmitFunction) return e.SubmitFunction;
            return
                [this](IGKStream* Handler, PDataTypeID DataTypeID, const Ref<IGKNotifyOperation>& Operation,
                       TGKNotifyState State) { return DefaultNotifyDispatcher(Handler, DataTypeID, Operation, State); };
        }
    return {};
}

TGKNotifyResult TGKPin::DefaultNotifyDispatcher(IGKStream* Handler, PDataTypeID DataTypeID,
                                                const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    TGKGlobalSubmit send;
    {
        // The section covers only the lookup; the send function runs after it has ended.
        auto r = ReadLock();
        send = DataTypeID ? GetStreamTypeSendFunction(*DataTypeID) : nullptr;
    }
    return send ? send(this, Handler, DataTypeID, Operation, State) : TGKNotifyResult{};
}

std::string TGKPin::GetTypeName(const Guid& ID) { return ID == Guid{} ? std::string() : GetStreamTypeName(ID); }

// Moves the types this pin also has to the front, in this pin's order. With own types A, B and
// ATypes C, B, A, the A at position 2 swaps with C, B already stands at position 1, and the result
// is A, B, C. The Ordered flag makes any later call do nothing, even one from another pin.
void TGKPin::ReorderForNotify(TGKPinTypeRestricted& ATypes)
{
    if (ATypes.Ordered) return;
    auto r = ReadLock();
    int front = 0;
    for (const TGKPinTypeEntry& own : StreamType->Types)
        for (int i = front; i < ATypes.GetLength(); ++i)
            if (ATypes.GetID(i) == own.ID) {
                ATypes.SwapPosition(i, front);
                ++front;
            }
    ATypes.Ordered = true;
}

// ---- state negotiation and delivery -----------------------------------------

bool TGKPin::InternalCanConnectTo(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                                  TGKFormatConverterClass& AConverterClass)
{
    if (!OtherPin) return false;
    auto r = ReadLock();
    if (DesignTimeMismatch(this, OtherPin)) return false;
    if (OtherPin->GetPinType() == ptState && OtherPin->GetIsRealPin())
        return FindConnectionType(OtherPin, AConverter, AConverterClass, UseConverters) != Guid{};
    // The question is turned round here: the placeholder decides whether it can connect to this
    // pin.
    if (auto* placeholder = dynamic_cast<TGKUnloadedPin*>(OtherPin))
        return placeholder->CanConnectTo(this, UseConverters);
    return false;
}

// Both sides must find a type, since each searches its own list. Anything but a real state pin is
// refused.
bool TGKPin::IsCompatible(TGKBasicPin* OtherPin, bool UseConverters)
{
    if (!OtherPin || OtherPin->GetPinType() != ptState || !OtherPin->GetIsRealPin()) return false;
    Ref<IGKFormatConverter> c;
    TGKFormatConverterClass cc = nullptr;
    if (FindConnectionType(OtherPin, c, cc, UseConverters) == Guid{}) return false;
    c = nullptr;
    cc = nullptr;
    return OtherPin->FindConnectionType(this, c, cc, UseConverters) != Guid{};
}

// Tries three ways in turn: a type OtherPin implements itself, a converter the dispatcher already
// has, then a registered converter class. Both out parameters are cleared first, and at most one
// is set, telling the caller which way was found. Each list is walked from its end, so with types
// A and B both implemented by OtherPin the result is B. A null Guid means no link is possible.
Guid TGKPin::FindConnectionType(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter,
                                TGKFormatConverterClass& AConverterClass, bool UseConverters)
{
    AConverter = nullptr;
    AConverterClass = nullptr;
    if (!OtherPin) return {};
    auto r = ReadLock();
    const std::vector<TGKPinTypeEntry>& types = StreamType->Types;
    for (auto it = types.rbegin(); it != types.rend(); ++it)
        if (OtherPin->QueryStream(it->ID) == S_OK) return it->ID;
    const TGKPinType otherType = OtherPin->GetPinType();
    if (!UseConverters || (otherType != ptSink && otherType != ptMultiSink)) return {};
    if (FDispatcher) {
        for (int i = FDispatcher.load()->GetConverterCount() - 1; i >= 0; --i) {
            Ref<IGKFormatConverter> converter = FDispatcher.load()->GetConverter(i);
            // Passing false keeps the converter's output pin from looking for a further converter.
            // The id returned here is the type agreed between that output pin and OtherPin.
            Guid id = converter->Instance()->OutputPin()->NegotiatedType(OtherPin, false);
            if (id != Guid{} && OtherPin->QueryStream(id) == S_OK) {
                AConverter = converter;
                return id;
            }
        }
    }
    for (int e = GetTypeConverterCount() - 1; e >= 0; --e) {
        const TGKTypeConverterEntry entry = GetTypeConverterEntry(e);
        for (auto it = types.rbegin(); it != types.rend(); ++it)
            if (it->ID == entry.InputID && OtherPin->QueryStream(entry.OutputID) == S_OK) {
                // Only the class is reported; no converter is created here. With an own type A, an
                // entry from A to B and an OtherPin implementing B, the result is A, the type this
                // pin feeds into the converter.
                AConverterClass = entry.ConverterClass;
                return entry.InputID;
            }
    }
    return {};
}

Guid TGKPin::FindConnectionID(TGKBasicPin* OtherPin)
{
    Ref<IGKFormatConverter> converter;
    TGKFormatConverterClass converterClass = nullptr;
    return FindConnectionType(OtherPin, converter, converterClass, true);
}

Guid TGKPin::GetPrimaryConnectionID()
{
    auto r = ReadLock();
    if (!FDispatcher || !IsConnected() || FDispatcher.load()->GetPinCount() == 0) return {};
    // Only the dispatcher's first member is asked about, whatever the other members accept.
    return GetConnectionID(FDispatcher.load()->GetRealPin(0));
}

namespace {

// One member to serve, copied from the dispatcher.
struct StateTarget {
    TGKBasicPin* Connection;
    TGKNotifyState State;
    Ref<IGKDestroyLockSection> Pass;   // the receiver's: it cannot leave or end meanwhile
    Ref<IGKFormatConverter> Converter; // keeps a converter alive while it is used
};

} // namespace

Guid TGKPin::StateLinkType(TGKBasicPin* AConnection)
{
    // The own types are copied first, so the receiver is asked without this
    // pin's lock held (a delivery never holds two pins' locks).
    const TGKPinStreamType types = GetStreamTypes();
    for (int i = types.GetLength() - 1; i >= 0; --i)
        if (AConnection->QueryStream(types.GetID(i)) == S_OK) return types.GetID(i);
    return FindConnectionID(AConnection); // through a converter
}

// Works in two phases: targets are collected under the dispatcher's read lock, then served after
// it is released, so receivers do not run inside that section. A null ATargetPin means every
// member except this pin; otherwise only that member is served.
TGKNotifyResult TGKPin::NotifyStatePins(const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State,
                                        TGKBasicPin* ATargetPin)
{
    TGKDispatcherUse use(this);
    TGKStateDispatcher* d = use.Get();
    if (!d) return {};
    Ref<IGKDestroyLockSection> pass = FDestroyLock->Lock(); // the sender's, for the whole call
    if (!pass) return {};
    std::vector<StateTarget> targets;
    {
        auto dr = d->ReadLock();
        const int count = d->GetPinCount();
        // Needed to place nsLastIteration when the sender is listed last: with members A, B and
        // this pin, count is 3, so B at index 1 satisfies count == i + 2 and carries the flag.
        TGKBasicPin* lastReal = count > 0 ? d->GetRealPin(count - 1) : nullptr;
        for (int i = 0; i < count; ++i) {
            TGKBasicPin* real = d->GetRealPin(i);
            if (ATargetPin) {
                if (real != ATargetPin) continue;
                State.Include(nsLastIteration);
            } else if (i == count - 1) {
                State.Include(nsLastIteration);
            }
            // The sender's own entry is skipped, so the one before it is the last delivery.
            if (count == i + 2 && lastReal == this) State.Include(nsLastIteration);
            if (real == this) continue;
            TGKBasicPin* connection = d->GetConnectionPin(i);
            Ref<IGKDestroyLockSection> receiver = connection->GetDestroyLock()->Lock();
            if (!receiver) continue; // the member is being freed
            targets.push_back({connection, State, std::move(receiver), ConverterOfPin(connection)});
        }
    }
    for (StateTarget& target : targets) {
        Guid id = StateLinkType(target.Connection);
        // A null id yields an empty function, so a member with no common type is passed over. The
        // receiver gets the address of a local id, valid only during the call.
        if (TGKSubmit submit = GetSubmitFunctionFor(id)) submit(target.Connection, &id, Operation, target.State);
        // Each pass ends right after its own delivery, so whoever waits for this receiver need not
        // wait for the remaining targets. It ends before the converter reference goes, because
        // freeing a pin waits for its passes.
        target.Pass = nullptr;
        target.Converter = nullptr;
    }
    // The receivers' results are not gathered, so the caller cannot learn here whether data
    // changed.
    return {};
}

// ---- stream pin ---------------------------------------------------------------

bool TGKStreamPin::HasOwnType(const Guid& ID)
{
    auto r = ReadLock();
    for (const TGKPinTypeEntry& e : StreamType->Types)
        if (e.ID == ID) return true;
    return false;
}

void TGKStreamPin::CollectOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin*)
{
    auto r = ReadLock();
    for (const TGKPinTypeEntry& e : StreamType->Types)
        ATypes.AddType(e.ID, e.SubmitFunction);
}

void TGKStreamPin::CollectAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    // The qualified call bypasses virtual dispatch: a descendant that overrides only
    // CollectOfferedTypes leaves the accepted types unchanged.
    TGKStreamPin::CollectOfferedTypes(ATypes, ARequester);
}

void TGKStreamPin::CollectChainPins(std::vector<Ref<TGKObjectList>>&, TGKObjectList* AChain)
{
    // The chain does not own its entries, so the pin must outlive its use there; a null chain is
    // ignored.
    if (AChain) AChain->Add(this);
}
