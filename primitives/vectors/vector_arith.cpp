#include "primitives/vectors/vector_arith.h"

#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_copy.h"
#include "primitives/vectors/vector_loop.h"

#include <cmath>
#include <functional>

// One IEEE operation per element: the double (single) operation rounds exactly
// as an extended intermediate rounded once on store would, so these loops stay
// in the element type and the compiler is free to vectorise them.

namespace own {

IppStatus ippsAdd_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, Ipp64f* pDst, int len)
{
    return loop::binary(pSrc1, pSrc2, pDst, len, std::plus<Ipp64f>());
}

IppStatus ippsAdd_64f_I(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::plus<Ipp64f>());
}

IppStatus ippsSub_64f_I(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::minus<Ipp64f>());
}

IppStatus ippsSub_32f_I(const Ipp32f* pSrc, Ipp32f* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::minus<Ipp32f>());
}

IppStatus ippsMul_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, Ipp64f* pDst, int len)
{
    return loop::binary(pSrc1, pSrc2, pDst, len, std::multiplies<Ipp64f>());
}

IppStatus ippsMul_32f(const Ipp32f* pSrc1, const Ipp32f* pSrc2, Ipp32f* pDst, int len)
{
    return loop::binary(pSrc1, pSrc2, pDst, len, std::multiplies<Ipp32f>());
}

IppStatus ippsMul_64f_I(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::multiplies<Ipp64f>());
}

IppStatus ippsMul_32f_I(const Ipp32f* pSrc, Ipp32f* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::multiplies<Ipp32f>());
}

IppStatus ippsDiv_64f_I(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len)
{
    return DivKernel_64f(pSrc, pSrcDst, pSrcDst, len);
}

IppStatus ippsAddC_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len)
{
    if (IppStatus st = loop::check(len, pSrcDst)) return st;
    // Adding 0 would turn -0 into +0; the data are left as they are.
    if (val == 0.0) return ippStsNoErr;
    return loop::inPlace(pSrcDst, len, [val](Ipp64f x) { return x + val; });
}

IppStatus ippsAddC_64f(const Ipp64f* pSrc, Ipp64f val, Ipp64f* pDst, int len)
{
    if (val == 0.0) return ippsCopy_64f(pSrc, pDst, len);
    return loop::unary(pSrc, pDst, len, [val](Ipp64f x) { return x + val; });
}

IppStatus ippsSubC_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len)
{
    if (IppStatus st = loop::check(len, pSrcDst)) return st;
    if (val == 0.0) return ippStsNoErr;
    return loop::inPlace(pSrcDst, len, [val](Ipp64f x) { return x - val; });
}

IppStatus ippsSubC_64f(const Ipp64f* pSrc, Ipp64f val, Ipp64f* pDst, int len)
{
    if (val == 0.0) return ippsCopy_64f(pSrc, pDst, len);
    return loop::unary(pSrc, pDst, len, [val](Ipp64f x) { return x - val; });
}

IppStatus ippsSubCRev_64f(const Ipp64f* pSrc, Ipp64f val, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [val](Ipp64f x) { return val - x; });
}

namespace {

// Multiplication by 1 leaves the data alone and by 0 zero-fills, whatever the
// elements hold (infinities and NaNs included).
template <class T>
IppStatus mulConstInPlace(T val, T* srcDst, int len, IppStatus (*zero)(T*, int))
{
    if (IppStatus st = loop::check(len, srcDst)) return st;
    if (val == T(1)) return ippStsNoErr;
    if (val == T(0)) return zero(srcDst, len);
    return loop::inPlace(srcDst, len, [val](T x) { return x * val; });
}

} // namespace

IppStatus ippsMulC_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len)
{
    return mulConstInPlace(val, pSrcDst, len, &ippsZero_64f);
}

IppStatus ippsMulC_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len)
{
    return mulConstInPlace(val, pSrcDst, len, &ippsZero_32f);
}

IppStatus ippsMulC_64f(const Ipp64f* pSrc, Ipp64f val, Ipp64f* pDst, int len)
{
    if (val == 1.0) return ippsCopy_64f(pSrc, pDst, len);
    if (val == 0.0) return ippsZero_64f(pDst, len);
    return loop::unary(pSrc, pDst, len, [val](Ipp64f x) { return x * val; });
}

// The constant forms divide by multiplying with the reciprocal rounded to
// double, so x / 3 is x * 0.3333333333333333.
IppStatus ippsDivC_64f_I(Ipp64f val, Ipp64f* pSrcDst, int len)
{
    if (IppStatus st = loop::check(len, pSrcDst)) return st;
    if (val == 0.0 || std::isnan(val)) return ippStsDivByZeroErr;
    return ippsMulC_64f_I(1.0 / val, pSrcDst, len);
}

IppStatus ippsDivC_64f(const Ipp64f* pSrc, Ipp64f val, Ipp64f* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    if (val == 0.0 || std::isnan(val)) return ippStsDivByZeroErr;
    return ippsMulC_64f(pSrc, 1.0 / val, pDst, len);
}

} // namespace own
