#pragma once
// TGKStatePin, the pin made for state links: it joins a named dispatcher with
// any number of other pins, and each joined pin is at once a sender and a
// receiver (a shared switch, a shared position). Source and sink pins can join
// a dispatcher too; a sink may join through a format converter.

#include <string>

#include "framework/pins/pin.h"

class TGKStatePin : public TGKPin {
    PLATFORM_CLASS(TGKStatePin, TGKPin)
public:
    using TGKPin::TGKPin;

    TGKPinType GetPinType() override { return ptState; }
    bool InternalCanConnectTo(TGKBasicPin* OtherPin, platform::Ref<IGKFormatConverter>& AConverter, bool UseConverters,
                              TGKFormatConverterClass& AConverterClass) override;
    bool IsCompatible(TGKBasicPin* OtherPin, bool UseConverters) override;
    platform::Guid GetConnectionID(TGKBasicPin* OtherPin) override;
    bool DependsOn(TGKBasicPin* OtherPin) override { return IsConnectedByStateTo(OtherPin); }
    bool DirectDependsOn(TGKBasicPin* OtherPin) override { return IsConnectedByStateTo(OtherPin); }
    std::string GetLinksDisplayName() override;
    bool LinkToName(platform::TComponent* ARoot, const std::string& AName) override;
    void NotifyNewLink() override;

    // The members of the pin's dispatcher; 0 / nil when not joined.
    virtual int GetPinCount();
    virtual TGKBasicPin* GetStatePin(int Index);

    // Links the first compatible pin listed under SinkName (with or without
    // the root's name). False when none matches, and also when the listing
    // failed.
    bool TryLinkTo(platform::TComponent* Root, const std::string& SinkName);
};
