#pragma once
// Small pixel operations bound by FYDispatcher: thresholds of interleaved 8-bit
// images, the sum of a single-precision image and interleaved-to-planar copies
// (the byte fill is the signal library's own ippsSet_8u).

#include "image/common/image_types.h"

namespace own {

IppStatus ippiThreshold_LTValGTVal_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                          const Ipp8u thresholdLT[3], const Ipp8u valueLT[3],
                                          const Ipp8u thresholdGT[3], const Ipp8u valueGT[3]);
IppStatus ippiThreshold_LTValGTVal_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                           const Ipp8u thresholdLT[3], const Ipp8u valueLT[3],
                                           const Ipp8u thresholdGT[3], const Ipp8u valueGT[3]);
IppStatus ippiThreshold_LTVal_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                     const Ipp8u threshold[3], const Ipp8u value[3]);
IppStatus ippiThreshold_LTVal_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                      const Ipp8u threshold[3], const Ipp8u value[3]);
IppStatus ippiThreshold_GTVal_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                     const Ipp8u threshold[3], const Ipp8u value[3]);
IppStatus ippiThreshold_GTVal_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                      const Ipp8u threshold[3], const Ipp8u value[3]);

// hint: the algorithm hint, not examined. The step is in bytes and need not be
// a multiple of 4.
IppStatus ippiSum_32f_C1R(const Ipp32f* pSrc, int srcStep, ImageSize roiSize, Ipp64f* pSum, int hint);

IppStatus ippiCopy_8u_C3P3R(const Ipp8u* pSrc, int srcStep, Ipp8u* const pDst[3], int dstStep, ImageSize roiSize);
IppStatus ippiCopy_8u_C4P4R(const Ipp8u* pSrc, int srcStep, Ipp8u* const pDst[4], int dstStep, ImageSize roiSize);

} // namespace own

// Registers the operations above (and the byte fill) with FYDispatcher.
void RegisterPixelOps();
