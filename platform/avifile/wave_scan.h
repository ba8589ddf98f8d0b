#pragma once
// The chunk walk of a RIFF WAVE file. Every size in the file is checked against
// the file's own size before it is used, so a file cannot make the walk run
// long, read outside itself or allocate more than a format's bytes.

#include <cstdint>
#include <vector>

#include "platform/avifile/avi_types.h"
#include "platform/avifile/byte_file.h"

namespace platform::avifile {

struct WaveLayout {
    std::vector<std::uint8_t> format; // the fmt chunk's bytes, exactly as stored
    std::uint64_t dataOffset = 0;     // first byte of the data chunk's payload
    std::uint64_t dataSize = 0;       // clamped to the file
    bool hasFact = false;
    std::uint32_t factSamples = 0;
};

// The longest format chunk accepted: the 18-byte head and the largest cbSize.
inline constexpr std::uint32_t kMaxFormatChunk = 18 + 0xFFFF;

// kOk and the layout, or kErrBadFormat (not a wave file, a bad or missing fmt
// chunk, no data chunk, no fmt chunk after data that runs to the file's end)
// or kErrFileRead. The data's size is clamped to the file; a size of 0 with
// bytes after it (a file its writer never closed) runs to the file's end.
Result ScanWave(const ByteFile& file, WaveLayout& layout);

} // namespace platform::avifile
