#pragma once
// The average byte rate of a wave file's stream: the format's own, or, where
// the format leaves it 0 as writers of variable-rate streams do, what its
// blocks give.

#include <cstdint>

#include "platform/base/wave_format.h"

namespace platform::avifile {

// The format's average bytes a second; where it is 0: the rate times the
// block over the frames a block holds where blocks hold fixed frames, else
// one block a frame (MPEG audio: the codec service, which reads its frames,
// measures such a stream). Never 0.
std::uint32_t StreamBytesPerSecond(const WaveFormatFields& format);

} // namespace platform::avifile
