#pragma once
// A wave format's coding in words: the one table of tag names, which the
// messages that refuse a format and the codec service's tag details share.

#include <string>

#include "platform/base/wave_format.h"

namespace platform {

// "AC-3 format 0x2000" for a tag with a known name, "format 0x1234" for any
// other, "the sub-format {…}" for an extensible format whose sub-format is no
// tag's, "an extensible format without its sub-format" for one too short to
// have one.
std::string WaveCodingName(const WaveFormatFields& format);

// The name of a tag ("MPEG audio layer 3"); null for a tag without one.
const char* WaveTagName(std::uint16_t tag);

} // namespace platform
