#pragma once
// The header a written wave file gets: "RIFF" size "WAVE", the "fmt " chunk with
// the format's exact bytes, and a "fact" chunk (the frame count) for formats
// whose data is not plain PCM. The "data" chunk follows it.

#include <cstdint>
#include <vector>

namespace platform::avifile {

bool FormatNeedsFact(const std::vector<std::uint8_t>& format);

// Frames (samples per channel) that dataBytes of the format decode to.
std::uint32_t FramesInData(const std::vector<std::uint8_t>& format, std::uint64_t dataBytes);

// Everything before the data chunk's own header; the RIFF size is left 0.
std::vector<std::uint8_t> BuildHeaderPrefix(const std::vector<std::uint8_t>& format, std::uint64_t dataBytes);

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value);
void PutChunkHeader(std::vector<std::uint8_t>& out, std::uint32_t id, std::uint32_t size);

} // namespace platform::avifile
