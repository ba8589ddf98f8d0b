#pragma once
// The radix passes and the permutations of the FFT engine on bit-reversed data.

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// Element n moves to position rev(n), n reversed in log2(N) bits (N >= 8),
// driven by the bit-reversal table. (Into another array, the first passes
// make the bit-reversed copy themselves.)
void FFTBitRevInPlace(Ipp64fc* data, std::size_t n, const Ipp32s* table);

// Radix-4 passes (one radix-2 pass for odd orders) over N = 8 ... 512
// bit-reversed values, which end in natural order; `triplets` is the twiddle
// triplet table of N points.
void FFTPassesFwd(Ipp64fc* data, std::size_t n, const Ipp64fc* triplets);
void FFTPassesInv(Ipp64fc* data, std::size_t n, const Ipp64fc* triplets);

// The bit-reversal copy of src into dst (src != dst) and the passes, with the
// copy fused into the first passes.
void FFTPassesFromFwd(const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets);
void FFTPassesFromInv(const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets);

// Multiplies `count` doubles in place by the factor.
void FFTScale(double factor, double* data, std::size_t count);
inline void FFTScale(double factor, Ipp64fc* data, std::size_t complexCount)
{
    FFTScale(factor, reinterpret_cast<double*>(data), 2 * complexCount);
}

// The scaling the record asks for in the direction, over the 2^m values at
// dst.
template <bool Inv>
inline void FFTScaleAsAsked(const FFTSpecRecord* spec, Ipp64fc* dst, int m)
{
    if ((Inv ? spec->inverseScaled : spec->forwardScaled) == 1) {
        FFTScale(spec->scaleFactor, dst, std::size_t{1} << m);
    }
}

// The passes as a cell kernel: in place after a bit reversal, else with the
// bit-reversed copy fused into the first passes.
extern const FFTKernel kFFTPasses;

} // namespace own
