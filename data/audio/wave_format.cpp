/*
 * Builds and compares the wave headers of audio buffers and packs 24-bit samples. ContainerBits
 * does the rounding for FillWaveFormat, which derives block align and byte rate from the rounded
 * width, and BufferWaveFormat runs both to turn a foreign header into one whose frames have room
 * for its samples. The remaining functions are independent tests and helpers that keep no state.
 */
#include "data/audio/wave_format.h"

#include <algorithm>
#include <cstring>

// 16 stays 16, while 12 gives (12 / 8 + 1) * 8 = 16 and 20 gives 24. Zero is a multiple of 8 and
// stays 0, so a caller that needs at least one byte must raise it first.
std::int32_t ContainerBits(std::int32_t ABitsPerSample)
{
    return ABitsPerSample % 8 == 0 ? ABitsPerSample : (ABitsPerSample / 8 + 1) * 8;
}

void FillWaveFormat(TKRWaveFormatExtensible& AFormat, std::int32_t ARate, std::int32_t ABitsPerSample,
                    std::int32_t AChannels, TKRSpeakers AMask)
{
    const std::int32_t bits = ContainerBits(ABitsPerSample);
    AFormat.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    AFormat.Format.nChannels = static_cast<std::uint16_t>(AChannels);
    AFormat.Format.wBitsPerSample = static_cast<std::uint16_t>(bits);
    AFormat.Format.nSamplesPerSec = static_cast<std::uint32_t>(ARate);
    // Stereo with 20 valid bits has a 24-bit container, so a frame is 2 * 3 = 6 bytes; at 48000 Hz
    // the byte rate is 288000.
    AFormat.Format.nBlockAlign = static_cast<std::uint16_t>(AChannels * (bits / 8));
    AFormat.Format.nAvgBytesPerSec = static_cast<std::uint32_t>(ARate) * AFormat.Format.nBlockAlign;
    AFormat.Format.cbSize = kExtensibleExtraSize;
    AFormat.Samples.wValidBitsPerSample = static_cast<std::uint16_t>(ABitsPerSample);
    AFormat.dwChannelMask = AMask;
    const auto pcm = KSDATAFORMAT_SUBTYPE_PCM.Bytes();
    std::memcpy(AFormat.SubFormat, pcm.data(), 16);
}

// With wBitsPerSample 16 and 20 valid bits the larger value, 20, wins and becomes a 24-bit
// container. The lower clamp of 1 turns a header with no bits into 8-bit containers; the upper one
// stops the rounding from reaching 65536, which would wrap to 0 in the field.
TKRWaveFormatExtensible BufferWaveFormat(const TKRWaveFormatExtensible& AWaveFormat, TKRSpeakers AMask)
{
    const tWAVEFORMATEX& f = AWaveFormat.Format;
    const std::int32_t valid = AWaveFormat.Samples.wValidBitsPerSample;
    // 0xFFF8: the widest whole-byte container the 16-bit field holds.
    const std::int32_t container =
        ContainerBits(std::clamp<std::int32_t>(std::max<std::int32_t>(f.wBitsPerSample, valid), 1, 0xFFF8));
    TKRWaveFormatExtensible out{};
    FillWaveFormat(out, static_cast<std::int32_t>(f.nSamplesPerSec), container, f.nChannels, AMask);
    // FillWaveFormat was given the container width and stored it as the valid bits, so the
    // source's own count is put back.
    out.Samples.wValidBitsPerSample = static_cast<std::uint16_t>(valid);
    // Padded frames keep their stride: 16-bit stereo with a block align of 6 exceeds 2 * 2, so 6
    // is kept and the byte rate follows it.
    if (f.nBlockAlign > std::int64_t{f.nChannels} * (container / 8)) {
        out.Format.nBlockAlign = f.nBlockAlign;
        out.Format.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    }
    return out;
}

// Mask 0x3F cut to 2 channels: bits 0 and 1 use up the count, kept is 3, and the next pass returns
// 0x3F & 3 = 3. With no channels the first pass returns 0.
TKRSpeakers CutSpeakerMask(TKRSpeakers AMask, std::int32_t AChannels)
{
    std::int32_t remaining = AChannels;
    TKRSpeakers kept = 0;
    for (int p = 0; p < 17; ++p) {
        if (remaining <= 0) return AMask & kept;
        if (AMask & (TKRSpeakers{1} << p)) --remaining;
        kept |= TKRSpeakers{1} << p;
    }
    return AMask;
}

bool IsStandardWaveFormat(const TKRWaveFormatExtensible* AWaveFormat)
{
    const auto& f = AWaveFormat->Format;
    const bool rate =
        f.nSamplesPerSec == 44100 || f.nSamplesPerSec == 22050 || f.nSamplesPerSec == 11025 || f.nSamplesPerSec == 8000;
    const bool bits = f.wBitsPerSample == 8 || f.wBitsPerSample == 16;
    const TKRSpeakers mask = AWaveFormat->dwChannelMask;
    const bool layout = (f.nChannels == 2 && mask == 3) || (f.nChannels == 1 && (mask == 1 || mask == 3));
    return rate && bits && layout;
}

// Sample widths and speaker masks are not compared, so 24 and 32 valid bits in the same 32-bit
// container count as the same format.
bool SameWaveFormat(const TKRWaveFormatExtensible& A, const TKRWaveFormatExtensible& B)
{
    return A.Format.nChannels == B.Format.nChannels && A.Format.nSamplesPerSec == B.Format.nSamplesPerSec &&
           A.Format.nBlockAlign == B.Format.nBlockAlign;
}

std::int32_t GetInt24(const std::uint8_t* P)
{
    const std::uint32_t raw = P[0] | (std::uint32_t{P[1]} << 8) | (std::uint32_t{P[2]} << 16);
    // Moving bit 23 up to bit 31 lets the signed right shift copy it down: FF FF FF becomes
    // 0xFFFFFF00 and then -1.
    return static_cast<std::int32_t>(raw << 8) >> 8;
}

void SetInt24(std::int32_t Value, std::uint8_t* P)
{
    const auto v = static_cast<std::uint32_t>(Value);
    P[0] = static_cast<std::uint8_t>(v);
    P[1] = static_cast<std::uint8_t>(v >> 8);
    P[2] = static_cast<std::uint8_t>(v >> 16);
    // Matters below the 24-bit range: -16777216 has three zero low bytes, and the forced bit makes
    // it read back as -8388608 rather than 0.
    if (Value < 0) P[2] |= 0x80;
}
