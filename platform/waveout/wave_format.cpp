#include "platform/waveout/wave_types.h"

#include <cstring>

#include "platform/base/utf8_cut.h"

namespace platform::waveout {

namespace {

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The sub-formats share the tail of the media-subtype GUID; Data1 is the tag.
bool IsTagSubFormat(const Guid& g, std::uint16_t tag)
{
    static const Guid base = Guid::FromString("{00000000-0000-0010-8000-00AA00389B71}");
    return g.Data1 == tag && g.Data2 == base.Data2 && g.Data3 == base.Data3 && g.Data4 == base.Data4;
}

} // namespace

WaveFormat ReadWaveFormat(const void* record)
{
    const auto* p = static_cast<const unsigned char*>(record);
    WaveFormat f;
    f.formatTag = U16(p);
    f.channels = U16(p + 2);
    f.samplesPerSec = U32(p + 4);
    f.avgBytesPerSec = U32(p + 8);
    f.blockAlign = U16(p + 12);
    f.bitsPerSample = U16(p + 14);
    f.cbSize = U16(p + 16);
    if (f.formatTag == kFormatExtensible && f.cbSize >= 22) {
        f.validBitsPerSample = U16(p + 18);
        f.channelMask = U32(p + 20);
        f.subFormat.Data1 = U32(p + 24);
        f.subFormat.Data2 = U16(p + 28);
        f.subFormat.Data3 = U16(p + 30);
        std::memcpy(f.subFormat.Data4.data(), p + 32, 8);
    }
    return f;
}

SampleType SampleTypeOf(const WaveFormat& f)
{
    if (f.channels == 0 || f.samplesPerSec == 0 || f.bitsPerSample == 0 || f.bitsPerSample % 8 != 0)
        return SampleType::Unsupported;
    if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return SampleType::Unsupported;
    bool pcm = f.formatTag == kFormatPcm;
    bool flt = f.formatTag == kFormatFloat;
    if (f.formatTag == kFormatExtensible) {
        if (f.cbSize < 22) return SampleType::Unsupported;
        pcm = IsTagSubFormat(f.subFormat, kFormatPcm);
        flt = IsTagSubFormat(f.subFormat, kFormatFloat);
    }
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
