#pragma once
// Straight-line kernels of orders 0 to 3 (1 to 8 points), computed in extended
// precision and rounded once when stored. src and dst may be the same array.
// The scaled kernels multiply every output by the factor.

#include "primitives/binding/ipp_types.h"

namespace own {

using FFTSmallComplexKernel = void (*)(const Ipp64fc* src, Ipp64fc* dst, double factor);
using FFTSmallRealKernel = void (*)(const double* src, double* dst, double factor);

// Indexed by order 0 ... 3. The real forward kernels write the packed spectrum
// (R0, R(N/2), Re X1, Im X1, ...); the real inverse kernels read it and return
// the unnormalised sum over all N bins.
extern const FFTSmallComplexKernel kFFTSmallFwd[4];
extern const FFTSmallComplexKernel kFFTSmallFwdScaled[4];
extern const FFTSmallComplexKernel kFFTSmallInv[4];
extern const FFTSmallComplexKernel kFFTSmallInvScaled[4];
extern const FFTSmallRealKernel kFFTSmallRealFwd[4];
extern const FFTSmallRealKernel kFFTSmallRealFwdScaled[4];
extern const FFTSmallRealKernel kFFTSmallRealInv[4];
extern const FFTSmallRealKernel kFFTSmallRealInvScaled[4];

} // namespace own
