/*
 * Keeps links to pins that do not exist yet and moves them to the real pin once it is there.
 * ConnectAfter and LinkSinkPin record the other ends in a placeholder; PopulatePinAndDestroy later
 * points other pins at the real one, remakes the recorded links through ConnectStoredLink and ends
 * the placeholder. The shared placeholder list decides ownership: whoever takes a pin out of it
 * through ReleaseUnloadedPin frees it. A placeholder's link records are guarded by its own read
 * and write locks.
 */
#include "framework/links/unloaded_pin.h"

#include <algorithm>

#include "framework/registry/pin_registry.h"
#include "framework/registry/root_component.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;

const platform::TClassInfo& TGKUnloadedPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKUnloadedPin>("TGKUnloadedPin").Build();
    return info;
}

namespace {

// Drops the root's name: "Form1.KRWavePlayer1.OutputPin" gives "KRWavePlayer1.OutputPin". A name
// without a point comes back whole.
std::string AfterFirstPoint(const std::string& AName)
{
    const auto dot = AName.find('.');
    return dot == std::string::npos ? AName : AName.substr(dot + 1);
}

} // namespace

// Kept for the life of the process: placeholders may end during static destruction.
TGKBasicPinList& GetUnloadedPins()
{
    static TGKBasicPinList* list = new TGKBasicPinList;
    return *list;
}

void ReleaseUnloadedPin(TGKUnloadedPin* APin)
{
    if (!APin) return;
    {
        // The lookup and the removal are one step under the hold, so of two callers releasing the
        // same pin only one gets as far as freeing it.
        TGKPinRegistryHold hold;
        if (GetUnloadedPins().IndexOf(APin) < 0) return;
        GetUnloadedPins().Remove(APin);
    }
    // Freed after the hold has ended, so the destructor does not run inside it.
    platform::Free(APin);
}

void ReleaseAllUnloadedPins()
{
    for (;;) {
        // A new snapshot is taken each round, because freeing one placeholder may end others and
        // an older snapshot could then name freed pins.
        const std::vector<TGKBasicPin*> left = GetUnloadedPins().Snapshot();
        if (left.empty()) return;
        ReleaseUnloadedPin(static_cast<TGKUnloadedPin*>(left.back()));
    }
}

TGKUnloadedPin::TGKUnloadedPin(platform::TComponent* ARoot, TGKPinType AType, std::string APinIdentName,
                               std::string APinDisplayName, std::string ACreatedFrom)
    : FDisplayName(std::move(APinDisplayName)),
      FIdentName(std::move(APinIdentName)),
      FType(AType),
      FCreatedFrom(std::move(ACreatedFrom))
{
    FDesignTime = ARoot && ARoot->ComponentState().Contains(platform::csDesigning);
    // The root is recorded only when the ident name starts with its name:
    // "Form1.KRWavePlayer1.OutputPin" matches a root named Form1. Otherwise FRoot stays null,
    // though FDesignTime still comes from ARoot. The test reads the field because the parameter
    // has been moved from.
    if (ARoot && FIdentName.substr(0, FIdentName.find('.')) == ARoot->Name()) FRoot = ARoot;
    GetUnloadedPins().Add(this);
}

TGKUnloadedPin::~TGKUnloadedPin() { GetUnloadedPins().Remove(this); }

void TGKUnloadedPin::BeforeDestruction()
{
    FInRemove = true;
    TGKBasicPin::BeforeDestruction();
}

TGKUnloadedPin* TGKUnloadedPin::Make(platform::TComponent* ARoot, TGKPinType AType, const std::string& APinIdentName,
                                     const std::string& APinDisplayName, const std::string& ACreatedFrom)
{
    return platform::Create<TGKUnloadedPin>(ARoot, AType, APinIdentName, APinDisplayName, ACreatedFrom);
}

std::string TGKUnloadedPin::GetName()
{
    // The last part of the display name: "Form1.KRSpectrum1.OutputPins.Pin [0]" gives "Pin [0]".
    const auto dot = FDisplayName.rfind('.');
    return dot == std::string::npos ? FDisplayName : FDisplayName.substr(dot + 1);
}

std::string TGKUnloadedPin::GetFullName(bool IncludeRootForm)
{
    return IncludeRootForm ? FDisplayName : AfterFirstPoint(FIdentName);
}

std::string TGKUnloadedPin::GetFullIdentName(bool IncludeRootForm)
{
    return IncludeRootForm ? FIdentName : AfterFirstPoint(FIdentName);
}

// Accepts every pin but null and itself, since the real pin's formats are not known yet. Both
// converter results are cleared, so the caller never reads a leftover one.
bool TGKUnloadedPin::InternalCanConnectTo(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter, bool,
                                          TGKFormatConverterClass& AConverterClass)
{
    AConverter = nullptr;
    AConverterClass = nullptr;
    return OtherPin && OtherPin != this;
}

Guid TGKUnloadedPin::FindConnectionType(TGKBasicPin*, Ref<IGKFormatConverter>& AConverter,
                                        TGKFormatConverterClass& AConverterClass, bool)
{
    AConverter = nullptr;
    AConverterClass = nullptr;
    return {};
}

bool TGKUnloadedPin::ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    // The record is made first and the other end told after the write lock is released, so this
    // lock is not held while the other pin's code runs. A pin already recorded returns true at
    // once, without telling it again. When the other end is neither a source nor a sink pin, such
    // as another placeholder, the link is recorded on this side only.
    if (!OtherPin || OtherPin == this) return false;
    {
        auto w = WriteLock();
        if (FConnectedPins.GetItemByPin(OtherPin)) return true;
        PGKPinEntry e = FConnectedPins.Add();
        e->RealPin = OtherPin;
        e->ConnectionPin = OtherPin;
        e->NotifyAfterPin = NotifyAfterPin;
        NotePinReference(this, OtherPin);
        NotePinReference(this, NotifyAfterPin);
    }
    if (auto* source = dynamic_cast<TGKSourcePin*>(OtherPin))
        source->LinkSinkPin(this, NotifyAfterPin);
    else if (auto* sink = dynamic_cast<TGKSinkPin*>(OtherPin)) {
        sink->Connect(nullptr);
        sink->SetRealSource(this);
    }
    return true;
}

// The source side's half of a link: records the sink without calling it back. A sink already
// recorded keeps its first NotifyAfterPin.
void TGKUnloadedPin::LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin)
{
    auto w = WriteLock();
    if (FConnectedPins.GetItemByPin(ASinkPin)) return;
    PGKPinEntry e = FConnectedPins.Add();
    e->RealPin = ASinkPin;
    e->ConnectionPin = ASinkPin;
    e->NotifyAfterPin = NotifyAfterPin;
    NotePinReference(this, ASinkPin);
    NotePinReference(this, NotifyAfterPin);
}

void TGKUnloadedPin::UnlinkPin(TGKBasicPin* APin, bool)
{
    auto w = WriteLock();
    // Drops this side's record only; whether the placeholder then ends is decided by LinkRemoved.
    if (PGKPinEntry e = FConnectedPins.GetItemByPin(APin)) FConnectedPins.Remove(e);
}

void TGKUnloadedPin::Disconnect()
{
    auto w = WriteLock();
    FConnectedPins.Clear();
}

bool TGKUnloadedPin::IsConnected()
{
    auto r = ReadLock();
    return FConnectedPins.Count() > 0;
}

bool TGKUnloadedPin::IsConnectedTo(TGKBasicPin* OtherPin)
{
    auto r = ReadLock();
    return FConnectedPins.GetItemByPin(OtherPin) != nullptr;
}

void TGKUnloadedPin::RemovePinReferences(TGKBasicPin* APin)
{
    auto w = WriteLock();
    while (PGKPinEntry e = FConnectedPins.GetItemByPin(APin))
        FConnectedPins.Remove(e);
}

void TGKUnloadedPin::ReplacePinReferences(TGKBasicPin* AOldPin, TGKBasicPin* ANewPin)
{
    auto w = WriteLock();
    // Both roles of the old pin are replaced, and the reference to the new pin is noted for each
    // entry that now names it.
    for (int i = 0; i < FConnectedPins.Count(); ++i) {
        PGKPinEntry e = FConnectedPins.Items(i);
        if (e->RealPin == AOldPin) e->RealPin = e->ConnectionPin = ANewPin;
        if (e->NotifyAfterPin == AOldPin) e->NotifyAfterPin = ANewPin;
        if (e->RealPin == ANewPin || e->NotifyAfterPin == ANewPin) NotePinReference(this, ANewPin);
    }
    // Two placeholders for the two ends of one link may both have recorded
    // it; once they stand for the same pin, one record is enough.
    for (int i = FConnectedPins.Count() - 1; i >= 0; --i) {
        // Walks backwards so that a deletion does not shift entries still to be visited. An entry
        // goes when it links the placeholder to itself or when the lookup finds another entry for
        // the same pin; two records for one pin thus leave one.
        PGKPinEntry e = FConnectedPins.Items(i);
        if (e->RealPin == this || FConnectedPins.GetItemByPin(e->RealPin) != e) FConnectedPins.Delete(i);
    }
}

int TGKUnloadedPin::GetConnectedPinCount()
{
    auto r = ReadLock();
    return FConnectedPins.Count();
}

TGKBasicPin* TGKUnloadedPin::GetConnectedPin(int Index)
{
    auto r = ReadLock();
    return FConnectedPins.Items(Index)->RealPin;
}

// Null both for a pin that is not linked and for a link recorded without a pin to follow.
TGKBasicPin* TGKUnloadedPin::GetNotifyAfterPin(TGKBasicPin* APin)
{
    auto r = ReadLock();
    PGKPinEntry e = FConnectedPins.GetItemByPin(APin);
    return e ? e->NotifyAfterPin : nullptr;
}

void TGKUnloadedPin::LinkRemoved()
{
    {
        // FInRemove is tested and set under one lock, so a second call returns early. The block
        // ends before the release, because the lock belongs to the object about to be freed.
        auto w = WriteLock();
        if (FInRemove || FInEditor || FOwnedByList || FConnectedPins.Count() > 0) return;
        FInRemove = true;
    }
    ReleaseUnloadedPin(this); // frees this placeholder
}

void TGKUnloadedPin::SetInEditor(bool Value)
{
    {
        auto w = WriteLock();
        FInEditor = Value;
    }
    // May free this placeholder, so a caller passing false must not use it afterwards.
    if (!Value) LinkRemoved();
}

void TGKUnloadedPin::PopulatePinAndDestroy(TGKBasicPin* APin)
{
    if (!APin || APin == this) return;
    // Copied because the steps below change FConnectedPins while the links are being remade.
    std::vector<TGKPinEntry> records;
    {
        auto w = WriteLock();
        if (FInRemove) return; // already handing over or ending
        FInRemove = true;      // the links dropped below must not free it early
        for (int i = 0; i < FConnectedPins.Count(); ++i)
            records.push_back(*FConnectedPins.Items(i));
    }
    // Comes before the links are remade, so that other pins already name APin instead of this
    // placeholder.
    for (TGKBasicPin* pin : GetAllPins().Snapshot())
        if (pin != this) pin->ReplacePinReferences(this, APin);
    // Goes from the last record to the first: A, B, C are connected as C, B, A. Records naming
    // this placeholder or APin as the other end are skipped, and a NotifyAfterPin naming this
    // placeholder becomes null.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        TGKBasicPin* other = it->RealPin == this ? nullptr : it->RealPin;
        if (!other || other == APin) continue;
        ConnectStoredLink(APin, other, it->NotifyAfterPin == this ? nullptr : it->NotifyAfterPin);
        other->DisconnectFrom(this);
    }
    if (!FPendingStateName.empty()) APin->ConnectToStateByName(FPendingStateName);
    ReleaseUnloadedPin(this);
}

bool ConnectStoredLink(TGKBasicPin* APin, TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    if (!APin || !OtherPin || APin == OtherPin) return false;
    // APin is asked first, so between two placeholders it is APin that records the link. If only
    // OtherPin is a placeholder the ends are swapped, while NotifyAfterPin is passed on unchanged.
    // Two real pins use APin's own ConnectAfter, whose refusal is returned.
    if (!APin->GetIsRealPin()) return APin->ConnectAfter(OtherPin, NotifyAfterPin);
    if (!OtherPin->GetIsRealPin()) return OtherPin->ConnectAfter(APin, NotifyAfterPin);
    return APin->ConnectAfter(OtherPin, NotifyAfterPin);
}
