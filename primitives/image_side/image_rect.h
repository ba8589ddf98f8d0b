#pragma once
// Own implementations of two image-form entry points of the general signal
// unit: the in-place mirror of 3-byte pixels and the copy of a rectangle of
// 32-bit integers. A rectangle is its first pixel's address, a row step in
// bytes and the region size.

#include "primitives/binding/ipp_types.h"

namespace own {

// flip 0 mirrors about the horizontal axis, 1 about the vertical axis, 2 both.
IppStatus ippiMirror_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, IppiAxis flip);
// The row steps are not tested. A source that is the destination (the same
// array with the same step) is left as it is; other overlaps are not supported.
IppStatus ippiCopy_32s_C1R(const Ipp32s* pSrc, int srcStep, Ipp32s* pDst, int dstStep, IppiSize roiSize);

} // namespace own
