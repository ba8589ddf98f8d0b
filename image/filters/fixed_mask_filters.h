/*
 * Declares 8-bit image filters that share one calling shape: source and destination pointers with
 * their row steps, the region size, then whatever the mask needs, with the outcome returned as an
 * IppStatus. The derivative and sharpen filters have a fixed mask, the middle group takes a mask
 * code, and the last takes the caller's own kernel. The names follow the Intel IPP convention, and
 * namespace own keeps them from colliding with the library's functions of the same name. Including
 * the header registers nothing; that takes a call to RegisterFixedMaskFilters, which sits outside
 * the namespace.
 */
#pragma once
// Fixed-mask neighbourhood filters of 8-bit images: Sobel, Prewitt, Roberts,
// Laplace, Gauss, high-pass, low-pass and sharpen, and the general integer
// convolution. The masks read the pixels around the region of interest; the
// caller provides them (no border is synthesised). Never in place: the
// destination must not overlap the source pixels a mask reads.

#include "image/common/image_types.h"

namespace own {

// pSrc addresses the first pixel of the region, not of its border, so a 3x3 mask also reads the
// row at pSrc - srcStep and the pixel before pSrc. A 10x10 region therefore needs 12x12 readable
// source pixels. The raw Sobel sum for a step between 0 and 255 is 4 * 255 = 1020 in magnitude
// with either sign, which an Ipp8u cannot hold.
IppStatus ippiFilterSobelVert_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
// C3 pixels are interleaved, so the left neighbour of a sample lies 3 bytes back, not 1.
IppStatus ippiFilterSobelVert_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
// By the IPP convention AC4 leaves the fourth, alpha channel of the destination unprocessed.
IppStatus ippiFilterSobelVert_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterSobelHoriz_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterSobelHoriz_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterSobelHoriz_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
// Prewitt weighs its three rows or columns equally, so the same full step gives 3 * 255 = 765.
IppStatus ippiFilterPrewittVert_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterPrewittVert_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterPrewittVert_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterPrewittHoriz_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterPrewittHoriz_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterPrewittHoriz_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterRobertsDown_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterRobertsDown_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterRobertsDown_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterRobertsUp_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterRobertsUp_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterRobertsUp_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterSharpen_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterSharpen_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
IppStatus ippiFilterSharpen_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);

// mask: 33 for the 3x3 mask, 55 for the 5x5 mask.
IppStatus ippiFilterLaplace_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask);
// A 5x5 mask reaches two pixels beyond the region on every side: 640x480 needs 644x484 readable
// source pixels.
IppStatus ippiFilterLaplace_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask);
IppStatus ippiFilterLaplace_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                    int mask);
// mask is a plain int, so the compiler accepts 3 or 5 as readily as 33 or 55.
IppStatus ippiFilterGauss_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask);
IppStatus ippiFilterGauss_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask);
// Unlike AC4, C4 filters the fourth channel as ordinary data.
IppStatus ippiFilterGauss_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, int mask);
IppStatus ippiFilterGauss_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                  int mask);
IppStatus ippiFilterHipass_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                  int mask);
IppStatus ippiFilterHipass_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                  int mask);
IppStatus ippiFilterHipass_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask);
IppStatus ippiFilterLowpass_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask);
IppStatus ippiFilterLowpass_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   int mask);
IppStatus ippiFilterLowpass_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                    int mask);

// True convolution with a caller kernel (row-major, applied flipped), anchor and divisor.
IppStatus ippiFilter_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                            const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor);
// Flipping matters for asymmetric kernels: the row 1, 2, 3 over pixels 10, 20, 30 sums to 3*10 +
// 2*20 + 1*30 = 100, not 140, and a divisor of 10 makes that 10. pKernel must hold width * height
// coefficients.
IppStatus ippiFilter_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                            const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor);
IppStatus ippiFilter_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                             const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor);

} // namespace own

// Registers the filters above with FYDispatcher.
void RegisterFixedMaskFilters();
