#include "platform/acm/mpeg_frames.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::acm {

namespace {

// Kilobits a second by bit-rate index (1 to 14): MPEG 1 layers I, II, III,
// then MPEG 2 and 2.5 layer I, and layers II and III.
constexpr std::uint16_t kKbps[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr std::uint32_t kMpeg1Rates[3] = {44100, 48000, 32000};

// Bytes read at once, whatever the stream's granule: more than the largest
// granule and a frame and the next header need past it (a layer II frame of
// MPEG 2 at 160 kbit/s and 8 kHz, the longest, is 2881).
constexpr std::size_t kWindow = 1 << 20;
static_assert(kWindow >= 2 * kMaxMpegGranule + 4096);

// Whether a header at q goes on the stream of the one at p: the same MPEG
// version, layer and sampling rate.
bool SameStream(const std::uint8_t* p, const std::uint8_t* q)
{
    return (p[1] & 0xFE) == (q[1] & 0xFE) && (p[2] & 0x0C) == (q[2] & 0x0C);
}

// A tag that writers append after the last frame (ID3v1, ID3v2).
bool AppendedTag(const std::uint8_t* q, std::uint64_t available)
{
    return available >= 3 && (std::memcmp(q, "TAG", 3) == 0 || std::memcmp(q, "ID3", 3) == 0);
}

// Whether the layer III frame at p, of bytes, is the header frame that
// encoders write first (Xing, Info, VBRI: the stream's frame count and seek
// table), which holds no audio: its tag stands after the side information,
// or 32 bytes past the header.
bool InformationFrame(const std::uint8_t* p, std::uint32_t bytes)
{
    if (((p[1] >> 1) & 3) != 1) return false;
    const bool mpeg1 = ((p[1] >> 3) & 3) == 3, mono = (p[3] >> 6) == 3;
    const std::uint32_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const auto tagAt = [&](std::uint32_t at, const char* tag) {
        return at + 4 <= bytes && std::memcmp(p + at, tag, 4) == 0;
    };
    return tagAt(4 + sideInfo, "Xing") || tagAt(4 + sideInfo, "Info") || tagAt(4 + 32, "VBRI");
}

} // namespace

bool ReadMpegFrameHeader(const std::uint8_t* p, MpegFrameHeader& header)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3;     // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - ((p[1] >> 1) & 3); // 1 to 3; 4 is reserved
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : layer == 1 ? 3 : 4;
    const std::uint32_t bitrate = kKbps[table][bitrateIndex] * 1000u;
    header.rate = kMpeg1Rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 1) {
        header.samples = 384;
        header.bytes = (12 * bitrate / header.rate + padding) * 4;
    } else {
        // Layer III of MPEG 2 and 2.5 has half the samples, and so half the bytes.
        const bool half = layer == 3 && !mpeg1;
        header.samples = half ? 576 : 1152;
        header.bytes = (half ? 72 : 144) * bitrate / header.rate + padding;
    }
    return true;
}

std::uint64_t Id3v2TagBytes(const std::uint8_t* p)
{
    if (std::memcmp(p, "ID3", 3) != 0 || p[3] == 0xFF || p[4] == 0xFF) return 0;
    std::uint64_t size = 0;
    for (int i = 6; i < 10; ++i) {
        // The size is stored seven bits a byte, so that it holds no sync pattern.
        if (p[i] & 0x80) return 0;
        size = size << 7 | p[i];
    }
    const bool footer = (p[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

namespace {

// The first frame header from from up to last, searched for by its first
// byte (a run of such bytes looked at one by one); null when there is none.
const std::uint8_t* NextHeader(const std::uint8_t* from, const std::uint8_t* last, MpegFrameHeader& header)
{
    // A header's third byte never holds the bit-rate index 15: where six of
    // these bytes follow two places on, none of the six begins one.
    static constexpr std::uint8_t kSixSyncBytes[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (; from < last; ++from) {
        if (*from != 0xFF) {
            from = static_cast<const std::uint8_t*>(std::memchr(from, 0xFF, static_cast<std::size_t>(last - from)));
            if (!from) return nullptr;
        }
        while (last - from >= 8 && std::memcmp(from + 2, kSixSyncBytes, 6) == 0)
            from += 6;
        if ((from[1] & 0xE0) == 0xE0 && ReadMpegFrameHeader(from, header)) return from;
    }
    return nullptr;
}

} // namespace

MpegFrameCount CountMpegFrames(const StreamBytesReader& read, std::uint64_t size, std::uint32_t granule)
{
    MpegFrameCount count;
    if (granule > kMaxMpegGranule) return count;
    granule = std::max<std::uint32_t>(granule, 1);
    // A window of whole granules (a reader reads whole stored samples but the
    // stream's last) read from a granule's start still holds a frame and the
    // next header past any byte it was read for.
    const std::size_t windowBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(kWindow / granule * granule, size));
    std::vector<std::uint8_t> window(windowBytes);
    std::uint64_t windowAt = 0, windowEnd = 0; // the window holds bytes windowAt..windowEnd of the stream
    // The stream's bytes from at, up to look of them, where the window holds
    // them after a read if need be; null when reading failed.
    const auto bytesAt = [&](std::uint64_t at, std::uint64_t look) -> const std::uint8_t* {
        const std::uint64_t end = std::min(size, at + look);
        if (at < windowAt || end > windowEnd) {
            windowAt = at / granule * granule;
            const std::int64_t got =
                read(windowAt, window.data(),
                     static_cast<std::size_t>(std::min<std::uint64_t>(windowBytes, size - windowAt)));
            windowEnd = windowAt + static_cast<std::uint64_t>(std::max<std::int64_t>(got, 0));
            if (end > windowEnd) return nullptr;
        }
        return window.data() + (at - windowAt);
    };

    std::uint64_t at = 0;
    if (size >= 10) {
        const std::uint8_t* p = bytesAt(0, 10);
        if (!p) return count;
        at = std::min(size, Id3v2TagBytes(p));
    }
    // A header at at already read: the one the last frame counted saw follow it.
    bool headerAt = false;
    // Whether a frame was found yet: only the first may be the header frame.
    bool foundAny = false;
    MpegFrameHeader h;
    while (at + 4 <= size) {
        std::uint64_t candidate = at;
        if (!headerAt) {
            const std::uint8_t* p = bytesAt(at, 4);
            if (!p) break;
            // The next header in the window, or its last three bytes, which a
            // header may begin in.
            const std::uint8_t* sync = NextHeader(p, p + (windowEnd - at - 3), h);
            if (!sync) {
                at = windowEnd - 3;
                continue;
            }
            candidate = at + static_cast<std::uint64_t>(sync - p);
        }
        const std::uint8_t* frame = bytesAt(candidate, std::uint64_t{h.bytes} + 4);
        if (!frame) break;
        const std::uint64_t next = candidate + h.bytes;
        MpegFrameHeader following;
        headerAt = false;
        if (next + 4 <= size) {
            const std::uint8_t* q = frame + h.bytes;
            headerAt = SameStream(frame, q) && ReadMpegFrameHeader(q, following);
            if (!headerAt && !AppendedTag(q, size - next)) {
                at = candidate + 1;
                continue;
            }
        }
        // Decoders give a stream's header frame no samples; the audio starts after it.
        const bool information =
            !foundAny &&
            InformationFrame(frame, static_cast<std::uint32_t>(std::min<std::uint64_t>(h.bytes, size - candidate)));
        foundAny = true;
        if (!information) {
            if (count.frames == 0) count.firstFrame = candidate;
            ++count.frames;
            count.samples += h.samples;
        }
        h = following;
        at = next;
    }
    return count;
}

} // namespace platform::acm
