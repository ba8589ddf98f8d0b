#pragma once
// Remap: every destination pixel samples the whole source image at the position
// two single-precision coordinate maps give for it; positions outside the
// clipped source ROI (or not finite) leave the pixel as it was. The
// destination overlaps neither the source image nor the maps; map steps are
// bytes and need not be multiples of 4.

#include "image/common/image_types.h"

using RemapKernel = void (*)(const void* src, int srcStep, void* dst, int dstStep, const Ipp32f* xMap, int xMapStep,
                             const Ipp32f* yMap, int yMapStep, int width, int height, int xMin, int yMin, int xMax,
                             int yMax, int wLast, int hLast);

// Index 3 x group + mode; groups 8u C1, C3, AC4, P3, 32f C1, C3, AC4, P3, 8u C4, P4, 32f C4, P4.
extern const RemapKernel RemapKernelTable[36];

namespace own {

IppStatus ippiRemap_8u_C1R(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcROI, const Ipp32f* pxMap,
                           int xMapStep, const Ipp32f* pyMap, int yMapStep, Ipp8u* pDst, int dstStep,
                           ImageSize dstRoiSize, int interpolation);
IppStatus ippiRemap_8u_C3R(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcROI, const Ipp32f* pxMap,
                           int xMapStep, const Ipp32f* pyMap, int yMapStep, Ipp8u* pDst, int dstStep,
                           ImageSize dstRoiSize, int interpolation);
IppStatus ippiRemap_8u_C4R(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcROI, const Ipp32f* pxMap,
                           int xMapStep, const Ipp32f* pyMap, int yMapStep, Ipp8u* pDst, int dstStep,
                           ImageSize dstRoiSize, int interpolation);
IppStatus ippiRemap_8u_AC4R(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcROI, const Ipp32f* pxMap,
                            int xMapStep, const Ipp32f* pyMap, int yMapStep, Ipp8u* pDst, int dstStep,
                            ImageSize dstRoiSize, int interpolation);

} // namespace own

// Registers the remap entry points with FYDispatcher.
void RegisterRemap();
