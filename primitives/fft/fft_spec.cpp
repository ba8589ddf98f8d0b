/*
 * Builds a zeroed record with its scaling, tears it down with everything hanging from it, and
 * hands each transform its work memory. The record's creator fills the tables in afterwards;
 * release walks the same pointers, so it also serves a record whose tables were only partly built.
 * The id in the first word is the check that guards freeing and size queries.
 */
#include "primitives/fft/fft_spec.h"

#include <cstdint>
#include <cstring>

#include "primitives/fft/fft_tables.h"
#include "primitives/support/crt.h"

namespace own {

IppStatus FFTSpecCreate(FFTSpecRecord** record, Ipp32u id, int order, int flag, int hint)
{
    auto* spec = static_cast<FFTSpecRecord*>(FFTAlloc(sizeof(FFTSpecRecord)));
    if (spec == nullptr) {
        return ippStsMemAllocErr;
    }
    std::memset(spec, 0, sizeof(FFTSpecRecord));
    spec->id = id;
    spec->order = order;
    spec->hint = hint;
    // Set before the flag is examined: release returns early for a record not marked owned, so the
    // default case below would otherwise free nothing.
    spec->owned = 1;
    const double n = static_cast<double>(std::size_t{1} << order);
    switch (flag) {
    case IPP_FFT_NODIV_BY_ANY: break;
    case IPP_FFT_DIV_FWD_BY_N:
        spec->forwardScaled = 1;
        spec->scaleFactor = 1.0 / n;
        break;
    case IPP_FFT_DIV_INV_BY_N:
        spec->inverseScaled = 1;
        spec->scaleFactor = 1.0 / n;
        break;
    case IPP_FFT_DIV_BY_SQRTN:
        spec->forwardScaled = 1;
        spec->inverseScaled = 1;
        spec->scaleFactor = 1.0 / CRTSqrt(n);
        break;
    default: FFTSpecRelease(spec); return ippStsFftFlagErr;
    }
    *record = spec;
    return ippStsNoErr;
}

void FFTSpecRelease(FFTSpecRecord* spec)
{
    spec->id = 0;
    if (spec->owned != 1) {
        return;
    }
    // The quarter, level and column tables point into the twiddle block.
    FFTFree(spec->bitRevTable);
    FFTFree(spec->twiddleBlock);
    FFTFree(spec->recombFwd);
    FFTFree(spec->recombInv);
    // The two sub-plans are full records, so release recurses into them; it reads its argument at
    // once, hence the null checks.
    if (FFTFourStepPlan* plan = spec->fourStep; plan != nullptr) {
        if (plan->rows != nullptr) {
            FFTSpecRelease(plan->rows);
        }
        if (plan->columns != nullptr) {
            FFTSpecRelease(plan->columns);
        }
        FFTFree(plan->low);
        FFTFree(plan->high);
        FFTFree(plan);
    }
    FFTFree(spec);
}

IppStatus FFTSpecFree(FFTSpecRecord* spec, Ipp32u id)
{
    if (spec == nullptr) {
        return ippStsNullPtrErr;
    }
    if (spec->id != id) {
        return ippStsContextMatchErr;
    }
    FFTSpecRelease(spec);
    return ippStsNoErr;
}

// The 16 extra bytes leave room for Take to move a caller's pointer up to a 16-byte boundary.
IppStatus FFTWorkSize(const FFTSpecRecord* spec, Ipp32u id, int* pSize)
{
    if (spec == nullptr || pSize == nullptr) {
        return ippStsNullPtrErr;
    }
    if (spec->id != id) {
        return ippStsContextMatchErr;
    }
    *pSize = spec->workSize == 0 ? 0 : spec->workSize + 16;
    return ippStsNoErr;
}

void FFTWorkBuffer::Release() { FFTFree(owned_); }

IppStatus FFTWorkBuffer::Take(Ipp8u* pBuffer, std::size_t bytes)
{
    if (pBuffer != nullptr) {
        const auto address = reinterpret_cast<std::uintptr_t>(pBuffer);
        // An address ending in 8 moves on by 8; an aligned one gives 16, which the outer mask
        // turns into 0. owned_ stays null here, so the destructor leaves the caller's buffer
        // alone.
        work_ = pBuffer + ((16 - (address & 15)) & 15);
        return ippStsNoErr;
    }
    owned_ = FFTAlloc(bytes);
    work_ = owned_;
    return owned_ == nullptr ? ippStsMemAllocErr : ippStsNoErr;
}

} // namespace own
