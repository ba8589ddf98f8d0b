#pragma once
// The audio output's device settings: the device name ("Default", in any
// letter case, is the mapper) and alternative devices tried in order when the
// name matches no device. A new name takes effect at the next opening.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/components/rq_collection.h"
#include "framework/components/rq_persistent.h"

class TKRAudioOut;

class TKRAudioOutDeviceItem : public TRQCollectionItem {
    PLATFORM_CLASS(TKRAudioOutDeviceItem, TRQCollectionItem)
public:
    using TRQCollectionItem::TRQCollectionItem;
    const std::string& DeviceName() const { return FDeviceName; }
    void SetDeviceName(const std::string& AValue) { FDeviceName = AValue; }
    std::string GetDisplayName() override { return FDeviceName; }

    std::string FDeviceName;
};

class TKRAudioOutDevice;

class TKRAudioOutDeviceItems : public TRQCollection {
    PLATFORM_CLASS(TKRAudioOutDeviceItems, TRQCollection)
public:
    TKRAudioOutDeviceItems(TKRAudioOut* AOwner, TKRAudioOutDevice* AOwnerProperty);
    TKRAudioOutDevice* GetOwnerProperty() const { return FOwnerProperty; }
    TKRAudioOutDeviceItem* Add();
    TKRAudioOutDeviceItem* Items(int Index);

protected:
    // A new item names the listed device fewest items use ("Default" without devices).
    void NewItemCreated(platform::TCollectionItem* Item) override;

private:
    TKRAudioOutDevice* FOwnerProperty;
};

class TKRAudioOutDevice : public TRQPersistent {
    PLATFORM_CLASS(TKRAudioOutDevice, TRQPersistent)
public:
    explicit TKRAudioOutDevice(TKRAudioOut* AOwner);
    ~TKRAudioOutDevice() override;

    TKRAudioOutDeviceItems* AlternativeDevices() const { return FAlternativeDevices; }
    void SetAlternativeDevices(TKRAudioOutDeviceItems* AValue);
    const std::string& DeviceName() const { return FDeviceName; }
    void SetDeviceName(const std::string& AValue);

    // The product names of the devices, in device order; a failing query
    // warns and ends the list.
    std::vector<std::string> GetDeviceList();
    // The device index for the wave-output service, or the mapper.
    std::uint32_t GetDeviceID();
    // Shows the "Devices" dialog preselecting DeviceName; OK stores the choice.
    bool ShowDeviceSelctDialog();

private:
    // The index of the device named AName exactly; -1 when none is; 0 (after
    // a warning) when a capabilities query fails.
    std::int64_t FindDevice(const std::string& AName);

    TKRAudioOutDeviceItems* FAlternativeDevices = nullptr;
    std::string FDeviceName = "Default";
    TKRAudioOut* FOwner;
};
