#pragma once
// TGKUnloadedPin, the placeholder that stands for a pin named in a stored link
// before that pin exists. It records the links made to it and hands them to
// the real pin once that is read (PopulatePinAndDestroy).
//
// Every placeholder is listed in the placeholder list from its making until
// it is resolved, no longer needed, dropped by an owning pin list or the
// framework ends; leaving that list frees it (ReleaseUnloadedPin), and it is
// freed in no other way.

#include <string>

#include "framework/pins/basic_pin.h"
#include "framework/pins/pin_entry_list.h"
#include "framework/registry/pin_registry.h"

class TGKUnloadedPin : public TGKBasicPin {
    PLATFORM_CLASS(TGKUnloadedPin, TGKBasicPin)
public:
    TGKUnloadedPin(platform::TComponent* ARoot, TGKPinType AType, std::string APinIdentName,
                   std::string APinDisplayName, std::string ACreatedFrom);
    ~TGKUnloadedPin() override;
    // From here on, links dropped from it no longer make it free itself.
    void BeforeDestruction() override;

    // Made with the creation step run.
    static TGKUnloadedPin* Make(platform::TComponent* ARoot, TGKPinType AType, const std::string& APinIdentName,
                                const std::string& APinDisplayName, const std::string& ACreatedFrom);

    TGKPinType GetPinType() override { return FType; }
    std::string GetName() override;
    std::string GetFullName(bool IncludeRootForm) override;
    std::string GetFullIdentName(bool IncludeRootForm) override;
    platform::TComponent* GetRoot() override { return nullptr; }
    // A placeholder counts as a design-time pin whatever its root's state.
    bool IsDesignTime() override { return true; }
    bool DependsOn(TGKBasicPin*) override { return false; }
    bool IsCompatible(TGKBasicPin*, bool) override { return true; }
    bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                              TGKFormatConverterClass& AConverterClass) override;
    platform::Guid FindConnectionType(TGKBasicPin*, platform::Ref<IGKFormatConverter>& AConverter,
                                      TGKFormatConverterClass& AConverterClass, bool) override;
    TGKNotifyResult NotifyStatePins(const platform::Ref<IGKNotifyOperation>&, TGKNotifyState, TGKBasicPin*) override
    {
        return {};
    }

    bool ConnectAfter(TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin) override;
    void LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin) override;
    void UnlinkPin(TGKBasicPin* APin, bool ALeavePlaceholder) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool IsConnectedTo(TGKBasicPin* OtherPin) override;
    void RemovePinReferences(TGKBasicPin* APin) override;
    void ReplacePinReferences(TGKBasicPin* AOldPin, TGKBasicPin* ANewPin) override;
    int GetConnectedPinCount() override;
    TGKBasicPin* GetConnectedPin(int Index) override;
    TGKBasicPin* GetNotifyAfterPin(TGKBasicPin* APin) override;

    // A placeholder with no links left, outside any pin list and editor,
    // leaves the placeholder list (which frees it).
    void LinkRemoved() override;
    void SetInEditor(bool Value) override;
    // Gives every recorded link to APin, the real pin it stood for, then
    // leaves the placeholder list (which frees it).
    void PopulatePinAndDestroy(TGKBasicPin* APin);

    bool GetOwnedByList() const { return FOwnedByList; }
    void SetOwnedByList(bool Value) { FOwnedByList = Value; }
    platform::TComponent* GetRecordedRoot() const { return FRoot; }
    bool GetDesignTimeRoot() const { return FDesignTime; }
    const std::string& GetCreatedFrom() const { return FCreatedFrom; }
    // A state dispatcher the real pin is to join when it takes over (a list
    // entry stored as joined to a state before its pin existed).
    const std::string& GetPendingStateName() const { return FPendingStateName; }
    void SetPendingStateName(const std::string& AName) { FPendingStateName = AName; }

protected:
    std::string FDisplayName;
    std::string FIdentName;
    platform::TComponent* FRoot = nullptr;
    TGKPinType FType;
    bool FDesignTime = false;
    TGKPinEntryList FConnectedPins;
    std::string FCreatedFrom;
    bool FOwnedByList = false;
    bool FInRemove = false;
    bool FInEditor = false;
    std::string FPendingStateName;
};

// The placeholder list (guarded by the pin-registry section).
TGKBasicPinList& GetUnloadedPins();
// Takes APin out of the placeholder list and frees it; nothing when it is
// not listed (it is being freed already).
void ReleaseUnloadedPin(TGKUnloadedPin* APin);
// Frees every placeholder still listed (the framework's finalisation).
void ReleaseAllUnloadedPins();

// Makes a stored link between APin and OtherPin. A placeholder counts as a
// design-time pin whatever its root's state, so a running pin would refuse
// it; the placeholder's own ConnectAfter, which only records the link, is
// asked instead whenever one of the two ends is a placeholder.
bool ConnectStoredLink(TGKBasicPin* APin, TGKBasicPin* OtherPin, TGKBasicPin* NotifyAfterPin);
