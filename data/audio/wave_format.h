#pragma once
// The wave format that travels with every audio buffer: the 40-byte
// WAVEFORMATEXTENSIBLE record at the head of the buffer's storage (and the
// payload of the start-wave operation), the speaker positions of its channel
// mask, the two format tests of the logger and the compressor, and the packed
// 24-bit sample access shared by the audio buffer, the splitter and the
// equaliser.

#include <cstdint>

#include "platform/base/guid.h"
#include "platform/base/wave_format.h"

// The 18-byte head is the wave files' own record.
using tWAVEFORMATEX = platform::WaveFormatEx;

#pragma pack(push, 1)
struct TKRWaveFormatExtensible {
    tWAVEFORMATEX Format;
    union {
        std::uint16_t wValidBitsPerSample;
        std::uint16_t wSamplesPerBlock;
        std::uint16_t wReserved;
    } Samples;
    std::uint32_t dwChannelMask;
    std::uint8_t SubFormat[16];
};
#pragma pack(pop)
static_assert(sizeof(TKRWaveFormatExtensible) == 40);

using PKRWaveFormatExtensible = TKRWaveFormatExtensible*;

inline constexpr std::uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
inline constexpr std::uint16_t kExtensibleExtraSize = 22;
inline constexpr std::uint32_t kWaveFormatSize = 40;
// KSDATAFORMAT_SUBTYPE_PCM {00000001-0000-0010-8000-00AA00389B71}.
inline constexpr platform::Guid KSDATAFORMAT_SUBTYPE_PCM{
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Speaker positions; the ordinal is the bit of the channel mask.
enum TKRSpeaker {
    spFrontLeft,
    spFrontRight,
    spFrontCenter,
    spSubwoofer,
    spBackLeft,
    spBackRight,
    spFrontLeftOfCenter,
    spFrontRightOfCenter,
    spBackCenter,
    spSideLeft,
    spSideRight,
    spTopCenter,
    spTopFrontLeft,
    spTopFrontCenter,
    spTopFrontRight,
    spTopBackLeft,
    spTopBackCenter,
    spTopBackRight
};
// A set of speakers: the same bits as dwChannelMask.
using TKRSpeakers = std::uint32_t;
constexpr TKRSpeakers SpeakerBit(TKRSpeaker s) { return TKRSpeakers{1} << s; }

// Fills all 40 bytes: tag 0xFFFE, cbSize 22, PCM sub-format; the container
// width is the valid bits rounded up to whole bytes.
void FillWaveFormat(TKRWaveFormatExtensible& AFormat, std::int32_t ARate, std::int32_t ABitsPerSample,
                    std::int32_t AChannels, TKRSpeakers AMask);
// Container bits for valid bits: rounded up to a multiple of 8.
std::int32_t ContainerBits(std::int32_t ABitsPerSample);
// The header of audio buffers made from AWaveFormat: its rate, channels, valid
// bits and AMask; samples in containers of its wBitsPerSample, raised to whole
// bytes (one at least) and to room for the valid bits; frames of its
// nBlockAlign, or of every channel's container when that is more. So a buffer
// has room for a frame as the header counts it and for every sample in it.
// The valid bits are metadata: samples are read and written as values of
// their container's width.
TKRWaveFormatExtensible BufferWaveFormat(const TKRWaveFormatExtensible& AWaveFormat, TKRSpeakers AMask);
// The mask keeps its lowest AChannels set bits among the first 17 positions
// and loses every bit above the last one kept; a mask with fewer set bits
// there is kept as it is.
TKRSpeakers CutSpeakerMask(TKRSpeakers AMask, std::int32_t AChannels);

// 44100, 22050, 11025 or 8000 Hz, 8 or 16 bits, and stereo with mask 3 or
// mono with mask 1 or 3: the formats the short WAVEFORMATEX can describe.
bool IsStandardWaveFormat(const TKRWaveFormatExtensible* AWaveFormat);
// Channels, rate and block align equal.
bool SameWaveFormat(const TKRWaveFormatExtensible& A, const TKRWaveFormatExtensible& B);

// Little-endian 24 bits, sign-extended from bit 23.
std::int32_t GetInt24(const std::uint8_t* P);
// The low 3 bytes of Value; for a negative Value bit 7 of the third byte is
// forced to 1. Nothing is clamped.
void SetInt24(std::int32_t Value, std::uint8_t* P);
