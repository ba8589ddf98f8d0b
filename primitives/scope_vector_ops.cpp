/*
 * Works on whole vectors of samples: a move, subtraction from a constant, and limiting to a level.
 * Apart from the move, the results replace the input. Null pointers and lengths below 1 are
 * refused before any element is touched.
 */
#include "primitives/scope_vector_ops.h"

#include "primitives/kernels.h"
#include "primitives/scale_factor.h"

#include <cstdint>
#include <cstring>

namespace own {

IppStatus ippsMove_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len)
{
    if (!pSrc || !pDst)
        return ippStsNullPtrErr;
    if (len < 1)
        return ippStsSizeErr;
    // memmove allows source and destination to overlap, which memcpy would not. An element is one
    // byte, so len is also the byte count.
    std::memmove(pDst, pSrc, static_cast<std::size_t>(len));
    return ippStsNoErr;
}

// Computes val - x, not x - val. The difference is taken in 64 bits because 2147483647 - (-1)
// already exceeds 32 bits; ScaleSfs then brings it back to the element type.
IppStatus ippsSubCRev_32s_ISfs(Ipp32s val, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    // Beyond 32 every result rounds to 0; the checked zero makes the checks too.
    if (scaleFactor > 32)
        return CheckedZero(pSrcDst, len);
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len < 1)
        return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        pSrcDst[i] = ScaleSfs<Ipp32s>(std::int64_t{val} - pSrcDst[i], scaleFactor);
    return ippStsNoErr;
}

// The difference is formed in long double and narrowed to the element type only when stored.
IppStatus ippsSubCRev_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len)
{
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len < 1)
        return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        pSrcDst[i] = static_cast<Ipp64f>(static_cast<long double>(val) - pSrcDst[i]);
    return ippStsNoErr;
}

IppStatus ippsSubCRev_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len)
{
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len < 1)
        return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        pSrcDst[i] = static_cast<Ipp32f>(static_cast<long double>(val) - pSrcDst[i]);
    return ippStsNoErr;
}

// Raises smaller elements to level: with level 10, 3 becomes 10 while 10 and 25 stay.
IppStatus ippsThreshold_LT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level)
{
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len < 1)
        return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        if (pSrcDst[i] < level)
            pSrcDst[i] = level;
    return ippStsNoErr;
}

// The upper counterpart: with level 10, 25 becomes 10 while 3 stays. Used with
// ippsThreshold_LT_32s_I it limits samples to a range, provided the lower level does not exceed
// the upper.
IppStatus ippsThreshold_GT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level)
{
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len < 1)
        return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        if (pSrcDst[i] > level)
            pSrcDst[i] = level;
    return ippStsNoErr;
}

} // namespace own
