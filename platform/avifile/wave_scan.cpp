#include "platform/avifile/wave_scan.h"

#include <algorithm>
#include <cstring>

#include "platform/base/wave_format.h"

namespace platform::avifile {

namespace {

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

Result ScanWave(const ByteFile& file, WaveLayout& layout)
{
    layout = WaveLayout{};
    const std::uint64_t fileSize = file.Size();
    std::uint8_t head[12];
    if (fileSize < sizeof head || !file.ReadExact(0, head, sizeof head)) return kErrBadFormat;
    if (Le32(head) != FourCC('R', 'I', 'F', 'F') || Le32(head + 8) != FourCC('W', 'A', 'V', 'E')) return kErrBadFormat;

    // The RIFF size bounds the walk when it is plausible; writers that stream
    // leave it 0 or too large, and then the file's size is the bound.
    const std::uint64_t riffSize = Le32(head + 4);
    const bool riffBounds = riffSize >= 4 && 8 + riffSize <= fileSize;
    const std::uint64_t end = riffBounds ? 8 + riffSize : fileSize;

    bool haveFormat = false, haveData = false;
    // Each step moves at least 8 bytes forward, so the walk ends within end / 8 steps.
    for (std::uint64_t pos = 12; pos + 8 <= end;) {
        std::uint8_t chunk[8];
        if (!file.ReadExact(pos, chunk, sizeof chunk)) return kErrFileRead;
        const std::uint32_t id = Le32(chunk);
        std::uint64_t size = Le32(chunk + 4);
        const std::uint64_t payload = pos + 8;
        const std::uint64_t available = end - payload;

        if (id == FourCC('f', 'm', 't', ' ') && !haveFormat) {
            if (size < kWaveFormatHeadSize || size > available || size > kMaxFormatChunk) return kErrBadFormat;
            layout.format.resize(size);
            if (!file.ReadExact(payload, layout.format.data(), size)) return kErrFileRead;
            WaveFormatFields fields;
            if (!ReadWaveFormat(layout.format.data(), layout.format.size(), fields)) return kErrBadFormat;
            haveFormat = true;
        } else if (id == FourCC('f', 'a', 'c', 't') && size >= 4 && size <= available && !layout.hasFact) {
            std::uint8_t count[4];
            if (!file.ReadExact(payload, count, sizeof count)) return kErrFileRead;
            layout.hasFact = true;
            layout.factSamples = Le32(count);
        } else if (id == FourCC('d', 'a', 't', 'a') && !haveData) {
            // A recorder that never closed its file leaves the data's size 0
            // with its samples after it: they run to the file's end, unless
            // a RIFF size says that something else follows an empty chunk.
            std::uint64_t room = available;
            if (size == 0 && (!riffBounds || available == 0)) size = room = fileSize - payload;
            haveData = true;
            layout.dataOffset = payload;
            layout.dataSize = std::min(size, room);
        }
        // The samples cannot be read without their format, which may follow them.
        if (haveData && haveFormat) return kOk;
        // Unknown and LIST chunks are skipped; odd sizes carry a pad byte.
        pos = payload + size + (size & 1);
    }
    return kErrBadFormat;
}

} // namespace platform::avifile
