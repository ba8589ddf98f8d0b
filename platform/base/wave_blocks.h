#pragma once
// How many frames a wave format's stored blocks hold: one rule for the file
// service (byte rates, the frame count a written file states) and the codec
// service (what its decoders give).

#include <cstddef>
#include <cstdint>

#include "platform/base/wave_format.h"

namespace platform {

// Frames in one block, by the samples' coding (an extensible format's
// sub-format): 1 for PCM, float and companded samples; for ADPCM the count the
// format stores in its first extra word where a block holds that many, else
// what a block holds at the format's code width; 320 for GSM 6.10 in blocks of
// 65 bytes; 0 where blocks vary (MPEG audio), the coding is unknown, a block
// is too short for its headers, or IMA ADPCM's codes have a width other than
// 2 to 5 bits.
std::uint32_t FramesPerBlock(const WaveFormatFields& format);

// Frames an ADPCM decoder gives for a last block cut to bytes (fewer than a
// block): the whole codes it holds; 0 for other codings, which decode no part
// of a block.
std::uint32_t FramesInPartialBlock(const WaveFormatFields& format, std::size_t bytes);

// Whether IMA ADPCM codes of this many bits are known.
bool ImaCodeWidthKnown(std::uint16_t bits);

} // namespace platform
