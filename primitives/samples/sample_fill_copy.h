#pragma once
// Own implementations of the sample fills and copies of the audio buffer:
// vector and region fills, region copies. A copy whose source is its
// destination (the same array with the same step) leaves it as it is; regions
// that overlap otherwise are not supported.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsSet_16s(Ipp16s val, Ipp16s* pDst, int len);
IppStatus ippiSet_8u_C1R(Ipp8u value, Ipp8u* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiSet_16s_C1R(Ipp16s value, Ipp16s* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiSet_32s_C1R(Ipp32s value, Ipp32s* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiCopy_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiCopy_16s_C1R(const Ipp16s* pSrc, int srcStep, Ipp16s* pDst, int dstStep, IppiSize roiSize);

} // namespace own
