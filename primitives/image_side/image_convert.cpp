/*
 * Runs four region conversions through MapRegion, each with a small function for one element.
 * MapRegion refuses null planes, empty regions and steps below 1, in that order, before anything
 * is written.
 */
#include "primitives/image_side/image_convert.h"

#include "primitives/samples/float_to_integer.h"
#include "primitives/image_side/image_rows.h"

namespace own {

// A float holds each 16-bit integer exactly, so no rounding mode is needed.
IppStatus ippiConvert_16s32f_C1R(const Ipp16s* pSrc, int srcStep, Ipp32f* pDst, int dstStep, IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize, [](Ipp16s v) { return static_cast<Ipp32f>(v); });
}

IppStatus ippiConvert_8s32f_C1R(const Ipp8s* pSrc, int srcStep, Ipp32f* pDst, int dstStep, IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize, [](Ipp8s v) { return static_cast<Ipp32f>(v); });
}

IppStatus ippiConvert_32f16s_C1R(const Ipp32f* pSrc, int srcStep, Ipp16s* pDst, int dstStep, IppiSize roiSize,
                                 IppRoundMode roundMode)
{
    // roundMode is passed on unchecked; a value outside the enumeration is no error here.
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                     [roundMode](Ipp32f v) { return FloatToInteger<Ipp16s>(v, roundMode); });
}

IppStatus ippiConvert_32f8s_C1R(const Ipp32f* pSrc, int srcStep, Ipp8s* pDst, int dstStep, IppiSize roiSize,
                                IppRoundMode roundMode)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                     [roundMode](Ipp32f v) { return FloatToInteger<Ipp8s>(v, roundMode); });
}

} // namespace own
