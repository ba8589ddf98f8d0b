/*
 * Builds the bytes that come before a wave file's data chunk, appending little-endian fields to a
 * growing vector. The prefix builder copies the format as given, then asks whether its coding tag
 * calls for a frame count and, if so, works that count out from the data's length. The data length
 * affects only that count.
 */
#include "platform/avifile/wave_header.h"

#include <limits>

#include "platform/avifile/avi_types.h"
#include "platform/base/wave_blocks.h"
#include "platform/base/wave_format.h"

namespace platform::avifile {

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low byte first on any host: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutChunkHeader(std::vector<std::uint8_t>& out, std::uint32_t id, std::uint32_t size)
{
    PutLe32(out, id);
    PutLe32(out, size);
}

bool FormatNeedsFact(const std::vector<std::uint8_t>& format)
{
    WaveFormatFields f;
    // A format that cannot be parsed gets no "fact" chunk.
    if (!ReadWaveFormat(format.data(), format.size(), f)) return false;
    return f.codingTag != kWaveFormatPcm;
}

std::uint32_t FramesInData(const std::vector<std::uint8_t>& format, std::uint64_t dataBytes)
{
    WaveFormatFields f;
    if (!ReadWaveFormat(format.data(), format.size(), f)) return 0;
    std::uint64_t frames = 0;
    // Only whole blocks count; the division drops a partial block at the end.
    if (const std::uint32_t perBlock = FramesPerBlock(f); perBlock != 0)
        frames = dataBytes / f.head.nBlockAlign * perBlock;
    else if (f.head.nAvgBytesPerSec != 0)
        frames = dataBytes * f.head.nSamplesPerSec / f.head.nAvgBytesPerSec;
    // Too large a count stays at the 32-bit maximum instead of wrapping to a small one.
    return frames > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                              : static_cast<std::uint32_t>(frames);
}

std::vector<std::uint8_t> BuildHeaderPrefix(const std::vector<std::uint8_t>& format, std::uint64_t dataBytes)
{
    std::vector<std::uint8_t> out;
    PutChunkHeader(out, FourCC('R', 'I', 'F', 'F'), 0);
    PutLe32(out, FourCC('W', 'A', 'V', 'E'));
    if (!format.empty()) {
        PutChunkHeader(out, FourCC('f', 'm', 't', ' '), static_cast<std::uint32_t>(format.size()));
        out.insert(out.end(), format.begin(), format.end());
        // The pad byte keeps the next chunk on an even offset and is not part of the stated size:
        // a 19-byte format states 19 and takes up 20.
        if (format.size() & 1) out.push_back(0);
        if (FormatNeedsFact(format)) {
            PutChunkHeader(out, FourCC('f', 'a', 'c', 't'), 4);
            PutLe32(out, FramesInData(format, dataBytes));
        }
    }
    return out;
}

} // namespace platform::avifile
