#pragma once
// Linear convolution of doubles: the own implementation of the IPP entry point.

#include "primitives/binding/ipp_types.h"

namespace own {

// pDst[m] = sum pSrc1[k] * pSrc2[m - k], m = 0 ... src1Len + src2Len - 2.
IppStatus ippsConv_64f(const Ipp64f* pSrc1, int src1Len, const Ipp64f* pSrc2, int src2Len, Ipp64f* pDst);

} // namespace own
