#pragma once
// Codes, flags and records of the codec service. Results are the multimedia
// result codes the components print in their messages, 0 for success.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::acm {

using MmResult = std::uint32_t;

inline constexpr MmResult kOk = 0;
inline constexpr MmResult kErrError = 1;
inline constexpr MmResult kErrInvalidHandle = 5;
inline constexpr MmResult kErrNoMemory = 7;
inline constexpr MmResult kErrInvalidFlag = 10;
inline constexpr MmResult kErrInvalidParam = 11;
inline constexpr MmResult kErrNotPossible = 512;

// Conversion flags.
inline constexpr unsigned kConvertBlockAlign = 0x04;
inline constexpr unsigned kConvertStart = 0x10;
inline constexpr unsigned kConvertEnd = 0x20;

// Size-query directions.
inline constexpr unsigned kSizeSource = 0x0;      // source bytes given, destination bytes wanted
inline constexpr unsigned kSizeDestination = 0x1; // destination bytes given, source bytes wanted

// What a format suggestion must keep from the destination record it is given.
inline constexpr unsigned kSuggestTag = 0x00010000;
inline constexpr unsigned kSuggestChannels = 0x00020000;
inline constexpr unsigned kSuggestRate = 0x00040000;
inline constexpr unsigned kSuggestBits = 0x00080000;

// One conversion: the service takes every source byte (a partial block waits
// inside the stream for the next call) and fills the destination up to its
// length (output that does not fit waits for the next call).
struct StreamHeader {
    const std::uint8_t* source = nullptr;
    std::uint32_t sourceLength = 0;
    std::uint32_t sourceLengthUsed = 0;
    std::uint8_t* destination = nullptr;
    std::uint32_t destinationLength = 0;
    std::uint32_t destinationLengthUsed = 0;
};

struct FormatTagDetails {
    std::uint16_t formatTag = 0;
    std::uint32_t formatSize = 0; // largest format record of the tag
    std::uint32_t standardFormats = 0;
    std::string name;
};

// One format a chooser lists: its record and its description.
struct FormatDetails {
    std::vector<std::uint8_t> format;
    std::string description;
};

} // namespace platform::acm
