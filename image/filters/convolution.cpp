// The general integer convolution of 8-bit images (declared with the fixed
// filters): any kernel, any anchor, any non-zero divisor.

#include "image/filters/fixed_mask_filters.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <vector>

namespace {

// How a sum is divided, chosen once per call: 1 passes it on, a positive power
// of two shifts with rounding, anything else multiplies by the single-precision
// reciprocal (so exact halves round by that reciprocal's error).
struct DivisorPlan {
    int method; // 0 = divisor 1, 1 = shift, 2 = reciprocal
    int shift;
    int addend;
    float reciprocal;
};

DivisorPlan PrepareDivisor(int divisor)
{
    if (divisor == 1) return {0, 0, 0, 1.0f};
    if (divisor > 0 && (divisor & (divisor - 1)) == 0) {
        int k = 0;
        while ((1 << k) != divisor)
            ++k;
        return {1, k, 1 << (k - 1), 1.0f};
    }
    return {2, 0, 0, static_cast<float>(1.0 / divisor)};
}

Ipp8u Divide(int sum, const DivisorPlan& plan)
{
    long long v = 0;
    switch (plan.method) {
    case 0: v = sum; break;
    case 1: v = sum <= 0 ? 0 : (static_cast<long long>(sum) + plan.addend) >> plan.shift; break;
    default: {
        // The integer times the float reciprocal is exact at extended precision.
        const long double q = static_cast<long double>(sum) * static_cast<long double>(plan.reciprocal);
        v = q <= 0 ? 0 : static_cast<long long>(q + 0.5L);
    }
    }
    return static_cast<Ipp8u>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// acc[k] = sum over cells q of weights[q] * from[q][k], k < n: the kernel over
// a chunk of a row. Sixteen sums at a time stay in registers over all cells.
// Unsigned lanes: the sums wrap in 32 bits, as the kernel's sums are defined to.
using Words8 = std::uint32_t __attribute__((vector_size(32)));
using Bytes16 = Ipp8u __attribute__((vector_size(16)));
using Bytes32 = Ipp8u __attribute__((vector_size(32)));

// wide := bytes First .. First + 7 of v, each widened to 32 bits. (Vectors by
// reference: passed by value they would change the call ABI between copies.)
template <int First>
OWN_ALWAYS_INLINE void Widen(const Bytes16& v, Words8& wide)
{
    constexpr int z = 16; // a byte of the zero vector
    const Bytes32 spread =
        __builtin_shufflevector(v, Bytes16{}, First, z, z, z, First + 1, z, z, z, First + 2, z, z, z, First + 3, z, z,
                                z, First + 4, z, z, z, First + 5, z, z, z, First + 6, z, z, z, First + 7, z, z, z);
    std::memcpy(&wide, &spread, sizeof wide);
}

// The kernel's sum at byte k, wrapping in 32 bits as the vector sums do.
OWN_ALWAYS_INLINE std::int32_t CellSum(const Ipp8u* const* from, const int* weights, int count, int k)
{
    std::uint32_t sum = 0;
    for (int q = 0; q < count; ++q)
        sum += static_cast<std::uint32_t>(weights[q]) * from[q][k];
    return static_cast<std::int32_t>(sum);
}

OWN_ALWAYS_INLINE void SumCellsBody(const Ipp8u* const* from, const int* weights, int count, std::int32_t* acc, int n)
{
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        Words8 low = {}, high = {};
        for (int q = 0; q < count; ++q) {
            Bytes16 v;
            std::memcpy(&v, from[q] + k, sizeof v);
            const auto w = static_cast<std::uint32_t>(weights[q]);
            Words8 a, b;
            Widen<0>(v, a), Widen<8>(v, b);
            low += a * w;
            high += b * w;
        }
        std::memcpy(acc + k, &low, sizeof low);
        std::memcpy(acc + k + 8, &high, sizeof high);
    }
    for (; k < n; ++k)
        acc[k] = CellSum(from, weights, count, k);
}
OWN_DISPATCHED(SumCells, (const Ipp8u* const* from, const int* weights, int count, std::int32_t* acc, int n),
               SumCellsBody, (from, weights, count, acc, n))

// SumCells for weights that fit in 16 bits: two cells at a time, their bytes
// widened and interleaved so that one multiply-add of 16-bit pairs gives both
// products summed in 32 bits (at most 2 x 255 x 2^15 in size, so exact); the
// 32-bit sums wrap as they do cell by cell. pairs[i] holds the weights of
// cells 2i and 2i + 1 (zero past the last cell) in its low and high halves.
OWN_TARGET_AVX2 void SumCellPairsAvx2(const Ipp8u* const* from, const int* weights, const std::int32_t* pairs,
                                      int count, std::int32_t* acc, int n)
{
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
        for (int q = 0; q < count; q += 2) {
            const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from[q] + k)));
            const __m256i b =
                q + 1 < count ? _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from[q + 1] + k)))
                              : _mm256_setzero_si256();
            const __m256i w = _mm256_set1_epi32(pairs[q / 2]);
            low = _mm256_add_epi32(low, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w));
            high = _mm256_add_epi32(high, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w));
        }
        // low holds bytes 0-3 and 8-11, high 4-7 and 12-15.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc + k), _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc + k + 8), _mm256_permute2x128_si256(low, high, 0x31));
    }
    for (; k < n; ++k)
        acc[k] = CellSum(from, weights, count, k);
}
// Kernels whose weights' magnitudes sum to at most 128 (so that every sum is
// within +-32640): two cells a step by byte multiply-adds of the interleaved
// rows into 16-bit sums (a pair of products is at most 128 x 255, never
// saturated), thirty-two bytes at a time, widened once at the end.
// `bytePairs` holds each pair's two weights as signed bytes, the first low.
OWN_TARGET_AVX2 void SumCellBytePairsAvx2(const Ipp8u* const* from, const int* weights, const std::int16_t* bytePairs,
                                          int count, std::int32_t* acc, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    int k = 0;
    for (; k + 32 <= n; k += 32) {
        __m256i low = zero, high = zero;
        for (int q = 0; q < count; q += 2) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[q] + k));
            const __m256i b =
                q + 1 < count ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[q + 1] + k)) : zero;
            const __m256i w = _mm256_set1_epi16(bytePairs[q / 2]);
            low = _mm256_add_epi16(low, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), w));
            high = _mm256_add_epi16(high, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), w));
        }
        // low holds bytes 0-7 and 16-23, high 8-15 and 24-31.
        std::int32_t* out = acc + k;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepi16_epi32(_mm256_castsi256_si128(low)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_cvtepi16_epi32(_mm256_castsi256_si128(high)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                            _mm256_cvtepi16_epi32(_mm256_extracti128_si256(low, 1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 24),
                            _mm256_cvtepi16_epi32(_mm256_extracti128_si256(high, 1)));
    }
    for (; k < n; ++k)
        acc[k] = CellSum(from, weights, count, k);
}

void SumCellPairsBaseline(const Ipp8u* const* from, const int* weights, const std::int32_t*, int count,
                          std::int32_t* acc, int n)
{
    SumCellsBody(from, weights, count, acc, n);
}
void SumCellPairs(const Ipp8u* const* from, const int* weights, const std::int32_t* pairs, int count, std::int32_t* acc,
                  int n)
{
    static void (*const chosen)(const Ipp8u* const*, const int*, const std::int32_t*, int, std::int32_t*, int) =
        own::HasAvx2() ? SumCellPairsAvx2 : SumCellPairsBaseline;
    chosen(from, weights, pairs, count, acc, n);
}

// Divide() over a chunk, for sums known to lie within +-2^29: then the sum
// times the reciprocal, and that plus a half, are exact in double precision,
// so the rounding is the same as at extended precision.
OWN_ALWAYS_INLINE void DivideChunkBody(const std::int32_t* __restrict acc, Ipp8u* __restrict out, int n, int method,
                                       int shift, int addend, double reciprocal)
{
    const auto store = [](int v) { return static_cast<Ipp8u>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    if (method == 0) {
        for (int k = 0; k < n; ++k)
            out[k] = store(acc[k]);
    } else if (method == 1) {
        for (int k = 0; k < n; ++k)
            out[k] = store(acc[k] <= 0 ? 0 : (acc[k] + addend) >> shift);
    } else {
        for (int k = 0; k < n; ++k) {
            const double q = acc[k] * reciprocal;
            out[k] = store(q <= 0 ? 0 : static_cast<int>(q + 0.5));
        }
    }
}
OWN_DISPATCHED(DivideChunk,
               (const std::int32_t* __restrict acc, Ipp8u* __restrict out, int n, int method, int shift, int addend,
                double reciprocal),
               DivideChunkBody, (acc, out, n, method, shift, addend, reciprocal))

// The reciprocal's division in integers: the single-precision reciprocal is
// m / 2^k exactly (m a 24-bit integer, its sign taken into the sum), so for a
// sum s whose product s m and that plus 2^(k-1) stay below 2^53 (where the
// double arithmetic above is exact too), trunc(s r + 0.5) = (s m + 2^(k-1)) >> k.
struct IntegerReciprocal {
    bool usable;
    bool negative; // the divisor's sign: the sum is negated first
    std::uint32_t m;
    int k;
};

IntegerReciprocal IntegerReciprocalOf(float reciprocal, long long largestSum)
{
    int e = 0;
    const double f = std::frexp(static_cast<double>(reciprocal), &e); // |f| in [0.5, 1)
    const long long m = static_cast<long long>(std::ldexp(std::fabs(f), 24));
    const int k = 24 - e;
    const bool usable = k >= 1 && k <= 62 && largestSum * m + (1LL << (k - 1)) < (1LL << 53);
    return {usable, f < 0, static_cast<std::uint32_t>(m), k};
}

// Eight quotients of sums s (|s| < 2^29), at most 255: the positive part of s
// (or of -s), times m, plus 2^(k-1), shifted right by k, in 64-bit lanes.
OWN_TARGET_AVX2 OWN_ALWAYS_INLINE __m256i QuotientsAvx2(__m256i s, __m256i negate, __m256i m, __m256i half, __m128i k)
{
    const __m256i a = _mm256_max_epi32(_mm256_sub_epi32(_mm256_xor_si256(s, negate), negate), _mm256_setzero_si256());
    const __m256i even = _mm256_srl_epi64(_mm256_add_epi64(_mm256_mul_epu32(a, m), half), k);
    const __m256i odd = _mm256_srl_epi64(_mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), m), half), k);
    return _mm256_min_epi32(_mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA), _mm256_set1_epi32(255));
}

OWN_TARGET_AVX2 void DivideIntegerAvx2(const std::int32_t* acc, Ipp8u* out, int n, const IntegerReciprocal& r)
{
    const __m256i negate = _mm256_set1_epi32(r.negative ? -1 : 0), m = _mm256_set1_epi64x(r.m),
                  half = _mm256_set1_epi64x(1LL << (r.k - 1));
    const __m128i k = _mm_cvtsi32_si128(r.k);
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i q[4];
        for (int v = 0; v < 4; ++v)
            q[v] = QuotientsAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(acc + i + 8 * v)), negate, m, half,
                                 k);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(q[0], q[1]), _mm256_packus_epi32(q[2], q[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
    }
    for (; i < n; ++i) {
        const long long s = r.negative ? -static_cast<long long>(acc[i]) : acc[i];
        const long long v = s <= 0 ? 0 : (s * r.m + (1LL << (r.k - 1))) >> r.k;
        out[i] = static_cast<Ipp8u>(v > 255 ? 255 : v);
    }
}

// Rows are taken in chunks of bytes (all channels alike, the AC4 alpha byte
// summed but not stored): the weighted cells are summed in 32 bits, and the
// sums then divided. The sums are the same
// exact integers as cell by cell, pixel by pixel.
template <int PixelBytes, int Channels>
IppStatus Convolve(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp32s* kernel,
                   ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    if (!src || !dst || !kernel) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1 || kernelSize.width < 1 || kernelSize.height < 1) return StatusSizeError;
    if (divisor == 0) return StatusDivisorError;
    if (static_cast<long long>(srcStep) <
            static_cast<long long>(PixelBytes) * (static_cast<long long>(roi.width) + kernelSize.width - 1) ||
        static_cast<long long>(dstStep) < static_cast<long long>(PixelBytes) * roi.width)
        return StatusStepError;

    const DivisorPlan plan = PrepareDivisor(divisor);
    const int kw = kernelSize.width, kh = kernelSize.height;
    long long magnitude = 0;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(kw) * kh; ++i)
        magnitude += kernel[i] < 0 ? -static_cast<long long>(kernel[i]) : kernel[i];
    const bool exactInDouble = magnitude * 255 < (1LL << 29);
    constexpr int P = PixelBytes;
    // Whole pixels, and whole steps of the 32-byte loops (their remainders go one by one).
    constexpr int kChunkBytes = P == 3 ? 480 : 512;
    alignas(32) std::int32_t acc[kChunkBytes];
    alignas(32) Ipp8u packed[kChunkBytes];
    const int bytes = roi.width * P;
    // The cells that take part: their weights and their offsets from the window's top-left byte.
    std::vector<int> weights;
    std::vector<std::ptrdiff_t> offsets;
    for (int wy = 0; wy < kh; ++wy) {
        const Ipp32s* k = kernel + static_cast<std::ptrdiff_t>(kh - 1 - wy) * kw + (kw - 1);
        for (int wx = 0; wx < kw; ++wx, --k)
            if (*k != 0) {
                weights.push_back(*k);
                offsets.push_back(static_cast<std::ptrdiff_t>(wy) * srcStep + static_cast<std::ptrdiff_t>(wx) * P);
            }
    }
    std::vector<const Ipp8u*> from(offsets.size());
    // The AVX2 copies take weights of 16 bits in pairs and divide in integers.
    std::vector<std::int32_t> pairs;
    const bool avx2 = own::HasAvx2();
    const bool narrow = std::all_of(weights.begin(), weights.end(), [](int w) { return w >= -32768 && w <= 32767; });
    if (avx2 && narrow)
        for (std::size_t q = 0; q < weights.size(); q += 2)
            pairs.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(weights[q]) & 0xffffu) |
                            static_cast<std::int32_t>(
                                static_cast<std::uint32_t>(q + 1 < weights.size() ? weights[q + 1] : 0) << 16));
    std::vector<std::int16_t> bytePairs;
    if (avx2 && magnitude <= 128 && std::all_of(weights.begin(), weights.end(), [](int w) { return w <= 127; }))
        for (std::size_t q = 0; q < weights.size(); q += 2)
            bytePairs.push_back(static_cast<std::int16_t>(
                (static_cast<unsigned>(weights[q]) & 0xffu) |
                (static_cast<unsigned>(q + 1 < weights.size() ? weights[q + 1] : 0) & 0xffu) << 8));
    const IntegerReciprocal integer = IntegerReciprocalOf(plan.reciprocal, magnitude * 255);
    const bool integerDivide = avx2 && exactInDouble && plan.method == 2 && integer.usable;
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        // The window's top-left pixel meets the kernel's last coefficient.
        const Ipp8u* window = src + (static_cast<std::ptrdiff_t>(y) + anchor.y - kh + 1) * srcStep +
                              (static_cast<std::ptrdiff_t>(anchor.x) - kw + 1) * P;
        for (int k0 = 0; k0 < bytes; k0 += kChunkBytes) {
            const int n = bytes - k0 < kChunkBytes ? bytes - k0 : kChunkBytes;
            for (std::size_t q = 0; q < offsets.size(); ++q)
                from[q] = window + k0 + offsets[q];
            if (!bytePairs.empty())
                SumCellBytePairsAvx2(from.data(), weights.data(), bytePairs.data(), static_cast<int>(weights.size()),
                                     acc, n);
            else if (pairs.empty())
                SumCells(from.data(), weights.data(), static_cast<int>(weights.size()), acc, n);
            else
                SumCellPairs(from.data(), weights.data(), pairs.data(), static_cast<int>(weights.size()), acc, n);
            Ipp8u* out = Channels == P ? d + k0 : packed;
            if (integerDivide)
                DivideIntegerAvx2(acc, out, n, integer);
            else if (exactInDouble)
                DivideChunk(acc, out, n, plan.method, plan.shift, plan.addend, plan.reciprocal);
            else
                for (int k = 0; k < n; ++k)
                    out[k] = Divide(acc[k], plan);
            if constexpr (Channels != P)
                for (int i = 0; i < n; i += P)
                    for (int c = 0; c < Channels; ++c)
                        d[k0 + i + c] = packed[i + c];
        }
    }
    return StatusOk;
}

} // namespace

namespace own {

IppStatus ippiFilter_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                            const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    return Convolve<1, 1>(pSrc, srcStep, pDst, dstStep, dstRoiSize, pKernel, kernelSize, anchor, divisor);
}
IppStatus ippiFilter_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                            const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    return Convolve<3, 3>(pSrc, srcStep, pDst, dstStep, dstRoiSize, pKernel, kernelSize, anchor, divisor);
}
IppStatus ippiFilter_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                             const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    return Convolve<4, 3>(pSrc, srcStep, pDst, dstStep, dstRoiSize, pKernel, kernelSize, anchor, divisor);
}

} // namespace own
