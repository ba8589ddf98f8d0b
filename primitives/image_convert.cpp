#include "primitives/image_convert.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace own {

namespace {

using Ext = long double;

template <class T>
const T* RowAt(const T* base, int step, int row)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const Ipp8u*>(base) +
                                      static_cast<std::ptrdiff_t>(step) * row);
}

template <class T>
T* RowAt(T* base, int step, int row)
{
    return reinterpret_cast<T*>(reinterpret_cast<Ipp8u*>(base) + static_cast<std::ptrdiff_t>(step) * row);
}

// Checks, then converts element by element; a region whose rows are packed
// without padding in both images is one long row.
template <class S, class D, class Convert>
IppStatus ConvertRegion(const S* src, int srcStep, D* dst, int dstStep, IppiSize roi, Convert convert)
{
    if (!src || !dst)
        return ippStsNullPtrErr;
    if (roi.width <= 0 || roi.height <= 0)
        return ippStsSizeErr;
    if (srcStep <= 0 || dstStep <= 0)
        return ippStsStepErr;
    const auto width = static_cast<std::ptrdiff_t>(roi.width);
    if (srcStep == width * std::ptrdiff_t{sizeof(S)} && dstStep == width * std::ptrdiff_t{sizeof(D)}) {
        const std::ptrdiff_t count = width * roi.height;
        for (std::ptrdiff_t i = 0; i < count; ++i)
            dst[i] = convert(src[i]);
        return ippStsNoErr;
    }
    for (int row = 0; row < roi.height; ++row) {
        const S* s = RowAt(src, srcStep, row);
        D* d = RowAt(dst, dstStep, row);
        for (std::ptrdiff_t i = 0; i < width; ++i)
            d[i] = convert(s[i]);
    }
    return ippStsNoErr;
}

// Saturates at the type's limits, then rounds to nearest (ties to even) or
// truncates. A NaN has no sensible integer and becomes 0.
template <class D>
D FloatToInteger(Ipp32f value, IppRoundMode roundMode)
{
    constexpr Ext high = std::numeric_limits<D>::max();
    constexpr Ext low = std::numeric_limits<D>::min();
    if (value >= high)
        return std::numeric_limits<D>::max();
    if (value <= low)
        return std::numeric_limits<D>::min();
    if (std::isnan(value))
        return 0;
    if (roundMode != ippRndNear)
        return static_cast<D>(static_cast<int>(value));
    const Ext shifted = value >= 0 ? Ext(value) + 0.5L : Ext(value) - 0.5L;
    int rounded = static_cast<int>(shifted);
    if (shifted == rounded && rounded % 2 != 0)
        rounded += rounded > 0 ? -1 : 1;
    return static_cast<D>(rounded);
}

} // namespace

IppStatus ippiConvert_16s32f_C1R(const Ipp16s* pSrc, int srcStep, Ipp32f* pDst, int dstStep,
                                 IppiSize roiSize)
{
    return ConvertRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [](Ipp16s v) { return static_cast<Ipp32f>(v); });
}

IppStatus ippiConvert_8s32f_C1R(const Ipp8s* pSrc, int srcStep, Ipp32f* pDst, int dstStep,
                                IppiSize roiSize)
{
    return ConvertRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [](Ipp8s v) { return static_cast<Ipp32f>(v); });
}

IppStatus ippiConvert_32f16s_C1R(const Ipp32f* pSrc, int srcStep, Ipp16s* pDst, int dstStep,
                                 IppiSize roiSize, IppRoundMode roundMode)
{
    return ConvertRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [roundMode](Ipp32f v) { return FloatToInteger<Ipp16s>(v, roundMode); });
}

IppStatus ippiConvert_32f8s_C1R(const Ipp32f* pSrc, int srcStep, Ipp8s* pDst, int dstStep,
                                IppiSize roiSize, IppRoundMode roundMode)
{
    return ConvertRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [roundMode](Ipp32f v) { return FloatToInteger<Ipp8s>(v, roundMode); });
}

} // namespace own
