#pragma once
// The real FFT with its spectrum in the two compact layouts of N doubles, and
// one product of two spectra in each; used by the own convolution, correlation
// and FIR filters, never bound by name.
//   Perm: X[0], X[N/2], Re X[1], Im X[1], ..., Re X[N/2-1], Im X[N/2-1]
//   Pack: X[0], Re X[1], Im X[1], ..., Re X[N/2-1], Im X[N/2-1], X[N/2]
// The transforms take the IPP real-FFT argument order (source, destination,
// FFT record, work buffer: null or of the size FFTWorkSize_R reports for the
// record) and work in place as well.

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus RealFFTFwdPerm(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);
IppStatus RealFFTInvPerm(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);
IppStatus RealFFTFwdPack(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);
IppStatus RealFFTInvPack(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);

// pSrcDst := pSrc * pSrcDst bin by bin in Perm layout, any len >= 1.
IppStatus PermMul(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len);
// pSrcDst := pSrc * conj(pSrcDst) bin by bin in Pack layout, any len >= 1.
IppStatus PackMulConj(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len);

} // namespace own
