/*
 * Copies bytes between areas that may overlap, subtracts elements from a constant, or clamps them
 * to one bound. Apart from the copy and one zero-fill shortcut, the work is a lambda that the
 * shared loop runs in place.
 */
#include "primitives/vectors/scope_vector_ops.h"

#include "primitives/support/kernels.h"
#include "primitives/support/scale_factor.h"
#include "primitives/vectors/vector_loop.h"

#include <cstdint>
#include <cstring>

namespace own {

IppStatus ippsMove_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    std::memmove(pDst, pSrc, static_cast<std::size_t>(len));
    return ippStsNoErr;
}

// A difference stays below 2^32 in magnitude, so at scaleFactor 33 it is already under one half.
IppStatus ippsSubCRev_32s_ISfs(Ipp32s val, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    // Beyond 32 every result rounds to 0; the checked zero makes the checks too.
    if (scaleFactor > 32) return CheckedZero(pSrcDst, len);
    // The difference is formed in 64 bits because it can leave the 32-bit range: 2147483647 - (-1)
    // is 2147483648.
    return loop::inPlace(pSrcDst, len, [=](Ipp32s x) { return ScaleSfs<Ipp32s>(std::int64_t{val} - x, scaleFactor); });
}

IppStatus ippsSubCRev_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len)
{
    return loop::inPlace(pSrcDst, len,
                         [val](Ipp64f x) { return static_cast<Ipp64f>(static_cast<long double>(val) - x); });
}

IppStatus ippsSubCRev_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len)
{
    return loop::inPlace(pSrcDst, len,
                         [val](Ipp32f x) { return static_cast<Ipp32f>(static_cast<long double>(val) - x); });
}

IppStatus ippsThreshold_LT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level)
{
    // With level 10, an element of 7 becomes 10 and 12 stays.
    return loop::inPlace(pSrcDst, len, [level](Ipp32s x) { return x < level ? level : x; });
}

IppStatus ippsThreshold_GT_32s_I(Ipp32s* pSrcDst, int len, Ipp32s level)
{
    return loop::inPlace(pSrcDst, len, [level](Ipp32s x) { return x > level ? level : x; });
}

} // namespace own
