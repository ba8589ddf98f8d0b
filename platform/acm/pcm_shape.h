#pragma once
// How the samples of an uncompressed format lie in memory: the sample format
// the converters take them in, and whether they are packed 24-bit values that
// must first be widened to 32 bits.

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "platform/base/wave_format.h"

namespace platform::acm {

struct PcmShape {
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    bool packed24 = false;
};

// False for anything but integer PCM of 8, 16, 24 or 32-bit containers and
// 32 or 64-bit float, plain or extensible, whose block align matches.
bool DescribePcm(const WaveFormatFields& format, PcmShape& shape);

// Widens packed little-endian 24-bit samples to the high bits of 32-bit ones.
void Widen24(const std::uint8_t* in, std::size_t samples, std::vector<std::int32_t>& out);

// 16-bit integer PCM: the only input encoders take and the only output decoders give.
bool IsPcm16(const WaveFormatFields& format);

} // namespace platform::acm
