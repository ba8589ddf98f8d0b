#pragma once
// Codes, flags and the stream-information record of the wave-file service.
// Results are 32-bit codes, 0 for success; the failure codes keep the values
// of the Windows file service, because components print them in their messages
// ("%s - %u - %x").

#include <cstdint>

namespace platform::avifile {

using Result = std::uint32_t;

inline constexpr Result kOk = 0;
inline constexpr Result kErrUnsupported = 0x80044065;
inline constexpr Result kErrBadFormat = 0x80044066;
inline constexpr Result kErrMemory = 0x80044067;
inline constexpr Result kErrBadParam = 0x8004406A;
inline constexpr Result kErrBadSize = 0x8004406B;
inline constexpr Result kErrFileRead = 0x8004406D;
inline constexpr Result kErrFileWrite = 0x8004406E;
inline constexpr Result kErrFileOpen = 0x8004406F;
inline constexpr Result kErrReadOnly = 0x80044072;
inline constexpr Result kErrNoData = 0x80044073;
inline constexpr Result kErrBufferTooSmall = 0x80044074;

constexpr std::uint32_t FourCC(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

inline constexpr std::uint32_t kStreamTypeAudio = FourCC('a', 'u', 'd', 's');
inline constexpr std::uint32_t kStreamTypeText = FourCC('t', 'x', 't', 's');

// Open modes, as the components pass them.
inline constexpr unsigned kOpenRead = 0x0000;
inline constexpr unsigned kOpenWrite = 0x0001;
inline constexpr unsigned kOpenShareExclusive = 0x0010;
inline constexpr unsigned kOpenCreate = 0x1000;

// Sample flags of a write; every sample of a wave file is a key frame.
inline constexpr std::uint32_t kKeyFrame = 0x10;

struct StreamInfo {
    std::uint32_t fccType = 0;
    std::uint32_t fccHandler = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwCaps = 0;
    std::uint16_t wPriority = 0;
    std::uint16_t wLanguage = 0;
    std::uint32_t dwScale = 0; // bytes per stream sample (block align)
    std::uint32_t dwRate = 0;  // bytes per second: dwRate / dwScale samples per second
    std::uint32_t dwStart = 0;
    std::uint32_t dwLength = 0; // stream samples (blocks)
    std::uint32_t dwInitialFrames = 0;
    std::uint32_t dwSuggestedBufferSize = 0;
    std::uint32_t dwQuality = 0;
    std::uint32_t dwSampleSize = 0;
    char szName[64] = {};
};

} // namespace platform::avifile
