/*
 * Decides which pins a state pin may be linked with, and turns a name typed or stored for a link
 * into a connection. The compatibility tests rest on FindConnectionType, asked in the direction
 * the data would flow, where a null GUID means no common type. LinkToName tries a dispatcher name
 * first and then falls back to TryLinkTo, which searches the connectable pins. The remaining
 * methods read the group through FDispatcher, which is nil while the pin is not joined.
 */
#include "framework/pins/state_pin.h"

#include "framework/links/pin_names.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;

const platform::TClassInfo& TGKStatePin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKStatePin>("TGKStatePin").Build();
    return info;
}

namespace {

Guid TypeBetween(TGKBasicPin* AFrom, TGKBasicPin* ATo, bool UseConverters, Ref<IGKFormatConverter>& AConverter,
                 TGKFormatConverterClass& AConverterClass)
{
    return AFrom->FindConnectionType(ATo, AConverter, AConverterClass, UseConverters);
}

} // namespace

bool TGKStatePin::InternalCanConnectTo(TGKBasicPin* OtherPin, Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                                       TGKFormatConverterClass& AConverterClass)
{
    if (!OtherPin || OtherPin == this || DesignTimeMismatch(this, OtherPin)) return false;
    // A placeholder judges the link itself, with the roles turned round; AConverter and
    // AConverterClass are left as they were.
    if (auto* placeholder = dynamic_cast<TGKUnloadedPin*>(OtherPin))
        return placeholder->CanConnectTo(this, UseConverters);
    // A source only sends, so the type is sought from it to this pin; for other pins it is sought
    // from this pin outwards.
    if (dynamic_cast<TGKSourcePin*>(OtherPin))
        return TypeBetween(OtherPin, this, UseConverters, AConverter, AConverterClass) != Guid{};
    return TypeBetween(this, OtherPin, UseConverters, AConverter, AConverterClass) != Guid{};
}

// No pin at all counts as compatible. Another state pin must match in both directions, as each
// sends and receives; a sink or a source needs only its one direction. The converters found on the
// way are dropped, as only the answer matters.
bool TGKStatePin::IsCompatible(TGKBasicPin* OtherPin, bool UseConverters)
{
    if (!OtherPin) return true;
    Ref<IGKFormatConverter> c;
    TGKFormatConverterClass cc = nullptr;
    if (dynamic_cast<TGKStatePin*>(OtherPin))
        return TypeBetween(this, OtherPin, UseConverters, c, cc) != Guid{} &&
               TypeBetween(OtherPin, this, UseConverters, c, cc) != Guid{};
    if (OtherPin->GetPinType() == ptSink && OtherPin->GetIsRealPin())
        return TypeBetween(this, OtherPin, UseConverters, c, cc) != Guid{};
    if (dynamic_cast<TGKSourcePin*>(OtherPin)) return TypeBetween(OtherPin, this, UseConverters, c, cc) != Guid{};
    return false;
}

Guid TGKStatePin::GetConnectionID(TGKBasicPin* OtherPin)
{
    return IsConnectedByStateTo(OtherPin) ? FindConnectionID(OtherPin) : Guid{};
}

// Two members read as a direct link, so the partner's full name is shown; with three, the
// dispatcher's name stands for the group.
std::string TGKStatePin::GetLinksDisplayName()
{
    TGKStateDispatcher* d;
    {
        auto r = ReadLock();
        d = FDispatcher;
        if (!d) return "(Disconnected)";
        if (d->GetPinCount() != 2) return d->Name();
    }
    TGKBasicPin* other = d->GetRealPin(0) == this ? d->GetRealPin(1) : d->GetRealPin(0);
    return other ? other->GetFullName(true) : std::string();
}

bool TGKStatePin::LinkToName(platform::TComponent* ARoot, const std::string& AName)
{
    if (AName.empty() || AName == "(Disconnected)") {
        Disconnect();
        return true;
    }
    // An existing dispatcher wins over a pin of the same name. If ConnectToState refuses, the name
    // is still tried as a pin's.
    if (TGKStateDispatcher* d = TGKStateDispatcher::GetByName(AName, true); d && ConnectToState(d)) return true;
    return TryLinkTo(ARoot, AName);
}

bool TGKStatePin::TryLinkTo(platform::TComponent* Root, const std::string& SinkName)
{
    if (SinkName.empty()) {
        Disconnect();
        return true;
    }
    platform::TComponent* ownRoot = GetRoot();
    platform::TComponent* root = Root ? Root : ownRoot;
    // Stays empty for the pin's own root, so only names from another root are listed with that
    // root's name.
    const std::string prefix = Root && Root != ownRoot ? Root->Name() : std::string();
    std::vector<std::string> names;
    {
        auto w = WriteLock();
        // A failed listing links nothing, and says so.
        if (!ListConnectablePins(names, root, this, lcpCompatible, prefix, ".")) return false;
    }
    const std::string rootPrefix = ownRoot ? ownRoot->Name() + "." : std::string();
    // With the own root "Form1", a listed "Switch1.Pin" answers to both "Switch1.Pin" and
    // "Form1.Switch1.Pin". The first match decides: if its pin is not found or Connect fails,
    // later names are not tried. The write lock has been released by then.
    for (const std::string& name : names)
        if (name == SinkName || rootPrefix + name == SinkName) {
            TGKBasicPin* pin = GetAllPins().GetByDisplayName(root, name);
            return pin && Connect(pin);
        }
    return false;
}

void TGKStatePin::NotifyNewLink() { AnnounceToDispatcher(); }

int TGKStatePin::GetPinCount()
{
    auto r = ReadLock();
    return FDispatcher ? FDispatcher.load()->GetPinCount() : 0;
}

// Index follows the joining order and counts this pin too. An index out of range gives nil, as
// does a pin that is not joined.
TGKBasicPin* TGKStatePin::GetStatePin(int Index)
{
    auto r = ReadLock();
    return FDispatcher ? FDispatcher.load()->GetRealPin(Index) : nullptr;
}
