/*
 * Implements a pin that only keeps records of its links and carries no data. Each placeholder
 * enters itself in a shared list when constructed and leaves it when destroyed. Links arrive
 * through ConnectAfter, which also tells the other pin, or through LinkSinkPin, which only
 * records. The link records in FConnectedPins are read under the pin's read lock and changed under
 * its write lock.
 */
#include "framework/unloaded_pin.h"

#include <algorithm>

#include "framework/pin_registry.h"
#include "framework/root_component.h"
#include "framework/sink_pin.h"
#include "framework/source_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;

const platform::TClassInfo& TGKUnloadedPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKUnloadedPin>("TGKUnloadedPin").Build();
    return info;
}

namespace {

// Cuts the leading root name: "Form1.Player.Out" gives "Player.Out". A name without a point comes
// back whole.
std::string AfterFirstPoint(const std::string& AName)
{
    const auto dot = AName.find('.');
    return dot == std::string::npos ? AName : AName.substr(dot + 1);
}

// The placeholder list: every placeholder from its making until it is no
// longer needed. Guarded by the pin-registry section.
TGKBasicPinList& Placeholders()
{
    // The list is allocated once and never deleted, so a placeholder destroyed late in program
    // shutdown can still remove itself from it.
    static TGKBasicPinList* list = new TGKBasicPinList;
    return *list;
}

} // namespace

TGKUnloadedPin::TGKUnloadedPin(platform::TComponent* ARoot, TGKPinType AType, std::string APinIdentName,
                               std::string APinDisplayName, std::string ACreatedFrom)
    : FDisplayName(std::move(APinDisplayName)), FIdentName(std::move(APinIdentName)), FType(AType),
      FCreatedFrom(std::move(ACreatedFrom))
{
    FDesignTime = ARoot && ARoot->ComponentState().Contains(platform::csDesigning);
    // FRoot is set only when the first part of the identifier name is the root's own name:
    // "Form1.Player.Out" matches a root named "Form1". Without a point, find gives npos and the
    // whole name is compared. Otherwise FRoot stays null.
    if (ARoot && FIdentName.substr(0, FIdentName.find('.')) == ARoot->Name()) FRoot = ARoot;
    Placeholders().Add(this);
}

TGKUnloadedPin::~TGKUnloadedPin() { Placeholders().Remove(this); }

TGKUnloadedPin* TGKUnloadedPin::Make(platform::TComponent* ARoot, TGKPinType AType, const std::string& APinIdentName,
                                     const std::string& APinDisplayName, const std::string& ACreatedFrom)
{
    return platform::Create<TGKUnloadedPin>(ARoot, AType, APinIdentName, APinDisplayName, ACreatedFrom);
}

std::string TGKUnloadedPin::GetName()
{
    // Takes the part after the last point, so "Form1.Player.Out" gives "Out".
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

bool TGKUnloadedPin::InternalCanConnectTo(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter, bool,
                                          TGKFormatConverterClass& AConverterClass)
{
    // Both results are cleared so that the caller never goes on with a converter left from an
    // earlier query. Any pin other than null and this one is accepted, whatever its data types.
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

// Records the link here first, then informs the other pin. Linking an already recorded pin again
// succeeds without informing it a second time, and the earlier NotifyAfterPin stays.
bool TGKUnloadedPin::ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    if (!OtherPin || OtherPin == this) return false;
    {
        // The inner block releases the lock before the other pin is called, so its code does not
        // run while this pin's write lock is held.
        auto w = WriteLock();
        if (FConnectedPins.GetItemByPin(OtherPin)) return true;
        PGKPinEntry e = FConnectedPins.Add();
        e->RealPin = OtherPin;
        e->ConnectionPin = OtherPin;
        e->NotifyAfterPin = NotifyAfterPin;
    }
    if (auto* source = dynamic_cast<TGKSourcePin*>(OtherPin)) source->LinkSinkPin(this, NotifyAfterPin);
    else if (auto* sink = dynamic_cast<TGKSinkPin*>(OtherPin)) {
        // The sink drops its present source before this pin is set as the new one; the reverse
        // order would have the disconnect act on the link just made. A pin that is neither source
        // nor sink is only recorded here.
        sink->Connect(nullptr);
        sink->SetRealSource(this);
    }
    return true;
}

// Called from the sink's side of a link, so it does not call back to ASinkPin. A repeated link
// leaves the first record and its NotifyAfterPin as they are.
void TGKUnloadedPin::LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin)
{
    auto w = WriteLock();
    if (FConnectedPins.GetItemByPin(ASinkPin)) return;
    PGKPinEntry e = FConnectedPins.Add();
    e->RealPin = ASinkPin;
    e->ConnectionPin = ASinkPin;
    e->NotifyAfterPin = NotifyAfterPin;
}

void TGKUnloadedPin::UnlinkPin(TGKBasicPin* APin, bool)
{
    auto w = WriteLock();
    if (PGKPinEntry e = FConnectedPins.GetItemByPin(APin)) FConnectedPins.Remove(e);
}

void TGKUnloadedPin::Disconnect()
{
    // Only this pin's records go; the pins at the other end are not told.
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
    // Loops because one pin can have several records, for instance after ReplacePinReferences,
    // which does not look for an existing record of the new pin.
    while (PGKPinEntry e = FConnectedPins.GetItemByPin(APin))
        FConnectedPins.Remove(e);
}

void TGKUnloadedPin::ReplacePinReferences(TGKBasicPin* AOldPin, TGKBasicPin* ANewPin)
{
    auto w = WriteLock();
    for (int i = 0; i < FConnectedPins.Count(); ++i) {
        PGKPinEntry e = FConnectedPins.Items(i);
        // A record can name the old pin as its link, as its predecessor in the notification order,
        // or both, so the two are tested separately. Records are changed in place and keep their
        // position.
        if (e->RealPin == AOldPin) e->RealPin = e->ConnectionPin = ANewPin;
        if (e->NotifyAfterPin == AOldPin) e->NotifyAfterPin = ANewPin;
    }
}

int TGKUnloadedPin::GetConnectedPinCount()
{
    auto r = ReadLock();
    return FConnectedPins.Count();
}

// Index is not checked here; it has to lie between 0 and GetConnectedPinCount() - 1. The lock is
// released between the two calls, so the count can change in the meantime.
TGKBasicPin* TGKUnloadedPin::GetConnectedPin(int Index)
{
    auto r = ReadLock();
    return FConnectedPins.Items(Index)->RealPin;
}
