#pragma once
// The vector operations of the scope display's unit: byte moves, reversed
// subtraction from a constant and one-sided integer thresholds.

#include "primitives/binding/ipp_types.h"

namespace own {

// Copies len bytes; the areas may overlap.
IppStatus ippsMove_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len);
// pSrcDst[i] = val - pSrcDst[i]; the integer form scales by 2^-scaleFactor and saturates.
IppStatus ippsSubCRev_32s_ISfs(Ipp32s val, Ipp32s* pSrcDst, int len, int scaleFactor);
IppStatus ippsSubCRev_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len);
IppStatus ippsSubCRev_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len);
// Every element below (LT) or above (GT) level becomes level.
IppStatus ippsThreshold_LT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level);
IppStatus ippsThreshold_GT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level);

} // namespace own
