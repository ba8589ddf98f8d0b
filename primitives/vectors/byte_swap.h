#pragma once
// Own implementations of the byte-order swaps of 16-, 24- and 32-bit elements.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsSwapBytes_16u(const Ipp16u* pSrc, Ipp16u* pDst, int len);
// Elements of 3 bytes: the first and the third byte are exchanged.
IppStatus ippsSwapBytes_24u(const Ipp8u* pSrc, Ipp8u* pDst, int len);
IppStatus ippsSwapBytes_32u(const Ipp32u* pSrc, Ipp32u* pDst, int len);
IppStatus ippsSwapBytes_32u_I(Ipp32u* pSrcDst, int len);

} // namespace own
