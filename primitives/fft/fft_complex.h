#pragma once
// Complex FFT of doubles: the own implementations of the IPP entry points.

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsFFTInitAlloc_C_64fc(IppsFFTSpec_C_64fc** ppFFTSpec, int order, int flag, IppHintAlgorithm hint);
IppStatus ippsFFTFree_C_64fc(IppsFFTSpec_C_64fc* pFFTSpec);
// pBuffer: null, or a work buffer of the size FFTWorkSize_C reports for the
// record (used from its next 16-byte boundary); a call without one allocates
// what its own way of running needs.
IppStatus ippsFFTFwd_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer);
IppStatus ippsFFTInv_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer);

// Bytes of work buffer a transform with the FFT record wants (work size + 16), or 0. The size depends on
// the order and on the version of this code: size a buffer by this query for the record at hand, never by a
// figure kept from before (one from another version may be megabytes short).
IppStatus FFTWorkSize_C(const IppsFFTSpec_C_64fc* pFFTSpec, int* pSize);

} // namespace own
