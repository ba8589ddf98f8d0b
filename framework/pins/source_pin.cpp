// Construction, links, queries and reference maintenance of a source pin.

#include "framework/pins/source_pin.h"

#include <algorithm>

#include "framework/types/format_converter.h"
#include "framework/pins/object_list.h"
#include "framework/links/pin_names.h"
#include "framework/registry/pin_observer.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;
using platform::TComponent;

const platform::TClassInfo& TGKSourcePin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKSourcePin>("TGKSourcePin").Build();
    return info;
}

TGKSourcePin::TGKSourcePin(TComponent* AOwner) : TGKSourcePin(AOwner, nullptr, nullptr) {}

TGKSourcePin::TGKSourcePin(TComponent* AOwner, Ref<IGKLock> AOwnerLock, Ref<IGKLock> AInputOwnerLock)
    : TGKStreamPin(AOwner, std::move(AOwnerLock)), FInputOwnerLock(std::move(AInputOwnerLock))
{
    auto w = WriteLock();
    FInDependOn = false;
    FSinkPins = std::make_unique<TGKPinEntryList>();
    FFunctionSources = std::make_unique<TGKFunctionSinkPinList>(this);
    FDataTypeSources = std::make_unique<TGKDataTypeSinkPinList>(this);
}

// Unlinks everything while the lock and the destroy gate are held. Virtual calls made from here
// reach this class's versions and not those of a subclass, so a subclass with its own part of
// unlinking has to do it in its own destructor.
TGKSourcePin::~TGKSourcePin()
{
    TGKFormatConverterList converters;
    {
        auto w = WriteLock();
        auto gate = FDestroyLock->DestroyLock();
        Disconnect();
        converters.swap(FFormatConverters);
        FSinkPins->Clear();
    }
    converters.clear(); // the converters end without this pin's lock held
    FFunctionSources.reset();
    FDataTypeSources.reset();
}

// ---- links ------------------------------------------------------------------

int TGKSourcePin::GetSinkCount()
{
    auto r = ReadLock();
    return FSinkPins->Count();
}

TGKBasicPin* TGKSourcePin::GetSinkPin(int Index)
{
    auto r = ReadLock();
    return FSinkPins->Items(Index)->RealPin;
}

std::vector<TGKSourcePin::TEntryView> TGKSourcePin::GetEntries()
{
    auto r = ReadLock();
    std::vector<TEntryView> result;
    for (int i = 0; i < FSinkPins->Count(); ++i) {
        const TGKPinEntry& e = *FSinkPins->Items(i);
        result.push_back({e.RealPin, e.ConnectionPin, e.NotifyAfterPin, e.ConnectedID, e.ModificationLevel});
    }
    return result;
}

// Uses ConnectionPin, so a sink served through a converter shows up as the converter's input pin.
// An entry still being built has a null ConnectionPin and is left out, so the result can be
// shorter than GetSinkCount.
std::vector<TGKBasicSinkPin*> TGKSourcePin::LinkedSinks()
{
    auto r = ReadLock();
    std::vector<TGKBasicSinkPin*> sinks;
    for (int i = 0; i < FSinkPins->Count(); ++i)
        if (auto* sink = dynamic_cast<TGKBasicSinkPin*>(FSinkPins->Items(i)->ConnectionPin)) sinks.push_back(sink);
    return sinks;
}

bool TGKSourcePin::CanFeedSink(TGKBasicSinkPin* ASinkPin, bool UseConverters)
{
    Guid id;
    TGKFormatConverterClass converterClass = nullptr;
    Ref<IGKFormatConverter> converter;
    FindSinkConnectionType(ASinkPin, UseConverters, id, converterClass, converter, true);
    return id != Guid{};
}

// Hands the work to the other end with the roles swapped. The write lock stays held during that
// call while the other end comes back here for its entry, so the lock has to be re-entrant. A null
// pin gives false.
bool TGKSourcePin::InternalConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    auto w = WriteLock();
    if (dynamic_cast<TGKBasicSinkPin*>(OtherPin) || dynamic_cast<TGKUnloadedPin*>(OtherPin) ||
        (OtherPin && OtherPin->GetPinType() == ptState))
        return OtherPin->ConnectAfter(this, NotifyAfterPin);
    return false;
}

bool TGKSourcePin::ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    if (OtherPin == this) return false;
    // A null OtherPin skips this check and then fails in InternalConnectAfter, so it links nothing
    // and leaves the existing links alone.
    if (OtherPin && !CanConnectAfter(OtherPin, NotifyAfterPin, true)) return false;
    return InternalConnectAfter(OtherPin, NotifyAfterPin);
}

bool TGKSourcePin::CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters)
{
    if (TGKStreamPin::CanConnectAfter(OtherPin, NotifyAfterPin, UseConverters)) return true;
    // Reached when the base check has not already agreed. Say A is notified after B, and B is now
    // to go after A: the first step finds A's entry with after pin B, the second compares B with B
    // and refuses.
    if (OtherPin == NotifyAfterPin) return false;
    if (IsLoading()) return true;
    TGKBasicPin* after;
    {
        auto r = ReadLock();
        if (FInEditor) return true;
        PGKPinEntry e = FSinkPins->GetItemByPin(NotifyAfterPin);
        if (!e) return false;
        after = e->NotifyAfterPin;
    }
    // Following the chain of after pins keeps it free of cycles.
    return !after || CanConnectAfter(OtherPin, after, UseConverters);
}

bool TGKSourcePin::InternalCanConnectTo(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                                        TGKFormatConverterClass& AConverterClass)
{
    if (!OtherPin) return false;
    if (DesignTimeMismatch(this, OtherPin)) return false;
    if (TGKStreamPin::InternalCanConnectTo(OtherPin, AConverter, UseConverters, AConverterClass)) return true;
    if (OtherPin != this && dynamic_cast<TGKBasicSinkPin*>(OtherPin))
        return OtherPin->CanConnectTo(this, UseConverters);
    return false;
}

bool TGKSourcePin::IsCompatible(TGKBasicPin* OtherPin, bool UseConverters)
{
    if (auto* sink = dynamic_cast<TGKBasicSinkPin*>(OtherPin)) return sink->IsCompatible(this, UseConverters);
    if (OtherPin && OtherPin->GetPinType() == ptState && OtherPin->GetIsRealPin()) {
        Ref<IGKFormatConverter> c;
        TGKFormatConverterClass cc = nullptr;
        return FindConnectionType(OtherPin, c, cc, UseConverters) != Guid{};
    }
    return false;
}

// Makes this pin's half of a stream link. The entry is added first, without connection pin or
// submit function; then the type is negotiated and the route chosen, either straight to the sink
// or into a converter whose output is linked to the sink.
void TGKSourcePin::LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin)
{
    auto w = WriteLock();
    PGKPinEntry e = FSinkPins->Add();
    e->RealPin = ASinkPin;
    e->NotifyAfterPin = NotifyAfterPin;
    NotePinReference(this, ASinkPin);
    NotePinReference(this, NotifyAfterPin);
    e->ConnectionPin = nullptr;
    Guid id;
    TGKFormatConverterClass converterClass = nullptr;
    Ref<IGKFormatConverter> converter;
    FindSinkConnectionType(ASinkPin, true, id, converterClass, converter, true);
    e->ConnectedID = id;
    e->ModificationLevel = 0;
    e->SubmitFunction = nullptr;
    // An instance handed back by the search is used as it is. A class without an instance leads to
    // a new converter, which this pin keeps alive through FFormatConverters.
    if (converterClass && !converter) {
        converter = TGKFormatConverter::Make(converterClass);
        if (converter) FFormatConverters.push_back(converter);
    }
    if (converter) {
        TGKFormatConverter* c = converter->Instance();
        e->ConnectionPin = c->InputPin();
        // The after pin orders this pin's entries; the converter's output has
        // no entry for it and would refuse the link.
        c->OutputPin()->ConnectAfter(ASinkPin, nullptr);
        // Records the converter's output as the pin that delivers to the sink. The entry here
        // still names the sink as RealPin, so lookups by sink work as for a direct link.
        if (auto* sink = dynamic_cast<TGKSinkPin*>(ASinkPin)) sink->SetConnectionSource(c->OutputPin());
    } else {
        e->ConnectionPin = ASinkPin;
    }
    e->SubmitFunction = GetSubmitFunctionFor(id);
    e->ModificationLevel = 0;
}

// Removes the last entry for APin, or does nothing without one. The caller holds the write lock,
// but it may be let go for a moment when a converter ends, so the caller must look at the list
// afresh afterwards.
void TGKSourcePin::RemoveSinkEntry(TGKBasicPin* APin)
{
    int index = -1;
    for (int i = FSinkPins->Count() - 1; i >= 0; --i)
        if (FSinkPins->Items(i)->RealPin == APin) {
            index = i;
            break;
        }
    if (index < 0) return;
    PGKPinEntry e = FSinkPins->Items(index);
    TGKFormatConverterList dropped;
    // Differing pins mean that the link runs through a converter. One left without sinks is
    // dropped: with X feeding another sink and Y feeding just APin, Y goes and X stays. Walking
    // backwards keeps the erase from shifting converters not yet visited.
    if (e->ConnectionPin != e->RealPin) {
        for (int i = static_cast<int>(FFormatConverters.size()) - 1; i >= 0; --i) {
            TGKSourcePin* output = FFormatConverters[i]->Instance()->OutputPin();
            output->UnlinkPin(APin, false);
            if (!output->IsConnected()) {
                dropped.push_back(FFormatConverters[i]);
                FFormatConverters.erase(FFormatConverters.begin() + i);
            }
        }
    }
    // The entry goes before the lock is released below, so no other thread can find it pointing
    // into a converter that is ending. Do not use e after this.
    FSinkPins->Delete(index);
    if (!dropped.empty()) {
        // A converter ends with its last reference; it frees its pins, which
        // must not happen under this pin's lock.
        auto unlock = UnlockAll();
        dropped.clear();
    }
}

void TGKSourcePin::UnlinkPin(TGKBasicPin* APin, bool ALeavePlaceholder)
{
    {
        auto r = ReadLock();
        // DropSinkLink sets the flag to reach a subclass's override without running the body here.
        // It also stops an unlink that calls back into itself.
        if (FInDisconnect) return;
    }
    {
        auto w = WriteLock();
        FInDisconnect = true;
        if (ALeavePlaceholder && APin && !IsRootDestroying()) {
            // The stored link survives: the placeholder takes the sink's place.
            FInDisconnect = false;
            // The names are taken while APin still exists, because the placeholder stands for it
            // by name. The flag is already cleared, so an unlink of this pin made while connecting
            // is not swallowed.
            auto* placeholder = TGKUnloadedPin::Make(GetRoot(), ptSink, APin->GetFullIdentName(true),
                                                     APin->GetFullName(true), GetFullName(true));
            Connect(placeholder);
        }
        FInDisconnect = false;
        RemoveSinkEntry(APin);
    }
    // The entry is gone: broadcasts from now on cannot reach APin; those that
    // took their snapshot before are waited for.
    WaitForDeliveries();
    NotifyPinChanged(this);
    if (APin) APin->LinkRemoved();
}

// Tells both ends that a link is going but leaves the entry in FSinkPins; the caller must follow
// with RemoveSinkEntry. While the root is being destroyed at design time, keep asks the sink to
// leave a placeholder for this pin.
void TGKSourcePin::DropSinkLink(TGKBasicPin* APin)
{
    const bool keep = IsDesignTime() && IsRootDestroying();
    NotifyPinUnlinked(this, APin);
    // The old value is put back, after an exception too, since a flag left set would turn later
    // UnlinkPin calls here into no-ops.
    const bool wasInDisconnect = FInDisconnect;
    FInDisconnect = true; // only a subclass's own part of UnlinkPin acts
    try {
        UnlinkPin(APin, keep);
    } catch (...) {
        FInDisconnect = wasInDisconnect;
        throw;
    }
    FInDisconnect = wasInDisconnect;
    APin->UnlinkPin(this, keep);
    APin->LinkRemoved();
}

void TGKSourcePin::Disconnect()
{
    {
        auto w = WriteLock();
        TGKStreamPin::Disconnect();
        for (int i = FSinkPins->Count() - 1; i >= 0; --i) {
            // Dropping a sink calls out and RemoveSinkEntry can release the lock, so the list may
            // have shrunk below i meanwhile.
            if (i >= FSinkPins->Count()) continue;
            TGKBasicPin* sink = FSinkPins->Items(i)->RealPin;
            DropSinkLink(sink);
            // The sink's converter links go too, so a converter never keeps
            // feeding a sink that this pin no longer serves.
            RemoveSinkEntry(sink);
        }
        FSinkPins->Clear();
    }
    WaitForDeliveries(); // broadcasts that saw the old entries end first
    NotifyPinChanged(this);
}

void TGKSourcePin::DisconnectFrom(TGKBasicPin* OtherPin)
{
    if (!IsConnectedTo(OtherPin)) {
        TGKStreamPin::DisconnectFrom(OtherPin);
        return;
    }
    {
        auto w = WriteLock();
        // IsConnectedTo is also true for links that the base class handles, and another thread may
        // have removed the entry since, so it is looked up again under the write lock.
        if (FSinkPins->GetItemByPin(OtherPin)) {
            DropSinkLink(OtherPin);
            // The entry goes as well: an unlinked sink receives nothing more
            // and is not stored as a sink.
            RemoveSinkEntry(OtherPin);
        } else {
            TGKStreamPin::DisconnectFrom(OtherPin);
        }
    }
    WaitForDeliveries();
    NotifyPinChanged(this);
}

// While this is set, CanConnectAfter accepts an after pin without looking for its entry or
// following the chain; a pin placed after itself is still refused unless the base check agrees.
void TGKSourcePin::SetInEditor(bool Value)
{
    auto w = WriteLock();
    FInEditor = Value;
}

bool TGKSourcePin::LinkToName(TComponent* ARoot, const std::string& AName) { return LinkByName(ARoot, AName, false); }

// An empty display name unlinks everything, an empty ident name changes nothing, and both count as
// success. Any other name must be among the pins listed as compatible, so a pin that exists but
// does not fit gives false.
bool TGKSourcePin::LinkByName(TComponent* ARoot, const std::string& AName, bool AIdentNames)
{
    if (AName.empty()) {
        if (!AIdentNames) Disconnect();
        return true;
    }
    TComponent* ownRoot = GetRoot();
    TComponent* root = ARoot ? ARoot : ownRoot;
    // With own root Form1 and ARoot Form2 the prefix is Form2; with ARoot null or Form1 it is
    // empty.
    const std::string prefix = ARoot && ARoot != ownRoot ? ARoot->Name() : std::string();
    std::vector<std::string> names;
    {
        auto w = WriteLock();
        // A failed listing links nothing, and says so.
        if (!ListConnectablePins(names, root, this, lcpCompatible | (AIdentNames ? lcpIdentNames : 0), prefix, "."))
            return false;
    }
    if (std::find(names.begin(), names.end(), AName) == names.end()) return false;
    TGKBasicPin* pin =
        AIdentNames ? GetAllPins().GetByIdentName(root, AName) : GetAllPins().GetByDisplayName(root, AName);
    return pin && Connect(pin);
}

// ---- queries ----------------------------------------------------------------

Guid TGKSourcePin::GetConnectionID(TGKBasicPin* OtherPin)
{
    {
        auto r = ReadLock();
        if (PGKPinEntry e = FSinkPins->GetItemByPin(OtherPin)) return e->ConnectedID;
    }
    return TGKStreamPin::GetConnectionID(OtherPin);
}

Guid TGKSourcePin::GetPrimaryConnectionID()
{
    {
        auto r = ReadLock();
        if (FSinkPins->Count() > 0) return FSinkPins->Items(0)->ConnectedID;
    }
    return TGKStreamPin::GetPrimaryConnectionID();
}

bool TGKSourcePin::IsConnected()
{
    // Asked for every channel of every buffer, so answered without the
    // pin's lock: a link made or removed meanwhile on another thread may be
    // seen either way, as it would be by a locked read just before or after.
    return FSinkPins->PublishedCount() > 0 || TGKStreamPin::IsConnected();
}

bool TGKSourcePin::IsConnectedTo(TGKBasicPin* OtherPin)
{
    {
        auto r = ReadLock();
        if (FSinkPins->GetItemByPin(OtherPin)) return true;
    }
    return TGKStreamPin::IsConnectedTo(OtherPin);
}

bool TGKSourcePin::IsConnectedToAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    {
        auto r = ReadLock();
        for (int i = 0; i < FSinkPins->Count(); ++i) {
            const TGKPinEntry& e = *FSinkPins->Items(i);
            if (e.RealPin == OtherPin && e.NotifyAfterPin == NotifyAfterPin) return true;
        }
    }
    return TGKStreamPin::IsConnectedToAfter(OtherPin, NotifyAfterPin);
}

bool TGKSourcePin::IsConnectedByConverterTo(TGKBasicPin* OtherPin)
{
    if (!IsConnectedTo(OtherPin)) return false;
    TGKFormatConverterList converters;
    {
        auto r = ReadLock();
        // The copied references keep the converters alive while their output pins are asked
        // outside this lock scope.
        converters = FFormatConverters;
    }
    for (auto it = converters.rbegin(); it != converters.rend(); ++it)
        if ((*it)->Instance()->OutputPin()->IsConnectedTo(OtherPin)) return true;
    return false;
}

TGKBasicPin* TGKSourcePin::GetNotifyAfterPin(TGKBasicPin* APin)
{
    auto r = ReadLock();
    PGKPinEntry e = FSinkPins->GetItemByPin(APin);
    return e ? e->NotifyAfterPin : nullptr;
}

int TGKSourcePin::GetConverterCount()
{
    auto r = ReadLock();
    return static_cast<int>(FFormatConverters.size());
}

std::string TGKSourcePin::GetSinkPinName(int Index)
{
    auto r = ReadLock();
    TGKBasicPin* sink = FSinkPins->Items(Index)->RealPin;
    return sink->GetFullName(sink->GetRootName() != GetRootName());
}

std::string TGKSourcePin::GetLinksDisplayName()
{
    int sinks;
    int members = 0;
    {
        auto r = ReadLock();
        sinks = FSinkPins->Count();
        if (FDispatcher) members = FDispatcher.load()->GetPinCount();
    }
    if (sinks == 0) return TGKStreamPin::GetLinksDisplayName();
    if (sinks == 1 && !GetDispatcher()) return GetSinkPinName(0);
    // One member is left out of the count: 3 sinks and a dispatcher with 4 pins give 3 + 3, shown
    // as 6 links.
    const int links = sinks + (members > 0 ? members - 1 : 0);
    return "( " + std::to_string(links) + " Links )";
}

bool TGKSourcePin::IsLinkedTo(const std::string& PinName)
{
    auto r = ReadLock();
    for (int i = 0; i < FSinkPins->Count(); ++i) {
        TGKBasicPin* sink = FSinkPins->Items(i)->RealPin;
        if (sink->GetFullName(true) == PinName) return true;
        if (sink->GetRootName() == GetRootName() && sink->GetFullName(false) == PinName) return true;
    }
    return false;
}

std::string TGKSourcePin::GetAfterPinDisplayName(TGKBasicPin* APin)
{
    auto r = ReadLock();
    PGKPinEntry e = FSinkPins->GetItemByPin(APin);
    if (!e || !e->NotifyAfterPin || !APin) return {};
    return e->NotifyAfterPin->GetFullName(GetRootName() != APin->GetRootName());
}

void TGKSourcePin::SetAfterPinDisplayName(TGKBasicPin* APin, const std::string& AName)
{
    auto w = WriteLock();
    PGKPinEntry target = FSinkPins->GetItemByPin(APin);
    if (!target) return;
    for (int i = 0; i < FSinkPins->Count(); ++i) {
        TGKBasicPin* sink = FSinkPins->Items(i)->RealPin;
        // Both name forms are accepted and the first linked sink that fits wins. A name that fits
        // none leaves the current after pin in place.
        if (sink->GetFullName(false) == AName || sink->GetFullName(true) == AName) {
            target->NotifyAfterPin = sink;
            NotePinReference(this, sink);
            return;
        }
    }
}

// ---- reference maintenance ----------------------------------------------------

void TGKSourcePin::RemovePinReferences(TGKBasicPin* APin)
{
    auto w = WriteLock();
    if (auto* sink = dynamic_cast<TGKBasicSinkPin*>(APin)) {
        FFunctionSources->Remove(sink);
        FDataTypeSources->Remove(sink);
    }
    // Goes from the end and checks i again, because UnlinkPin removes entries and may release the
    // lock on the way.
    for (int i = FSinkPins->Count() - 1; i >= 0; --i)
        if (i < FSinkPins->Count() && FSinkPins->Items(i)->RealPin == APin) UnlinkPin(APin, false);
    // Entries ordered behind APin lose that order but stay linked; a pointer left here could
    // outlast the pin.
    for (int i = 0; i < FSinkPins->Count(); ++i)
        if (FSinkPins->Items(i)->NotifyAfterPin == APin) FSinkPins->Items(i)->NotifyAfterPin = nullptr;
}

void TGKSourcePin::ReplacePinReferences(TGKBasicPin* AOldPin, TGKBasicPin* ANewPin)
{
    auto w = WriteLock();
    for (int i = 0; i < FSinkPins->Count(); ++i)
        if (FSinkPins->Items(i)->NotifyAfterPin == AOldPin) {
            FSinkPins->Items(i)->NotifyAfterPin = ANewPin;
            NotePinReference(this, ANewPin);
        }
}

// ---- dependencies --------------------------------------------------------------

bool TGKSourcePin::DependsOn(TGKBasicPin* OtherPin)
{
    auto r = ReadLock();
    if (FInDependOn) return false; // a loop in the walk
    // Marks this pin as being visited. A walk that comes back round gets false from here, and the
    // outer call goes on with its remaining sources. The flag must be cleared on every way out, or
    // later queries would answer false.
    FInDependOn = true;
    bool result = false;
    try {
        for (TGKBasicSinkPin* source : FFunctionSources->Snapshot())
            if (source == OtherPin || source->DependsOn(OtherPin)) {
                result = true;
                break;
            }
    } catch (...) {
        FInDependOn = false;
        throw;
    }
    FInDependOn = false;
    return result;
}

bool TGKSourcePin::DirectDependsOn(TGKBasicPin* OtherPin)
{
    auto r = ReadLock();
    // Looks one step back without walking further, and answers false while a DependsOn walk is
    // passing through this pin.
    if (FInDependOn) return false;
    auto* sink = dynamic_cast<TGKBasicSinkPin*>(OtherPin);
    return sink && FFunctionSources->Contains(sink);
}

// Splits into one chain per function source: with sources S0, S1 and S2, S0 continues the chain
// passed in, while S1 and S2 each get a new list added to AChains. A new chain does not repeat the
// pins collected before the split.
void TGKSourcePin::CollectChainPins(std::vector<Ref<TGKObjectList>>& AChains, TGKObjectList* AChain)
{
    if (AChain) AChain->Add(this);
    const std::vector<TGKBasicSinkPin*> sources = FFunctionSources->Snapshot();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        TGKObjectList* chain = AChain;
        if (i > 0) {
            Ref<TGKObjectList> fresh = TGKObjectList::Create();
            AChains.push_back(fresh);
            chain = fresh.get();
        }
        sources[i]->CollectChainPins(AChains, chain);
    }
}
