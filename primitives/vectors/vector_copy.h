/*
 * Callers pass lengths in elements, not bytes, and get back -8 for a nil pointer or -6 for a
 * length below 1, in that order of checking.
 */
#pragma once
// Own implementations of the copy, move, fill and zero-fill entry points.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsCopy_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len);
IppStatus ippsCopy_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len);
IppStatus ippsCopy_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len);
// The one to use when source and destination may overlap; the ippsCopy forms require separate
// areas.
IppStatus ippsMove_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len);

IppStatus ippsSet_8u(Ipp8u val, Ipp8u* pDst, int len);
IppStatus ippsSet_32s(Ipp32s val, Ipp32s* pDst, int len);
IppStatus ippsSet_32f(Ipp32f val, Ipp32f* pDst, int len);
IppStatus ippsSet_64f(Ipp64f val, Ipp64f* pDst, int len);
IppStatus ippsSet_64fc(Ipp64fc val, Ipp64fc* pDst, int len);

// ippsZero_32s also serves the logic entry points, whose 32u words are cast to it.
IppStatus ippsZero_8u(Ipp8u* pDst, int len);
IppStatus ippsZero_16s(Ipp16s* pDst, int len);
IppStatus ippsZero_32s(Ipp32s* pDst, int len);
IppStatus ippsZero_32f(Ipp32f* pDst, int len);
IppStatus ippsZero_64f(Ipp64f* pDst, int len);
IppStatus ippsZero_64fc(Ipp64fc* pDst, int len);

} // namespace own
