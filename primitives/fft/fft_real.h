#pragma once
// Real FFT of doubles in CCS layout: the own implementations of the IPP entry
// points. A spectrum of N reals is N + 2 doubles, bins 0 ... N/2 as (re, im).

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsFFTInitAlloc_R_64f(IppsFFTSpec_R_64f** ppFFTSpec, int order, int flag, IppHintAlgorithm hint);
IppStatus ippsFFTFree_R_64f(IppsFFTSpec_R_64f* pFFTSpec);
// pBuffer: null, or a work buffer of the size FFTWorkSize_R reports for the
// record (used from its next 16-byte boundary); a call without one allocates
// what its own way of running needs.
IppStatus ippsFFTFwd_RToCCS_64f(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);
IppStatus ippsFFTInv_CCSToR_64f(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);
IppStatus ippsConjCcs_64fc_I(Ipp64fc* pSrcDst, int len);

// Bytes of work buffer a transform with the FFT record wants (work size + 16), or 0. The size depends on
// the order and on the version of this code: size a buffer by this query for the record at hand, never by a
// figure kept from before (one from another version may be megabytes short).
IppStatus FFTWorkSize_R(const IppsFFTSpec_R_64f* pFFTSpec, int* pSize);
// The same query under its library name, for callers that reach the real FFT
// through a binding unit: a buffer of this size passed to every transform
// spares each call its own allocation.
IppStatus ippsFFTGetBufSize_R_64f(const IppsFFTSpec_R_64f* pFFTSpec, int* pSize);

} // namespace own
