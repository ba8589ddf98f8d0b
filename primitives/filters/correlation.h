#pragma once
// Auto- and cross-correlation of real and complex doubles: the own
// implementations of the IPP entry points. Direct sums for short inputs, the
// FFT for long ones.

#include "primitives/binding/ipp_types.h"

namespace own {

// pDst[n] = sum pSrc[i] * pSrc[i + n] (complex: pSrc[i + n] * conj(pSrc[i])) for
// n < min(srcLen, dstLen), 0 beyond srcLen. NormA divides by srcLen, NormB lag
// n by srcLen - n.
IppStatus ippsAutoCorr_64f(const Ipp64f* pSrc, int srcLen, Ipp64f* pDst, int dstLen);
IppStatus ippsAutoCorr_NormA_64f(const Ipp64f* pSrc, int srcLen, Ipp64f* pDst, int dstLen);
IppStatus ippsAutoCorr_NormB_64f(const Ipp64f* pSrc, int srcLen, Ipp64f* pDst, int dstLen);
IppStatus ippsAutoCorr_64fc(const Ipp64fc* pSrc, int srcLen, Ipp64fc* pDst, int dstLen);
IppStatus ippsAutoCorr_NormA_64fc(const Ipp64fc* pSrc, int srcLen, Ipp64fc* pDst, int dstLen);
IppStatus ippsAutoCorr_NormB_64fc(const Ipp64fc* pSrc, int srcLen, Ipp64fc* pDst, int dstLen);

// pDst[n] = sum pSrc1[i] * pSrc2[i + n + lowLag] (complex: conj(pSrc1[i]) * ...),
// n = 0 ... dstLen - 1, any lowLag.
IppStatus ippsCrossCorr_64f(const Ipp64f* pSrc1, int src1Len, const Ipp64f* pSrc2, int src2Len, Ipp64f* pDst,
                            int dstLen, int lowLag);
IppStatus ippsCrossCorr_64fc(const Ipp64fc* pSrc1, int src1Len, const Ipp64fc* pSrc2, int src2Len, Ipp64fc* pDst,
                             int dstLen, int lowLag);

} // namespace own
