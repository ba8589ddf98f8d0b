#include "image/pixel/pixel_ops.h"

#include "image/binding/fy_dispatcher.h"
#include "image/common/image_checks.h"
#include "image/common/unaligned.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/simd_dispatch.h"
#include "primitives/vectors/vector_copy.h"

#include <cstddef>
#include <cstring>

namespace {

// Threshold rules: the byte a source value v of channel c becomes.
struct BothBounds {
    const Ipp8u* lowerThreshold;
    const Ipp8u* lowerValue;
    const Ipp8u* upperThreshold;
    const Ipp8u* upperValue;
    Ipp8u operator()(Ipp8u v, int c) const
    {
        if (v > upperThreshold[c]) return upperValue[c];
        if (v < lowerThreshold[c]) return lowerValue[c];
        return v;
    }
};

enum class Compare { less, greater };

struct OneBound {
    const Ipp8u* threshold;
    const Ipp8u* value;
    Compare compare;
    Ipp8u operator()(Ipp8u v, int c) const
    {
        const bool beyond = compare == Compare::less ? v < threshold[c] : v > threshold[c];
        return beyond ? value[c] : v;
    }
};

// Applies a rule to channels 0..2 of every pixel; with 4-byte pixels the alpha
// byte is neither read nor written. Each source byte is read before its
// destination byte is written, so the operation may run in place.
template <int PixelBytes, class Rule>
void ThresholdRows(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, Rule rule)
{
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        for (int x = 0; x < roi.width; ++x, s += PixelBytes, d += PixelBytes)
            for (int c = 0; c < 3; ++c)
                d[c] = rule(s[c], c);
    }
}

// Three-byte pixels: every rule is "above the upper threshold: the upper
// value; else below the lower one: the lower value; else unchanged" (an unused
// bound is 255 above or 0 below, which no byte passes). The bounds repeat
// every 96 bytes (three vectors of 32), so a row is taken 96 bytes at a time,
// in a loop compiled for AVX2 and for the baseline; each block is read whole
// before it is written, so the rule may run in place.
using Bytes32 = Ipp8u __attribute__((vector_size(32)));
constexpr int kPeriod = 96;

struct Bounds96 {
    Ipp8u lowerThreshold[kPeriod], lowerValue[kPeriod], upperThreshold[kPeriod], upperValue[kPeriod];
};

Bounds96 RepeatBounds(const Ipp8u* lowerThreshold, const Ipp8u* lowerValue, const Ipp8u* upperThreshold,
                      const Ipp8u* upperValue)
{
    Bounds96 b{};
    for (int k = 0; k < kPeriod; ++k) {
        const int c = k % 3;
        b.lowerThreshold[k] = lowerThreshold ? lowerThreshold[c] : 0;
        b.lowerValue[k] = lowerValue ? lowerValue[c] : 0;
        b.upperThreshold[k] = upperThreshold ? upperThreshold[c] : 255;
        b.upperValue[k] = upperValue ? upperValue[c] : 0;
    }
    return b;
}

// (By reference: a vector passed by value would change the call ABI between copies.)
OWN_ALWAYS_INLINE void Load32(Bytes32& v, const Ipp8u* p) { std::memcpy(&v, p, sizeof v); }

// Which bounds a rule uses: a rule with one bound skips the test of the other.
enum class Sides { both, upper, lower };

template <Sides S>
OWN_ALWAYS_INLINE void ThresholdRowsC3Body(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi,
                                           const Bounds96& b)
{
    const int bytes = roi.width * 3;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        int k = 0;
        for (; k + kPeriod <= bytes; k += kPeriod) {
            // The whole block is read before any of it is written; each part
            // is stored as a vector of its own (one copy of the three went
            // through general registers).
            // (Three named loads: a loop of them was copied through the stack.)
            Bytes32 v0, v1, v2;
            Load32(v0, s + k), Load32(v1, s + k + 32), Load32(v2, s + k + 64);
            const Bytes32 v[3] = {v0, v1, v2};
            for (int part = 0; part < 3; ++part) {
                Bytes32 lt, lv, ut, uv, out;
                Load32(lt, b.lowerThreshold + 32 * part), Load32(lv, b.lowerValue + 32 * part);
                Load32(ut, b.upperThreshold + 32 * part), Load32(uv, b.upperValue + 32 * part);
                if constexpr (S == Sides::upper)
                    out = v[part] > ut ? uv : v[part];
                else if constexpr (S == Sides::lower)
                    out = v[part] < lt ? lv : v[part];
                else
                    out = v[part] > ut ? uv : (v[part] < lt ? lv : v[part]);
                std::memcpy(d + k + 32 * part, &out, sizeof out);
            }
        }
        for (; k < bytes; ++k) {
            const Ipp8u v = s[k];
            const int at = k % kPeriod;
            d[k] = v > b.upperThreshold[at] ? b.upperValue[at] : (v < b.lowerThreshold[at] ? b.lowerValue[at] : v);
        }
    }
}
#define OWN_THRESHOLD_ROWS(name, sides)                                                                                \
    OWN_DISPATCHED(name, (const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Bounds96& b),   \
                   ThresholdRowsC3Body<sides>, (src, srcStep, dst, dstStep, roi, b))
OWN_THRESHOLD_ROWS(ThresholdRowsC3, Sides::both)
OWN_THRESHOLD_ROWS(ThresholdRowsC3Upper, Sides::upper)
OWN_THRESHOLD_ROWS(ThresholdRowsC3Lower, Sides::lower)
#undef OWN_THRESHOLD_ROWS

template <int PixelBytes>
IppStatus ThresholdBoth(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi,
                        const Ipp8u* lowerThreshold, const Ipp8u* lowerValue, const Ipp8u* upperThreshold,
                        const Ipp8u* upperValue)
{
    if (IppStatus status = CheckImageOperands(src, srcStep, dst, dstStep, roi)) return status;
    if (!upperThreshold || !upperValue || !lowerThreshold || !lowerValue) return StatusNullPointer;
    for (int c = 0; c < 3; ++c)
        if (upperThreshold[c] < lowerThreshold[c]) return StatusThresholdError;
    if constexpr (PixelBytes == 3)
        ThresholdRowsC3(src, srcStep, dst, dstStep, roi,
                        RepeatBounds(lowerThreshold, lowerValue, upperThreshold, upperValue));
    else
        ThresholdRows<PixelBytes>(src, srcStep, dst, dstStep, roi,
                                  BothBounds{lowerThreshold, lowerValue, upperThreshold, upperValue});
    return StatusOk;
}

// The one routine of the one-bound thresholds of a layout; the comparison is an argument.
template <int PixelBytes>
IppStatus ThresholdOne(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp8u* threshold,
                       const Ipp8u* value, Compare compare)
{
    if (IppStatus status = CheckImageOperands(src, srcStep, dst, dstStep, roi)) return status;
    if (!threshold || !value) return StatusNullPointer;
    if constexpr (PixelBytes == 3)
        (compare == Compare::less ? ThresholdRowsC3Lower : ThresholdRowsC3Upper)(
            src, srcStep, dst, dstStep, roi,
            compare == Compare::less ? RepeatBounds(threshold, value, nullptr, nullptr)
                                     : RepeatBounds(nullptr, nullptr, threshold, value));
    else
        ThresholdRows<PixelBytes>(src, srcStep, dst, dstStep, roi, OneBound{threshold, value, compare});
    return StatusOk;
}

// Interleaved to planar: plane c receives channel c of every pixel.
template <int Channels>
IppStatus CopyToPlanes(const Ipp8u* src, int srcStep, Ipp8u* const* planes, int dstStep, ImageSize roi)
{
    if (!src || !planes) return StatusNullPointer;
    for (int c = 0; c < Channels; ++c)
        if (!planes[c]) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    // The steps are used as given, whatever their sign.
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = src + static_cast<std::ptrdiff_t>(y) * srcStep;
        for (int c = 0; c < Channels; ++c) {
            Ipp8u* d = planes[c] + static_cast<std::ptrdiff_t>(y) * dstStep;
            for (int x = 0; x < roi.width; ++x)
                d[x] = s[x * Channels + c];
        }
    }
    return StatusOk;
}

} // namespace

namespace own {

IppStatus ippiThreshold_LTValGTVal_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                          const Ipp8u thresholdLT[3], const Ipp8u valueLT[3],
                                          const Ipp8u thresholdGT[3], const Ipp8u valueGT[3])
{
    return ThresholdBoth<3>(pSrc, srcStep, pDst, dstStep, roiSize, thresholdLT, valueLT, thresholdGT, valueGT);
}
IppStatus ippiThreshold_LTValGTVal_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                           const Ipp8u thresholdLT[3], const Ipp8u valueLT[3],
                                           const Ipp8u thresholdGT[3], const Ipp8u valueGT[3])
{
    return ThresholdBoth<4>(pSrc, srcStep, pDst, dstStep, roiSize, thresholdLT, valueLT, thresholdGT, valueGT);
}
IppStatus ippiThreshold_LTVal_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                     const Ipp8u threshold[3], const Ipp8u value[3])
{
    return ThresholdOne<3>(pSrc, srcStep, pDst, dstStep, roiSize, threshold, value, Compare::less);
}
IppStatus ippiThreshold_LTVal_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                      const Ipp8u threshold[3], const Ipp8u value[3])
{
    return ThresholdOne<4>(pSrc, srcStep, pDst, dstStep, roiSize, threshold, value, Compare::less);
}
IppStatus ippiThreshold_GTVal_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                     const Ipp8u threshold[3], const Ipp8u value[3])
{
    return ThresholdOne<3>(pSrc, srcStep, pDst, dstStep, roiSize, threshold, value, Compare::greater);
}
IppStatus ippiThreshold_GTVal_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                      const Ipp8u threshold[3], const Ipp8u value[3])
{
    return ThresholdOne<4>(pSrc, srcStep, pDst, dstStep, roiSize, threshold, value, Compare::greater);
}

IppStatus ippiSum_32f_C1R(const Ipp32f* pSrc, int srcStep, ImageSize roiSize, Ipp64f* pSum, int /*hint*/)
{
    if (!pSrc || !pSum) return StatusNullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return StatusSizeError;
    if (srcStep < 1) return StatusStepError;
    // Even and odd columns run in two sums held at extended precision and are
    // rounded to double once, at the end.
    long double even = 0.0L;
    long double odd = 0.0L;
    // The step need not be a multiple of 4: elements are read at any address.
    for (int y = 0; y < roiSize.height; ++y) {
        const Ipp8u* s = RowAt(reinterpret_cast<const Ipp8u*>(pSrc), srcStep, y);
        std::ptrdiff_t x = 0;
        for (; x + 1 < roiSize.width; x += 2) {
            even += LoadElement<Ipp32f>(s, x);
            odd += LoadElement<Ipp32f>(s, x + 1);
        }
        if (x < roiSize.width) even += LoadElement<Ipp32f>(s, x);
    }
    *pSum = static_cast<Ipp64f>(even + odd);
    return StatusOk;
}

IppStatus ippiCopy_8u_C3P3R(const Ipp8u* pSrc, int srcStep, Ipp8u* const pDst[3], int dstStep, ImageSize roiSize)
{
    return CopyToPlanes<3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiCopy_8u_C4P4R(const Ipp8u* pSrc, int srcStep, Ipp8u* const pDst[4], int dstStep, ImageSize roiSize)
{
    return CopyToPlanes<4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

} // namespace own

void RegisterPixelOps()
{
    RegisterOwn(FYDispatcher::ippsSet_8u, &own::ippsSet_8u);
    RegisterOwn(FYDispatcher::ippiThreshold_LTValGTVal_8u_C3R, &own::ippiThreshold_LTValGTVal_8u_C3R);
    RegisterOwn(FYDispatcher::ippiThreshold_LTValGTVal_8u_AC4R, &own::ippiThreshold_LTValGTVal_8u_AC4R);
    RegisterOwn(FYDispatcher::ippiThreshold_LTVal_8u_C3R, &own::ippiThreshold_LTVal_8u_C3R);
    RegisterOwn(FYDispatcher::ippiThreshold_LTVal_8u_AC4R, &own::ippiThreshold_LTVal_8u_AC4R);
    RegisterOwn(FYDispatcher::ippiThreshold_GTVal_8u_C3R, &own::ippiThreshold_GTVal_8u_C3R);
    RegisterOwn(FYDispatcher::ippiThreshold_GTVal_8u_AC4R, &own::ippiThreshold_GTVal_8u_AC4R);
    RegisterOwn(FYDispatcher::ippiSum_32f_C1R, &own::ippiSum_32f_C1R);
    RegisterOwn(FYDispatcher::ippiCopy_8u_C3P3R, &own::ippiCopy_8u_C3P3R);
    RegisterOwn(FYDispatcher::ippiCopy_8u_C4P4R, &own::ippiCopy_8u_C4P4R);
}
