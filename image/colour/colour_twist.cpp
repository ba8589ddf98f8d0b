#include "image/colour/colour.h"

#include "image/arithmetic/pixel_rows.h"
#include "image/colour/rgb_planes_avx2.h"
#include "primitives/support/avx2_dispatch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace own {
namespace {

// Four sums at once: the nearest integer with halves to even, clamped: 255
// from 255 on, 0 for values not above 0 (and for a NaN). The half is added in
// double precision and the result truncated (the sum is positive), and a sum
// that lands on a whole odd number counts as a tie, as the scalar form did.
using Doubles4 = double __attribute__((vector_size(32)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

// (Vectors by reference: passed by value they would change the call ABI between copies.)
OWN_ALWAYS_INLINE void TwistValues(const Doubles4& v, Ints4& bytes)
{
    const Doubles4 top = {255, 255, 255, 255}, zero = {0, 0, 0, 0};
    const Doubles4 clamped = v >= top ? top : (v > zero ? v : zero);
    const Doubles4 half = clamped + 0.5;
    const Ints4 whole = __builtin_convertvector(half, Ints4);
    const Doubles4 n = __builtin_convertvector(whole, Doubles4), odd = __builtin_convertvector(whole & 1, Doubles4);
    bytes = __builtin_convertvector(n - (n == half ? odd : zero), Ints4);
}

// Pixels are taken in chunks whose channels are first copied apart, so that
// the arithmetic runs over plain arrays; the loops are compiled for AVX2 and
// for the baseline (with the same operations in the same order).
constexpr int kChunk = 256;

// Calls work(y, x0, n, in) for each chunk of n pixels from x0 of row y, with
// their channels in in[0..2].
template <int Stride, class Work>
OWN_ALWAYS_INLINE void ForEachChunk(const Ipp8u* src, int srcStep, IppiSize roi, Work work)
{
    std::int32_t in[3][kChunk];
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        for (int x0 = 0; x0 < roi.width; x0 += kChunk) {
            const int n = roi.width - x0 < kChunk ? roi.width - x0 : kChunk;
            const Ipp8u* p = s + static_cast<std::ptrdiff_t>(x0) * Stride;
            for (int x = 0; x < n; ++x)
                in[0][x] = p[x * Stride], in[1][x] = p[x * Stride + 1], in[2][x] = p[x * Stride + 2];
            work(y, x0, n, in);
        }
    }
}

template <int Stride>
OWN_ALWAYS_INLINE void TwistRowsBody(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi,
                                     const Ipp32f (*t)[4])
{
    double m[3][4];
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j) m[k][j] = t[k][j];
    std::int32_t out[3][kChunk];
    ForEachChunk<Stride>(src, srcStep, roi, [&](int y, int x0, int n, std::int32_t (&in)[3][kChunk]) {
        for (int x = n; x % 4 != 0; ++x) in[0][x] = in[1][x] = in[2][x] = 0;
        for (int x = 0; x < n; x += 4) {
            Ints4 i0, i1, i2;
            std::memcpy(&i0, in[0] + x, sizeof i0), std::memcpy(&i1, in[1] + x, sizeof i1);
            std::memcpy(&i2, in[2] + x, sizeof i2);
            const Doubles4 c0 = __builtin_convertvector(i0, Doubles4), c1 = __builtin_convertvector(i1, Doubles4),
                           c2 = __builtin_convertvector(i2, Doubles4);
            for (int k = 0; k < 3; ++k) {
                Ints4 bytes;
                TwistValues(((m[k][0] * c0 + m[k][3]) + m[k][1] * c1) + m[k][2] * c2, bytes);
                std::memcpy(out[k] + x, &bytes, sizeof bytes);
            }
        }
        Ipp8u* q = RowAt(dst, dstStep, y) + static_cast<std::ptrdiff_t>(x0) * Stride;
        for (int x = 0; x < n; ++x)
            for (int k = 0; k < 3; ++k) q[x * Stride + k] = static_cast<Ipp8u>(out[k][x]);
    });
}

#define TWIST_PARAMS (const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f(*t)[4])
OWN_AVX2_DISPATCHED(TwistRows3, TWIST_PARAMS, TwistRowsBody<3>, (src, srcStep, dst, dstStep, roi, t))
OWN_AVX2_DISPATCHED(TwistRows4, TWIST_PARAMS, TwistRowsBody<4>, (src, srcStep, dst, dstStep, roi, t))
#undef TWIST_PARAMS

template <int Stride>
IppStatus Twist(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f (*t)[4])
{
    if (src == nullptr || dst == nullptr || t == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    (Stride == 3 ? TwistRows3 : TwistRows4)(src, srcStep, dst, dstStep, roi, t);
    return StatusOk;
}

template <int Stride>
IppStatus Swap(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const int* order)
{
    if (src == nullptr || dst == nullptr || order == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    for (int i = 0; i < 3; ++i)
        if (order[i] < 0 || order[i] > 2) return kChannelOrderError;
    const int o0 = order[0], o1 = order[1], o2 = order[2];
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t x = 0; x < roi.width; ++x) {
            const Ipp8u* p = s + x * Stride;
            const Ipp8u a = p[o0], b = p[o1], c = p[o2];
            d[x * Stride] = a;
            d[x * Stride + 1] = b;
            d[x * Stride + 2] = c;
        }
    }
    return StatusOk;
}

// (w0 r + w1 g + w2 b) >> 12, wrapped to a byte.
template <int Stride>
OWN_ALWAYS_INLINE void GrayRowsBody(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi,
                                    const int* w)
{
    const int w0 = w[0], w1 = w[1], w2 = w[2];
    ForEachChunk<Stride>(src, srcStep, roi, [&](int y, int x0, int n, std::int32_t (&in)[3][kChunk]) {
        Ipp8u* d = RowAt(dst, dstStep, y) + x0;
        for (int x = 0; x < n; ++x) d[x] = static_cast<Ipp8u>((w0 * in[0][x] + w1 * in[1][x] + w2 * in[2][x]) >> 12);
    });
}

#define GRAY_PARAMS (const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const int* w)
OWN_AVX2_DISPATCHED(GrayRows3, GRAY_PARAMS, GrayRowsBody<3>, (src, srcStep, dst, dstStep, roi, w))
OWN_AVX2_DISPATCHED(GrayRows4, GRAY_PARAMS, GrayRowsBody<4>, (src, srcStep, dst, dstStep, roi, w))
#undef GRAY_PARAMS

// Grey of three-byte pixels in the AVX2 copy, for weights that fit the 16-bit
// pairs: sixteen pixels at a time (see rgb_planes_avx2.h), the rest of a row
// pixel by pixel.
struct GreyRuns {
    rgb_planes::Weights weights;
    const int* w;
    __attribute__((target("avx2"))) void Block(const __m128i (&channel)[3], Ipp8u* d, int x) const
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         rgb_planes::WeightedSum(rgb_planes::PairsOf(channel), weights));
    }
    void Pixel(const Ipp8u* p, Ipp8u* d, int x) const
    {
        d[x] = static_cast<Ipp8u>((w[0] * p[0] + w[1] * p[1] + w[2] * p[2]) >> 12);
    }
};

__attribute__((target("avx2"))) void GreyRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                                                  IppiSize roi, const int* w)
{
    const GreyRuns runs{rgb_planes::WeightsOf(w[0], w[1], w[2], 0, 12), w};
    rgb_planes::ForEachRun(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

template <int Stride>
IppStatus ToGray(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f* coeffs)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    int w[3] = {1225, 2404, 467};
    if (coeffs != nullptr)
        for (int i = 0; i < 3; ++i) w[i] = static_cast<int>(4096.0 * coeffs[i] + 0.5);
    if (Stride == 3 && HasAvx2() && rgb_planes::Fits(w[0], w[1], w[2]))
        GreyRowsAvx2(src, srcStep, dst, dstStep, roi, w);
    else
        (Stride == 3 ? GrayRows3 : GrayRows4)(src, srcStep, dst, dstStep, roi, w);
    return StatusOk;
}

} // namespace

IppStatus ippiColorTwist32f_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const Ipp32f twist[3][4])
{
    return Twist<3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
IppStatus ippiColorTwist32f_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const Ipp32f twist[3][4])
{
    return Twist<4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
IppStatus ippiColorTwist32f_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp32f twist[3][4])
{
    return Twist<3>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
IppStatus ippiColorTwist32f_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32f twist[3][4])
{
    return Twist<4>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
IppStatus ippiSwapChannels_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const int dstOrder[3])
{
    return Swap<3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, dstOrder);
}
IppStatus ippiSwapChannels_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                  const int dstOrder[3])
{
    return Swap<3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}
IppStatus ippiSwapChannels_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const int dstOrder[3])
{
    return Swap<4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}
IppStatus ippiColorToGray_8u_C3C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp32f coeffs[3])
{
    return ToGray<3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
IppStatus ippiColorToGray_8u_AC4C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32f coeffs[3])
{
    return ToGray<4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}

} // namespace own
