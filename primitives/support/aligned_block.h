#pragma once
// 32-byte-aligned memory blocks from the process heap: every aligned allocation
// of the primitives and of the storage pool. The raw heap address is kept in the
// 64-bit slot just before the user address, so a block must be freed with
// AlignedFree (never CRTFree on the user address) and only once. Blocks are not
// zeroed. Sizes are computed in 64 bits; a count below 1, a size that overflows
// or a refusing heap gives nullptr.

#include "primitives/binding/ipp_types.h"

#include <cstddef>

namespace own {

// Alignment of every block's user address.
inline constexpr std::size_t kAlignedBlockAlignment = 32;

void* AlignedMalloc_8u(int size);
Ipp16s* AlignedMalloc_16s(int count);
Ipp32s* AlignedMalloc_32s(int count);
Ipp32f* AlignedMalloc_32f(int count);
Ipp64f* AlignedMalloc_64f(int count);
Ipp64fc* AlignedMalloc_64fc(int count);

// Frees a block of any of the above; nullptr is ignored.
void AlignedFree(void* address);

} // namespace own
