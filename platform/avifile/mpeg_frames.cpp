/*
 * Reads MPEG audio frame headers by table lookup and adds up the samples of the frames in a byte
 * range. The counter gives the header reader one position at a time and steps on by the frame
 * length it gets back, or by one byte where no header is accepted. File bytes come through a
 * window that is refilled as the walk leaves it.
 */
#include "platform/avifile/mpeg_frames.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::avifile {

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

constexpr std::size_t kWindow = 64 * 1024;

} // namespace

// Needs three readable bytes at p. The header is written only once every field has been accepted,
// so a false result leaves it as it was.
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
    // MPEG 2 halves the MPEG 1 rate and 2.5 quarters it: 44100, 22050, 11025.
    header.rate = kMpeg1Rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 1) {
        header.samples = 384;
        header.bytes = (12 * bitrate / header.rate + padding) * 4;
    } else {
        // Layer III of MPEG 2 and 2.5 has half the samples, and so half the bytes.
        const bool half = layer == 3 && !mpeg1;
        header.samples = half ? 576 : 1152;
        // MPEG 1 layer III at 128000 bits and 44100 Hz: 144 * 128000 / 44100 gives 417, or 418
        // with padding.
        header.bytes = (half ? 72 : 144) * bitrate / header.rate + padding;
    }
    return true;
}

std::uint64_t CountMpegSamples(const ByteFile& file, std::uint64_t offset, std::uint64_t size)
{
    std::vector<std::uint8_t> window(kWindow);
    std::uint64_t windowAt = 0, windowBytes = 0; // the window holds bytes windowAt.. of the data
    std::uint64_t samples = 0;
    for (std::uint64_t at = 0; at + 4 <= size;) {
        // All four bytes must lie in the window; a header across its end causes a refill starting
        // at that header.
        if (at < windowAt || at + 4 > windowAt + windowBytes) {
            const std::int64_t got = file.ReadAt(offset + at, window.data(),
                                                 static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, size - at)));
            // A read error (-1) ends the count too, keeping the samples found so far.
            if (got < 4) break;
            windowAt = at;
            windowBytes = static_cast<std::uint64_t>(got);
        }
        MpegFrameHeader h;
        if (!ReadMpegFrameHeader(window.data() + (at - windowAt), h)) {
            ++at;
            continue;
        }
        samples += h.samples;
        // Never 0, since bit-rate index 0 is refused, so the walk always advances.
        at += h.bytes;
    }
    return samples;
}

} // namespace platform::avifile
