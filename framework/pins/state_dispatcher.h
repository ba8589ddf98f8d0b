#pragma once
// The named meeting point of a state link: any number of pins join one
// dispatcher, and whatever one of them sends reaches all the others (the
// sender's own NotifyStatePins addresses each member in joining order).
//
// A dispatcher's name is unique among the dispatchers of its kind: one
// process-wide list holds the dispatchers of pins being designed, another
// those of running pins; both are guarded by the pin-registry section. A
// dispatcher lives while it has two members or more: the member whose
// leaving leaves one member behind takes that one out too, and the
// dispatcher then frees itself, or, while a delivery still uses it
// (TGKDispatcherUse), the last such use frees it.
//
// Deliveries to the members (TGKPin::NotifyStatePins) copy the entries under
// the dispatcher's lock, taking each receiver's destroy-gate pass there, and
// call the members with no lock held. A member that leaves (Disconnect) waits
// for the deliveries to and from it that started before (WaitForDeliveries),
// so once it has left it receives nothing and may be freed at once.

#include <string>
#include <vector>

#include "framework/pins/basic_pin.h"
#include "framework/types/format_converter.h"

// Keeps a pin's dispatcher alive for a scope: a member leaving on another
// thread may empty and free it meanwhile. Get() is nil when the pin has no
// dispatcher (or its dispatcher is emptied already).
class TGKDispatcherUse {
public:
    explicit TGKDispatcherUse(TGKBasicPin* APin);
    ~TGKDispatcherUse();
    TGKDispatcherUse(const TGKDispatcherUse&) = delete;
    TGKDispatcherUse& operator=(const TGKDispatcherUse&) = delete;
    TGKStateDispatcher* Get() const { return FDispatcher; }

private:
    TGKStateDispatcher* FDispatcher = nullptr;
};

struct TGKDispatcherPinStorage {
    TGKBasicPin* ConnectionPin = nullptr; // addressed when a value is delivered: the member or its converter's input
    TGKBasicPin* RealPin = nullptr;       // the member
    TGKBasicPin* AfterPin = nullptr;      // a member after which this one is ordered, or nil
};

class TGKStateDispatcher : public TGKPinObject {
    PLATFORM_CLASS(TGKStateDispatcher, TGKPinObject)
public:
    // A dispatcher named AName, entered in the chosen list.
    static TGKStateDispatcher* CreateNamed(const std::string& AName, bool DesignTime);
    // One with a fresh name "<form>Link<n>" in the list of OwnerForm's kind.
    static TGKStateDispatcher* Create(platform::TComponent* OwnerForm);

    static TGKStateDispatcher* GetByName(const std::string& AName, bool DesignTime);
    static TGKStateDispatcher* GetByNameCreate(TGKBasicPin* APin, const std::string& AName, bool DesignTime);
    static std::string GetUniqueName(platform::TComponent* OwnerForm);
    static bool IsUniqueName(const std::string& AName, bool DesignTime);

    ~TGKStateDispatcher() override;

    const std::string& Name() const { return FName; }
    bool DesignTime() const { return FDesignTime; }

    int GetPinCount();
    TGKBasicPin* GetRealPin(int Index);
    TGKBasicPin* GetConnectionPin(int Index);
    TGKBasicPin* GetAfterPin(int Index);

    // The caller sets the pins' dispatcher field.
    void AddPin(TGKBasicPin* AConnectionPin, TGKBasicPin* ARealPin) { AddPinAfter(AConnectionPin, ARealPin, nullptr); }
    void AddPinAfter(TGKBasicPin* AConnectionPin, TGKBasicPin* ARealPin, TGKBasicPin* NotifyAfterPin);
    // May free the dispatcher (see above): the caller must not use it afterwards.
    void RemovePin(TGKBasicPin* APin);
    bool IsConnectedTo(TGKBasicPin* APin);
    bool CanConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin, bool UseConverters);
    TGKBasicPin* GetAfterPinOf(TGKBasicPin* APin);

    void AddConverter(const platform::Ref<IGKFormatConverter>& AConverter);
    int GetConverterCount();
    platform::Ref<IGKFormatConverter> GetConverter(int Index);

    // Announces the member APin to the others, or the others to it.
    void NotifyNewLinkFrom(TGKBasicPin* APin);

    void RemovePinReferences(TGKBasicPin* APin) override;

private:
    friend class TGKDispatcherUse;

    TGKStateDispatcher(std::string AName, bool DesignTime);
    int IndexOfRealPin(TGKBasicPin* APin) const;
    // Frees the emptied dispatcher now, or when its last use ends.
    void FreeWhenUnused();

    int FUsers = 0;       // deliveries using it; guarded by the use section
    bool FOrphan = false; // emptied: no new uses, freed by the last one
    std::string FName;
    bool FDesignTime;
    std::vector<TGKDispatcherPinStorage> FPins;
    std::vector<platform::Ref<IGKFormatConverter>> FFormatConverters;
};
