#include "primitives/support/aligned_block.h"

#include "primitives/support/crt.h"

#include <cstdint>
#include <cstring>

namespace own {
namespace {

// The raw address lives in the 8 bytes before the user address; the user address
// is the first multiple of 32 at least 8 bytes past raw, so at most 39 bytes past.
constexpr std::size_t kSlot = sizeof(std::uintptr_t);
constexpr std::size_t kOverhead = kSlot + kAlignedBlockAlignment - 1;

void* AllocateAligned(int count, std::size_t elementSize)
{
    if (count < 1) return nullptr;
    std::size_t bytes;
    if (__builtin_mul_overflow(static_cast<std::size_t>(count), elementSize, &bytes) ||
        __builtin_add_overflow(bytes, kOverhead, &bytes))
        return nullptr;
    void* raw = CRTMalloc(bytes);
    if (!raw) return nullptr;
    const auto rawAddress = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t user = (rawAddress + kOverhead) & ~std::uintptr_t{kAlignedBlockAlignment - 1};
    std::memcpy(reinterpret_cast<void*>(user - kSlot), &rawAddress, kSlot);
    return reinterpret_cast<void*>(user);
}

} // namespace

void* AlignedMalloc_8u(int size) { return AllocateAligned(size, 1); }
Ipp16s* AlignedMalloc_16s(int count) { return static_cast<Ipp16s*>(AllocateAligned(count, sizeof(Ipp16s))); }
Ipp32s* AlignedMalloc_32s(int count) { return static_cast<Ipp32s*>(AllocateAligned(count, sizeof(Ipp32s))); }
Ipp32f* AlignedMalloc_32f(int count) { return static_cast<Ipp32f*>(AllocateAligned(count, sizeof(Ipp32f))); }
Ipp64f* AlignedMalloc_64f(int count) { return static_cast<Ipp64f*>(AllocateAligned(count, sizeof(Ipp64f))); }
Ipp64fc* AlignedMalloc_64fc(int count) { return static_cast<Ipp64fc*>(AllocateAligned(count, sizeof(Ipp64fc))); }

void AlignedFree(void* address)
{
    if (!address) return;
    std::uintptr_t raw;
    std::memcpy(&raw, static_cast<char*>(address) - kSlot, kSlot);
    CRTFree(reinterpret_cast<void*>(raw));
}

} // namespace own
