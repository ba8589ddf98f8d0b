#include "platform/base/wave_format_names.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/guid.h"

namespace platform {

namespace {

struct TagName {
    std::uint16_t tag;
    const char* name;
};

// The codings wave and AVI files carry most, decodable here or not.
constexpr TagName kNames[] = {
    {0x0001, "PCM"},
    {0x0002, "Microsoft ADPCM"},
    {0x0003, "IEEE float"},
    {0x0006, "A-law"},
    {0x0007, "mu-law"},
    {0x0011, "IMA ADPCM"},
    {0x0031, "GSM 6.10"},
    {0x0050, "MPEG audio layer 1 or 2"},
    {0x0055, "MPEG audio layer 3"},
    {0x0092, "AC-3 over S/PDIF"},
    {0x00FF, "AAC"},
    {0x0160, "Windows Media Audio 1"},
    {0x0161, "Windows Media Audio 2"},
    {0x0162, "Windows Media Audio Pro"},
    {0x0163, "Windows Media Audio Lossless"},
    {0x1610, "AAC"},
    {0x2000, "AC-3"},
    {0x2001, "DTS"},
    {0x704F, "Opus"},
    {0xF1AC, "FLAC"},
};

std::string Hex(std::uint16_t tag)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", tag);
    return text;
}

} // namespace

std::string WaveCodingName(const WaveFormatFields& f)
{
    const bool extensible = f.head.wFormatTag == kWaveFormatExtensible;
    if (extensible && f.codingTag == 0) {
        if (f.extraSize < 22) return "an extensible format without its sub-format";
        // The sub-format's 16 bytes, after the valid bits and the channel mask.
        const std::uint8_t* b = f.extra + 6;
        Guid g;
        g.Data1 = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        g.Data2 = static_cast<std::uint16_t>(b[4] | b[5] << 8);
        g.Data3 = static_cast<std::uint16_t>(b[6] | b[7] << 8);
        std::copy(b + 8, b + 16, g.Data4.begin());
        return "the sub-format " + g.ToString();
    }
    for (const TagName& n : kNames)
        if (n.tag == f.codingTag) return std::string(n.name) + " format " + Hex(n.tag);
    return "format " + Hex(f.codingTag);
}

} // namespace platform
