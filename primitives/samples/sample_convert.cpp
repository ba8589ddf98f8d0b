/*
 * Converts samples between integer and float formats, and scales them between the full ranges of
 * 8, 16 and 32 bits. Each entry point passes its region and a function for one element to
 * MapRegion and returns the status it gets back. The scalings down to 8 bits have two formulas,
 * chosen by the hint: a rounded one for ippAlgHintAccurate and integer shifts for any other value.
 */
#include "primitives/samples/sample_convert.h"

#include <cstdint>

#include "primitives/samples/float_to_integer.h"
#include "primitives/image_side/image_rows.h"

namespace own {
namespace {

// e is the wanted value plus one half: truncate it, and take an odd result that
// e hit exactly back by 1, which rounds a tie to even.
template <class Real>
Ipp8u TruncateHalfUp(Real e)
{
    // A wanted 2.5 arrives as 3.0, gives the odd 3 with nothing cut off, and goes back to 2; a
    // wanted 3.5 arrives as 4.0 and stays 4. The cast cuts toward zero, so e must not be negative,
    // and it must stay below 256 to fit the result.
    auto t = static_cast<std::int64_t>(e);
    if ((t & 1) != 0 && static_cast<Real>(t) == e) t -= 1;
    return static_cast<Ipp8u>(t);
}

} // namespace

IppStatus ippsConvert_8s16s(const Ipp8s* pSrc, Ipp16s* pDst, int len)
{
    // A vector is a region of one row; its steps only have to pass the check.
    return MapRegion(pSrc, 1, pDst, 1, {len, 1}, [](Ipp8s x) { return Ipp16s{x}; });
}

IppStatus ippiConvert_8u16u_C1R(const Ipp8u* pSrc, int srcStep, Ipp16u* pDst, int dstStep, IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize, [](Ipp8u x) { return Ipp16u{x}; });
}

IppStatus ippiConvert_8u32f_C1R(const Ipp8u* pSrc, int srcStep, Ipp32f* pDst, int dstStep, IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize, [](Ipp8u x) { return static_cast<Ipp32f>(x); });
}

IppStatus ippiConvert_32f8u_C1R(const Ipp32f* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                IppRoundMode roundMode)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                     [roundMode](Ipp32f x) { return FloatToInteger<Ipp8u>(x, roundMode); });
}

// 257 is 65535 / 255, so 0 maps to -32768 and 255 to 32767 exactly.
IppStatus ippiScale_8u16s_C1R(const Ipp8u* pSrc, int srcStep, Ipp16s* pDst, int dstStep, IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                     [](Ipp8u x) { return static_cast<Ipp16s>(x * 257 - 32768); });
}

// 16843009 is (2^32 - 1) / 255. The product reaches 4294967295 for 255, hence the 64-bit
// arithmetic before the offset brings it down to 2147483647.
IppStatus ippiScale_8u32s_C1R(const Ipp8u* pSrc, int srcStep, Ipp32s* pDst, int dstStep, IppiSize roiSize)
{
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                     [](Ipp8u x) { return static_cast<Ipp32s>(std::int64_t{x} * 16843009 - 2147483648LL); });
}

IppStatus ippiScale_16s8u_C1R(const Ipp16s* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                              IppHintAlgorithm hint)
{
    if (hint == ippAlgHintAccurate) {
        // (x + 32768) * 255 / 65535 rounded; the constants are singles, the
        // evaluation extended.
        const long double offset = 128.001953125f;
        // The offset already contains the added half that TruncateHalfUp expects: -32768 gives
        // about 0.50001 and becomes 0, 32767 gives about 255.50001 and becomes 255.
        const long double slope = 0.0038910505827516317f;
        return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                         [=](Ipp16s x) { return TruncateHalfUp(offset + slope * x); });
    }
    // Taking off v >> 8 makes a level about 257 wide, which undoes ippiScale_8u16s_C1R: 129 became
    // 385 there, and (385 - 1) >> 8 is 1, plus 128 is 129. Negative samples rely on the right
    // shift keeping the sign.
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize, [](Ipp16s x) {
        const int v = x;
        return static_cast<Ipp8u>(((v - (v >> 8)) >> 8) + 128);
    });
}

IppStatus ippiScale_32s8u_C1R(const Ipp32s* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                              IppHintAlgorithm hint)
{
    if (hint == ippAlgHintAccurate) {
        // 2^31 * 255 / (2^32 - 1) + 0.5 and 255 / (2^32 - 1), in double precision.
        return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize, [](Ipp32s x) {
            const double e = 128.0000000296859 + 5.937181414556033e-8 * x;
            return TruncateHalfUp(e);
        });
    }
    // The subtraction cannot overflow, since x >> 8 has the sign of x and moves it toward zero.
    // The ends map to 0 and 255.
    return MapRegion(pSrc, srcStep, pDst, dstStep, roiSize,
                     [](Ipp32s x) { return static_cast<Ipp8u>(((x - (x >> 8)) >> 24) + 128); });
}

} // namespace own
