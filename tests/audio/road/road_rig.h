#pragma once
// A working folder with a generated "Demo.wav", the road's stored
// description read in it, and the independent reference the written file is
// checked against: the equaliser's taps from the textbook formulas and a
// direct-form FIR per channel.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/startup/system_units.h"
#include "tests/audio/equalizer/equalizer_reference.h"
#include "tests/audio/road/road_assembly.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace roadtest {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kHistoryFrames = 20; // the equaliser primes new taps with this much input
inline const std::vector<double> kBands{31.25, 62.5, 125, 250, 500};

// The samples of a 16-bit wave file's data chunk, from a plain RIFF walk.
inline std::vector<std::int16_t> DataSamples(const std::string& path)
{
    const std::vector<std::uint8_t> b = wavetest::ReadBytes(path);
    std::vector<std::int16_t> out;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return out;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | std::uint32_t{b[at + 7]} << 24;
        if (std::memcmp(&b[at], "data", 4) == 0) {
            const std::size_t end = std::min<std::size_t>(b.size(), at + 8 + size);
            out.resize((end - at - 8) / 2);
            std::memcpy(out.data(), &b[at + 8], out.size() * 2);
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

// The band gains the road's stored description gives its equaliser.
inline const std::vector<double> kStoredGains{1, 1, 1, 1, 1};

// The road's equaliser taps for the band gains AGains.
inline std::vector<double> RoadTaps(const std::vector<double>& AGains)
{
    return eqref::EqualizerTaps(41, kBands, AGains, kRate);
}

// The equalised signal when the gains change from AFirst to ASecond at frame
// ASwitch (ASwitch past the end: no change).
inline std::vector<std::int16_t> Reference(const std::vector<std::int16_t>& AInput, const std::vector<double>& AFirst,
                                           const std::vector<double>& ASecond, std::size_t ASwitch)
{
    std::vector<std::int16_t> out = eqref::Filter16(AInput, kChannels, RoadTaps(AFirst));
    const std::size_t frames = AInput.size() / kChannels;
    if (ASwitch >= frames) return out;
    const std::size_t from = ASwitch >= kHistoryFrames ? ASwitch - kHistoryFrames : 0;
    const std::vector<std::int16_t> tail(AInput.begin() + from * kChannels, AInput.end());
    const auto second = eqref::Filter16(tail, kChannels, RoadTaps(ASecond));
    std::copy(second.begin() + (ASwitch - from) * kChannels, second.end(), out.begin() + ASwitch * kChannels);
    return out;
}

// The working folder: made and entered for the rig's life.
class WorkingFolder {
public:
    WorkingFolder()
    {
        char* old = getcwd(nullptr, 0);
        old_ = old;
        free(old);
        if (chdir(dir_.File("").c_str()) != 0) ADD_FAILURE() << "cannot enter the working folder";
    }
    ~WorkingFolder()
    {
        if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot leave the working folder";
    }
    std::string File(const std::string& name) const { return dir_.File(name); }

private:
    wavetest::ScratchDir dir_;
    std::string old_;
};

// Writes "Demo.wav" of ASeconds into the current folder with the project's generator.
inline bool MakeDemo(double ASeconds)
{
    return wavetest::Run(std::string("'") + WP_MAKE_DEMO_WAV + "' Demo.wav " + std::to_string(ASeconds));
}

} // namespace roadtest
