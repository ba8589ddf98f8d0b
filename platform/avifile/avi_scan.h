#pragma once
// The chunk walk of a RIFF AVI file: the stream headers and formats of the
// header list, and where each stream's data chunks lie (from the OpenDML
// index when a stream has one, else from the "idx1" index, else from the
// "movi" lists themselves). An index is used only when every entry names a
// chunk that is there; otherwise the "movi" lists are walked. As for wave
// files, every size and offset is checked against the file before it is
// used, and what is kept grows with the file's own size only.

#include <cstdint>
#include <vector>

#include "platform/avifile/avi_types.h"
#include "platform/avifile/byte_file.h"

namespace platform::avifile {

struct AviChunk {
    std::uint64_t offset = 0; // first byte of the payload
    std::uint32_t size = 0;
};

struct AviStreamLayout {
    StreamInfo info{};                // the stream header; dwLength as the data found holds
    std::vector<std::uint8_t> format; // the "strf" chunk's bytes
    std::vector<AviChunk> chunks;     // the data chunks in stream order
    // With a fixed sample size: the stream byte at which each chunk starts,
    // and the total at the end (chunks.size() + 1 entries).
    std::vector<std::uint64_t> starts;
};

// Streams of an AVI file at most: chunk ids number them with two digits.
inline constexpr std::size_t kMaxAviStreams = 100;

// True when the file starts as a RIFF AVI file.
bool IsAvi(const ByteFile& file);

// kOk and the streams, or kErrBadFormat (not an AVI file, no stream header
// list, a stream without a usable header or format, an audio stream without a
// rate) or kErrFileRead. Any other stream without a rate is left out.
Result ScanAvi(const ByteFile& file, std::vector<AviStreamLayout>& streams);

} // namespace platform::avifile
