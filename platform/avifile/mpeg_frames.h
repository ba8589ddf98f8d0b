#pragma once
// The frames of MPEG audio (layers I to III of MPEG 1, 2 and 2.5) as a wave
// file's data holds them, found by their headers: what a variable-rate
// stream's length and average byte rate follow from when its format says
// neither.

#include <cstdint>

#include "platform/avifile/byte_file.h"

namespace platform::avifile {

struct MpegFrameHeader {
    std::uint32_t bytes = 0;   // the whole frame, header included
    std::uint32_t samples = 0; // per channel
    std::uint32_t rate = 0;    // samples a second
};

// False for bytes that are no frame header, and for free-format frames,
// whose length no header states.
bool ReadMpegFrameHeader(const std::uint8_t* p, MpegFrameHeader& header);

// Samples per channel in the frames of size bytes of file from offset. Bytes
// that are no frame (damage, padding, a tag) are passed over up to the next
// header; a last frame cut short counts, as decoders give it.
std::uint64_t CountMpegSamples(const ByteFile& file, std::uint64_t offset, std::uint64_t size);

} // namespace platform::avifile
