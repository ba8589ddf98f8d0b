#include "image/arithmetic/scaled_arith.h"

#include "image/arithmetic/pixel_rows.h"
#include "image/copy/set_copy.h"
#include "primitives/samples/sample_arith_kernel.h"
#include "primitives/support/simd_dispatch.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace own {

Ipp8u DivByte(int dividend, int divisor, int scaleFactor, bool& zeroDivisor)
{
    if (divisor == 0) {
        zeroDivisor = true;
        return dividend != 0 ? 255 : 0;
    }
    if (scaleFactor <= -16) return dividend != 0 ? 255 : 0;
    if (scaleFactor > 8) return 0;
    // Rounded to nearest with ties to even, in doubles (exact for these ranges).
    const double x = std::ldexp(1.0, -scaleFactor) * dividend / divisor + 0.5;
    double n = std::trunc(x);
    if (n == x && std::fmod(n, 2.0) != 0.0) n -= 1.0;
    return static_cast<Ipp8u>(n > 255.0 ? 255.0 : n);
}

namespace {

template <SampleOp Op>
int Exact(int minuend, int other)
{
    if constexpr (Op == SampleOp::add)
        return minuend + other;
    else if constexpr (Op == SampleOp::sub)
        return minuend - (minuend < other ? minuend : other); // 0 when not above
    else
        return minuend * other;
}

// Clears the region (the sources are not read) when every result is 0.
template <class L>
IppStatus ClearRegion(Ipp8u* dst, int dstStep, IppiSize roi)
{
    static constexpr Ipp8u zeros[4] = {};
    if constexpr (L::count == 3 && L::stride == 4)
        return ippiSet_8u_AC4R(zeros, dst, dstStep, roi);
    else
        return ForByteRows<L>(
            roi, [&](std::ptrdiff_t at, IppiSize bytes) { return ippiSet_8u_C1R(0, dst + at, dstStep, bytes); });
}

// MapPixels compiled for AVX2, everything it calls inlined into it.
template <class L, class F>
OWN_TARGET_AVX2 __attribute__((flatten)) void MapPixelsAvx2(const Ipp8u* a, int aStep, const Ipp8u* b, int bStep,
                                                            Ipp8u* dst, int dstStep, IppiSize roi, F f)
{
    MapPixels<L>(a, aStep, b, bStep, dst, dstStep, roi, f);
}

// Scale factor 0 of add and sub on one-byte elements: min(a + b, 255) as a +
// min(b, 255 - a), and max(a - b, 0) as a - min(a, b), in byte operations only
// so that a vector of bytes takes one instruction each.
template <SampleOp Op>
OWN_ALWAYS_INLINE Ipp8u SaturatedByte(Ipp8u p, Ipp8u q)
{
    if constexpr (Op == SampleOp::add) {
        const Ipp8u room = static_cast<Ipp8u>(255 - p);
        return static_cast<Ipp8u>(p + (q < room ? q : room));
    } else {
        return static_cast<Ipp8u>(p - (p < q ? p : q));
    }
}

// Rows walked Width bytes a step by Vectors::Step, the remainder (all of a
// row when Width is 1) one byte at a time.
template <SampleOp Op, int Width, class Vectors>
OWN_ALWAYS_INLINE void SaturatedRowsBody(const Ipp8u* a, int aStep, const Ipp8u* b, int bStep, Ipp8u* dst, int dstStep,
                                         IppiSize roi)
{
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* ra = RowAt(a, aStep, y);
        const Ipp8u* rb = RowAt(b, bStep, y);
        Ipp8u* rd = RowAt(dst, dstStep, y);
        std::ptrdiff_t x = 0;
        if constexpr (Width > 1)
            for (; x + Width <= roi.width; x += Width)
                Vectors::template Step<Op>(ra + x, rb + x, rd + x);
                // In place the operands are the destination element itself.
#pragma GCC ivdep
        for (; x < roi.width; ++x)
            rd[x] = SaturatedByte<Op>(ra[x], rb[x]);
    }
}

struct NoVectors {};

#if defined(__x86_64__)
// The same rule is the processor's unsigned saturating byte add or subtract,
// one instruction a vector, which the compiler does not find in the min-based
// spelling (it loaded one operand twice and spent two operations). Each
// vector is loaded whole before it is stored, so the rule may run in place.
struct Bytes32 {
    template <SampleOp Op>
    OWN_TARGET_AVX2 static void Step(const Ipp8u* a, const Ipp8u* b, Ipp8u* dst)
    {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                            Op == SampleOp::add ? _mm256_adds_epu8(p, q) : _mm256_subs_epu8(p, q));
    }
};

struct Bytes64 {
    template <SampleOp Op>
    OWN_TARGET_AVX512 static void Step(const Ipp8u* a, const Ipp8u* b, Ipp8u* dst)
    {
        const __m512i p = _mm512_loadu_si512(a), q = _mm512_loadu_si512(b);
        _mm512_storeu_si512(dst, Op == SampleOp::add ? _mm512_adds_epu8(p, q) : _mm512_subs_epu8(p, q));
    }
};

#define SATURATED_PARAMS (const Ipp8u* a, int aStep, const Ipp8u* b, int bStep, Ipp8u* dst, int dstStep, IppiSize roi)
template <SampleOp Op>
OWN_TARGET_AVX2 __attribute__((flatten)) void SaturatedRowsAvx2 SATURATED_PARAMS
{
    SaturatedRowsBody<Op, 32, Bytes32>(a, aStep, b, bStep, dst, dstStep, roi);
}
template <SampleOp Op>
OWN_TARGET_AVX512 __attribute__((flatten)) void SaturatedRowsAvx512 SATURATED_PARAMS
{
    SaturatedRowsBody<Op, 64, Bytes64>(a, aStep, b, bStep, dst, dstStep, roi);
}
#undef SATURATED_PARAMS
#endif

template <SampleOp Op>
void SaturatedRows(const Ipp8u* a, int aStep, const Ipp8u* b, int bStep, Ipp8u* dst, int dstStep, IppiSize roi)
{
#if defined(__x86_64__)
    using Rows = void (*)(const Ipp8u*, int, const Ipp8u*, int, Ipp8u*, int, IppiSize);
    // The 512-bit copy is faster only while the two sources and the
    // destination stay in the first-level data cache; once they stream from
    // further out the 256-bit copy is as fast or faster (a 512-bit load off
    // a cache line touches two lines every time), so larger images take it.
    constexpr double kWideVectorsUpToBytes = 48 * 1024;
    static const Rows wide = HasAvx512() ? SaturatedRowsAvx512<Op>
                             : HasAvx2() ? SaturatedRowsAvx2<Op>
                                         : SaturatedRowsBody<Op, 1, NoVectors>;
    static const Rows narrow = HasAvx2() ? SaturatedRowsAvx2<Op> : SaturatedRowsBody<Op, 1, NoVectors>;
    const double touched = 3.0 * roi.width * roi.height;
    (touched <= kWideVectorsUpToBytes ? wide : narrow)(a, aStep, b, bStep, dst, dstStep, roi);
#else
    SaturatedRowsBody<Op, 1, NoVectors>(a, aStep, b, bStep, dst, dstStep, roi);
#endif
}

#if defined(__x86_64__)
// Products scaled by 2^-sf for sf 1 .. 8, rounded to nearest with ties to
// even and saturated: a product is at most 65025 and the rounding adds at most
// 128, so the whole rule fits 16-bit lanes, sixteen to a vector, twice as many
// as the 32-bit rule takes; the unsigned pack saturates at 255.
OWN_TARGET_AVX2 void ScaledProductsAvx2(const Ipp8u* a, int aStep, const Ipp8u* b, int bStep, Ipp8u* dst, int dstStep,
                                        IppiSize roi, int sf)
{
    const __m128i count = _mm_cvtsi32_si128(sf);
    const __m256i bias = _mm256_set1_epi16(static_cast<short>((1 << (sf - 1)) - 1)), one = _mm256_set1_epi16(1);
    const int bias32 = (1 << (sf - 1)) - 1;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* ra = RowAt(a, aStep, y);
        const Ipp8u* rb = RowAt(b, bStep, y);
        Ipp8u* rd = RowAt(dst, dstStep, y);
        int x = 0;
        for (; x + 32 <= roi.width; x += 32) {
            const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ra + x));
            const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rb + x));
            __m256i q[2];
            for (int half = 0; half < 2; ++half) {
                const __m128i ha = half ? _mm256_extracti128_si256(pa, 1) : _mm256_castsi256_si128(pa);
                const __m128i hb = half ? _mm256_extracti128_si256(pb, 1) : _mm256_castsi256_si128(pb);
                const __m256i v = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(ha), _mm256_cvtepu8_epi16(hb));
                const __m256i odd = _mm256_and_si256(_mm256_srl_epi16(v, count), one);
                q[half] = _mm256_srl_epi16(_mm256_add_epi16(_mm256_add_epi16(v, bias), odd), count);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(rd + x),
                                _mm256_permute4x64_epi64(_mm256_packus_epi16(q[0], q[1]), 0xD8));
        }
        for (; x < roi.width; ++x) {
            const int v = ra[x] * rb[x];
            const int q = (v + bias32 + ((v >> sf) & 1)) >> sf;
            rd[x] = static_cast<Ipp8u>(q < 255 ? q : 255);
        }
    }
}
#endif

// dst := src2 op src1 scaled. C3 and C4 forms run the one-channel form on whole
// rows of bytes after testing the width alone.
template <SampleOp Op, class L>
IppStatus Scaled(const Ipp8u* src1, int s1, const Ipp8u* src2, int s2, Ipp8u* dst, int ds, IppiSize roi, int sf)
{
    if constexpr (L::stride == L::count && L::count > 1) {
        if (roi.width <= 0) return StatusSizeError;
        return ForByteRows<L>(roi, [&](std::ptrdiff_t at, IppiSize bytes) {
            return Scaled<Op, LayoutC1>(src1 + at, s1, src2 + at, s2, dst + at, ds, bytes, sf);
        });
    } else {
        if (src1 == nullptr || src2 == nullptr || dst == nullptr) return StatusNullPointer;
        if (EmptyRegion(roi)) return StatusSizeError;
        if (sf > SampleZeroAboveSf<Ipp8u, Op>()) return ClearRegion<L>(dst, ds, roi);
        if constexpr (L::stride == 1 && Op != SampleOp::mul) {
            if (sf == 0) {
                SaturatedRows<Op>(src2, s2, src1, s1, dst, ds, roi);
                return StatusOk;
            }
        }
#if defined(__x86_64__)
        if constexpr (L::stride == 1 && Op == SampleOp::mul) {
            if (sf >= 1 && sf <= 8 && HasAvx2()) {
                ScaledProductsAvx2(src2, s2, src1, s1, dst, ds, roi, sf);
                return StatusOk;
            }
        }
#endif
        WithScaleRule(sf, [&](auto rule) {
            const auto f = [rule](int, int a, int b) { return rule(Exact<Op>(a, b)); };
            (HasAvx2() ? MapPixelsAvx2<L, decltype(f)> : MapPixels<L, decltype(f)>)(src2, s2, src1, s1, dst, ds, roi,
                                                                                    f);
        });
        return StatusOk;
    }
}

template <SampleOp Op, class L>
IppStatus ScaledInPlace(const Ipp8u* src, int srcStep, Ipp8u* srcDst, int srcDstStep, IppiSize roi, int sf)
{
    if (L::stride == 3 && roi.width <= 0) return StatusSizeError;
    return Scaled<Op, L>(src, srcStep, srcDst, srcDstStep, srcDst, srcDstStep, roi, sf);
}

template <class L>
IppStatus Divide(const Ipp8u* src1, int s1, const Ipp8u* src2, int s2, Ipp8u* dst, int ds, IppiSize roi, int sf)
{
    if (src1 == nullptr || src2 == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (s1 <= 0 || s2 <= 0 || ds <= 0) return StatusStepError;
    bool zero = false;
    MapPixels<L>(src2, s2, src1, s1, dst, ds, roi, [sf, &zero](int, int a, int b) { return DivByte(a, b, sf, zero); });
    return zero ? StatusDivisorZeroWarning : StatusOk;
}

template <class L>
IppStatus Square(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, int sf)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    WithScaleRule(sf, [&](auto rule) {
        MapPixels<L>(src, srcStep, src, srcStep, dst, dstStep, roi, [rule](int, int p, int) { return rule(p * p); });
    });
    return StatusOk;
}

} // namespace

#define OWN_SCALED_TWO(name, op, layout)                                                                               \
    IppStatus name(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst, int dstStep,       \
                   IppiSize roiSize, int scaleFactor)                                                                  \
    {                                                                                                                  \
        return Scaled<SampleOp::op, layout>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);    \
    }
#define OWN_SCALED_INPLACE(name, op, layout)                                                                           \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)  \
    {                                                                                                                  \
        return ScaledInPlace<SampleOp::op, layout>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, scaleFactor);          \
    }

OWN_SCALED_TWO(ippiAdd_8u_C1RSfs, add, LayoutC1)
OWN_SCALED_TWO(ippiAdd_8u_C3RSfs, add, LayoutC3)
OWN_SCALED_TWO(ippiAdd_8u_C4RSfs, add, LayoutC4)
OWN_SCALED_TWO(ippiAdd_8u_AC4RSfs, add, LayoutAC4)
OWN_SCALED_INPLACE(ippiAdd_8u_C3IRSfs, add, LayoutC3)
OWN_SCALED_INPLACE(ippiAdd_8u_AC4IRSfs, add, LayoutAC4)
OWN_SCALED_TWO(ippiSub_8u_C1RSfs, sub, LayoutC1)
OWN_SCALED_TWO(ippiSub_8u_C3RSfs, sub, LayoutC3)
OWN_SCALED_TWO(ippiSub_8u_AC4RSfs, sub, LayoutAC4)
OWN_SCALED_INPLACE(ippiSub_8u_C3IRSfs, sub, LayoutC3)
OWN_SCALED_INPLACE(ippiSub_8u_AC4IRSfs, sub, LayoutAC4)
OWN_SCALED_TWO(ippiMul_8u_C1RSfs, mul, LayoutC1)
OWN_SCALED_TWO(ippiMul_8u_C3RSfs, mul, LayoutC3)
OWN_SCALED_TWO(ippiMul_8u_AC4RSfs, mul, LayoutAC4)
OWN_SCALED_INPLACE(ippiMul_8u_C3IRSfs, mul, LayoutC3)
OWN_SCALED_INPLACE(ippiMul_8u_AC4IRSfs, mul, LayoutAC4)

IppStatus ippiDiv_8u_C1RSfs(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,
                            int dstStep, IppiSize roiSize, int scaleFactor)
{
    return Divide<LayoutC1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
IppStatus ippiDiv_8u_C3RSfs(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,
                            int dstStep, IppiSize roiSize, int scaleFactor)
{
    return Divide<LayoutC3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
IppStatus ippiDiv_8u_AC4RSfs(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,
                             int dstStep, IppiSize roiSize, int scaleFactor)
{
    return Divide<LayoutAC4>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, scaleFactor);
}
IppStatus ippiDiv_8u_C3IRSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize,
                             int scaleFactor)
{
    return Divide<LayoutC3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
IppStatus ippiDiv_8u_AC4IRSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize,
                              int scaleFactor)
{
    return Divide<LayoutAC4>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

IppStatus ippiSqr_8u_C3RSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize, int scaleFactor)
{
    return Square<LayoutC3>(pSrc, srcStep, pDst, dstStep, roiSize, scaleFactor);
}
IppStatus ippiSqr_8u_AC4RSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                             int scaleFactor)
{
    return Square<LayoutAC4>(pSrc, srcStep, pDst, dstStep, roiSize, scaleFactor);
}
IppStatus ippiSqr_8u_C3IRSfs(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return Square<LayoutC3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}
IppStatus ippiSqr_8u_AC4IRSfs(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return Square<LayoutAC4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

} // namespace own
