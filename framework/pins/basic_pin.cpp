#include "framework/pins/basic_pin.h"

#include "framework/types/format_converter.h"
#include "framework/registry/pin_observer.h"
#include "framework/registry/pin_registry.h"
#include "framework/registry/root_component.h"
#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"
#include "platform/classes/typinfo.h"

using platform::Guid;
using platform::Ref;
using platform::TComponent;

const platform::TClassInfo& TGKPinObject::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKPinObject>("TGKPinObject").Build();
    return info;
}

const platform::TClassInfo& TGKBasicPin::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TGKBasicPin>("TGKBasicPin").Build();
    return info;
}

IGKFormatConverter* ConverterOfPin(TGKBasicPin* APin)
{
    if (!APin) return nullptr;
    // Asked for every sink of every broadcast, of pins owned by every class
    // of component on the road: with the usual four classes kept, five
    // alternating owners would miss every time.
    return platform::CachedCast<TGKFormatConverter, 16>(APin->GetOwner());
}

bool DesignTimeMismatch(TGKBasicPin* A, TGKBasicPin* B)
{
    if (ConverterOfPin(A) || ConverterOfPin(B) || !A->GetIsRealPin() || !B->GetIsRealPin()) return false;
    return A->IsDesignTime() != B->IsDesignTime();
}

// ---- life -------------------------------------------------------------------

TGKBasicPin::TGKBasicPin() : FDestroyLock(TGKDestroyLock::Create(this)) {}

void TGKBasicPin::AfterConstruction()
{
    GetAllPins().Add(this);
    FInAllPins = true;
    auto w = WriteLock();
    NotifyPinCreated(this);
}

void TGKBasicPin::BeforeDestruction()
{
    bool keepLinks;
    {
        auto w = WriteLock();
        auto gate = FDestroyLock->DestroyLock(); // deliveries in progress end; new ones are refused
        Disconnect();
        keepLinks = IsDesignTime() && IsRootDestroying();
    }
    auto unlock = UnlockAll();
    NotifyPinDestroying(this, keepLinks);
    GetAllPins().Remove(this);
    FInAllPins = false;
    // Only the pins that may refer to this one are asked, and no process-wide
    // section is held while they take their own locks: freeing a pin costs
    // the same however many pins exist, and a thread linking under a pin's
    // lock while it makes a converter cannot deadlock with it.
    RemoveReferencesToPin(this);
}

TGKBasicPin::~TGKBasicPin()
{
    // A pin deleted without its before-destruction step must not stay listed.
    if (FInAllPins) GetAllPins().Remove(this);
    ForgetPinReferencePairs(this);
    auto gate = FDestroyLock->DestroyLock();
    if (CurrentEditorPtr) *CurrentEditorPtr = nullptr;
}

// ---- names ------------------------------------------------------------------

std::string TGKBasicPin::GetRootName()
{
    const std::string name = GetFullIdentName(true);
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

TComponent* TGKBasicPin::GetRoot()
{
    TComponent* owner = GetOwner();
    return owner ? GetRootComponent(owner) : nullptr;
}

std::string TGKBasicPin::GetOwnerName()
{
    const std::string name = GetFullIdentName(true);
    const auto first = name.find('.');
    const auto last = name.rfind('.');
    if (first == std::string::npos) return {};
    return name.substr(first + 1, last - first - 1);
}

void TGKBasicPin::RebaseLoadedName(std::string& AName)
{
    if (FLoadFormName.empty()) return;
    if (AName.size() <= FLoadFormName.size() || AName.compare(0, FLoadFormName.size(), FLoadFormName) != 0 ||
        AName[FLoadFormName.size()] != '.')
        return;
    TComponent* owner = GetOwner();
    TComponent* root = owner ? GetRootComponent(owner) : nullptr;
    if (!root) return;
    AName = root->Name() + AName.substr(FLoadFormName.size());
}

bool TGKBasicPin::GetIsRealPin() const { return dynamic_cast<const TGKUnloadedPin*>(this) == nullptr; }

// ---- state link -------------------------------------------------------------

TGKBasicPin* TGKBasicPin::GetNotifyAfterPin(TGKBasicPin* APin)
{
    auto r = ReadLock();
    return FDispatcher ? FDispatcher.load()->GetAfterPinOf(APin) : nullptr;
}

bool TGKBasicPin::IsStateConnected()
{
    // The field is atomic: a join or leave in progress on another thread is
    // seen either way, as by a locked read just before or after it.
    return FDispatcher.load() != nullptr;
}

bool TGKBasicPin::IsConnectedToState(TGKStateDispatcher* ADispatcher)
{
    auto r = ReadLock();
    return ADispatcher == FDispatcher;
}

bool TGKBasicPin::IsConnectedByStateTo(TGKBasicPin* OtherPin)
{
    auto r = ReadLock();
    return FDispatcher && FDispatcher.load()->IsConnectedTo(OtherPin);
}

bool TGKBasicPin::IsConnectedByStateToAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    auto r = ReadLock();
    if (!FDispatcher) return false;
    auto dr = FDispatcher.load()->ReadLock();
    for (int i = 0; i < FDispatcher.load()->GetPinCount(); ++i)
        if (FDispatcher.load()->GetRealPin(i) == OtherPin && FDispatcher.load()->GetAfterPin(i) == NotifyAfterPin)
            return true;
    return false;
}

bool TGKBasicPin::IsStateStored()
{
    auto r = ReadLock();
    return FDispatcher && !HasStateConverter();
}

int TGKBasicPin::GetConnectedDispatcherCount()
{
    auto r = ReadLock();
    return FDispatcher ? 1 : 0;
}

void TGKBasicPin::AnnounceToDispatcher()
{
    TGKDispatcherUse use(this);
    if (TGKStateDispatcher* d = use.Get()) d->NotifyNewLinkFrom(this);
}

bool TGKBasicPin::CanConnectTo(TGKBasicPin* OtherPin, bool UseConverters)
{
    Ref<IGKFormatConverter> converter;
    TGKFormatConverterClass converterClass = nullptr;
    return InternalCanConnectTo(OtherPin, converter, UseConverters, converterClass);
}

bool TGKBasicPin::CanConnectToState(TGKStateDispatcher* ADispatcher)
{
    Ref<IGKFormatConverter> converter;
    TGKFormatConverterClass converterClass = nullptr;
    return InternalCanConnectToState(ADispatcher, converter, true, converterClass);
}

bool TGKBasicPin::ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    if (OtherPin == this) return false;
    return ConnectByStateAfter(OtherPin, NotifyAfterPin);
}

bool TGKBasicPin::CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters)
{
    if (NotifyAfterPin) {
        auto r = ReadLock();
        return FDispatcher && FDispatcher.load()->CanConnectAfter(OtherPin, NotifyAfterPin, UseConverters);
    }
    return CanConnectTo(OtherPin, UseConverters);
}

namespace {

// A member joins through a converter: the converter's output feeds OtherPin,
// its input stands for OtherPin in the dispatcher.
void JoinThroughConverter(TGKBasicPin* ASelf, TGKStateDispatcher* ADispatcher, TGKBasicPin* OtherPin,
                          TGKBasicPin* NotifyAfterPin, Ref<IGKFormatConverter> AConverter,
                          TGKFormatConverterClass AClass)
{
    if (!AConverter) AConverter = TGKFormatConverter::Make(AClass);
    if (!AConverter) return;
    TGKFormatConverter* converter = AConverter->Instance();
    ADispatcher->AddConverter(AConverter);
    // The after pin orders the dispatcher's members; the converter's output
    // has no entry for it and would refuse the link.
    converter->OutputPin()->ConnectAfter(OtherPin, nullptr);
    TGKSinkPin* input = converter->InputPin();
    input->SetDispatcherField(ADispatcher);
    ADispatcher->AddPinAfter(input, OtherPin, NotifyAfterPin);
    input->SetConnectionSource(ASelf);
    if (auto* sink = dynamic_cast<TGKSinkPin*>(OtherPin)) sink->SetRealSource(ASelf);
    OtherPin->SetDispatcherField(ADispatcher);
}

} // namespace

bool TGKBasicPin::ConnectByStateAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin)
{
    Ref<IGKFormatConverter> converter;
    TGKFormatConverterClass converterClass = nullptr;
    if (!InternalCanConnectTo(OtherPin, converter, true, converterClass)) return false;
    Ref<IGKLockSection> w = WriteLock();
    bool result;
    if (TGKStateDispatcher* d = FDispatcher) {
        if (converter || converterClass) {
            JoinThroughConverter(this, d, OtherPin, NotifyAfterPin, converter, converterClass);
            result = true;
        } else {
            result = OtherPin->ConnectToState(d);
        }
        w = nullptr; // new-link deliveries run without this pin's lock
        NotifyNewLink();
        NotifyPinChanged(this);
        return result;
    }
    if (TGKStateDispatcher* d = OtherPin->GetDispatcher()) {
        result = ConnectToState(d);
        w = nullptr; // new-link deliveries run without this pin's lock
        NotifyNewLink();
        NotifyPinChanged(this);
        return result;
    }
    TGKStateDispatcher* d = CreateStateDispatcher(GetRootComponent(GetOwner()));
    FDispatcher = d;
    d->AddPin(this, this);
    if (converter || converterClass) {
        JoinThroughConverter(this, d, OtherPin, NotifyAfterPin, converter, converterClass);
    } else {
        OtherPin->BreakDirectLink(); // a stream link and a state link exclude each other
        OtherPin->FDispatcher = d;
        d->AddPin(OtherPin, OtherPin);
    }
    w = nullptr;
    NotifyNewLink();
    NotifyPinLinked(OtherPin, d);
    NotifyPinLinked(this, d);
    NotifyPinChanged(OtherPin);
    NotifyPinChanged(this);
    return true;
}

bool TGKBasicPin::ConnectToStateAfter(TGKStateDispatcher* ADispatcher, TGKBasicPin* NotifyAfterPin)
{
    Ref<IGKLockSection> w = WriteLock();
    if (ADispatcher == FDispatcher) return false;
    if (FDispatcher) Disconnect();
    if (!ADispatcher || !CanConnectToState(ADispatcher)) return false;
    ADispatcher->AddPinAfter(this, this, NotifyAfterPin);
    FDispatcher = ADispatcher;
    w = nullptr;
    NotifyNewLink();
    NotifyPinLinked(this, ADispatcher);
    NotifyPinChanged(this);
    return true;
}

bool TGKBasicPin::InternalCanConnectToState(TGKStateDispatcher* ADispatcher, Ref<IGKFormatConverter>& AConverter,
                                            bool UseConverters, TGKFormatConverterClass& AConverterClass)
{
    if (!ADispatcher) return false;
    auto r = ReadLock();
    if (ADispatcher == FDispatcher || ADispatcher->GetPinCount() == 0) return true;
    for (int i = 0; i < ADispatcher->GetPinCount(); ++i)
        if (!InternalCanConnectTo(ADispatcher->GetRealPin(i), AConverter, UseConverters, AConverterClass)) return false;
    return true;
}

void TGKBasicPin::Disconnect()
{
    bool left = false;
    {
        auto w = WriteLock();
        if (TGKStateDispatcher* d = FDispatcher) {
            NotifyPinUnlinked(this, d);
            d->RemovePin(this); // may free the dispatcher
            left = true;
        }
        FDispatcher = nullptr;
    }
    // State deliveries to and from this pin that started before it left end first.
    if (left) WaitForDeliveries();
    NotifyPinChanged(this);
}

void TGKBasicPin::DisconnectFrom(TGKBasicPin* OtherPin)
{
    bool changed = false;
    {
        auto w = WriteLock();
        if (TGKStateDispatcher* d = FDispatcher) {
            NotifyPinUnlinked(this, d);
            // With two members both leave and the dispatcher ends; with more,
            // this pin stays a member and keeps its dispatcher.
            d->RemovePin(OtherPin);
            changed = true;
        }
    }
    if (changed) {
        WaitForDeliveries();
        if (OtherPin && OtherPin != this) OtherPin->WaitForDeliveries();
    }
    NotifyPinChanged(this);
}

std::string TGKBasicPin::GetLinksDisplayName()
{
    auto r = ReadLock();
    TGKStateDispatcher* d = FDispatcher;
    if (!d) return "(Disconnected)";
    if (d->GetPinCount() == 2) {
        TGKBasicPin* first = d->GetRealPin(0);
        if (first->GetFullIdentName(true) != GetSaveName()) return first->GetFullName(true);
        return d->GetRealPin(1)->GetFullName(true);
    }
    return d->Name();
}

bool TGKBasicPin::IsLinkedTo(const std::string& PinName)
{
    auto r = ReadLock();
    if (!FDispatcher) return false;
    for (int i = 0; i < FDispatcher.load()->GetPinCount(); ++i)
        if (FDispatcher.load()->GetRealPin(i)->GetFullName(true) == PinName) return true;
    return false;
}

TGKStateDispatcher* TGKBasicPin::CreateStateDispatcher(TComponent* AOwner)
{
    return TGKStateDispatcher::Create(AOwner);
}

TGKStateDispatcher* TGKBasicPin::CreateNamedStateDispatcher(const std::string& AName, bool DesignTime)
{
    return TGKStateDispatcher::CreateNamed(AName, DesignTime);
}
