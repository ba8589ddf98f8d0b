#pragma once
// Four-channel 8-bit image operations served by the general signal unit: alpha
// compositing, copy, fill and a per-channel linear lookup table. The fourth
// byte of a pixel is its alpha; steps are in bytes.

#include "primitives/binding/ipp_types.h"

namespace own {

// Porter-Duff compositing of src1 with src2 into dst; dst may be either source.
IppStatus ippiAlphaComp_8u_AC4R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,
                                int dstStep, IppiSize roiSize, IppiAlphaType alphaType);
// A source that is the destination (the same array with the same step) is
// left as it is; other overlaps are not supported.
IppStatus ippiCopy_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiSet_8u_C4R(const Ipp8u value[4], Ipp8u* pDst, int dstStep, IppiSize roiSize);
// Per channel c, the piecewise-linear map through the points (pLevels[c][k],
// pValues[c][k]), k < nLevels[c]; identity outside the first and last level.
IppStatus ippiLUT_Linear_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                const Ipp32s* pValues[4], const Ipp32s* pLevels[4], int nLevels[4]);

} // namespace own
