#include "primitives/vectors/vector_convert.h"

#include "primitives/support/scale_factor.h"
#include "primitives/vectors/vector_loop.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace own {
namespace {

template <class S, class D>
IppStatus widen(const S* src, D* dst, int len)
{
    return loop::unary(src, dst, len, [](S x) { return static_cast<D>(x); });
}

// Scaling by 2^-sf is exact in extended precision for every sf an int holds
// short of the extended exponent range; beyond it the factor is 0 or huge,
// which the saturation below settles in the same way.
long double scaled(long double v, int sf)
{
    if (sf == 0) return v;
    return std::ldexp(v, -std::clamp(sf, -20000, 20000));
}

// Saturates, then truncates or rounds to nearest with ties to even.
Ipp32s roundToInt32(long double v, IppRoundMode rndMode)
{
    if (v >= 2147483647.0L) return INT_MAX;
    if (!(v > -2147483648.0L)) return INT_MIN;
    if (rndMode != ippRndNear) return static_cast<Ipp32s>(v);
    return static_cast<Ipp32s>(RoundQuotientTiesEven(v));
}

template <class S>
IppStatus toInt32(const S* src, Ipp32s* dst, int len, IppRoundMode rndMode, int sf)
{
    return loop::unary(src, dst, len,
                       [rndMode, sf](S x) { return roundToInt32(scaled(static_cast<long double>(x), sf), rndMode); });
}

} // namespace

IppStatus ippsConvert_32f64f(const Ipp32f* pSrc, Ipp64f* pDst, int len) { return widen(pSrc, pDst, len); }
IppStatus ippsConvert_32s64f(const Ipp32s* pSrc, Ipp64f* pDst, int len) { return widen(pSrc, pDst, len); }
IppStatus ippsConvert_32s32f(const Ipp32s* pSrc, Ipp32f* pDst, int len) { return widen(pSrc, pDst, len); }

IppStatus ippsConvert_16s64f_Sfs(const Ipp16s* pSrc, Ipp64f* pDst, int len, int scaleFactor)
{
    // Within these limits every 16-bit value times the factor is an exact,
    // normal double.
    const double factor = std::ldexp(1.0, -std::clamp(scaleFactor, -1008, 1022));
    return loop::unary(pSrc, pDst, len, [factor](Ipp16s x) { return x * factor; });
}

IppStatus ippsConvert_64f32f(const Ipp64f* pSrc, Ipp32f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](Ipp64f x) {
        if (x >= static_cast<double>(FLT_MAX)) return FLT_MAX;
        if (!(x > -static_cast<double>(FLT_MAX))) return -FLT_MAX;
        return static_cast<float>(x);
    });
}

IppStatus ippsConvert_64f32s_Sfs(const Ipp64f* pSrc, Ipp32s* pDst, int len, IppRoundMode rndMode, int scaleFactor)
{
    return toInt32(pSrc, pDst, len, rndMode, scaleFactor);
}

IppStatus ippsConvert_32f32s_Sfs(const Ipp32f* pSrc, Ipp32s* pDst, int len, IppRoundMode rndMode, int scaleFactor)
{
    return toInt32(pSrc, pDst, len, rndMode, scaleFactor);
}

IppStatus ippsReal_64fc(const Ipp64fc* pSrc, Ipp64f* pDstRe, int len)
{
    return loop::unary(pSrc, pDstRe, len, [](const Ipp64fc& x) { return x.re; });
}

IppStatus ippsImag_64fc(const Ipp64fc* pSrc, Ipp64f* pDstIm, int len)
{
    return loop::unary(pSrc, pDstIm, len, [](const Ipp64fc& x) { return x.im; });
}

namespace {

// A missing part is stored as 0 (all bits clear).
template <class T, class C>
IppStatus joinParts(const T* re, const T* im, C* dst, int len)
{
    if (dst == nullptr || (re == nullptr && im == nullptr)) return ippStsNullPtrErr;
    if (len < 1) return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        dst[i] = C{re ? re[i] : T(0), im ? im[i] : T(0)};
    return ippStsNoErr;
}

} // namespace

IppStatus ippsRealToCplx_64f(const Ipp64f* pSrcRe, const Ipp64f* pSrcIm, Ipp64fc* pDst, int len)
{
    return joinParts(pSrcRe, pSrcIm, pDst, len);
}

IppStatus ippsRealToCplx_32f(const Ipp32f* pSrcRe, const Ipp32f* pSrcIm, Ipp32fc* pDst, int len)
{
    return joinParts(pSrcRe, pSrcIm, pDst, len);
}

} // namespace own
