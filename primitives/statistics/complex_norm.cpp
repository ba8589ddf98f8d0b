#include "primitives/statistics/complex_norm.h"

#include "primitives/vectors/vector_loop.h"

#include <cmath>

namespace own {

IppStatus ippsNorm_L2_64fc64f(const Ipp64fc* pSrc, int len, Ipp64f* pNorm)
{
    if (IppStatus st = loop::check(len, pSrc, pNorm)) return st;
    // Even- and odd-numbered elements go to two extended sums, added before the
    // root; the order of the additions fixes the rounding.
    long double even = 0, odd = 0;
    for (int i = 0; i < len; ++i) {
        const long double re = pSrc[i].re, im = pSrc[i].im;
        (i % 2 == 0 ? even : odd) += re * re + im * im;
    }
    *pNorm = static_cast<Ipp64f>(std::sqrt(even + odd));
    return ippStsNoErr;
}

} // namespace own
