#pragma once
// How many frames a wave format's stored blocks hold, and the average byte
// rate of its stream: the format's own, or, where the format leaves it 0 as
// writers of variable-rate streams do, what the blocks or the data give.

#include <cstdint>

#include "platform/avifile/byte_file.h"
#include "platform/base/wave_format.h"

namespace platform::avifile {

// 1 for PCM, float and companded samples (extensible ones too), the count
// block codecs name in their first extra word; 0 where blocks vary (MPEG
// audio) or the count is not stated.
std::uint32_t FixedFramesPerBlock(const WaveFormatFields& format);

// The format's average bytes a second; where it is 0: the rate times the
// block for fixed blocks, the data's size over its duration for MPEG audio
// (its frames counted in the data of file), else one block a frame. Never 0.
std::uint32_t StreamBytesPerSecond(const WaveFormatFields& format, const ByteFile* file, std::uint64_t dataOffset,
                                   std::uint64_t dataSize);

} // namespace platform::avifile
