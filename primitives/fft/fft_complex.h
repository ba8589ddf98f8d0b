#pragma once
// Complex FFT of doubles: the own implementations of the IPP entry points.

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsFFTInitAlloc_C_64fc(IppsFFTSpec_C_64fc** ppFFTSpec, int order, int flag, IppHintAlgorithm hint);
IppStatus ippsFFTFree_C_64fc(IppsFFTSpec_C_64fc* pFFTSpec);
IppStatus ippsFFTFwd_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer);
IppStatus ippsFFTInv_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer);

// Bytes of work buffer a transform with the FFT spec record wants (work size + 16), or 0.
IppStatus FFTWorkSize_C(const IppsFFTSpec_C_64fc* pFFTSpec, int* pSize);

} // namespace own
