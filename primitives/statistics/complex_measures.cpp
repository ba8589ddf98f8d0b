#include "primitives/statistics/complex_measures.h"

#include "primitives/support/crt.h"
#include "primitives/vectors/vector_loop.h"

namespace own {

IppStatus ippsPowerSpectr_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](const Ipp64fc& z) {
        return static_cast<Ipp64f>(static_cast<long double>(z.im) * z.im +
                                   static_cast<long double>(z.re) * z.re);
    });
}

IppStatus ippsMagnitude_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    // The sum of squares is rounded to double before the root, so magnitudes
    // above about 1.34e154 overflow to +infinity.
    return loop::unary(pSrc, pDst, len, [](const Ipp64fc& z) {
        const auto squares = static_cast<Ipp64f>(static_cast<long double>(z.re) * z.re +
                                                 static_cast<long double>(z.im) * z.im);
        return CRTSqrt(squares);
    });
}

IppStatus ippsPhase_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len)
{
    return loop::unary(pSrc, pDst, len, [](const Ipp64fc& z) { return CRTAtan2(z.im, z.re); });
}

}  // namespace own
