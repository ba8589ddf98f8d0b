#pragma once
// One-dimensional float kernels applied to 8-bit images down the columns or
// along the rows, as a convolution (the first tap weighs the pixel farthest
// down or right): D(x, y) = sum K[i] S(x, y + a - i) or S(x + a - i, y). No
// border: the caller supplies what the kernel reaches. Sums are doubles,
// rounded half up for positive values and clamped to 0..255.
// Statuses in order: (C3 and C4 column filters: -6 for width below 1 first),
// -8 nil pointer, -6 width, height or kernel size below 1, -14 a step below
// the row the filter covers (row filters: width + N - 1 source pixels), -34 an
// anchor outside 0 .. N - 1. Not in place: the destination must not overlap
// the source rows the kernel reads.

#include "image/common/image_types.h"

namespace own {

#define OWN_ROW_COLUMN(name)                                                                                           \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize, const Ipp32f* pKernel,  \
                   int kernelSize, int anchor);
OWN_ROW_COLUMN(ippiFilterColumn32f_8u_C1R)
OWN_ROW_COLUMN(ippiFilterColumn32f_8u_C3R)
OWN_ROW_COLUMN(ippiFilterColumn32f_8u_C4R)
OWN_ROW_COLUMN(ippiFilterRow32f_8u_C1R)
OWN_ROW_COLUMN(ippiFilterRow32f_8u_C3R)
OWN_ROW_COLUMN(ippiFilterRow32f_8u_C4R)
#undef OWN_ROW_COLUMN

} // namespace own
