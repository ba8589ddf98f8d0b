#include "primitives/fft/fft_plan.h"

#include <cstdint>

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_passes.h"
#include "primitives/fft/kernels/fft_registers.h"
#include "primitives/fft/large/fft_four_step.h"
#include "primitives/fft/large/fft_large.h"

namespace own {

FFTWorkBuffer::~FFTWorkBuffer() { FFTFree(owned_); }

IppStatus FFTWorkBuffer::Acquire(const FFTSpecRecord* spec, Ipp8u* pBuffer)
{
    return Acquire(spec, pBuffer, static_cast<std::size_t>(spec->workSize));
}

IppStatus FFTWorkBuffer::Acquire(const FFTSpecRecord* spec, Ipp8u* pBuffer, std::size_t bytes)
{
    if (spec->workSize == 0 || bytes == 0) {
        return ippStsNoErr;
    }
    if (pBuffer != nullptr) {
        const auto address = reinterpret_cast<std::uintptr_t>(pBuffer);
        work_ = pBuffer + ((16 - (address & 15)) & 15);
        return ippStsNoErr;
    }
    owned_ = FFTAlloc(bytes);
    work_ = owned_;
    return owned_ == nullptr ? ippStsMemAllocErr : ippStsNoErr;
}

Ipp64fc* FFTWorkLines(void* work, std::size_t bytes)
{
    const auto address = reinterpret_cast<std::uintptr_t>(work) + bytes;
    return reinterpret_cast<Ipp64fc*>((address + 63) & ~std::uintptr_t{63});
}

void FFTBitRev(const FFTSpecRecord* spec, Ipp64fc* data, int m)
{
    FFTBitRevInPlace(data, std::size_t{1} << m, spec->bitRevTable);
}

void FFTBitRevAndRun(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work, bool inverse)
{
    const FFTRoute route = spec->routes.Of(src, dst);
    const std::size_t n = std::size_t{1} << m;
    const bool scaled = (inverse ? spec->inverseScaled : spec->forwardScaled) == 1;
    switch (route) {
    case FFTRoute::Registers:
    case FFTRoute::RegistersPlaced: FFTInRegisters(src, dst, m, inverse, route == FFTRoute::RegistersPlaced); break;
    case FFTRoute::FourStep: FFTFourStepRun(spec, src, dst, work, inverse); return;
    case FFTRoute::Passes:
        if (src == dst) {
            FFTBitRev(spec, dst, m);
            FFTPasses(inverse, dst, n, spec->twiddleBlock);
        } else {
            // The passes read the source in bit-reversed order in their
            // first pass instead of copying it first.
            inverse ? FFTPassesFromInv(src, dst, n, spec->twiddleBlock)
                    : FFTPassesFromFwd(src, dst, n, spec->twiddleBlock);
        }
        break;
    case FFTRoute::FirstPassesApart:
        // Its first passes read the whole source into the work buffer before
        // its columns write the destination: in place the data are the source.
        FFTLargeRun(spec, route, dst, m, work, src, inverse);
        return;
    default:
        if (src == dst) {
            FFTBitRev(spec, dst, m);
        }
        FFTLargeRun(spec, route, dst, m, work, src == dst ? nullptr : src, inverse);
        return;
    }
    if (scaled) {
        FFTScale(spec->scaleFactor, dst, n);
    }
}

} // namespace own
