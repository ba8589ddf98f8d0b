#pragma once
// Owners of the temporary real or complex FFT record and the aligned arrays that the
// FFT paths of the convolution and the correlations create and free inside one
// call.

#include <cstddef>
#include <climits>

#include "primitives/support/aligned_block.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"

namespace own {

// The smallest order e >= 2 with 2^e >= n.
inline int FFTOrderFor(long long n)
{
    int e = 2;
    while ((1LL << e) < n) {
        ++e;
    }
    return e;
}

// An FFT record with flag 2 (the inverse divides by N) and hint 0, and its work size.
template <class Spec>
class FFTScratchSpec {
public:
    FFTScratchSpec() = default;
    FFTScratchSpec(const FFTScratchSpec&) = delete;
    FFTScratchSpec& operator=(const FFTScratchSpec&) = delete;
    ~FFTScratchSpec()
    {
        if (spec_ != nullptr) {
            Free(spec_);
        }
    }

    // 0, or the status of the creation or of the work-size query.
    IppStatus Create(int order)
    {
        if (const IppStatus st = InitAlloc(&spec_, order); st != ippStsNoErr) {
            return st;
        }
        return WorkSize(spec_, &workSize_);
    }
    Spec* Get() const { return spec_; }
    int WorkSize() const { return workSize_; }

private:
    static IppStatus InitAlloc(IppsFFTSpec_R_64f** spec, int order)
    {
        return ippsFFTInitAlloc_R_64f(spec, order, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone);
    }
    static IppStatus InitAlloc(IppsFFTSpec_C_64fc** spec, int order)
    {
        return ippsFFTInitAlloc_C_64fc(spec, order, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone);
    }
    static IppStatus WorkSize(const IppsFFTSpec_R_64f* spec, int* size) { return FFTWorkSize_R(spec, size); }
    static IppStatus WorkSize(const IppsFFTSpec_C_64fc* spec, int* size) { return FFTWorkSize_C(spec, size); }
    static void Free(IppsFFTSpec_R_64f* spec) { ippsFFTFree_R_64f(spec); }
    static void Free(IppsFFTSpec_C_64fc* spec) { ippsFFTFree_C_64fc(spec); }

    Spec* spec_ = nullptr;
    int workSize_ = 0;
};

// One aligned block, freed with its owner; null when it cannot be had.
class FFTScratchBlock {
public:
    explicit FFTScratchBlock(std::size_t bytes)
        : block_(bytes > 0 && bytes <= INT_MAX ? static_cast<Ipp8u*>(AlignedMalloc_8u(static_cast<int>(bytes)))
                                               : nullptr)
    {}
    FFTScratchBlock(const FFTScratchBlock&) = delete;
    FFTScratchBlock& operator=(const FFTScratchBlock&) = delete;
    ~FFTScratchBlock() { AlignedFree(block_); }
    Ipp8u* Get() const { return block_; }

private:
    Ipp8u* block_;
};

} // namespace own
