#pragma once
// Sobel responses (3x3 or 5x5) of a one-channel 8-bit image into 16-bit signed
// output, with the pixels outside the image synthesised by a border rule, so
// only pixels of the region itself are read. One separable engine serves both
// filters: a row pass of each source row into 16-bit intermediate rows (a ring
// of 2r + 1 rows), and a column pass that combines them into destination rows.
//
// Border types: 0 constant (the border value), 1 replicate, 2 wrap, 3 mirror
// without repeating the edge (period 2N - 2), 4 mirror repeating it (period 2N).
// Mask sizes: 33 (3x3) or 55 (5x5). Statuses, in test order: -8 a nil pointer,
// -6 an empty region, -14 a source step below the width or a destination step
// below twice the width, -108 an odd destination step, -5 a bad border type,
// -33 a bad mask size. The work buffer is at least the size the query reports
// (-6 from the query when that size passes INT_MAX). Never in place.

#include "image/common/image_types.h"

namespace own {

IppStatus ippiFilterSobelHorizBorder_8u16s_C1R(const Ipp8u* pSrc, int srcStep, Ipp16s* pDst, int dstStep,
                                               IppiSize roiSize, int mask, int borderType, Ipp8u borderValue,
                                               Ipp8u* pBuffer);
IppStatus ippiFilterSobelVertBorder_8u16s_C1R(const Ipp8u* pSrc, int srcStep, Ipp16s* pDst, int dstStep,
                                              IppiSize roiSize, int mask, int borderType, Ipp8u borderValue,
                                              Ipp8u* pBuffer);
// 42 x W16 + 372 bytes (3x3) or 50 x W16 + 412 bytes (5x5), W16 the width rounded up to 16.
IppStatus ippiFilterSobelHorizGetBufferSize_8u16s_C1R(IppiSize roiSize, int mask, int* pBufferSize);
IppStatus ippiFilterSobelVertGetBufferSize_8u16s_C1R(IppiSize roiSize, int mask, int* pBufferSize);

// The source index that border rule type gives position p of a row or column of
// n pixels (constant: any index; the caller uses the border value instead).
int BorderIndex(int p, int n, int type);

} // namespace own
