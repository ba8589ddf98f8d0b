#pragma once
// The wave-format record as wave files store it and as the file, codec and
// wave-output services take it: the 18-byte head (16 bytes in older files,
// which have no cbSize) followed by cbSize bytes that belong to the format tag.
// The byte layout is fixed by the file format, so the record is packed.

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::uint16_t kWaveFormatPcm = 0x0001;
inline constexpr std::uint16_t kWaveFormatMsAdpcm = 0x0002;
inline constexpr std::uint16_t kWaveFormatIeeeFloat = 0x0003;
inline constexpr std::uint16_t kWaveFormatALaw = 0x0006;
inline constexpr std::uint16_t kWaveFormatMuLaw = 0x0007;
inline constexpr std::uint16_t kWaveFormatImaAdpcm = 0x0011;
inline constexpr std::uint16_t kWaveFormatGsm610 = 0x0031;
inline constexpr std::uint16_t kWaveFormatMpeg = 0x0050; // layers 1 and 2
inline constexpr std::uint16_t kWaveFormatMpegLayer3 = 0x0055;
inline constexpr std::uint16_t kWaveFormatExtensible = 0xFFFE;

#pragma pack(push, 1)
struct WaveFormatEx {
    std::uint16_t wFormatTag;
    std::uint16_t nChannels;
    std::uint32_t nSamplesPerSec;
    std::uint32_t nAvgBytesPerSec;
    std::uint16_t nBlockAlign;
    std::uint16_t wBitsPerSample;
    std::uint16_t cbSize;
};

// The extensible form: 22 bytes after the head, the sub-format's GUID last.
struct WaveFormatExtensibleRecord {
    WaveFormatEx Format;
    std::uint16_t wValidBitsPerSample;
    std::uint32_t dwChannelMask;
    std::uint8_t SubFormat[16];
};
#pragma pack(pop)

static_assert(sizeof(WaveFormatEx) == 18);
static_assert(sizeof(WaveFormatExtensibleRecord) == 40);

inline constexpr std::size_t kWaveFormatHeadSize = 16; // without cbSize
inline constexpr std::size_t kWaveFormatExSize = sizeof(WaveFormatEx);
inline constexpr std::size_t kWaveFormatExtensibleSize = sizeof(WaveFormatExtensibleRecord);

// A stored format read field by field, whatever its size.
struct WaveFormatFields {
    WaveFormatEx head{};                 // cbSize 0 for a 16-byte format
    const std::uint8_t* extra = nullptr; // the cbSize bytes after the head
    std::size_t extraSize = 0;
    // The tag the samples are coded in: the sub-format's tag for an extensible
    // format whose sub-format is one of the standard tag-derived GUIDs, 0 when
    // an extensible format is short or has another sub-format.
    std::uint16_t codingTag = 0;
    std::uint16_t validBits = 0;   // extensible only; else wBitsPerSample
    std::uint32_t channelMask = 0; // extensible only; else 0
};

// Reads the fields of a stored format and checks what every user of it relies
// on: at least 16 bytes, channels, rate and block align not zero, bits not
// above 64 (nor zero where the bits describe the samples: PCM, float,
// extensible) and cbSize within the given bytes. False for anything else. The
// average byte rate may be 0 (variable-rate streams): a user that needs a rate
// derives one.
bool ReadWaveFormat(const void* bytes, std::size_t size, WaveFormatFields& fields);

// The standard sub-format GUID of a tag ({tag-0000-0010-8000-00AA00389B71}),
// in its 16 stored bytes.
void WaveSubFormatFromTag(std::uint16_t tag, std::uint8_t out[16]);

} // namespace platform
