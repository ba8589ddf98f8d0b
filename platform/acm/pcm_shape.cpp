/*
 * Turns a wave format's fields into the sample format, channel count, rate and block align the
 * resampler is set up with, flagging packed 24-bit input that Widen24 must expand first.
 */
#include "platform/acm/pcm_shape.h"

namespace platform::acm {

bool DescribePcm(const WaveFormatFields& f, PcmShape& shape)
{
    shape = PcmShape{};
    // Bits round up to whole bytes: 12 gives a 16-bit container and 20 a 24-bit one, while 0 stays
    // 0 and is refused.
    const int container = (f.head.wBitsPerSample + 7) / 8 * 8;
    if (f.codingTag == kWaveFormatPcm) {
        switch (container) {
        case 8: shape.format = AV_SAMPLE_FMT_U8; break;
        case 16: shape.format = AV_SAMPLE_FMT_S16; break;
        case 24:
            shape.format = AV_SAMPLE_FMT_S32;
            shape.packed24 = true;
            break;
        case 32: shape.format = AV_SAMPLE_FMT_S32; break;
        default: return false;
        }
    } else if (f.codingTag == kWaveFormatIeeeFloat) {
        if (container == 32)
            shape.format = AV_SAMPLE_FMT_FLT;
        else if (container == 64)
            shape.format = AV_SAMPLE_FMT_DBL;
        else
            return false;
    } else {
        return false;
    }
    shape.channels = f.head.nChannels;
    shape.rate = static_cast<int>(f.head.nSamplesPerSec);
    shape.blockAlign = f.head.nBlockAlign;
    // The shape is already filled in when this gives false, so callers must heed the result.
    // Stereo 24-bit needs a block align of 2 * 24 / 8 = 6.
    return f.head.nSamplesPerSec <= 0x7FFFFFFF && shape.blockAlign == shape.channels * container / 8;
}

void Widen24(const std::uint8_t* in, std::size_t samples, std::vector<std::int32_t>& out)
{
    out.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        // The third byte lands on top and brings the sign: FF FF FF (-1) becomes FFFFFF00 (-256).
        const std::uint32_t u = static_cast<std::uint32_t>(in[3 * i]) << 8 |
                                static_cast<std::uint32_t>(in[3 * i + 1]) << 16 |
                                static_cast<std::uint32_t>(in[3 * i + 2]) << 24;
        out[i] = static_cast<std::int32_t>(u);
    }
}

bool IsPcm16(const WaveFormatFields& f)
{
    PcmShape s;
    return DescribePcm(f, s) && s.format == AV_SAMPLE_FMT_S16;
}

} // namespace platform::acm
