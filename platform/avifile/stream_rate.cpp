#include "platform/avifile/stream_rate.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/avifile/mpeg_frames.h"

namespace platform::avifile {

namespace {

std::uint32_t ClampedRate(std::uint64_t bytesPerSecond)
{
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(bytesPerSecond, 1, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

std::uint32_t FixedFramesPerBlock(const WaveFormatFields& f)
{
    switch (f.head.wFormatTag) {
    case kWaveFormatPcm:
    case kWaveFormatIeeeFloat:
    case kWaveFormatALaw:
    case kWaveFormatMuLaw:
    case kWaveFormatExtensible: return 1;
    case kWaveFormatMsAdpcm:
    case kWaveFormatImaAdpcm:
    case kWaveFormatGsm610:
        if (f.extraSize >= 2) {
            std::uint16_t perBlock;
            std::memcpy(&perBlock, f.extra, 2);
            return perBlock;
        }
        return 0;
    default: return 0;
    }
}

std::uint32_t StreamBytesPerSecond(const WaveFormatFields& f, const ByteFile* file, std::uint64_t dataOffset,
                                   std::uint64_t dataSize)
{
    if (f.head.nAvgBytesPerSec != 0) return f.head.nAvgBytesPerSec;
    const std::uint64_t rate = f.head.nSamplesPerSec, block = f.head.nBlockAlign;
    if (const std::uint32_t frames = FixedFramesPerBlock(f); frames != 0) return ClampedRate(rate * block / frames);
    const std::uint16_t tag = f.head.wFormatTag;
    if (file && (tag == kWaveFormatMpegLayer3 || tag == kWaveFormatMpeg)) {
        // Rounded down, so the duration the rate gives is never short of the frames.
        if (const std::uint64_t samples = CountMpegSamples(*file, dataOffset, dataSize); samples != 0)
            return ClampedRate(dataSize * rate / samples);
    }
    return ClampedRate(rate * block);
}

} // namespace platform::avifile
