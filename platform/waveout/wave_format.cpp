/*
 * Decodes a caller's raw format record and decides which sample layout a device could play from
 * it. ReadWaveFormat fills a WaveFormat, and SampleTypeOf then judges by codingTag rather than
 * formatTag, so plain and extensible records of the same samples get the same answer.
 */
#include "platform/waveout/wave_types.h"

#include <cstring>

#include "platform/base/utf8_cut.h"
#include "platform/base/wave_format.h"

namespace platform::waveout {

WaveFormat ReadWaveFormat(const void* record)
{
    // The record carries its own length in cbSize; the shared reader checks
    // and decodes it, reading at most the extensible part.
    std::uint16_t cbSize = 0;
    // Copied bytewise, because an untyped record need not be aligned.
    std::memcpy(&cbSize, static_cast<const unsigned char*>(record) + kWaveFormatHeadSize, sizeof cbSize);
    WaveFormatFields fields;
    // With cbSize 22 the length passed is 18 + 22 = 40 bytes.
    const bool readable = platform::ReadWaveFormat(record, kWaveFormatExSize + cbSize, fields);
    const WaveFormatEx& h = fields.head;
    WaveFormat f;
    f.formatTag = h.wFormatTag;
    f.channels = h.nChannels;
    f.samplesPerSec = h.nSamplesPerSec;
    f.avgBytesPerSec = h.nAvgBytesPerSec;
    f.blockAlign = h.nBlockAlign;
    f.bitsPerSample = h.wBitsPerSample;
    f.cbSize = h.cbSize;
    // A zero tag is neither PCM nor float, so SampleTypeOf refuses an unreadable record.
    f.codingTag = readable ? fields.codingTag : 0;
    return f;
}

SampleType SampleTypeOf(const WaveFormat& f)
{
    if (f.channels == 0 || f.samplesPerSec == 0 || f.bitsPerSample == 0 || f.bitsPerSample % 8 != 0)
        return SampleType::Unsupported;
    // Samples must be packed: 24-bit stereo needs 2 * 3 = 6 bytes a block, and 8 is refused.
    if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return SampleType::Unsupported;
    const bool pcm = f.codingTag == kFormatPcm;
    const bool flt = f.codingTag == kFormatFloat;
    if (pcm) {
        switch (f.bitsPerSample) {
        case 8: return SampleType::U8;
        case 16: return SampleType::S16;
        case 24: return SampleType::S24;
        case 32: return SampleType::S32;
        default: return SampleType::Unsupported;
        }
    }
    if (flt) {
        if (f.bitsPerSample == 32) return SampleType::F32;
        if (f.bitsPerSample == 64) return SampleType::F64;
    }
    return SampleType::Unsupported;
}

std::string CutProductName(const std::string& name) { return CutUtf8(name, kMaxProductName); }

} // namespace platform::waveout
