#include "primitives/statistics/norms.h"

#include <cmath>

#include "primitives/filters/dot_prod_kernel.h"
#include "primitives/support/kernels.h"
#include "primitives/support/scale_factor.h"
#include "primitives/vectors/vector_loop.h"

namespace own {
namespace {

// Folds the differences src1[i] - src2[i], formed in extended precision, in
// index order from 0, and stores finish(total) rounded once.
template <class Fold, class Finish>
IppStatus FoldDifferences(const Ipp64f* src1, const Ipp64f* src2, int len, Ipp64f* result, Fold fold, Finish finish)
{
    if (IppStatus st = loop::check(len, src1, src2, result)) return st;
    long double total = 0.0L;
    for (int i = 0; i < len; ++i)
        total = fold(total, static_cast<long double>(src1[i]) - src2[i]);
    *result = static_cast<Ipp64f>(finish(total));
    return ippStsNoErr;
}

const auto kAsIs = [](long double total) { return total; };

} // namespace

IppStatus ippsNormDiff_L1_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, int len, Ipp64f* pNorm)
{
    return FoldDifferences(
        pSrc1, pSrc2, len, pNorm, [](long double sum, long double d) { return sum + std::fabs(d); }, kAsIs);
}

IppStatus ippsNormDiff_L2_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, int len, Ipp64f* pNorm)
{
    return FoldDifferences(
        pSrc1, pSrc2, len, pNorm, [](long double sum, long double d) { return sum + d * d; },
        [](long double sum) { return std::sqrt(sum); });
}

IppStatus ippsNormDiff_Inf_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, int len, Ipp64f* pNorm)
{
    // A NaN difference never wins the comparison, so the result is at least 0.
    return FoldDifferences(
        pSrc1, pSrc2, len, pNorm,
        [](long double largest, long double d) { return std::fabs(d) > largest ? std::fabs(d) : largest; }, kAsIs);
}

IppStatus ippsDotProd_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, int len, Ipp64f* pDp)
{
    if (IppStatus st = loop::check(len, pSrc1, pSrc2, pDp)) return st;
    DotProdKernel_64f(pSrc1, pSrc2, len, pDp);
    return ippStsNoErr;
}

IppStatus ippsDotProd_32s_Sfs(const Ipp32s* pSrc1, const Ipp32s* pSrc2, int len, Ipp32s* pDp, int scaleFactor)
{
    if (IppStatus st = loop::check(len, pSrc1, pSrc2, pDp)) return st;
    // Each product is exact (|p| <= 2^62 fits the 64-bit mantissa); the sum is
    // extended, so totals beyond 2^64 lose low bits, as accepted for this entry point.
    long double sum = 0.0L;
    for (int i = 0; i < len; ++i)
        sum += static_cast<long double>(static_cast<Ipp64s>(pSrc1[i]) * pSrc2[i]);
    // The exponent is limited to -31 .. 93; below -31 any non-zero sum saturates anyway.
    if (scaleFactor != 0) {
        const int sf = scaleFactor < -31 ? -31 : (scaleFactor > 93 ? 93 : scaleFactor);
        sum = std::ldexp(sum, -sf);
    }
    if (sum > 2147483647.0L)
        sum = 2147483647.0L;
    else if (sum < -2147483648.0L)
        sum = -2147483648.0L;
    *pDp = static_cast<Ipp32s>(RoundQuotientTiesEven(sum));
    return ippStsNoErr;
}

IppStatus ippsDotProd_64fc(const Ipp64fc* pSrc1, const Ipp64fc* pSrc2, int len, Ipp64fc* pDp)
{
    if (IppStatus st = loop::check(len, pSrc1, pSrc2, pDp)) return st;
    DotProdKernel_64fc(pSrc1, pSrc2, len, pDp);
    return ippStsNoErr;
}

} // namespace own
