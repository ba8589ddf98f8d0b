/*
 * Reverses the byte order of each 2-, 3- or 4-byte element of a vector. The 16- and 32-bit forms
 * pass a compiler builtin to the shared loop, while the 24-bit form steps over packed bytes
 * itself.
 */
#include "primitives/vectors/byte_swap.h"

#include "primitives/vectors/vector_loop.h"

#include <cstddef>

namespace own {

IppStatus ippsSwapBytes_16u(const Ipp16u* pSrc, Ipp16u* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](Ipp16u x) { return __builtin_bswap16(x); });
}

IppStatus ippsSwapBytes_24u(const Ipp8u* pSrc, Ipp8u* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    // Both outer bytes are read before either is written, so pSrc == pDst works.
    for (std::size_t i = 0, end = 3 * static_cast<std::size_t>(len); i < end; i += 3) {
        // Bytes 01 02 03 become 03 02 01; the middle byte is copied too, because pDst may be a
        // different buffer.
        const Ipp8u first = pSrc[i];
        const Ipp8u middle = pSrc[i + 1];
        const Ipp8u last = pSrc[i + 2];
        pDst[i] = last;
        pDst[i + 1] = middle;
        pDst[i + 2] = first;
    }
    return ippStsNoErr;
}

IppStatus ippsSwapBytes_32u(const Ipp32u* pSrc, Ipp32u* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](Ipp32u x) { return __builtin_bswap32(x); });
}

IppStatus ippsSwapBytes_32u_I(Ipp32u* pSrcDst, int len) { return ippsSwapBytes_32u(pSrcDst, pSrcDst, len); }

} // namespace own
