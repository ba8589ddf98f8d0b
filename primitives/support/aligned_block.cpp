/*
 * Hands out heap blocks at 32- or 64-byte boundaries and takes them back. The typed allocators all
 * go through AllocateAligned, which asks for extra room, rounds the address up and records how far
 * it moved just below the payload. AlignedFree reads that record to recover the address the heap
 * gave out, so both must agree on its type and place.
 */
#include "primitives/support/aligned_block.h"

#include "primitives/support/crt.h"

#include <cstdint>
#include <cstring>

namespace own {
namespace {

using Distance = std::uint32_t;
static_assert(kAlignedBlockOverhead == 36);

void* AllocateAligned(int count, std::size_t elementSize, std::size_t alignment = kAlignedBlockAlignment)
{
    if (count < 1) return nullptr;
    const std::size_t overhead = alignment + sizeof(Distance);
    std::size_t bytes;
    if (__builtin_mul_overflow(static_cast<std::size_t>(count), elementSize, &bytes) ||
        __builtin_add_overflow(bytes, overhead, &bytes))
        return nullptr;
    void* raw = CRTMalloc(bytes);
    if (!raw) return nullptr;
    const auto rawAddress = reinterpret_cast<std::uintptr_t>(raw);
    // With alignment 32 a raw address of 0x1010 gives (0x1010 + 35) with the low five bits
    // cleared, 0x1020; the distance is 16 and is stored at 0x101C.
    const std::uintptr_t user = AlignedPayloadAddress(rawAddress, alignment);
    const auto distance = static_cast<Distance>(user - rawAddress);
    std::memcpy(reinterpret_cast<void*>(user - sizeof distance), &distance, sizeof distance);
    return reinterpret_cast<void*>(user);
}

} // namespace

void* AlignedMalloc_8u(int size) { return AllocateAligned(size, 1); }
void* LineAlignedMalloc_8u(int size) { return AllocateAligned(size, 1, kCacheLineBytes); }
Ipp16s* AlignedMalloc_16s(int count) { return static_cast<Ipp16s*>(AllocateAligned(count, sizeof(Ipp16s))); }
Ipp32s* AlignedMalloc_32s(int count) { return static_cast<Ipp32s*>(AllocateAligned(count, sizeof(Ipp32s))); }
Ipp32f* AlignedMalloc_32f(int count) { return static_cast<Ipp32f*>(AllocateAligned(count, sizeof(Ipp32f))); }
Ipp64f* AlignedMalloc_64f(int count) { return static_cast<Ipp64f*>(AllocateAligned(count, sizeof(Ipp64f))); }
Ipp64fc* AlignedMalloc_64fc(int count) { return static_cast<Ipp64fc*>(AllocateAligned(count, sizeof(Ipp64fc))); }

void AlignedFree(void* address)
{
    if (!address) return;
    Distance distance;
    std::memcpy(&distance, static_cast<char*>(address) - sizeof distance, sizeof distance);
    // The stored distance suffices for either alignment, so the caller need not say which
    // allocator was used.
    CRTFree(static_cast<char*>(address) - distance);
}

} // namespace own
