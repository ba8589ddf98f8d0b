/*
 * Builds, lists and suggests wave format records for the codec service. MakeFormat is the centre:
 * it lays out a record byte by byte for a tag, rate and channel count, and returns an empty vector
 * when the tag has no such format. EnumerateFormats calls it over the fixed rate and MP3 tables
 * and drops the empty results, GetFormatTagDetails summarises that list, and SuggestFormat uses it
 * to answer for a given source. The tables are constant, so the calls share no changing state.
 */
#include "platform/acm/codec_formats.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/base/wave_format.h"
#include "platform/base/wave_format_names.h"

namespace platform::acm {

namespace {

// The listed tags in the order a chooser shows them; their names are the
// wave formats' own (platform/base/wave_format_names.h).
constexpr std::uint16_t kListedTags[] = {kWaveFormatPcm,   kWaveFormatMsAdpcm, kWaveFormatImaAdpcm,  kWaveFormatALaw,
                                         kWaveFormatMuLaw, kWaveFormatGsm610,  kWaveFormatMpegLayer3};

// The predictor pairs every Microsoft ADPCM record carries.
constexpr std::int16_t kMsAdpcmCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                     {240, 0}, {460, -208}, {392, -232}};

constexpr std::uint32_t kRates[] = {8000, 11025, 22050, 44100};

// kbps is in thousands of bits per second, while MakeFormat takes bits per second, so callers
// multiply by 1000.
struct Mp3Choice {
    std::uint32_t rate;
    std::uint16_t channels;
    std::uint32_t kbps;
};
// Order matters to SuggestFormat, where the last entry matching a rate and channel count wins:
// 8000 Hz mono gets 16, not 8.
constexpr Mp3Choice kMp3Choices[] = {{8000, 1, 8},   {8000, 1, 16},  {11025, 1, 16},  {22050, 1, 32},
                                     {22050, 2, 56}, {44100, 1, 64}, {44100, 2, 128}, {48000, 2, 128}};

// Low byte first, as wave format records are little-endian, whatever the host's byte order.
void Put16(std::vector<std::uint8_t>& v, std::uint16_t x)
{
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    Put16(v, static_cast<std::uint16_t>(x));
    Put16(v, static_cast<std::uint16_t>(x >> 16));
}

// Writes the 18-byte common head. cbSize must equal the number of bytes the caller appends
// afterwards, or readers will misjudge the record's length.
std::vector<std::uint8_t> Head(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint32_t avg,
                               std::uint16_t blockAlign, std::uint16_t bits, std::uint16_t cbSize)
{
    std::vector<std::uint8_t> v;
    Put16(v, tag);
    Put16(v, channels);
    Put32(v, rate);
    Put32(v, avg);
    Put16(v, blockAlign);
    Put16(v, bits);
    Put16(v, cbSize);
    return v;
}

// ADPCM blocks grow with the rate: 256 bytes per channel up to 11 025 Hz.
std::uint16_t AdpcmBlockAlign(std::uint32_t rate, std::uint16_t channels)
{
    // The division gives 0 below 11025 Hz, hence the minimum of 1. At 44100 Hz stereo the block is
    // 256 * 2 * 4 = 2048 bytes.
    return static_cast<std::uint16_t>(256u * channels * std::max<std::uint32_t>(1, rate / 11025));
}

std::string ChannelText(std::uint16_t channels)
{
    return channels == 1 ? "Mono" : channels == 2 ? "Stereo" : std::to_string(channels) + " Channels";
}

} // namespace

std::uint32_t MaxFormatSize() { return kMaxFormatSize; }

const std::vector<std::uint16_t>& ListedFormatTags()
{
    static const std::vector<std::uint16_t> tags(std::begin(kListedTags), std::end(kListedTags));
    return tags;
}

std::vector<std::uint8_t> MakeFormat(std::uint16_t tag, std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                                     std::uint32_t bitRate)
{
    if (rate == 0 || channels == 0) return {};
    switch (tag) {
    case kWaveFormatPcm: {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
        // One sample for every channel: 16-bit stereo gives 4 bytes, and 176400 bytes per second
        // at 44100 Hz.
        const auto block = static_cast<std::uint16_t>(channels * bits / 8);
        return Head(tag, channels, rate, rate * block, block, bits, 0);
    }
    case kWaveFormatALaw:
    case kWaveFormatMuLaw: return Head(tag, channels, rate, rate * channels, channels, 8, 0);
    case kWaveFormatImaAdpcm: {
        if (channels > 2) return {};
        const std::uint16_t block = AdpcmBlockAlign(rate, channels);
        // Each channel has a 4-byte block header that also carries one sample; the rest is 4 bits
        // per sample. At 22050 Hz mono, a 512-byte block holds 508 * 8 / 4 + 1 = 1017 samples, and
        // the byte rate is 22050 * 512 / 1017 = 11100.
        const auto perBlock = static_cast<std::uint16_t>((block - 4 * channels) * 8 / (4 * channels) + 1);
        auto v =
            Head(tag, channels, rate, static_cast<std::uint32_t>(std::uint64_t{rate} * block / perBlock), block, 4, 2);
        Put16(v, perBlock);
        return v;
    }
    case kWaveFormatMsAdpcm: {
        if (channels > 2) return {};
        const std::uint16_t block = AdpcmBlockAlign(rate, channels);
        // The header takes 7 bytes per channel and carries two samples. At 44100 Hz stereo, a
        // 2048-byte block holds (2048 - 14) * 2 / 2 + 2 = 2036 samples per channel.
        const auto perBlock = static_cast<std::uint16_t>((block - 7 * channels) * 2 / channels + 2);
        auto v =
            Head(tag, channels, rate, static_cast<std::uint32_t>(std::uint64_t{rate} * block / perBlock), block, 4, 32);
        Put16(v, perBlock);
        // The count of coefficient pairs that follow. With the samples per block this makes 2 + 2
        // + 7 * 4 = 32 extra bytes, the cbSize given above, and a 50-byte record.
        Put16(v, 7);
        for (const auto& c : kMsAdpcmCoefficients) {
            Put16(v, static_cast<std::uint16_t>(c[0]));
            Put16(v, static_cast<std::uint16_t>(c[1]));
        }
        return v;
    }
    case kWaveFormatGsm610: {
        if (channels != 1) return {};
        // A block is 65 bytes for 320 samples, so 8000 Hz gives 1625 bytes per second. Multiplying
        // before dividing keeps the fraction from being lost early.
        auto v = Head(tag, 1, rate, rate * 65 / 320, 65, 0, 2);
        Put16(v, 320);
        return v;
    }
    case kWaveFormatMpegLayer3: {
        if (channels > 2 || bitRate == 0) return {};
        // MPEG-1 frames hold 1152 samples, MPEG-2 and 2.5 frames 576.
        const std::uint32_t frameBytes = (rate >= 32000 ? 144 : 72) * bitRate / rate;
        auto v = Head(tag, channels, rate, bitRate / 8, 1, 0, 12);
        Put16(v, 1); // MPEG layer 3 identifier
        Put32(v, 2); // padding off
        Put16(v, static_cast<std::uint16_t>(frameBytes));
        Put16(v, 1);    // frames per block
        Put16(v, 1393); // codec delay
        return v;
    }
    default: return {};
    }
}

MmResult GetFormatTagDetails(std::uint16_t tag, FormatTagDetails& details)
{
    // Cleared first, so an unlisted tag leaves a default record rather than old values.
    details = FormatTagDetails{};
    for (const std::uint16_t listed : kListedTags) {
        if (listed == tag) {
            details.formatTag = tag;
            details.name = WaveTagName(tag);
            // Count and size come from the real list, so they follow the tables: PCM has 4 rates *
            // 2 channel counts * 2 sample sizes = 16 formats, while GSM 6.10 has 4, as its stereo
            // records come back empty.
            const auto formats = EnumerateFormats(tag);
            details.standardFormats = static_cast<std::uint32_t>(formats.size());
            for (const auto& f : formats)
                details.formatSize = std::max<std::uint32_t>(details.formatSize, f.format.size());
            return kOk;
        }
    }
    return kErrNotPossible;
}

std::vector<FormatDetails> EnumerateFormats(std::uint16_t tag)
{
    std::vector<std::vector<std::uint8_t>> records;
    if (tag == kWaveFormatMpegLayer3) {
        for (const auto& c : kMp3Choices)
            records.push_back(MakeFormat(tag, c.rate, c.channels, 0, c.kbps * 1000));
    } else {
        for (std::uint32_t rate : kRates) {
            for (std::uint16_t channels = 1; channels <= 2; ++channels) {
                if (tag == kWaveFormatPcm) {
                    records.push_back(MakeFormat(tag, rate, channels, 8));
                    records.push_back(MakeFormat(tag, rate, channels, 16));
                } else {
                    records.push_back(MakeFormat(tag, rate, channels));
                }
            }
        }
    }
    std::vector<FormatDetails> out;
    for (auto& r : records) {
        // Combinations the tag does not support are left out here, so an unknown tag yields an
        // empty list.
        if (r.empty()) continue;
        WaveFormatFields f;
        ReadWaveFormat(r.data(), r.size(), f);
        std::string text = std::to_string(f.head.nSamplesPerSec) + " Hz, ";
        if (tag == kWaveFormatPcm) text += std::to_string(f.head.wBitsPerSample) + " Bit, ";
        text += ChannelText(f.head.nChannels) + ", " + std::to_string(f.head.nAvgBytesPerSec) + " Bytes/s";
        // The text must be complete before the record is moved out. A PCM entry reads like "44100
        // Hz, 16 Bit, Stereo, 176400 Bytes/s".
        out.push_back({std::move(r), std::move(text)});
    }
    return out;
}

MmResult SuggestFormat(const void* source, std::size_t sourceSize, void* destination, std::size_t destinationSize,
                       unsigned flags)
{
    WaveFormatFields src;
    if (!ReadWaveFormat(source, sourceSize, src) || destination == nullptr || destinationSize < kWaveFormatExSize)
        return kErrInvalidParam;
    WaveFormatEx wanted;
    // destination is both input and output, so its wishes are copied out before anything is
    // written. Copying also avoids relying on the caller's alignment.
    std::memcpy(&wanted, destination, sizeof wanted);
    const std::uint16_t tag = (flags & kSuggestTag) ? wanted.wFormatTag : std::uint16_t{kWaveFormatPcm};
    const std::uint16_t channels = (flags & kSuggestChannels) ? wanted.nChannels : src.head.nChannels;
    const std::uint32_t rate = (flags & kSuggestRate) ? wanted.nSamplesPerSec : src.head.nSamplesPerSec;
    const bool integerSource = src.codingTag == kWaveFormatPcm;
    std::uint16_t bits = 16;
    if (flags & kSuggestBits)
        bits = wanted.wBitsPerSample;
    else if (integerSource && tag == kWaveFormatPcm)
        bits = static_cast<std::uint16_t>((src.head.wBitsPerSample + 7) / 8 * 8);

    std::vector<std::uint8_t> record;
    if (tag == kWaveFormatPcm) {
        record = MakeFormat(tag, rate, channels, bits);
    } else if (integerSource) {
        // Encoding: the codec's standard record for the source's shape.
        std::uint32_t bitRate = 0;
        for (const auto& c : kMp3Choices)
            if (c.rate == rate && c.channels == channels) bitRate = c.kbps * 1000;
        record = MakeFormat(tag, rate, channels, 16, bitRate);
    }
    if (record.empty()) return kErrNotPossible;
    // Tested before the copy, so destination is changed only on success. A Microsoft ADPCM record
    // needs 50 bytes, more than the 18 accepted on entry.
    if (record.size() > destinationSize) return kErrInvalidParam;
    std::memcpy(destination, record.data(), record.size());
    return kOk;
}

} // namespace platform::acm
