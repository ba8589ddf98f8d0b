#include "primitives/statistics/normalize.h"

#include <cmath>
#include <limits>

#include "primitives/vectors/vector_loop.h"

namespace own {
namespace {

// A divisor below the smallest normal value of its type (or a NaN) is refused
// before anything is written; otherwise its reciprocal is formed once and kept
// in extended precision, and every element is rounded once when stored.
template <int kParts, class T, class Divisor>
IppStatus NormalizeParts(const T* src, T* dst, int len, const T (&sub)[kParts], Divisor vDiv)
{
    if (IppStatus st = loop::check(len, src, dst)) return st;
    if (std::isnan(vDiv) || std::fabs(vDiv) < std::numeric_limits<Divisor>::min()) return ippStsDivByZeroErr;
    const long double reciprocal = 1.0L / vDiv;
    for (long long i = 0; i < static_cast<long long>(len) * kParts; i += kParts)
        for (int p = 0; p < kParts; ++p)
            dst[i + p] = static_cast<T>((static_cast<long double>(src[i + p]) - sub[p]) * reciprocal);
    return ippStsNoErr;
}

} // namespace

IppStatus ippsNormalize_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len, Ipp64f vSub, Ipp64f vDiv)
{
    const Ipp64f sub[1] = {vSub};
    return NormalizeParts(pSrc, pDst, len, sub, vDiv);
}

IppStatus ippsNormalize_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len, Ipp32f vSub, Ipp32f vDiv)
{
    const Ipp32f sub[1] = {vSub};
    return NormalizeParts(pSrc, pDst, len, sub, vDiv);
}

IppStatus ippsNormalize_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, int len, Ipp64fc vSub, Ipp64f vDiv)
{
    // A complex element is its two parts in a row, each normalised alone.
    const Ipp64f sub[2] = {vSub.re, vSub.im};
    return NormalizeParts(reinterpret_cast<const Ipp64f*>(pSrc), reinterpret_cast<Ipp64f*>(pDst), len, sub, vDiv);
}

} // namespace own
