#pragma once
// The FFT benchmarks' records of either kind, made and freed through the
// entry points.

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/fft/fft_spec.h"

namespace bench {

// A record of the kind and order without scaling, or null.
inline own::FFTSpecRecord* MakeFFTRecord(bool real, int order)
{
    if (real) {
        IppsFFTSpec_R_64f* spec = nullptr;
        own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone);
        return spec;
    }
    IppsFFTSpec_C_64fc* spec = nullptr;
    own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone);
    return spec;
}

inline void FreeFFTRecord(bool real, own::FFTSpecRecord* spec)
{
    if (real) {
        own::ippsFFTFree_R_64f(static_cast<IppsFFTSpec_R_64f*>(spec));
    } else {
        own::ippsFFTFree_C_64fc(static_cast<IppsFFTSpec_C_64fc*>(spec));
    }
}

} // namespace bench
