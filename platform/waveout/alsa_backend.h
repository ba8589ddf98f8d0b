#pragma once
// The wave-output backend over ALSA. The mapper is ALSA's "default" device,
// which converts formats as the configuration says; device i is the i-th
// playback device of the sound cards, opened through the plug layer
// ("plughw:CARD,DEV") so that it converts formats too. Each open device has a
// thread of its own that feeds ALSA without blocking the callers, recovers from
// under-runs (and counts them), and reports headers done once ALSA has played
// them.

#include <string>
#include <vector>

#include "platform/waveout/backend.h"

namespace platform::waveout {

class AlsaBackend : public Backend {
public:
    std::uint32_t DeviceCount() override;
    Result GetCaps(std::uint32_t index, DeviceCaps& caps) override;
    Result Open(std::uint32_t deviceId, const WaveFormat& format, const void* record, std::uint32_t flags,
                std::unique_ptr<StreamEngine>& engine, std::string& failure) override;

    struct Device {
        std::string name; // product name
        std::string alsaName;
    };
    // The playback devices of the sound cards, read afresh on every call.
    static std::vector<Device> Enumerate();
};

} // namespace platform::waveout
