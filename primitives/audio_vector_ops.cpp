/*
 * Applies sums, clipping, squaring and scaling to sample arrays, reporting bad arguments by status
 * code. Pointers are checked before lengths, and both before any element is touched, so a rejected
 * call leaves the data as it was. Float work runs in long double and is narrowed when stored.
 */
#include "primitives/audio_vector_ops.h"

#include <algorithm>

namespace own {

namespace {

using Ext = long double;

constexpr IppStatus kThresholdError = -18;

// A factor of exactly 1 copies and one of exactly 0 clears, whatever the
// source holds (infinities and NaNs included).
void ScaleFloats(const Ipp32f* src, Ipp32f val, Ipp32f* dst, int len)
{
    // A factor of -0 also equals 0 and so clears to +0; a NaN matches neither test and is
    // multiplied in.
    if (val == 1.0f) {
        if (src != dst)
            std::copy_n(src, len, dst);
    }
    else if (val == 0.0f)
        std::fill_n(dst, len, 0.0f);
    else
        for (int i = 0; i < len; ++i)
            dst[i] = static_cast<Ipp32f>(Ext(src[i]) * val);
}

} // namespace

IppStatus ippsAdd_16s_I(const Ipp16s* pSrc, Ipp16s* pSrcDst, int len)
{
    if (!pSrc || !pSrcDst)
        return ippStsNullPtrErr;
    if (len <= 0)
        return ippStsSizeErr;
    // The addition is done in int, so it cannot wrap before the limit: 30000 + 10000 gives 40000,
    // stored as 32767.
    for (int i = 0; i < len; ++i)
        pSrcDst[i] = static_cast<Ipp16s>(std::clamp(pSrc[i] + pSrcDst[i], -32768, 32767));
    return ippStsNoErr;
}

IppStatus ippsThreshold_LTValGTVal_16s_I(Ipp16s* pSrcDst, int len, Ipp16s levelLT, Ipp16s valueLT,
                                         Ipp16s levelGT, Ipp16s valueGT)
{
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len <= 0)
        return ippStsSizeErr;
    // Equal levels are accepted; only crossed ones are refused.
    if (levelGT < levelLT)
        return kThresholdError;
    // A replaced sample is not tested again: with levels -10 and 10 and valueLT 50, a sample of
    // -20 stays at 50.
    for (int i = 0; i < len; ++i) {
        if (pSrcDst[i] < levelLT)
            pSrcDst[i] = valueLT;
        else if (pSrcDst[i] > levelGT)
            pSrcDst[i] = valueGT;
    }
    return ippStsNoErr;
}

IppStatus ippsSum_32f(const Ipp32f* pSrc, int len, Ipp32f* pSum, IppHintAlgorithm)
{
    if (!pSrc || !pSum)
        return ippStsNullPtrErr;
    if (len <= 0)
        return ippStsSizeErr;
    // Two running sums over whole blocks of four, even and odd positions; the
    // order of the additions fixes the rounding, so it is kept.
    Ext even = 0, odd = 0;
    // For a length of 10 the blocks cover 0 to 7; samples 8 and 9 are added after the two sums are
    // joined.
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
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len <= 0)
        return ippStsSizeErr;
    for (int i = 0; i < len; ++i)
        pSrcDst[i] = static_cast<Ipp32f>(Ext(pSrcDst[i]) * pSrcDst[i]);
    return ippStsNoErr;
}

IppStatus ippsMulC_32f(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len)
{
    if (!pSrc || !pDst)
        return ippStsNullPtrErr;
    if (len <= 0)
        return ippStsSizeErr;
    ScaleFloats(pSrc, val, pDst, len);
    return ippStsNoErr;
}

IppStatus ippsDivC_32f_I(Ipp32f val, Ipp32f* pSrcDst, int len)
{
    if (!pSrcDst)
        return ippStsNullPtrErr;
    if (len <= 0)
        return ippStsSizeErr;
    if (val == 0.0f)
        return ippStsDivByZeroErr;
    // The reciprocal is rounded to float first, so dividing by 3 can differ slightly from a true
    // division, while 4 gives exactly 0.25. A divisor of 1 leaves the array alone, and an infinite
    // one clears it.
    ScaleFloats(pSrcDst, static_cast<Ipp32f>(1.0L / val), pSrcDst, len);
    return ippStsNoErr;
}

} // namespace own
