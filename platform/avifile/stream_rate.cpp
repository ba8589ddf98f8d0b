/*
 * Takes the format's own byte rate when it has one, and otherwise works one out from the sample
 * rate, the block size and the frames in a block.
 */
#include "platform/avifile/stream_rate.h"

#include <algorithm>
#include <limits>

#include "platform/base/wave_blocks.h"

namespace platform::avifile {

std::uint32_t StreamBytesPerSecond(const WaveFormatFields& f)
{
    if (f.head.nAvgBytesPerSec != 0) return f.head.nAvgBytesPerSec;
    const std::uint64_t rate = f.head.nSamplesPerSec, block = f.head.nBlockAlign;
    // A count of 0 frames becomes 1, which keeps the division below valid.
    const std::uint32_t frames = std::max<std::uint32_t>(FramesPerBlock(f), 1);
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(rate * block / frames, 1, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace platform::avifile
