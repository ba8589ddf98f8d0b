#pragma once
// The frames of MPEG audio (layers I to III of MPEG 1, 2 and 2.5) as a
// stream's stored bytes hold them, found by their headers: what a stream's
// decoded length follows from, and whether it holds any audio at all, before
// a decoder has seen it.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::acm {

struct MpegFrameHeader {
    std::uint32_t bytes = 0;   // the whole frame, header included
    std::uint32_t samples = 0; // per channel
    std::uint32_t rate = 0;    // samples a second
};

// False for bytes that are no frame header, and for free-format frames,
// whose length no header states. p holds at least 4 bytes.
bool ReadMpegFrameHeader(const std::uint8_t* p, MpegFrameHeader& header);

// The bytes of an ID3v2 tag at p (its header, the size it states, and a
// footer where it says it has one), 0 when p holds none; p holds at least 10
// bytes.
std::uint64_t Id3v2TagBytes(const std::uint8_t* p);

struct MpegFrameCount {
    std::uint64_t frames = 0;
    std::uint64_t samples = 0;    // per channel, in all the frames
    std::uint64_t firstFrame = 0; // the byte the first frame of audio starts at
};

// Reads up to n bytes of a stream from byte at (a multiple of the granule the
// count was given) into into: the bytes read, fewer only at the stream's end,
// or -1 when reading failed.
using StreamBytesReader = std::function<std::int64_t(std::uint64_t at, std::uint8_t* into, std::size_t n)>;

// The largest granule a count reads in: a wave format's largest block.
constexpr std::uint32_t kMaxMpegGranule = 0xFFFF;

// The frames in size bytes of a stream read through read, in reads of at
// most 1 MiB of whole granules from multiples of granule (1 to kMaxMpegGranule bytes; none are
// counted in larger ones). An ID3v2 tag at the start is passed over by the size
// it states; a header counts as a frame where the next one follows at the
// length it states, or the stream ends there or an appended tag begins, so the
// patterns of a picture or of damage are no frames; bytes between frames are
// searched for the next one. A last frame cut short counts, as decoders give it.
// A first frame that is the encoder's header frame (Xing, Info, VBRI) holds
// no audio and is not counted: the audio starts after it.
MpegFrameCount CountMpegFrames(const StreamBytesReader& read, std::uint64_t size, std::uint32_t granule);

} // namespace platform::acm
