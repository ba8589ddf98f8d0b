/*
 * Puts a format's coding into words for messages, from one table of tags. WaveCodingName adds the
 * hex tag to the name WaveTagName finds, or gives the hex tag alone when there is none; an
 * extensible format without a coding tag is described by its sub-format GUID instead.
 */
#include "platform/base/wave_format_names.h"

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
    {kWaveFormatPcm, "PCM"},
    {kWaveFormatMsAdpcm, "Microsoft ADPCM"},
    {kWaveFormatIeeeFloat, "IEEE float"},
    {kWaveFormatALaw, "A-law"},
    {kWaveFormatMuLaw, "mu-law"},
    {kWaveFormatImaAdpcm, "IMA ADPCM"},
    {kWaveFormatGsm610, "GSM 6.10"},
    {kWaveFormatMpeg, "MPEG audio layer 1 or 2"},
    {kWaveFormatMpegLayer3, "MPEG audio layer 3"},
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
    // Two characters of prefix, four digits and the zero take 7 bytes; a 16-bit tag never needs a
    // fifth digit.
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
        // The sub-format's 16 bytes follow the valid bits and the channel mask.
        return "the sub-format " + Guid::FromBytes(f.extra + 6).ToString();
    }
    const char* name = WaveTagName(f.codingTag);
    return name ? std::string(name) + " format " + Hex(f.codingTag) : "format " + Hex(f.codingTag);
}

const char* WaveTagName(std::uint16_t tag)
{
    // Tags are unique in the table but names are not (AAC stands under two), so a name can't be
    // turned back into its tag.
    for (const TagName& n : kNames)
        if (n.tag == tag) return n.name;
    return nullptr;
}

} // namespace platform
