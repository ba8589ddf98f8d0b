/*
 * Turns the stored device name and its ordered alternatives into the device number the wave output
 * is opened with. GetDeviceID reads the main name through the lock and looks candidates up with
 * FindDevice, which asks the service afresh on every call, so no device number is cached between
 * openings. GetDeviceList feeds the choice dialog and the naming of new alternative items. Failed
 * capability queries go to the owning output's ReportWarning, so these settings must not be used
 * after that output is gone.
 */
#include "audio/output/audio_out_device.h"

#include <algorithm>
#include <limits>

#include "audio/output/audio_out.h"
#include "platform/classes/typinfo.h"
#include "platform/waveout/wave_out.h"
#include "platform/widgets/device_choice.h"

using namespace platform;
namespace wo = platform::waveout;

namespace {

bool IsDefaultName(const std::string& AName)
{
    // The length test comes first because std::equal walks AName's length over the literal:
    // "default" matches, while "Default " with a trailing space has eight characters and does not.
    // The cast keeps toupper defined for characters whose char value is negative.
    return AName.size() == 7 && std::equal(AName.begin(), AName.end(), "DEFAULT", [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

const TClassInfo& TKRAudioOutDeviceItem::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRAudioOutDeviceItem>("TKRAudioOutDeviceItem")
            .Property("DeviceName", &TKRAudioOutDeviceItem::FDeviceName, &TKRAudioOutDeviceItem::SetDeviceName)
            .Stored(false)
            .Build();
    return info;
}

const TClassInfo& TKRAudioOutDeviceItems::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TKRAudioOutDeviceItems>("TKRAudioOutDeviceItems").Build();
    return info;
}

TKRAudioOutDeviceItems::TKRAudioOutDeviceItems(TKRAudioOut* AOwner, TKRAudioOutDevice* AOwnerProperty)
    : TRQCollection(AOwnerProperty, &TKRAudioOutDeviceItem::StaticClassInfo()), FOwnerProperty(AOwnerProperty)
{
    (void)AOwner;
}

TKRAudioOutDeviceItem* TKRAudioOutDeviceItems::Add()
{
    return static_cast<TKRAudioOutDeviceItem*>(TRQCollection::Add());
}

TKRAudioOutDeviceItem* TKRAudioOutDeviceItems::Items(int Index)
{
    return static_cast<TKRAudioOutDeviceItem*>(TRQCollection::Items(Index));
}

void TKRAudioOutDeviceItems::NewItemCreated(TCollectionItem* Item)
{
    TRQCollection::NewItemCreated(Item);
    const std::vector<std::string> devices = FOwnerProperty->GetDeviceList();
    std::string chosen = "Default";
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (const std::string& device : devices) {
        std::size_t uses = 0;
        // The new item itself never counts as a use. With devices A, B and C and other items
        // naming A, A and B, the uses are 2, 1 and 0, so C is chosen; on a tie the strict
        // comparison below keeps the earlier device.
        for (int i = 0; i < Count(); ++i)
            if (TRQCollection::Items(i) != Item && Items(i)->DeviceName() == device) ++uses;
        if (uses < best) {
            best = uses;
            chosen = device;
        }
    }
    static_cast<TKRAudioOutDeviceItem*>(Item)->SetDeviceName(chosen);
}

const TClassInfo& TKRAudioOutDevice::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRAudioOutDevice>("TKRAudioOutDevice")
            .Property("AlternativeDevices", &TKRAudioOutDevice::FAlternativeDevices,
                      &TKRAudioOutDevice::SetAlternativeDevices)
            .Property("DeviceName", &TKRAudioOutDevice::FDeviceName, &TKRAudioOutDevice::SetDeviceName)
            .Build();
    return info;
}

TKRAudioOutDevice::TKRAudioOutDevice(TKRAudioOut* AOwner) : TRQPersistent(AOwner, AOwner->Lock()), FOwner(AOwner)
{
    FAlternativeDevices = new TKRAudioOutDeviceItems(AOwner, this);
}

TKRAudioOutDevice::~TKRAudioOutDevice() { delete FAlternativeDevices; }

void TKRAudioOutDevice::SetAlternativeDevices(TKRAudioOutDeviceItems* AValue) { FAlternativeDevices->Assign(AValue); }

void TKRAudioOutDevice::SetDeviceName(const std::string& AValue) { FLock->Setter(FDeviceName, AValue); }

std::vector<std::string> TKRAudioOutDevice::GetDeviceList()
{
    std::vector<std::string> names;
    const std::uint32_t count = wo::DeviceCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        wo::DeviceCaps caps;
        if (const wo::Result r = wo::GetDeviceCaps(i, caps); r != wo::kNoError) {
            FOwner->ReportWarning("Can't get device capabilities.", static_cast<std::int32_t>(r));
            // Stopping here rather than skipping the device keeps each name's position in the list
            // equal to its device number.
            break;
        }
        names.push_back(caps.productName);
    }
    return names;
}

std::int64_t TKRAudioOutDevice::FindDevice(const std::string& AName)
{
    const std::uint32_t count = wo::DeviceCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        wo::DeviceCaps caps;
        if (const wo::Result r = wo::GetDeviceCaps(i, caps); r != wo::kNoError) {
            FOwner->ReportWarning("Can't get device capabilities.", static_cast<std::int32_t>(r));
            return 0;
        }
        if (caps.productName == AName) return i;
    }
    // The signed 64-bit result leaves room for this marker beside every 32-bit index, so a match
    // on device 0 still counts as found.
    return -1;
}

std::uint32_t TKRAudioOutDevice::GetDeviceID()
{
    const std::string name = FLock->Getter(FDeviceName);
    if (IsDefaultName(name)) return wo::kWaveMapper;
    if (const std::int64_t found = FindDevice(name); found >= 0) return static_cast<std::uint32_t>(found);
    // Reached only when the main name matches no device. The first alternative that is found wins,
    // and a "Default" entry ends the search at the mapper, so entries after it are not tried.
    for (int i = 0; i < FAlternativeDevices->Count(); ++i) {
        const std::string alternative = FAlternativeDevices->Items(i)->DeviceName();
        if (IsDefaultName(alternative)) return wo::kWaveMapper;
        if (const std::int64_t found = FindDevice(alternative); found >= 0) return static_cast<std::uint32_t>(found);
    }
    return wo::kWaveMapper;
}

bool TKRAudioOutDevice::ShowDeviceSelctDialog()
{
    // The dialog works on a copy, so a cancelled choice leaves the setting as it was.
    std::string name = DeviceName();
    if (!platform::ChooseDevice(GetDeviceList(), name)) return false;
    SetDeviceName(name);
    return true;
}
