#include "primitives/fft/fft_plan.h"

#include <cstdint>

#include "primitives/fft/fft_four_step.h"
#include "primitives/fft/fft_large.h"
#include "primitives/fft/fft_passes.h"
#include "primitives/fft/fft_registers.h"
#include "primitives/fft/fft_tables.h"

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
    if (FFTInRegisters(src, dst, m, inverse)) {
        if (inverse ? spec->inverseScaled == 1 : spec->forwardScaled == 1) {
            FFTScale(spec->scaleFactor, dst, std::size_t{1} << m);
        }
        return;
    }
    if (spec->fourStep != nullptr) {
        FFTFourStepRun(spec, src, dst, work, inverse);
        return;
    }
    if (src == dst) {
        FFTBitRev(spec, dst, m);
        FFTRunPlan(spec, dst, m, work, inverse);
        return;
    }
    // Into another array the plan reads the source in bit-reversed order in its
    // first passes instead of copying it first.
    if (m >= 10) {
        inverse ? FFTLargeInv(spec, dst, m, work, src) : FFTLargeFwd(spec, dst, m, work, src);
        return;
    }
    const std::size_t n = std::size_t{1} << m;
    inverse ? FFTPassesFromInv(src, dst, n, spec->twiddleBlock) : FFTPassesFromFwd(src, dst, n, spec->twiddleBlock);
    if (inverse ? spec->inverseScaled == 1 : spec->forwardScaled == 1) {
        FFTScale(spec->scaleFactor, dst, n);
    }
}

void FFTRunPlan(const FFTSpecRecord* spec, Ipp64fc* data, int m, void* work, bool inverse)
{
    if (m >= 10) {
        inverse ? FFTLargeInv(spec, data, m, work) : FFTLargeFwd(spec, data, m, work);
        return;
    }
    const std::size_t n = std::size_t{1} << m;
    FFTPasses(inverse, data, n, spec->twiddleBlock);
    if (inverse ? spec->inverseScaled == 1 : spec->forwardScaled == 1) {
        FFTScale(spec->scaleFactor, data, n);
    }
}

} // namespace own
