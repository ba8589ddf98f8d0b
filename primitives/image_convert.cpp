/*
 * Converts one-channel image regions between signed 8- or 16-bit integers and floats. Each entry
 * point hands MapRegion a function for one element; the integer sources convert exactly, while the
 * float sources go through FloatToInteger, which saturates before it rounds.
 */
#include "primitives/image_convert.h"

#include "primitives/image_rows.h"
#include "primitives/scale_factor.h"

#include <cmath>
#include <limits>

namespace own {

namespace {

using Ext = long double;

// Saturates at the type's limits, then rounds to nearest (ties to even) or
// truncates. A NaN has no sensible integer and becomes 0.
template <class D>
D FloatToInteger(Ipp32f value, IppRoundMode roundMode)
{
    constexpr Ext high = std::numeric_limits<D>::max();
    constexpr Ext low = std::numeric_limits<D>::min();
    // Comparisons with NaN are false, so a NaN passes both limit tests and reaches the isnan test.
    if (value >= high)
        return std::numeric_limits<D>::max();
    if (value <= low)
        return std::numeric_limits<D>::min();
    if (std::isnan(value))
        return 0;
    // The value now lies strictly between the limits, so the cast to int cannot overflow: -2.7
    // truncates to -2.
    if (roundMode != ippRndNear)
        return static_cast<D>(static_cast<int>(value));
    // Rounding cannot pass a limit either: for Ipp8s 126.5 gives 126 and 126.7 gives 127.
    return static_cast<D>(RoundQuotientTiesEven(value));
}

} // namespace

IppStatus ippiConvert_16s32f_C1R(const Ipp16s* pSrc, int srcStep, Ipp32f* pDst, int dstStep,
                                 IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [](Ipp16s v) { return static_cast<Ipp32f>(v); });
}

IppStatus ippiConvert_8s32f_C1R(const Ipp8s* pSrc, int srcStep, Ipp32f* pDst, int dstStep,
                                IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [](Ipp8s v) { return static_cast<Ipp32f>(v); });
}

IppStatus ippiConvert_32f16s_C1R(const Ipp32f* pSrc, int srcStep, Ipp16s* pDst, int dstStep,
                                 IppiSize roiSize, IppRoundMode roundMode)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [roundMode](Ipp32f v) { return FloatToInteger<Ipp16s>(v, roundMode); });
}

IppStatus ippiConvert_32f8s_C1R(const Ipp32f* pSrc, int srcStep, Ipp8s* pDst, int dstStep,
                                IppiSize roiSize, IppRoundMode roundMode)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [roundMode](Ipp32f v) { return FloatToInteger<Ipp8s>(v, roundMode); });
}

} // namespace own
