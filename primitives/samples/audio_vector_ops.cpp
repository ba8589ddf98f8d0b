#include "primitives/samples/audio_vector_ops.h"

#include "primitives/vectors/vector_arith.h"
#include "primitives/vectors/vector_copy.h"
#include "primitives/vectors/vector_loop.h"

#include <algorithm>

namespace own {

namespace {

using Ext = long double;

constexpr IppStatus kThresholdError = -18;

} // namespace

IppStatus ippsAdd_16s_I(const Ipp16s* pSrc, Ipp16s* pSrcDst, int len)
{
    return loop::binary(pSrc, pSrcDst, pSrcDst, len,
                        [](Ipp16s a, Ipp16s b) { return static_cast<Ipp16s>(std::clamp(a + b, -32768, 32767)); });
}

IppStatus ippsThreshold_LTValGTVal_16s_I(Ipp16s* pSrcDst, int len, Ipp16s levelLT, Ipp16s valueLT, Ipp16s levelGT,
                                         Ipp16s valueGT)
{
    if (IppStatus st = loop::check(len, pSrcDst)) return st;
    if (levelGT < levelLT) return kThresholdError;
    return loop::inPlace(pSrcDst, len, [=](Ipp16s x) { return x < levelLT ? valueLT : x > levelGT ? valueGT : x; });
}

IppStatus ippsSum_32f(const Ipp32f* pSrc, int len, Ipp32f* pSum, IppHintAlgorithm)
{
    if (IppStatus st = loop::check(len, pSrc, pSum)) return st;
    // Two running sums over whole blocks of four, even and odd positions; the
    // order of the additions fixes the rounding, so it is kept.
    Ext even = 0, odd = 0;
    const int blocked = len - len % 4;
    for (int i = 0; i < blocked; i += 4) {
        even += pSrc[i];
        odd += pSrc[i + 1];
        even += pSrc[i + 2];
        odd += pSrc[i + 3];
    }
    Ext total = even + odd;
    for (int i = blocked; i < len; ++i)
        total += pSrc[i];
    *pSum = static_cast<Ipp32f>(total);
    return ippStsNoErr;
}

IppStatus ippsSqr_32f_I(Ipp32f* pSrcDst, int len)
{
    return loop::inPlace(pSrcDst, len, [](Ipp32f x) { return static_cast<Ipp32f>(Ext(x) * x); });
}

// A factor of exactly 1 copies and one of exactly 0 clears, whatever the
// source holds (infinities and NaNs included).
IppStatus ippsMulC_32f(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    if (val == 1.0f) return ippsCopy_32f(pSrc, pDst, len);
    if (val == 0.0f) return ippsZero_32f(pDst, len);
    return loop::unary(pSrc, pDst, len, [val](Ipp32f x) { return static_cast<Ipp32f>(Ext(x) * val); });
}

// Divides by multiplying with the reciprocal rounded to float, scaled as the
// constant multiplication scales (a reciprocal of exactly 1 leaves the data).
IppStatus ippsDivC_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len)
{
    if (IppStatus st = loop::check(len, pSrcDst)) return st;
    if (val == 0.0f) return ippStsDivByZeroErr;
    return ippsMulC_32f_I(static_cast<Ipp32f>(1.0L / val), pSrcDst, len);
}

} // namespace own
