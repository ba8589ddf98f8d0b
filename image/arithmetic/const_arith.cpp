/*
 * Computes on 8-bit image regions with per-channel constants or a second image, and returns an IPP
 * status. The exported functions at the end mostly choose a pixel layout and forward to the
 * templates, which check their arguments in a fixed order and then hand MapPixels a small function
 * of channel index and two source bytes. Operations with a single source pass that image in both
 * source places and ignore the second byte. In-place forms pass the same pointer and step as
 * source and destination. No state is kept between calls, and a failed argument check returns
 * before a pixel is written.
 */
#include "image/arithmetic/const_arith.h"

#include "image/arithmetic/pixel_rows.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/copy/set_copy.h"
#include "primitives/samples/sample_arith_kernel.h"

#include <algorithm>
#include <cstdlib>

namespace own {
namespace {

// Zero fill for results known to be 0 everywhere. A stride of 3 means C3, a stride of 4 with a
// count of 3 means AC4, whose fill leaves the alpha byte alone, and the remaining case is C4.
template <class L>
IppStatus ClearPixels(Ipp8u* dst, int dstStep, IppiSize roi)
{
    static constexpr Ipp8u zeros[4] = {};
    if constexpr (L::stride == 3)
        return ippiSet_8u_C3R(zeros, dst, dstStep, roi);
    else if constexpr (L::count == 3)
        return ippiSet_8u_AC4R(zeros, dst, dstStep, roi);
    else
        return FillQuadPixels_8u(zeros, dst, dstStep, roi);
}

// Shared body of the in-place add, subtract and multiply forms. Pointers are tested before the
// size, so a null pointer with an empty region reports the pointer. This template returns no step
// error of its own.
template <SampleOp Op, class L>
IppStatus WithConstants(const Ipp8u* value, Ipp8u* srcDst, int step, IppiSize roi, int sf)
{
    if (value == nullptr || srcDst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    // A large enough scale factor shrinks even the biggest result to 0: a byte sum is at most 510,
    // and 510 / 1024 is below one half. The pixels then need no arithmetic, only clearing.
    if (sf > SampleZeroAboveSf<Ipp8u, Op>()) return ClearPixels<L>(srcDst, step, roi);
    // The rule is picked once for sf, and the generic lambda is compiled for each rule type, so
    // the choice is not repeated for each pixel.
    WithScaleRule(sf, [&](auto rule) {
        MapPixels<L>(srcDst, step, srcDst, step, srcDst, step, roi, [value, rule](int c, int p, int) {
            const int v = value[c];
            // The constant is taken from the pixel, and a negative difference becomes 0 before
            // scaling: 10 - 30 gives 0, not -20. The rule therefore gets values from 0 to 65025
            // (255 * 255), which fit an int.
            return rule(Op == SampleOp::add ? p + v : (Op == SampleOp::sub ? std::max(p - v, 0) : p * v));
        });
    });
    return StatusOk;
}

// Shared body of the in-place divisions. Unlike WithConstants it also rejects a step of 0 or less,
// after the pointer and size tests.
template <class L>
IppStatus DivideByConstants(const Ipp8u* value, Ipp8u* srcDst, int step, IppiSize roi, int sf)
{
    if (srcDst == nullptr || value == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (step <= 0) return StatusStepError;
    // The constants are searched before any pixel is touched because the AC4 refusal must come
    // before the first write. L::count limits the search to the constants the caller supplies,
    // three for AC4.
    const bool zeroConstant = std::find(value, value + L::count, 0) != value + L::count;
    if (zeroConstant && L::stride != L::count) return StatusDivisorError; // AC4: nothing written
    // DivByte wants a flag to report through, but the status comes from zeroConstant, so whatever
    // the flag holds afterwards is dropped.
    bool ignored = false;
    MapPixels<L>(srcDst, step, srcDst, step, srcDst, step, roi,
                 [value, sf, &ignored](int c, int p, int) { return DivByte(p, value[c], sf, ignored); });
    return zeroConstant ? StatusDivisorError : StatusOk;
}

// Checks of the 1/255 product forms: -8, -14, -6.
IppStatus CheckScaled(const void* a, int aStep, const void* b, const void* dst, int dstStep, IppiSize roi)
{
    // Here b is either the constant array or another image, so it has no step to test. The step
    // test precedes the size test: a zero step with an empty region gives StatusStepError.
    if (a == nullptr || b == nullptr || dst == nullptr) return StatusNullPointer;
    if (aStep <= 0 || dstStep <= 0) return StatusStepError;
    if (EmptyRegion(roi)) return StatusSizeError;
    return StatusOk;
}

// Multiplies by one constant per channel and divides by 255, so 255 keeps a pixel and 0 clears it.
// Source and destination may be the same image, as the in-place forms use it.
template <class L>
IppStatus MulConstScaled(const Ipp8u* src, int srcStep, const Ipp8u* value, Ipp8u* dst, int dstStep, IppiSize roi)
{
    // Relies on StatusOk being 0: any other status is true here and is returned at once.
    if (IppStatus st = CheckScaled(src, srcStep, value, dst, dstStep, roi)) return st;
    // Scale255 truncates: 200 * 100 = 20000, then (20000 + 78 + 1) >> 8 = 78, where 20000 / 255 is
    // 78.4.
    MapPixels<L>(src, srcStep, src, srcStep, dst, dstStep, roi,
                 [value](int c, int p, int) { return Scale255(p, value[c]); });
    return StatusOk;
}

// Multiplies two images into the second one, scaled by 1/255.
template <class L>
IppStatus MulScaled(const Ipp8u* src, int srcStep, Ipp8u* srcDst, int srcDstStep, IppiSize roi)
{
    // In packed C3 and C4 each byte is multiplied by its counterpart whatever its channel, so a
    // row of 10 C3 pixels can run as 30 single bytes. The count test keeps C1 out of this branch,
    // which ends the recursion. AC4 stays out too, since its alpha bytes must be skipped.
    if constexpr (L::stride == L::count && L::count > 1) {
        // Testing the size first makes an empty region win over a null pointer for C3 and C4,
        // while C1 and AC4 report the pointer first.
        if (EmptyRegion(roi)) return StatusSizeError;
        return ForByteRows<L>(roi, [&](std::ptrdiff_t at, IppiSize bytes) {
            return MulScaled<LayoutC1>(src + at, srcStep, srcDst + at, srcDstStep, bytes);
        });
    } else {
        if (src == nullptr || srcDst == nullptr) return StatusNullPointer;
        if (srcStep <= 0 || srcDstStep <= 0) return StatusStepError;
        if (EmptyRegion(roi)) return StatusSizeError;
        MapPixels<L>(srcDst, srcDstStep, src, srcStep, srcDst, srcDstStep, roi,
                     [](int, int a, int b) { return Scale255(a, b); });
        return StatusOk;
    }
}

} // namespace

// The exported signatures put the constants before the image, and the macro keeps that order while
// fixing the operation and layout.
#define OWN_WITH_CONSTANTS(name, op, layout)                                                                           \
    IppStatus name(const Ipp8u* value, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)              \
    {                                                                                                                  \
        return WithConstants<SampleOp::op, layout>(value, pSrcDst, srcDstStep, roiSize, scaleFactor);                  \
    }
OWN_WITH_CONSTANTS(ippiAddC_8u_C3IRSfs, add, LayoutC3)
OWN_WITH_CONSTANTS(ippiAddC_8u_AC4IRSfs, add, LayoutAC4)
OWN_WITH_CONSTANTS(ippiAddC_8u_C4IRSfs, add, LayoutC4)
OWN_WITH_CONSTANTS(ippiSubC_8u_C3IRSfs, sub, LayoutC3)
OWN_WITH_CONSTANTS(ippiSubC_8u_C4IRSfs, sub, LayoutC4)
OWN_WITH_CONSTANTS(ippiMulC_8u_C3IRSfs, mul, LayoutC3)
OWN_WITH_CONSTANTS(ippiMulC_8u_AC4IRSfs, mul, LayoutAC4)
OWN_WITH_CONSTANTS(ippiMulC_8u_C4IRSfs, mul, LayoutC4)
#undef OWN_WITH_CONSTANTS

IppStatus ippiDivC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return DivideByConstants<LayoutC3>(value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
IppStatus ippiDivC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return DivideByConstants<LayoutC4>(value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
IppStatus ippiDivC_8u_AC4IRSfs(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return DivideByConstants<LayoutAC4>(value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

// The single constant arrives by value, so its address serves as a one-element array for channel
// index 0.
IppStatus ippiMulCScale_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u value, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return MulConstScaled<LayoutC1>(pSrc, srcStep, &value, pDst, dstStep, roiSize);
}
IppStatus ippiMulCScale_8u_C1IR(Ipp8u value, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulConstScaled<LayoutC1>(pSrcDst, srcDstStep, &value, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulCScale_8u_C3R(const Ipp8u* pSrc, int srcStep, const Ipp8u value[3], Ipp8u* pDst, int dstStep,
                               IppiSize roiSize)
{
    return MulConstScaled<LayoutC3>(pSrc, srcStep, value, pDst, dstStep, roiSize);
}
IppStatus ippiMulCScale_8u_C3IR(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulConstScaled<LayoutC3>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulCScale_8u_C4R(const Ipp8u* pSrc, int srcStep, const Ipp8u value[4], Ipp8u* pDst, int dstStep,
                               IppiSize roiSize)
{
    return MulConstScaled<LayoutC4>(pSrc, srcStep, value, pDst, dstStep, roiSize);
}
IppStatus ippiMulCScale_8u_C4IR(const Ipp8u value[4], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulConstScaled<LayoutC4>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulCScale_8u_AC4IR(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulConstScaled<LayoutAC4>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulScale_8u_C1IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulScaled<LayoutC1>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulScale_8u_C3IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulScaled<LayoutC3>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulScale_8u_C4IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulScaled<LayoutC4>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiMulScale_8u_AC4IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return MulScaled<LayoutAC4>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize);
}

IppStatus ippiAbsDiff_8u_C1R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,
                             int dstStep, IppiSize roiSize)
{
    if (pSrc1 == nullptr || pSrc2 == nullptr || pDst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    // The steps must cover a whole row, which for one-byte pixels is the width. This is stricter
    // than the step > 0 test of the scaled products.
    if (src1Step < roiSize.width || src2Step < roiSize.width || dstStep < roiSize.width) return StatusStepError;
    // The subtraction is done in int, so 20 - 50 is -30 and its absolute value 30. Two bytes
    // differ by at most 255, so the cast loses nothing.
    MapPixels<LayoutC1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize,
                        [](int, int a, int b) { return static_cast<Ipp8u>(std::abs(a - b)); });
    return StatusOk;
}

IppStatus ippiAbsDiffC_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize, int value)
{
    if (pSrc == nullptr || pDst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    if (srcStep < roiSize.width || dstStep < roiSize.width) return StatusStepError;
    // Without the clamp the result could leave the byte range: a pixel of 10 against 300 would
    // give 290, which the cast would turn into 34.
    const int constant = std::clamp(value, 0, 255);
    MapPixels<LayoutC1>(pSrc, srcStep, pSrc, srcStep, pDst, dstStep, roiSize,
                        [constant](int, int p, int) { return static_cast<Ipp8u>(std::abs(p - constant)); });
    return StatusOk;
}

// Moves each accumulator value towards the source pixel by the fraction alpha: with alpha 0.25, an
// accumulator of 100 and a pixel of 200 give 125. Alpha 0 keeps the accumulator and alpha 1
// replaces it with the pixel.
IppStatus ippiAddWeighted_8u32f_C1IR(const Ipp8u* pSrc, int srcStep, Ipp32f* pSrcDst, int srcDstStep, IppiSize roiSize,
                                     Ipp32f alpha)
{
    if (pSrc == nullptr || pSrcDst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    // Steps count bytes and each accumulator element takes 4. The product is formed in 64 bits
    // because a width above 536870911 would overflow an int.
    if (srcStep < roiSize.width || srcDstStep < 4 * std::int64_t{roiSize.width}) return StatusStepError;
    // A step that is not a multiple of 4 would put later rows at addresses where a float is
    // misaligned.
    if (srcDstStep % 4 != 0) return StatusNotEvenStepError;
    const long double a = alpha;
    for (int y = 0; y < roiSize.height; ++y) {
        const Ipp8u* s = RowAt(pSrc, srcStep, y);
        Ipp32f* acc = RowAt(pSrcDst, srcDstStep, y);
        for (int x = 0; x < roiSize.width; ++x) {
            const long double v = acc[x];
            acc[x] = static_cast<Ipp32f>(v + a * (static_cast<long double>(s[x]) - v));
        }
    }
    return StatusOk;
}

IppStatus ippiMax_8u_C1R(const Ipp8u* pSrc, int srcStep, IppiSize roiSize, Ipp8u* pMax)
{
    if (pSrc == nullptr || pMax == nullptr) return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    if (srcStep <= 0) return StatusStepError;
    // Reading the first pixel is valid because empty regions were turned away above. On an error
    // return *pMax keeps its old value.
    Ipp8u best = pSrc[0];
    // Nothing exceeds 255, so the rows after one that holds it are not read.
    for (int y = 0; y < roiSize.height && best != 255; ++y) {
        const Ipp8u* row = RowAt(pSrc, srcStep, y);
        best = std::max(best, *std::max_element(row, row + roiSize.width));
    }
    *pMax = best;
    return StatusOk;
}

} // namespace own
