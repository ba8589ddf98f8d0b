/*
 * Implements the receiving end of a link: a sink has one source at most, direct or through a
 * converter, or joins a state dispatcher, and sends its own notifications upstream. ConnectAfter
 * builds and replaces the link and settles FConnectedID and FSubmitFunction, which Notify copies
 * under the read lock and uses after releasing it. Unlinking clears the source fields first and
 * then waits for running sends. The data-type walks go from a sink to its dependant sources and
 * carry the asking pin along, so that they stop on reaching it.
 */
#include "framework/pins/sink_pin.h"

#include <algorithm>

#include "framework/types/format_converter.h"
#include "framework/pins/object_list.h"
#include "framework/registry/pin_observer.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;

const platform::TClassInfo& TGKBasicSinkPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKBasicSinkPin>("TGKBasicSinkPin").Build();
    return info;
}

const platform::TClassInfo& TGKSinkPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKSinkPin>("TGKSinkPin").Build();
    return info;
}

namespace {

// Takes out one occurrence, or nothing when there is none. The Add methods push without looking
// for duplicates, so a dependant added twice needs two removals.
void RemoveFirst(std::vector<TGKSourcePin*>& AList, TGKSourcePin* AItem)
{
    auto it = std::find(AList.begin(), AList.end(), AItem);
    if (it != AList.end()) AList.erase(it);
}

} // namespace

// ---- TGKBasicSinkPin ----------------------------------------------------------

void TGKBasicSinkPin::AddFunctionDependant(TGKSourcePin* Item)
{
    auto w = WriteLock();
    FFunctionDependants.push_back(Item);
}

void TGKBasicSinkPin::RemoveFunctionDependant(TGKSourcePin* Item)
{
    auto w = WriteLock();
    RemoveFirst(FFunctionDependants, Item);
}

void TGKBasicSinkPin::AddDataTypeDependant(TGKSourcePin* Item)
{
    auto w = WriteLock();
    FDataTypeDependants.push_back(Item);
}

void TGKBasicSinkPin::RemoveDataTypeDependant(TGKSourcePin* Item)
{
    auto w = WriteLock();
    RemoveFirst(FDataTypeDependants, Item);
}

// Hands out a copy made under the read lock, so the walks can loop over it and call into the
// dependants while the list itself may change.
std::vector<TGKSourcePin*> TGKBasicSinkPin::DataTypeDependants()
{
    auto r = ReadLock();
    return FDataTypeDependants;
}

bool TGKBasicSinkPin::IgnoresTypes()
{
    auto r = ReadLock();
    return FIgnoreUpstream || StreamType->GetLength() == 0;
}

void TGKBasicSinkPin::SetIgnoreUpstream(bool Value)
{
    auto w = WriteLock();
    FIgnoreUpstream = Value;
}

// Picks the type for sends from this pin up to ASourcePin. Candidates are tried from last to
// first; AOfferedID wins if the source takes it, otherwise the first usable type met does. With
// candidates A, B, C, of which the source takes A and B, an offer of A gives A (B was only
// remembered), and an offer of D gives B. The null GUID means there is no upstream type.
Guid TGKBasicSinkPin::ChooseConnectedType(TGKSourcePin* ASourcePin, const Guid& AOfferedID)
{
    if (!ASourcePin) return {};
    auto r = ReadLock();
    if (StreamType->GetLength() == 0) return {}; // the pin speaks nothing upstream
    TGKPinTypeRestricted candidates;
    ASourcePin->CollectAcceptedTypes(candidates, this);
    Guid firstMet;
    for (int i = candidates.GetLength() - 1; i >= 0; --i) {
        const Guid id = candidates.GetID(i);
        if (ASourcePin->QueryStream(id) != S_OK) continue;
        if (id == AOfferedID) return id;
        if (firstMet == Guid{}) firstMet = id;
    }
    return firstMet;
}

bool TGKBasicSinkPin::CanAcceptFrom(TGKSourcePin* ASourcePin, bool UseConverters)
{
    if (IgnoresTypes()) return true;
    auto r = ReadLock();
    return ChooseConnectedType(ASourcePin, ASourcePin->NegotiatedType(this, UseConverters)) != Guid{};
}

// No pin at all counts as compatible, whereas InternalCanConnectTo refuses null. A source must fit
// in both directions: it can feed this sink, and an upstream type is found, unless upstream is
// ignored. A state pin needs just one common type.
bool TGKBasicSinkPin::IsCompatible(TGKBasicPin* OtherPin, bool UseConverters)
{
    if (!OtherPin) return true;
    auto r = ReadLock();
    if (auto* source = dynamic_cast<TGKSourcePin*>(OtherPin))
        return source->CanFeedSink(this, UseConverters) && (FIgnoreUpstream || CanAcceptFrom(source, UseConverters));
    if (OtherPin->GetPinType() == ptState && OtherPin->GetIsRealPin()) {
        Ref<IGKFormatConverter> c;
        TGKFormatConverterClass cc = nullptr;
        return OtherPin->FindConnectionType(this, c, cc, UseConverters) != Guid{};
    }
    return false;
}

bool TGKBasicSinkPin::InternalCanConnectTo(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter,
                                           bool UseConverters, TGKFormatConverterClass& AConverterClass)
{
    if (!OtherPin) return false;
    if (DesignTimeMismatch(this, OtherPin)) return false;
    auto r = ReadLock();
    if (TGKStreamPin::InternalCanConnectTo(OtherPin, AConverter, UseConverters, AConverterClass)) return true;
    // A source computed from this input is refused: declared dependencies
    // never form a loop.
    return OtherPin != this && IsCompatible(OtherPin, UseConverters) && !OtherPin->DependsOn(this);
}

// Strikes the types this pin does not take, then lets each dependant strike more; meeting R, the
// pin that asked, ends the walk. The loop runs from the back because a removal shifts later
// entries: dropping index 2 of 0 to 3 moves 3 to 2, and that type was already tested.
void TGKBasicSinkPin::NarrowOffered(TGKPinStreamType& L, TGKBasicPin* R)
{
    if (this == R) return;
    for (int i = L.GetLength() - 1; i >= 0; --i)
        if (QueryStream(L.GetID(i)) != S_OK) L.RemoveType(L.GetID(i));
    for (TGKSourcePin* dependant : DataTypeDependants())
        dependant->NarrowOffered(L, R);
}

// A pin that ignores types strikes nothing and does not pass the list on, so its dependants have
// no say either.
void TGKBasicSinkPin::NarrowAccepted(TGKPinStreamType& L, TGKBasicPin* R)
{
    if (this == R || IgnoresTypes()) return;
    for (int i = L.GetLength() - 1; i >= 0; --i)
        if (!HasOwnType(L.GetID(i))) L.RemoveType(L.GetID(i));
    for (TGKSourcePin* dependant : DataTypeDependants())
        dependant->NarrowAccepted(L, R);
}

HResult TGKBasicSinkPin::CheckOffered(const Guid& T, TGKBasicPin* R)
{
    if (this == R) return S_OK;
    if (!HasOwnType(T)) return E_NOINTERFACE;
    for (TGKSourcePin* dependant : DataTypeDependants())
        if (HResult h = dependant->CheckOfferedDownstream(T, R)) return h;
    return S_OK;
}

HResult TGKBasicSinkPin::CheckAccepted(const Guid& T, TGKBasicPin* R)
{
    if (this == R) return S_OK;
    if (!Implements(T)) return E_NOINTERFACE;
    for (TGKSourcePin* dependant : DataTypeDependants())
        if (HResult h = dependant->CheckAcceptedDownstream(T, R)) return h;
    return S_OK;
}

// ---- TGKSinkPin: fields ----------------------------------------------------------

TGKSinkPin::~TGKSinkPin()
{
    auto w = WriteLock();
    auto gate = FDestroyLock->DestroyLock();
    Connect(nullptr);
}

// Answers from FIntRealSourcePin, which ConnectAfter sets before it calls LinkSinkPin.
// FRealSourcePin is written after that call, so this getter and GetRealSourcePin can differ while
// a link is being made.
TGKBasicPin* TGKSinkPin::GetSourcePin()
{
    auto r = ReadLock();
    return FIntRealSourcePin;
}

TGKBasicPin* TGKSinkPin::GetRealSourcePin()
{
    auto r = ReadLock();
    return FRealSourcePin;
}

TGKBasicPin* TGKSinkPin::GetConnectionSourcePin()
{
    auto r = ReadLock();
    return FConnectionSourcePin;
}

// Changes the connection end alone, which may be a converter's output while the other two fields
// keep the linked source. SetRealSource, in turn, leaves FConnectionSourcePin as it is.
void TGKSinkPin::SetConnectionSource(TGKBasicPin* APin)
{
    auto w = WriteLock();
    FConnectionSourcePin = APin;
    NotePinReference(this, APin);
}

void TGKSinkPin::SetRealSource(TGKBasicPin* APin)
{
    auto w = WriteLock();
    FRealSourcePin = APin;
    FIntRealSourcePin = APin;
    NotePinReference(this, APin);
}

const Guid& TGKSinkPin::GetConnectedID()
{
    auto r = ReadLock();
    return FConnectedID;
}

TGKSourcePin* TGKSinkPin::SourceAsSourcePin() { return dynamic_cast<TGKSourcePin*>(FIntRealSourcePin); }

// ---- TGKSinkPin: linking ----------------------------------------------------------

bool TGKSinkPin::CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters)
{
    if (!OtherPin) return true;
    return OtherPin->CanConnectAfter(this, NotifyAfterPin, UseConverters); // the source decides
}

// Null unlinks; another pin replaces the present link. Both checks of the new partner come before
// the old link is touched, so a refusal leaves the pin linked as before. The lock is let go while
// the other side links or unlinks the pin and before each wait, then taken again to write the
// fields.
bool TGKSinkPin::ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    if (OtherPin == this) return false;
    Ref<IGKLockSection> w = WriteLock();
    // Asking for the existing link with the same after pin succeeds at once, as does unlinking a
    // pin that has no source. A different after pin goes on to a full relink.
    if (OtherPin == FRealSourcePin && (!OtherPin || OtherPin->GetNotifyAfterPin(this) == NotifyAfterPin)) return true;
    // Already fed by this converter output. (A direct source goes through the
    // test above, so that a new after pin is not ignored.)
    if (OtherPin && OtherPin == FConnectionSourcePin && FConnectionSourcePin != FRealSourcePin) return true;
    // Passed on as ALeavePlaceholder: at design time, when the pin goes because its root is being
    // destroyed, the source's side is asked to keep the link under a placeholder.
    const bool keep = IsDesignTime() && IsRootDestroying();
    if (!OtherPin) {
        TGKBasicPin* source = FRealSourcePin;
        if (source) {
            w = nullptr;
            source->UnlinkPin(this, keep);
            w = WriteLock();
            NotifyPinUnlinked(this, source);
            FRealSourcePin = FIntRealSourcePin = FConnectionSourcePin = nullptr;
        }
        FSubmitFunction = nullptr; // FConnectedID keeps the former type
        NotifyPinChanged(this);
        w = nullptr;
        if (source) {
            WaitForDeliveries(); // upstream sends that read the old source end first
            source->LinkRemoved();
        }
        return true;
    }
    if (!CanConnectTo(OtherPin, true)) return false;
    // The other side must accept (a state pin or placeholder makes the link
    // itself; a source keeps its after-pin chains free of cycles) before the
    // old link is given up.
    if (!OtherPin->CanConnectAfter(this, NotifyAfterPin, true)) return false;
    // A pin is fed either through a dispatcher or by a source of its own, so the state link is
    // given up first.
    if (FDispatcher) Disconnect();
    if (TGKBasicPin* source = FRealSourcePin) {
        w = nullptr;
        source->UnlinkPin(this, keep);
        NotifyPinUnlinked(this, source);
        source->LinkRemoved();
        w = WriteLock();
        FRealSourcePin = FIntRealSourcePin = FConnectionSourcePin = nullptr;
        FSubmitFunction = nullptr;
        w = nullptr;
        WaitForDeliveries();
        w = WriteLock();
    }
    bool result;
    if (auto* source = dynamic_cast<TGKSourcePin*>(OtherPin)) {
        FConnectionSourcePin = source;
        FIntRealSourcePin = source;
        NotePinReference(this, source);
        w = nullptr;
        source->LinkSinkPin(this, NotifyAfterPin); // a converter's output becomes the connection source
        w = WriteLock();
        // FConnectionSourcePin is not written again: LinkSinkPin may have put a converter's output
        // there, and resetting it would make the link look direct to GetFormatConverter.
        FRealSourcePin = source;
        FIntRealSourcePin = source;
        // The upstream type can differ from the one the source sends: if NegotiatedType gives A
        // but the source takes only B, ChooseConnectedType returns B.
        FConnectedID = ChooseConnectedType(source, source->NegotiatedType(this, true));
        FSubmitFunction = GetSubmitFunctionFor(FConnectedID);
        w = nullptr;
        source->NotifySinkNewLink(this);
        // The type propagated is the source's negotiated one, not FConnectedID, which is the
        // choice for the opposite direction.
        const Guid type = source->NegotiatedType(this, true);
        w = WriteLock();
        PropagateTypeChange(type, 0);
        result = true;
    } else {
        w = nullptr;
        result = OtherPin->ConnectAfter(this, NotifyAfterPin); // the other side does the work
    }
    NotifyPinLinked(this, OtherPin);
    NotifyPinChanged(this);
    return result;
}

void TGKSinkPin::Disconnect()
{
    // Each side waits for the deliveries over the link once it has dropped
    // it: the source for its broadcasts, this pin for its upstream sends.
    TGKBasicSinkPin::Disconnect();
    Connect(nullptr);
}

// IsConnectedTo also says yes to a state link partner; the second test leaves only the direct
// source for Disconnect.
void TGKSinkPin::DisconnectFrom(TGKBasicPin* OtherPin)
{
    if (IsConnectedTo(OtherPin) && OtherPin == GetSourcePin())
        Disconnect();
    else
        TGKBasicSinkPin::DisconnectFrom(OtherPin);
}

// Drops the linked source without looking at the pin passed in. FSubmitFunction may stay, since
// Notify gives up on a null source before using it. LinkRemoved is sent here only when a
// placeholder takes over; BreakDirectLink sends it itself after this call.
void TGKSinkPin::UnlinkPin(TGKBasicPin*, bool ALeavePlaceholder)
{
    TGKBasicPin* placeholder = nullptr;
    TGKBasicPin* oldSource = nullptr;
    {
        auto w = WriteLock();
        if (ALeavePlaceholder && FRealSourcePin && !IsRootDestroying()) {
            // The stored link survives: a placeholder stands for the source.
            placeholder = TGKUnloadedPin::Make(GetRoot(), ptSource, FRealSourcePin->GetFullIdentName(true),
                                               FRealSourcePin->GetFullName(true), GetFullName(true));
            oldSource = FRealSourcePin;
        }
        FRealSourcePin = FIntRealSourcePin = FConnectionSourcePin = nullptr;
    }
    WaitForDeliveries(); // no upstream send to the old source runs past here
    if (placeholder) {
        oldSource->LinkRemoved();
        Connect(placeholder);
        NotifyPinChanged(this);
    }
}

void TGKSinkPin::RemovePinReferences(TGKBasicPin* APin)
{
    bool isSource;
    {
        auto w = WriteLock();
        if (auto* source = dynamic_cast<TGKSourcePin*>(APin)) {
            RemoveFirst(FFunctionDependants, source);
            RemoveFirst(FDataTypeDependants, source);
        }
        // Only noted under the lock: Disconnect waits for running deliveries and is therefore
        // called after the lock is released.
        isSource = APin && APin == FRealSourcePin;
    }
    if (isSource) Disconnect();
}

// ---- TGKSinkPin: sending upstream ----------------------------------------------------

TGKNotifyResult TGKSinkPin::Notify(const Ref<IGKNotifyOperation>& Operation)
{
    // The owner's read lock comes first; a refusal ends the send with an empty result before the
    // pin's own lock is touched.
    Ref<IGKLockSection> ownerRead;
    if (FOwnerLock) {
        ownerRead = FOwnerLock->ReadLock();
        if (!ownerRead) return {}; // another thread is stopping the component
    }
    TGKBasicPin* source;
    TGKSubmit submit;
    Guid id;
    Ref<IGKFormatConverter> converter;
    Ref<IGKDestroyLockSection> pass;
    {
        auto r = ReadLock();
        source = FIntRealSourcePin;
        if (!source || !FSubmitFunction) return {};
        // Taken while the link is read: an unlink clears it under this lock
        // and then waits for the passes taken before, so the source cannot be
        // unlinked and freed while this send runs.
        pass = FDestroyLock->Lock();
        if (!pass) return {};
        // Copied, because a relink may change both fields once the read lock is gone, and the
        // function and the type must belong to the same link.
        submit = FSubmitFunction;
        id = FConnectedID;
        converter = ConverterOfPin(source);
    }
    // Declared last and so destroyed first: the owner's holds are back before ownerRead gives up
    // its own.
    Ref<IGKLockSection> unlock;
    if (FOwnerLock) unlock = FOwnerLock->UnlockAll(); // no hold of this component while the source works
    // The single receiver is also the last one, hence nsLastIteration. The pass is a local and
    // lasts until submit has returned.
    return submit(source, &id, Operation, {nsLastIteration});
}

// ---- TGKSinkPin: queries ---------------------------------------------------------------

TGKBasicPin* TGKSinkPin::GetNotifyAfterPin(TGKBasicPin* APin)
{
    TGKBasicPin* source = GetSourcePin();
    if (APin && APin == source) return source->GetNotifyAfterPin(this);
    return TGKBasicSinkPin::GetNotifyAfterPin(APin);
}

// True for the source itself and for whatever it depends on, so the chain is followed upstream pin
// by pin; a sink without a source depends on nothing. InternalCanConnectTo uses this answer to
// refuse a link that would close a ring.
bool TGKSinkPin::DependsOn(TGKBasicPin* OtherPin)
{
    TGKBasicPin* source = GetSourcePin();
    if (!source) return false;
    return source == OtherPin || source->DependsOn(OtherPin);
}

bool TGKSinkPin::DirectDependsOn(TGKBasicPin* OtherPin)
{
    TGKBasicPin* source = GetSourcePin();
    return source && source->DirectDependsOn(OtherPin);
}

Guid TGKSinkPin::GetConnectionID(TGKBasicPin*) { return GetConnectedID(); }

// FConnectedID keeps its value after an unlink, so a pin that was linked before still answers with
// its former type; without one, the inherited choice applies.
Guid TGKSinkPin::GetPrimaryConnectionID()
{
    const Guid id = GetConnectedID();
    return id != Guid{} ? id : TGKBasicSinkPin::GetPrimaryConnectionID();
}

bool TGKSinkPin::IsConnected() { return GetSourcePin() || IsStateConnected(); }

bool TGKSinkPin::IsConnectedTo(TGKBasicPin* OtherPin)
{
    if (OtherPin && OtherPin == GetSourcePin()) return true;
    return IsConnectedByStateTo(OtherPin);
}

// With a converter in between, the connection end is the converter's output and FIntRealSourcePin
// the source behind it, so the two differ.
bool TGKSinkPin::IsConnectedByConverterTo(TGKBasicPin* OtherPin)
{
    auto r = ReadLock();
    return OtherPin && OtherPin == FIntRealSourcePin && FConnectionSourcePin != OtherPin;
}

int TGKSinkPin::GetConnectedPinCount() { return GetSourcePin() ? 1 : 0; }

TGKBasicPin* TGKSinkPin::GetConnectedPin(int) { return GetSourcePin(); }

// ---- TGKSinkPin: data-type walks ----------------------------------------------------------

HResult TGKSinkPin::QueryStream(const Guid& DataTypeID)
{
    if (!Implements(DataTypeID)) return E_NOINTERFACE;
    // A type the pin itself implements still fails when a dependant turns it down. NarrowOffered
    // tests through this method and so strikes such types too.
    return CheckAcceptedByDependants(DataTypeID);
}

HResult TGKSinkPin::CheckAcceptedByDependants(const Guid& DataTypeID)
{
    for (TGKSourcePin* dependant : DataTypeDependants())
        if (HResult h = dependant->CheckAccepted(DataTypeID, this)) return h;
    return S_OK;
}

HResult TGKSinkPin::CheckOfferedByDependants(const Guid& DataTypeID)
{
    for (TGKSourcePin* dependant : DataTypeDependants())
        if (HResult h = dependant->CheckOffered(DataTypeID, this)) return h;
    return S_OK;
}

void TGKSinkPin::CollectOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    TGKBasicSinkPin::CollectOfferedTypes(ATypes, ARequester);
    for (TGKSourcePin* dependant : DataTypeDependants())
        dependant->NarrowOffered(ATypes, ARequester);
}

void TGKSinkPin::CollectAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    TGKBasicSinkPin::CollectAcceptedTypes(ATypes, ARequester);
    if (IgnoresTypes()) return;
    for (TGKSourcePin* dependant : DataTypeDependants())
        dependant->NarrowAccepted(ATypes, ARequester);
}

// A null AChain only means that this pin is not recorded; the walk still goes on upstream. It
// follows the connection source rather than the real one, so it enters a converter in between
// instead of skipping it.
void TGKSinkPin::CollectChainPins(std::vector<Ref<TGKObjectList>>& AChains, TGKObjectList* AChain)
{
    if (AChain) AChain->Add(this);
    if (auto* source = dynamic_cast<TGKSourcePin*>(GetConnectionSourcePin())) source->CollectChainPins(AChains, AChain);
}

// The asking pin has only its dependants narrow the list. A pin with a source hands the list to
// that source. Without a source, the pin puts a candidate list into its own preference order and
// narrows it itself.
void TGKSinkPin::RestrictOfferedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    auto r = ReadLock();
    if (this == ARequester) {
        for (TGKSourcePin* dependant : DataTypeDependants())
            dependant->NarrowOffered(ATypes, ARequester);
    } else if (TGKSourcePin* source = SourceAsSourcePin()) {
        source->RestrictOffered(ATypes, ARequester);
    } else {
        if (auto* restricted = dynamic_cast<TGKPinTypeRestricted*>(&ATypes)) ReorderForNotify(*restricted);
        NarrowOffered(ATypes, ARequester);
    }
}

// The same three cases as for offered types, without the reordering; a pin that ignores types
// leaves the list alone unless it is the one asking.
void TGKSinkPin::RestrictAcceptedTypes(TGKPinStreamType& ATypes, TGKBasicPin* ARequester)
{
    auto r = ReadLock();
    if (this == ARequester) {
        for (TGKSourcePin* dependant : DataTypeDependants())
            dependant->NarrowAccepted(ATypes, ARequester);
    } else if (!IgnoresTypes()) {
        if (TGKSourcePin* source = SourceAsSourcePin())
            source->RestrictAccepted(ATypes, ARequester);
        else
            NarrowAccepted(ATypes, ARequester);
    }
}

HResult TGKSinkPin::CheckTypeOffered(const Guid& DataTypeID, TGKBasicPin* ARequester)
{
    if (this == ARequester) {
        for (TGKSourcePin* dependant : DataTypeDependants())
            if (HResult h = dependant->CheckOfferedDownstream(DataTypeID, ARequester)) return h;
        return S_OK;
    }
    if (TGKSourcePin* source = SourceAsSourcePin()) return source->CheckOffered(DataTypeID, ARequester);
    return CheckOffered(DataTypeID, ARequester);
}

HResult TGKSinkPin::CheckTypeAccepted(const Guid& DataTypeID, TGKBasicPin* ARequester)
{
    if (this == ARequester) {
        for (TGKSourcePin* dependant : DataTypeDependants())
            if (HResult h = dependant->CheckAcceptedDownstream(DataTypeID, ARequester)) return h;
        return S_OK;
    }
    if (TGKSourcePin* source = SourceAsSourcePin()) return source->CheckAccepted(DataTypeID, ARequester);
    return CheckAccepted(DataTypeID, ARequester);
}

// With a connection source the change is handed to it, since a source may serve other sinks too;
// only a pin without one applies the change itself.
void TGKSinkPin::PropagateTypeChange(const Guid& DataTypeID, int AFlag)
{
    auto w = WriteLock();
    if (auto* source = dynamic_cast<TGKSourcePin*>(FConnectionSourcePin))
        source->PropagateSourceTypeChange(DataTypeID, AFlag);
    else
        UpdateConnectionType(DataTypeID, AFlag);
}

void TGKSinkPin::UpdateConnectionType(const Guid& DataTypeID, int AFlag)
{
    auto w = WriteLock();
    // Chosen against the real source, also through a converter: upstream
    // sends go there and must be in a type it accepts.
    if (TGKSourcePin* source = SourceAsSourcePin()) {
        // Type and function are set together under the write lock, because Notify copies them as a
        // pair. DataTypeID plays no part in this choice; it only goes on to the dependants.
        FConnectedID = ChooseConnectedType(source, source->GetConnectionID(this));
        FSubmitFunction = GetSubmitFunctionFor(FConnectedID);
    }
    for (TGKSourcePin* dependant : DataTypeDependants())
        dependant->UpdateSinkTypes(DataTypeID, AFlag);
}

// ---- TGKSinkPin: state links ------------------------------------------------------------

bool TGKSinkPin::ConnectToState(TGKStateDispatcher* ADispatcher)
{
    auto w = WriteLock();
    return TGKBasicSinkPin::ConnectToState(ADispatcher);
}

bool TGKSinkPin::ConnectToStateAfter(TGKStateDispatcher* ADispatcher, TGKBasicPin* NotifyAfterPin)
{
    {
        auto w = WriteLock();
        // Being a member already gives false, as no link is made. A null dispatcher only leaves
        // the present one and gives false too.
        if (ADispatcher == FDispatcher) return false;
        if (FDispatcher) Disconnect();
        if (!ADispatcher) return false;
    }
    BreakDirectLink();
    bool result = false;
    // The flag is up while a member is making the link; a call that arrives then joins through the
    // base instead of looping over the members again.
    if (FInConnect) {
        result = TGKBasicSinkPin::ConnectToStateAfter(ADispatcher, NotifyAfterPin);
    } else {
        // A member makes the link, so that it can put a converter in between.
        FInConnect = true;
        try {
            for (int i = 0; i < ADispatcher->GetPinCount() && !result; ++i)
                if (TGKBasicPin* member = ADispatcher->GetRealPin(i))
                    result = member->ConnectByStateAfter(this, NotifyAfterPin);
        } catch (...) {
            // Left set, the flag would send later calls straight to the base, without a member
            // that could put a converter in between.
            FInConnect = false;
            throw;
        }
        FInConnect = false;
    }
    NotifyNewLink();
    NotifyPinLinked(this, ADispatcher);
    return result;
}

bool TGKSinkPin::InternalCanConnectToState(TGKStateDispatcher* ADispatcher, Ref<IGKFormatConverter>& AConverter,
                                           bool UseConverters, TGKFormatConverterClass& AConverterClass)
{
    if (!ADispatcher) return false;
    auto r = ReadLock();
    if (ADispatcher == FDispatcher || ADispatcher->GetPinCount() == 0) return true;
    for (int i = 0; i < ADispatcher->GetPinCount(); ++i) {
        TGKBasicPin* member = ADispatcher->GetRealPin(i);
        // Sinks among the members are passed over, since IsCompatible refuses one sink for
        // another. The remaining members must all be linkable, and a null member counts as a
        // refusal because InternalCanConnectTo refuses null.
        if (dynamic_cast<TGKBasicSinkPin*>(member)) continue;
        if (!InternalCanConnectTo(member, AConverter, UseConverters, AConverterClass)) return false;
    }
    return true;
}

void TGKSinkPin::NotifyNewLink() { AnnounceToDispatcher(); }

// The source's side goes first, then this pin clears its fields and waits for its sends.
// LinkRemoved comes last, when no upstream send uses the source any more.
void TGKSinkPin::BreakDirectLink()
{
    TGKBasicPin* source = GetRealSourcePin();
    if (!source) return;
    source->UnlinkPin(this, false);
    NotifyPinUnlinked(this, source);
    UnlinkPin(source, false);
    source->LinkRemoved();
}

// ---- TGKSinkPin: names and types of the link ------------------------------------------------

void TGKSinkPin::Assign(platform::TPersistent* Source)
{
    if (!Source) {
        Connect(nullptr);
        return;
    }
    if (auto* sink = dynamic_cast<TGKSinkPin*>(Source)) {
        // Copying from another sink means sharing its source; if that sink has none, this pin is
        // unlinked.
        Connect(sink->GetSourcePin());
        return;
    }
    TGKBasicSinkPin::Assign(Source);
}

std::string TGKSinkPin::GetSourceLinkName()
{
    auto r = ReadLock();
    if (!FRealSourcePin) return {};
    // The root form is included only when the source's root name differs from this pin's own; a
    // source under the same root gets the shorter name.
    return FRealSourcePin->GetFullIdentName(FRealSourcePin->GetRootName() != GetRootName());
}

std::string TGKSinkPin::GetLinksDisplayName()
{
    if (GetRealSourcePin()) return GetSourceLinkName();
    return TGKBasicSinkPin::GetLinksDisplayName();
}

bool TGKSinkPin::IsLinkedTo(const std::string& PinName) { return GetSourceLinkName() == PinName; }

// An empty name or "(Disconnected)" unlinks and returns whether the pin was linked before. Other
// names are tried as a source pin first, then as a state dispatcher; if neither links, the answer
// is again whether the pin was linked when the call began.
bool TGKSinkPin::LinkToName(platform::TComponent* ARoot, const std::string& AName)
{
    const bool connected = IsConnected();
    if (AName.empty() || AName == "(Disconnected)") {
        Disconnect();
        return connected;
    }
    if (TryLinkTo(ARoot, AName, AName, false)) return true;
    if (TGKStateDispatcher* d = TGKStateDispatcher::GetByName(AName, true); d && ConnectToState(d)) return true;
    return connected;
}

// The text "nil" unlinks and counts as success. The root and the flag passed in are not used: the
// lookup runs with this pin's own root.
bool TGKSinkPin::TryLinkTo(platform::TComponent*, const std::string& Soutce, const std::string& SoutceName, bool)
{
    if (Soutce == "nil") {
        Disconnect();
        return true;
    }
    std::string ident = Soutce;
    std::string display = SoutceName;
    RebaseLoadedName(ident);
    RebaseLoadedName(display);
    TGKBasicPin* source = GetAllPins().GetByNameCreate(GetRoot(), ptSource, ident, display, GetFullName(true));
    return source && Connect(source);
}

// The test is needed because FConnectedID outlives the link.
Guid TGKSinkPin::GetUpStreamID() { return IsConnected() ? GetConnectedID() : Guid{}; }

// A real source is asked for its type directly. In a dispatcher this pin is itself a member, so
// fewer than two members means no partner; otherwise the first state pin with a common type
// decides. The connection source is the last resort, and the null GUID means that nothing was
// found.
Guid TGKSinkPin::GetDownStreamID()
{
    if (TGKBasicPin* source = GetRealSourcePin()) return source->GetConnectionID(this);
    TGKStateDispatcher* d = GetDispatcher();
    Ref<IGKFormatConverter> c;
    TGKFormatConverterClass cc = nullptr;
    Guid id;
    if (d && d->GetPinCount() >= 2)
        for (int i = 0; i < d->GetPinCount() && id == Guid{}; ++i)
            if (TGKBasicPin* member = d->GetRealPin(i); member && member->GetPinType() == ptState)
                id = member->FindConnectionType(this, c, cc, true);
    if (id == Guid{})
        if (TGKBasicPin* connection = GetConnectionSourcePin()) id = connection->FindConnectionType(this, c, cc, true);
    return id;
}

std::string TGKSinkPin::GetUpStreamLinkName()
{
    if (GetRealSourcePin()) return GetTypeName(GetConnectedID());
    TGKStateDispatcher* d = GetDispatcher();
    if (!d || d->GetPinCount() < 2) return {};
    // Takes the first member that is not this pin: for members P, this, Q and for this, P, Q alike
    // it is P, and Q has no influence on the name.
    TGKBasicPin* other = d->GetRealPin(0) == this ? d->GetRealPin(1) : d->GetRealPin(0);
    Ref<IGKFormatConverter> c;
    TGKFormatConverterClass cc = nullptr;
    return GetTypeName(FindConnectionType(other, c, cc, true));
}

std::string TGKSinkPin::GetDownStreamLinkName()
{
    if (TGKBasicPin* source = GetRealSourcePin()) return GetTypeName(source->GetConnectionID(this));
    return GetUpStreamLinkName();
}

Ref<IGKFormatConverter> TGKSinkPin::GetFormatConverter()
{
    auto r = ReadLock();
    // Equal ends mean a direct link, which has no converter to report.
    if (!FConnectionSourcePin || FConnectionSourcePin == FRealSourcePin) return nullptr;
    return ConverterOfPin(FConnectionSourcePin);
}
