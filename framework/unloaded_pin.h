#pragma once
// TGKUnloadedPin, the placeholder that stands for a pin named in a stored link
// before that pin exists. It records the links made to it and hands them to
// the real pin once that is read. This is its core (names, kind and link
// records); reading and writing stored links builds on it.

#include <string>

#include "framework/basic_pin.h"
#include "framework/pin_entry_list.h"

class TGKUnloadedPin : public TGKBasicPin {
    PLATFORM_CLASS(TGKUnloadedPin, TGKBasicPin)
public:
    TGKUnloadedPin(platform::TComponent* ARoot, TGKPinType AType, std::string APinIdentName,
                   std::string APinDisplayName, std::string ACreatedFrom);
    ~TGKUnloadedPin() override;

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
    bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter,
                              bool UseConverters, TGKFormatConverterClass& AConverterClass) override;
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
};
