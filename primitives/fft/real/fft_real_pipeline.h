#pragma once
// The real transform of a real FFT record in packed order (R0, R(N/2), Re X1, Im X1,
// ...), behind the CCS, Perm and Pack layouts: the small kernels up to order 3,
// else the half-length complex plan and the recombination, in the way the
// record's cell gives. No argument checks.

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// dst := the packed spectrum of the N samples of src (src may be dst). 0, or
// -9 with nothing written when the call's own work buffer cannot be had.
IppStatus FFTRealFwdPacked(const FFTSpecRecord* spec, const double* src, double* dst, Ipp8u* pBuffer);

// dst := the N samples whose spectrum has X[0] = src[0], X[N/2] = xHalf and
// bins 1 ... N/2-1 at src[2k], src[2k+1] (src may be dst). 0, or -9 with
// nothing written.
IppStatus FFTRealInvPacked(const FFTSpecRecord* spec, const double* src, double xHalf, double* dst, Ipp8u* pBuffer);

// The bytes of work buffer the real forward or inverse from src into dst
// needs: what a call without one allocates.
std::size_t FFTRealFwdWork(const FFTSpecRecord* spec, const double* src, const double* dst);
std::size_t FFTRealInvWork(const FFTSpecRecord* spec, const double* src, const double* dst);

// The ways around the half-length transform, as the route table names them.
extern const FFTRealForwardKernel kFFTRealForwardInDestination;
extern const FFTRealForwardKernel kFFTRealForwardApart;
extern const FFTRealInverseKernel kFFTRealInverseIntoDestination;
extern const FFTRealInverseKernel kFFTRealInverseApart;
extern const FFTRealInverseKernel kFFTRealInverseGathered;

} // namespace own
