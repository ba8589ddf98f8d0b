/*
 * Reads a stored wave-format record into separate fields and builds the sub-format GUID that
 * belongs to a tag. ReadWaveFormat copies what the given size covers, rejects unusable values and
 * only then settles the coding tag. Both directions share one constant tail, so a tag written by
 * WaveSubFormatFromTag is recognised again on reading.
 */
#include "platform/base/wave_format.h"

#include <cstring>

namespace platform {

namespace {

// Bytes 2..15 of every tag-derived sub-format GUID.
constexpr std::uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool BitsDescribeSamples(std::uint16_t tag)
{
    return tag == kWaveFormatPcm || tag == kWaveFormatIeeeFloat || tag == kWaveFormatExtensible;
}

} // namespace

void WaveSubFormatFromTag(std::uint16_t tag, std::uint8_t out[16])
{
    out[0] = static_cast<std::uint8_t>(tag & 0xFF);
    out[1] = static_cast<std::uint8_t>(tag >> 8);
    std::memcpy(out + 2, kSubFormatTail, sizeof kSubFormatTail);
}

bool ReadWaveFormat(const void* bytes, std::size_t size, WaveFormatFields& fields)
{
    fields = WaveFormatFields{};
    if (bytes == nullptr || size < kWaveFormatHeadSize) return false;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    std::memcpy(&fields.head, p, kWaveFormatHeadSize);
    WaveFormatEx& h = fields.head;
    if (size >= kWaveFormatExSize) {
        std::memcpy(&h.cbSize, p + kWaveFormatHeadSize, 2);
        // The size is at least 18 here, so the subtraction can't wrap; a 40-byte record allows a
        // cbSize of up to 22.
        if (h.cbSize > size - kWaveFormatExSize) return false;
        // Points into the caller's bytes, which must outlive any use of extra.
        fields.extra = p + kWaveFormatExSize;
        fields.extraSize = h.cbSize;
    }
    // The average byte rate is advisory: writers of variable-rate streams leave it 0.
    if (h.nChannels == 0 || h.nSamplesPerSec == 0 || h.nBlockAlign == 0) return false;
    if (h.wBitsPerSample > 64 || (h.wBitsPerSample == 0 && BitsDescribeSamples(h.wFormatTag))) return false;

    fields.validBits = h.wBitsPerSample;
    fields.codingTag = h.wFormatTag;
    if (h.wFormatTag == kWaveFormatExtensible) {
        // The extensible tag names no coding, so 0 stands unless the sub-format's tail matches
        // below.
        fields.codingTag = 0;
        if (size >= kWaveFormatExtensibleSize && h.cbSize >= 22) {
            WaveFormatExtensibleRecord x;
            std::memcpy(&x, p, sizeof x);
            fields.validBits = x.wValidBitsPerSample;
            fields.channelMask = x.dwChannelMask;
            if (std::memcmp(x.SubFormat + 2, kSubFormatTail, sizeof kSubFormatTail) == 0)
                fields.codingTag = static_cast<std::uint16_t>(x.SubFormat[0] | (x.SubFormat[1] << 8));
        }
    }
    return true;
}

} // namespace platform
