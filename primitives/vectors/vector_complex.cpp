#include "primitives/vectors/vector_complex.h"

#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_loop.h"

#include <cmath>

namespace own {
namespace {

Ipp64fc add(Ipp64fc x, Ipp64fc y) { return {x.re + y.re, x.im + y.im}; }
Ipp64fc sub(Ipp64fc x, Ipp64fc y) { return {x.re - y.re, x.im - y.im}; }

// (a + ib)(c + id): each part keeps both products in extended precision and
// is rounded once, so cancellation between them is not lost to double rounding.
Ipp64fc mul(Ipp64fc x, Ipp64fc y)
{
    const long double a = x.re, b = x.im, c = y.re, d = y.im;
    return {static_cast<double>(a * c - b * d), static_cast<double>(c * b + a * d)};
}

// The whole-vector forms refuse a length below 1 before looking at the
// pointers: they hand the data on as 2 * len doubles.
template <class F>
IppStatus lengthFirst(const Ipp64fc* a, const Ipp64fc* b, Ipp64fc* dst, int len, F f)
{
    if (len < 1) return ippStsSizeErr;
    return loop::binary(a, b, dst, len, f);
}

} // namespace

IppStatus ippsAdd_64fc(const Ipp64fc* pSrc1, const Ipp64fc* pSrc2, Ipp64fc* pDst, int len)
{
    return lengthFirst(pSrc1, pSrc2, pDst, len, add);
}

IppStatus ippsAdd_64fc_I(const Ipp64fc* pSrc, Ipp64fc* pSrcDst, int len)
{
    return lengthFirst(pSrcDst, pSrc, pSrcDst, len, add);
}

IppStatus ippsSub_64fc_I(const Ipp64fc* pSrc, Ipp64fc* pSrcDst, int len)
{
    return lengthFirst(pSrcDst, pSrc, pSrcDst, len, sub);
}

IppStatus ippsMul_64fc_I(const Ipp64fc* pSrc, Ipp64fc* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, mul);
}

IppStatus ippsDiv_64fc_I(const Ipp64fc* pSrc, Ipp64fc* pSrcDst, int len)
{
    return DivKernel_64fc(pSrc, pSrcDst, pSrcDst, len);
}

IppStatus ippsAddC_64fc_I(Ipp64fc val, Ipp64fc* pSrcDst, int len)
{
    return loop::inPlace(pSrcDst, len, [val](Ipp64fc x) { return add(x, val); });
}

IppStatus ippsAddC_64fc(const Ipp64fc* pSrc, Ipp64fc val, Ipp64fc* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [val](Ipp64fc x) { return add(x, val); });
}

IppStatus ippsSubC_64fc_I(Ipp64fc val, Ipp64fc* pSrcDst, int len)
{
    return loop::inPlace(pSrcDst, len, [val](Ipp64fc x) { return sub(x, val); });
}

IppStatus ippsSubC_64fc(const Ipp64fc* pSrc, Ipp64fc val, Ipp64fc* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [val](Ipp64fc x) { return sub(x, val); });
}

IppStatus ippsSubCRev_64fc(const Ipp64fc* pSrc, Ipp64fc val, Ipp64fc* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [val](Ipp64fc x) { return sub(val, x); });
}

IppStatus ippsMulC_64fc_I(Ipp64fc val, Ipp64fc* pSrcDst, int len) { return ippsMulC_64fc(pSrcDst, val, pSrcDst, len); }

IppStatus ippsMulC_64fc(const Ipp64fc* pSrc, Ipp64fc val, Ipp64fc* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [val](Ipp64fc x) { return mul(val, x); });
}

// Division by a constant multiplies with its reciprocal, whose parts are
// rounded to double first: 1 / (a + ib) = (a - ib) / (a^2 + b^2).
IppStatus ippsDivC_64fc(const Ipp64fc* pSrc, Ipp64fc val, Ipp64fc* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    const long double a = val.re, b = val.im;
    const long double m = a * a + b * b;
    if (m == 0.0L || std::isnan(m)) return ippStsDivByZeroErr;
    const long double inv = 1.0L / m;
    const Ipp64fc factor{static_cast<double>(a * inv), static_cast<double>(inv * -b)};
    return ippsMulC_64fc(pSrc, factor, pDst, len);
}

IppStatus ippsDivC_64fc_I(Ipp64fc val, Ipp64fc* pSrcDst, int len) { return ippsDivC_64fc(pSrcDst, val, pSrcDst, len); }

} // namespace own
