#pragma once
// The wave formats the codec service knows: the tags a chooser lists, the
// standard records of each (with the block sizes and extra bytes wave files
// carry for them), format suggestion and the largest record size.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/acm/acm_types.h"

namespace platform::acm {

// The largest record of any listed format: the Microsoft ADPCM record with its
// seven coefficient pairs (18 + 32 bytes).
inline constexpr std::uint32_t kMaxFormatSize = 50;

std::uint32_t MaxFormatSize();

// PCM first, then every compressed tag the service encodes, in a fixed order.
const std::vector<std::uint16_t>& ListedFormatTags();

MmResult GetFormatTagDetails(std::uint16_t tag, FormatTagDetails& details);

// The standard formats of a tag, as a chooser lists them.
std::vector<FormatDetails> EnumerateFormats(std::uint16_t tag);

// The standard record of tag at a rate and channel count (bits only for PCM,
// bitRate only for MPEG layer 3); empty when the tag has no such format.
std::vector<std::uint8_t> MakeFormat(std::uint16_t tag, std::uint32_t rate, std::uint16_t channels,
                                     std::uint16_t bits = 16, std::uint32_t bitRate = 0);

// Fills destination (destinationSize bytes, at least 18) with a format the
// source converts to. Fields named by the kSuggest flags are taken from what
// destination holds on entry; the others are chosen: PCM of the source's rate
// and channels (its own bits for integer PCM, else 16), or the standard record
// of the given tag for a PCM source.
MmResult SuggestFormat(const void* source, std::size_t sourceSize, void* destination, std::size_t destinationSize,
                       unsigned flags);

} // namespace platform::acm
