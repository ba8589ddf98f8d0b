#pragma once
// 32-byte-aligned memory blocks from the process heap: every aligned allocation
// of the primitives, the image engines and the storage pool. A payload of P
// bytes asks the heap for P + 36 bytes and starts at the raw address + 35 with
// the low five bits cleared, so it lies 4 to 35 bytes into the raw block. The
// 32-bit word just before the payload holds that distance (not the raw address:
// a pointer does not fit a 32-bit word on this platform), so a block must be
// freed with AlignedFree (never CRTFree on the user address) and only once.
// Blocks are not zeroed. Sizes are computed in 64 bits; a count below 1, a size
// that overflows or a refusing heap gives nullptr.

#include "primitives/binding/ipp_types.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace own {

// Alignment of every block's user address.
inline constexpr std::size_t kAlignedBlockAlignment = 32;
// Bytes asked of the heap beyond the payload: the alignment and the 32-bit
// distance word.
inline constexpr std::size_t kAlignedBlockOverhead = kAlignedBlockAlignment + sizeof(std::uint32_t);

// The payload address of a block aligned to `alignment` (a power of two)
// whose raw heap address is raw: the first multiple of it at least the
// distance word past raw.
constexpr std::uintptr_t AlignedPayloadAddress(std::uintptr_t raw, std::size_t alignment = kAlignedBlockAlignment)
{
    return (raw + alignment + sizeof(std::uint32_t) - 1) & ~std::uintptr_t{alignment - 1};
}

// The most bytes AlignedMalloc_8u can be asked for, its size being a signed
// 32-bit count.
inline constexpr std::size_t kAlignedMalloc8uMost = INT_MAX;

// Whether count elements of elementBytes bytes fit one AlignedMalloc_8u block.
// The entry points whose work areas come from such a block ask first and
// refuse with -9 before building anything for a size that cannot be had.
constexpr bool FitsAlignedMalloc8u(std::size_t count, std::size_t elementBytes)
{
    return count <= kAlignedMalloc8uMost / elementBytes;
}

void* AlignedMalloc_8u(int size);
Ipp16s* AlignedMalloc_16s(int count);
Ipp32s* AlignedMalloc_32s(int count);
Ipp32f* AlignedMalloc_32f(int count);
Ipp64f* AlignedMalloc_64f(int count);
Ipp64fc* AlignedMalloc_64fc(int count);

// The same on a cache-line boundary (64 bytes; the raw block is 68 bytes
// larger than the payload), for tables read with 64-byte vector loads, which
// cost two accesses where they cross a line.
inline constexpr std::size_t kCacheLineBytes = 64;
void* LineAlignedMalloc_8u(int size);

// Frees a block of any of the above; nullptr is ignored.
void AlignedFree(void* address);

} // namespace own
