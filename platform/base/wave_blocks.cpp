#include "platform/base/wave_blocks.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// IMA ADPCM: a 4-byte header per channel holding one frame, then groups of
// each channel's codes in turn, a group of so many bytes holding so many
// frames at each code width from 2 to 5 bits.
struct ImaGroup {
    std::uint32_t bytes, frames;
};
constexpr ImaGroup kImaGroups[4] = {{4, 16}, {12, 32}, {4, 8}, {20, 32}};

// The frames a decoder gives for bytes of one block (whole or cut short).
std::uint32_t DecodedFrames(const WaveFormatFields& f, std::size_t bytes)
{
    const std::size_t channels = f.head.nChannels;
    if (channels == 0) return 0;
    switch (f.codingTag) {
    case kWaveFormatImaAdpcm: {
        if (!ImaCodeWidthKnown(f.head.wBitsPerSample) || bytes < 4 * channels) return 0;
        const ImaGroup g = kImaGroups[f.head.wBitsPerSample - 2];
        return static_cast<std::uint32_t>(1 + (bytes - 4 * channels) / (g.bytes * channels) * g.frames);
    }
    case kWaveFormatMsAdpcm:
        // A 7-byte header per channel whose last four bytes are two frames'
        // samples, then a frame for every byte of a stereo pair's codes (two
        // for one channel's).
        return bytes > 6 * channels ? static_cast<std::uint32_t>((bytes - 6 * channels) * 2 / channels) : 0;
    default: return 0;
    }
}

std::uint32_t StoredFramesPerBlock(const WaveFormatFields& f)
{
    if (f.extraSize < 2) return 0;
    std::uint16_t stored;
    std::memcpy(&stored, f.extra, 2);
    return stored;
}

} // namespace

bool ImaCodeWidthKnown(std::uint16_t bits) { return bits >= 2 && bits <= 5; }

std::uint32_t FramesPerBlock(const WaveFormatFields& f)
{
    switch (f.codingTag) {
    case kWaveFormatPcm:
    case kWaveFormatIeeeFloat:
    case kWaveFormatALaw:
    case kWaveFormatMuLaw: return 1;
    case kWaveFormatImaAdpcm:
    case kWaveFormatMsAdpcm: {
        const std::uint32_t holds = DecodedFrames(f, f.head.nBlockAlign);
        // A block too short for its headers holds nothing, whatever is stored.
        if (holds == 0) return 0;
        const std::uint32_t stored = StoredFramesPerBlock(f);
        return stored != 0 && stored <= holds ? stored : holds;
    }
    case kWaveFormatGsm610: return f.head.nBlockAlign == 65 ? 320 : 0;
    default: return 0;
    }
}

std::uint32_t FramesInPartialBlock(const WaveFormatFields& f, std::size_t bytes)
{
    if (bytes >= f.head.nBlockAlign) return 0;
    return std::min(DecodedFrames(f, bytes), FramesPerBlock(f));
}

} // namespace platform
