#include "primitives/vectors/vector_math.h"

#include "primitives/support/crt.h"
#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_loop.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace own {
namespace {

constexpr IppStatus kJaehneErr = -38;

// Elements visited in index order; the visitor may raise the call's warning.
template <class Visit>
IppStatus overElements(const Ipp64f* src, Ipp64f* dst, int len, Visit visit)
{
    if (IppStatus st = loop::check(len, src, dst)) return st;
    IppStatus status = ippStsNoErr;
    for (int i = 0; i < len; ++i)
        dst[i] = visit(src[i], status);
    return status;
}

// For the copying form a negative element and a NaN both give the NaN and
// count as a negative argument.
Ipp64f sqrtCopying(Ipp64f x, IppStatus& status)
{
    if (x >= 0.0) return CRTSqrt(x);
    status = ippStsSqrtNegArg;
    return kOwnNaN;
}

// In place, zeros (of either sign) and NaNs are left as they are.
Ipp64f sqrtInPlace(Ipp64f x, IppStatus& status)
{
    if (x > 0.0) return CRTSqrt(x);
    if (x < 0.0) {
        status = ippStsSqrtNegArg;
        return kOwnNaN;
    }
    return x;
}

// The first zero or negative argument decides the warning.
Ipp64f lnElement(Ipp64f x, IppStatus& status)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (std::signbit(x)) {
        if (status == ippStsNoErr) status = ippStsLnNegArg;
        return kOwnNaN;
    }
    if (((bits >> 32) & 0x7FF80000u) == 0x7FF80000u) return std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
    if (x == 0.0) {
        if (status == ippStsNoErr) status = ippStsLnZeroArg;
        return -HUGE_VAL;
    }
    return CRTLog(x);
}

Ipp64fc sqrComplex(Ipp64fc z)
{
    const long double a = z.re, b = z.im;
    return {static_cast<double>((a - b) * (a + b)), static_cast<double>(2 * (a * b))};
}

// |z| / 2 from h = re / 2 and g = im / 2. The sum of squares is rounded to
// double as the root's argument; where that rounding overflows or underflows
// (|z| beyond about 1e154 or below about 1e-154) the rounded sum would give
// an infinite or a zero modulus, so the root is then taken in extended
// precision instead.
long double halfModulus(long double h, long double g)
{
    const long double sum = h * h + g * g;
    const double rounded = static_cast<double>(sum);
    if (std::isfinite(sum) && sum != 0 && !std::isnormal(rounded)) return std::sqrt(sum);
    return CRTSqrt(rounded);
}

Ipp64fc sqrtComplex(Ipp64fc z)
{
    const long double h = static_cast<long double>(z.re) / 2;
    const long double g = static_cast<long double>(z.im) / 2;
    const long double s = halfModulus(h, g);
    if (h > 0) {
        const long double m = CRTSqrt(static_cast<double>(h + s));
        return {static_cast<double>(m), static_cast<double>(g / m)};
    }
    if (h < 0) {
        long double m = CRTSqrt(static_cast<double>(s - h));
        if (g < 0) m = -m;
        return {static_cast<double>(g / m), static_cast<double>(m)};
    }
    // On the imaginary axis (and for a NaN real part): sqrt(ib) = sqrt(b/2)(1 + i).
    if (g < 0) {
        const double r = CRTSqrt(static_cast<double>(-g));
        return {r, -r};
    }
    const double r = CRTSqrt(static_cast<double>(g));
    return {r, r};
}

} // namespace

IppStatus ippsAbs_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](Ipp64f x) { return std::fabs(x); });
}

IppStatus ippsAbs_64f_I(Ipp64f* pSrcDst, int len) { return ippsAbs_64f(pSrcDst, pSrcDst, len); }

IppStatus ippsSqr_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](Ipp64f x) { return x * x; });
}

IppStatus ippsSqr_64f_I(Ipp64f* pSrcDst, int len) { return ippsSqr_64f(pSrcDst, pSrcDst, len); }

IppStatus ippsSqrt_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len) { return overElements(pSrc, pDst, len, sqrtCopying); }

IppStatus ippsSqrt_64f_I(Ipp64f* pSrcDst, int len) { return overElements(pSrcDst, pSrcDst, len, sqrtInPlace); }

IppStatus ippsLn_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len) { return overElements(pSrc, pDst, len, lnElement); }

IppStatus ippsLn_64f_I(Ipp64f* pSrcDst, int len) { return overElements(pSrcDst, pSrcDst, len, lnElement); }

IppStatus ippsSqr_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, int len) { return loop::unary(pSrc, pDst, len, sqrComplex); }

IppStatus ippsSqr_64fc_I(Ipp64fc* pSrcDst, int len) { return loop::inPlace(pSrcDst, len, sqrComplex); }

IppStatus ippsSqrt_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, sqrtComplex);
}

IppStatus ippsSqrt_64fc_I(Ipp64fc* pSrcDst, int len) { return loop::inPlace(pSrcDst, len, sqrtComplex); }

IppStatus ippsVectorJaehne_64f(Ipp64f* pDst, int len, Ipp64f magn)
{
    if (IppStatus st = loop::check(len, pDst)) return st;
    if (magn < 0.0) return kJaehneErr;
    if (len == 1) {
        pDst[0] = 0.0;
        return ippStsNoErr;
    }
    // The step and each sine argument are rounded to double, as the run-time
    // sine takes them.
    const double step = static_cast<double>(static_cast<long double>(1.5707963267948966) / len);
    for (int n = 0; n < len; ++n) {
        const double arg = static_cast<double>(static_cast<long double>(step) * n * n);
        pDst[n] = magn * CRTSin(arg);
    }
    return ippStsNoErr;
}

} // namespace own
