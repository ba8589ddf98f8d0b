#include "image/resize/cubic_rows_8u.h"

#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace own::resize_cubic {
namespace {

// Margins 2^-38 and 2^-32: eight times and more the bound on the distance
// between the double and the extended evaluation (see the header).
constexpr double kColumnMargin = 0x1p-38;
constexpr double kRowMargin = 0x1p-32;
// The vector form of the vertical pass sums in float: with the weights and
// the half rounded to float too, the sum lies within (686 + 686 + 4 x 690) x
// 2^-24, about 2^-12, of the exact one (the worst over many millions of
// random rows is 2^-13.4), and its margin 2^-11 leaves room for the rounding
// of the margin's own sum and difference (at most 2^-15 below 1024). About
// one value in a thousand is settled in double.
constexpr float kFloatRowMargin = 0x1p-11f;
// The rounding's half, as near as double holds it; the margin covers the rest.
constexpr double kHalf = static_cast<double>(0.5000001L);

// Pixels a step of the horizontal pass: their taps are gathered first, then
// one plain loop does the arithmetic in the vector units.
constexpr int kChunk = 64;

OWN_ALWAYS_INLINE float ColumnValue(std::uint32_t taps, double w0, double w1, double w2, double w3, float& high)
{
    const double x = w0 * static_cast<int>(taps & 255) + w1 * static_cast<int>(taps >> 8 & 255) +
                     w2 * static_cast<int>(taps >> 16 & 255) + w3 * static_cast<int>(taps >> 24);
    // Four zero taps give exactly zero in both evaluations; no margin, so
    // that black areas do not all take the extended path.
    const double margin = taps != 0 ? kColumnMargin : 0.0;
    high = static_cast<float>(x + margin);
    return static_cast<float>(x - margin);
}

// The values of a chunk again, one at a time: where the two roundings
// differ, the extended evaluation.
template <int CH>
void ColumnsSettle(const std::uint32_t* taps, const float* frac, const double* w0, const double* w1, const double* w2,
                   const double* w3, float* out, std::size_t count)
{
    for (std::size_t v = 0; v < count; ++v) {
        float high;
        const float low = ColumnValue(taps[v], w0[v], w1[v], w2[v], w3[v], high);
        if (low == high) {
            out[v] = low;
            continue;
        }
        const std::uint32_t q = taps[v];
        const long double t = frac[v / CH];
        const long double coeff = (t - 1) * t * (1 + t) / 6;
        out[v] = static_cast<float>(CubicValue(q & 255, q >> 8 & 255, q >> 16 & 255, q >> 24, t, coeff));
    }
}

template <int CH>
OWN_ALWAYS_INLINE void ColumnsBody(const std::uint8_t* row, const int* index, const float* frac, const double* weights,
                                   std::size_t planeLength, int width, float* out)
{
    std::uint32_t taps[kChunk * CH];
    for (int first = 0; first < width; first += kChunk) {
        const int pixels = std::min(kChunk, width - first);
        for (int i = 0; i < pixels; ++i) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(index[first + i]) * CH;
            if constexpr (CH == 1) {
                std::memcpy(&taps[i], p - 1, 4);
            } else {
                for (int c = 0; c < CH; ++c)
                    taps[i * CH + c] = std::uint32_t{p[c - CH]} | std::uint32_t{p[c]} << 8 |
                                       std::uint32_t{p[c + CH]} << 16 | std::uint32_t{p[c + 2 * CH]} << 24;
            }
        }
        const std::size_t start = static_cast<std::size_t>(first) * CH;
        const std::size_t count = static_cast<std::size_t>(pixels) * CH;
        const double* __restrict w0 = weights + start;
        const double* __restrict w1 = w0 + planeLength;
        const double* __restrict w2 = w1 + planeLength;
        const double* __restrict w3 = w2 + planeLength;
        float* __restrict o = out + start;
        int uncertain = 0;
        for (std::size_t v = 0; v < count; ++v) {
            float high;
            const float low = ColumnValue(taps[v], w0[v], w1[v], w2[v], w3[v], high);
            o[v] = low;
            uncertain |= low != high;
        }
        if (uncertain) ColumnsSettle<CH>(taps, frac + first, w0, w1, w2, w3, o, count);
    }
}

OWN_ALWAYS_INLINE std::int32_t RowByte(double x)
{
    return static_cast<std::int32_t>(std::min(std::max(x, 0.0), 255.0));
}

OWN_ALWAYS_INLINE double RowValue(const float* const* rows, const double* weights, std::size_t v)
{
    return weights[0] * rows[0][v] + weights[1] * rows[1][v] + weights[2] * rows[2][v] + weights[3] * rows[3][v] +
           kHalf;
}

// Values first .. last one at a time: where the two roundings differ, the
// extended evaluation.
void RowsSettle(const float* const* rows, const double* weights, long double t, long double coeff, std::uint8_t* out,
                std::size_t first, std::size_t last)
{
    for (std::size_t v = first; v < last; ++v) {
        const double x = RowValue(rows, weights, v);
        const std::int32_t low = RowByte(x - kRowMargin), high = RowByte(x + kRowMargin);
        out[v] = low == high ? static_cast<std::uint8_t>(low)
                             : RoundCubic8u(CubicValue(rows[0][v], rows[1][v], rows[2][v], rows[3][v], t, coeff));
    }
}

OWN_ALWAYS_INLINE void RowsBody(const float* const* rows, const double* weights, long double t, long double coeff,
                                std::uint8_t* out, std::size_t count)
{
    const float* __restrict r0 = rows[0];
    const float* __restrict r1 = rows[1];
    const float* __restrict r2 = rows[2];
    const float* __restrict r3 = rows[3];
    const double w0 = weights[0], w1 = weights[1], w2 = weights[2], w3 = weights[3];
    std::uint8_t* __restrict o = out;
    constexpr std::size_t kBlock = 256;
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t last = std::min(count, first + kBlock);
        std::int32_t uncertain = 0;
        for (std::size_t v = first; v < last; ++v) {
            const double x = w0 * r0[v] + w1 * r1[v] + w2 * r2[v] + w3 * r3[v] + kHalf;
            const std::int32_t low = RowByte(x - kRowMargin), high = RowByte(x + kRowMargin);
            o[v] = static_cast<std::uint8_t>(low);
            uncertain |= low ^ high;
        }
        if (uncertain) RowsSettle(rows, weights, t, coeff, out, first, last);
    }
}

#if defined(__x86_64__)
#define CUBIC_AVX2 static inline OWN_TARGET_AVX2 __attribute__((always_inline))

// Four horizontal values from their tap words (taps in bytes 0 .. 3): the
// low rounding stored, the lanes where the high one differs returned as bits.
CUBIC_AVX2 int ColumnFourAvx2(__m128i taps, const double* w0, const double* w1, const double* w2, const double* w3,
                              float* out)
{
    const __m128i byte = _mm_set1_epi32(255);
    const __m256d a = _mm256_cvtepi32_pd(_mm_and_si128(taps, byte));
    const __m256d b = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(taps, 8), byte));
    const __m256d c = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(taps, 16), byte));
    const __m256d d = _mm256_cvtepi32_pd(_mm_srli_epi32(taps, 24));
    __m256d x = _mm256_mul_pd(_mm256_loadu_pd(w0), a);
    x = _mm256_add_pd(x, _mm256_mul_pd(_mm256_loadu_pd(w1), b));
    x = _mm256_add_pd(x, _mm256_mul_pd(_mm256_loadu_pd(w2), c));
    x = _mm256_add_pd(x, _mm256_mul_pd(_mm256_loadu_pd(w3), d));
    const __m256i zero = _mm256_cvtepi32_epi64(_mm_cmpeq_epi32(taps, _mm_setzero_si128()));
    const __m256d margin = _mm256_andnot_pd(_mm256_castsi256_pd(zero), _mm256_set1_pd(kColumnMargin));
    const __m128 low = _mm256_cvtpd_ps(_mm256_sub_pd(x, margin));
    const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(x, margin));
    _mm_storeu_ps(out, low);
    return _mm_movemask_ps(_mm_cmpneq_ps(low, high));
}

// The tap words of one pixel's channels, from the bytes around it: four
// channels lie in the sixteen bytes from the pixel before; three in the
// eight from the pixel before and the eight from the pixel's second byte
// (read apart, so that nothing past the pixel after next is read).
CUBIC_AVX2 __m128i PixelTapsAvx2(const std::uint8_t* p, std::integral_constant<int, 4>)
{
    const __m128i order = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 4)), order);
}

CUBIC_AVX2 __m128i PixelTapsAvx2(const std::uint8_t* p, std::integral_constant<int, 3>)
{
    std::uint64_t low, high;
    std::memcpy(&low, p - 3, 8);
    std::memcpy(&high, p + 1, 8);
    const __m128i bytes = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
    // p[c - 3], p[c], p[c + 3], p[c + 6] for c = 0, 1, 2: p[j] is byte j + 3
    // of the first word up to p[4], byte j + 7 of the register from p[1] on.
    const __m128i order = _mm_setr_epi8(0, 3, 6, 13, 1, 4, 7, 14, 2, 5, 12, 15, -1, -1, -1, -1);
    return _mm_shuffle_epi8(bytes, order);
}

// The tap words of a chunk's pixels (four channels of a pixel to a word each).
template <int CH>
CUBIC_AVX2 void ChunkTapsAvx2(const std::uint8_t* row, const int* index, int pixels, std::uint32_t* taps)
{
    int i = 0;
    if constexpr (CH == 1) {
        // The four taps of eight pixels in one gather of words.
        for (; i + 8 <= pixels; i += 8) {
            const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + i));
            _mm256_store_si256(reinterpret_cast<__m256i*>(&taps[i]),
                               _mm256_i32gather_epi32(reinterpret_cast<const int*>(row - 1), at, 1));
        }
    }
    for (; i < pixels; ++i) {
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(index[i]) * CH;
        if constexpr (CH == 1)
            std::memcpy(&taps[i], p - 1, 4);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&taps[i * CH]),
                             PixelTapsAvx2(p, std::integral_constant<int, CH>{}));
    }
}

// A chunk's weights from value `start` on, one plane per tap.
struct ChunkWeights {
    const double* w0;
    const double* w1;
    const double* w2;
    const double* w3;
    ChunkWeights(const double* weights, std::size_t planeLength, std::size_t start)
        : w0(weights + start), w1(w0 + planeLength), w2(w1 + planeLength), w3(w2 + planeLength)
    {}
};

// A chunk's values from v on, four at a time and then one at a time; then,
// where any value of the chunk was uncertain, the chunk settled.
template <int CH>
CUBIC_AVX2 void ColumnsRestAvx2(const std::uint32_t* taps, const float* frac, const ChunkWeights& w, float* o,
                                std::size_t v, std::size_t count, int uncertain)
{
    for (; v + 4 <= count; v += 4)
        uncertain |= ColumnFourAvx2(_mm_load_si128(reinterpret_cast<const __m128i*>(&taps[v])), w.w0 + v, w.w1 + v,
                                    w.w2 + v, w.w3 + v, o + v);
    for (; v < count; ++v) {
        float high;
        o[v] = ColumnValue(taps[v], w.w0[v], w.w1[v], w.w2[v], w.w3[v], high);
        uncertain |= o[v] != high;
    }
    if (uncertain) ColumnsSettle<CH>(taps, frac, w.w0, w.w1, w.w2, w.w3, o, count);
}

template <int CH>
OWN_TARGET_AVX2 void ColumnsAvx2(const std::uint8_t* row, const int* index, const float* frac, const double* weights,
                                 std::size_t planeLength, int width, float* out)
{
    alignas(32) std::uint32_t taps[kChunk * CH + 4];
    for (int first = 0; first < width; first += kChunk) {
        const int pixels = std::min(kChunk, width - first);
        ChunkTapsAvx2<CH>(row, index + first, pixels, taps);
        const std::size_t start = static_cast<std::size_t>(first) * CH;
        ColumnsRestAvx2<CH>(taps, frac + first, ChunkWeights(weights, planeLength, start), out + start, 0,
                            static_cast<std::size_t>(pixels) * CH, 0);
    }
}

// The vertical sum and the rounding's half in float, lane by lane, in the
// vectors of either copy (their widths differ, not their operations).
template <class Floats>
OWN_ALWAYS_INLINE void RowSum(const float* const* rows, std::size_t v, const Floats* w, Floats& x)
{
    // (Four named loads: an array of them was copied through the stack.)
    Floats r0, r1, r2, r3;
    std::memcpy(&r0, rows[0] + v, sizeof r0), std::memcpy(&r1, rows[1] + v, sizeof r1);
    std::memcpy(&r2, rows[2] + v, sizeof r2), std::memcpy(&r3, rows[3] + v, sizeof r3);
    x = w[0] * r0;
    x = x + w[1] * r1;
    x = x + w[2] * r2;
    x = x + w[3] * r3;
    x = x + static_cast<float>(kHalf);
}

// Eight vertical values in float, rounded low and high (as 32-bit integers).
CUBIC_AVX2 void RowEightAvx2(const float* const* rows, std::size_t v, const __m256* w, __m256i& low, __m256i& high)
{
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(255.0f);
    const __m256 margin = _mm256_set1_ps(kFloatRowMargin);
    __m256 x;
    RowSum(rows, v, w, x);
    low = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_sub_ps(x, margin), zero), top));
    high = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_add_ps(x, margin), zero), top));
}

OWN_TARGET_AVX2 void RowsAvx2(const float* const* rows, const double* weights, long double t, long double coeff,
                              std::uint8_t* out, std::size_t count)
{
    const __m256 w[4] = {_mm256_set1_ps(static_cast<float>(weights[0])), _mm256_set1_ps(static_cast<float>(weights[1])),
                         _mm256_set1_ps(static_cast<float>(weights[2])),
                         _mm256_set1_ps(static_cast<float>(weights[3]))};
    std::size_t v = 0;
    for (; v + 16 <= count; v += 16) {
        __m256i low0, high0, low1, high1;
        RowEightAvx2(rows, v, w, low0, high0);
        RowEightAvx2(rows, v + 8, w, low1, high1);
        const __m128i words0 = _mm_packs_epi32(_mm256_castsi256_si128(low0), _mm256_extracti128_si256(low0, 1));
        const __m128i words1 = _mm_packs_epi32(_mm256_castsi256_si128(low1), _mm256_extracti128_si256(low1, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + v), _mm_packus_epi16(words0, words1));
        const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi32(low0, high0), _mm256_cmpeq_epi32(low1, high1));
        if (_mm256_movemask_epi8(same) != -1) RowsSettle(rows, weights, t, coeff, out, v, v + 16);
    }
    RowsSettle(rows, weights, t, coeff, out, v, count);
}

// The AVX-512 copies: the same operations in the same order, eight doubles
// or sixteen floats to a vector, so every value they keep is the one the
// narrower copies keep.
#define CUBIC_512 static inline OWN_TARGET_AVX512 __attribute__((always_inline))

// Eight horizontal values, as ColumnFourAvx2.
CUBIC_512 int ColumnEightAvx512(__m256i taps, const double* w0, const double* w1, const double* w2, const double* w3,
                                float* out)
{
    // (The zero-masking forms with every lane selected are the plain
    // instructions; GCC 12 warns of the plain forms' undefined input.)
    constexpr __mmask8 kAll = 0xff;
    const __m256i byte = _mm256_set1_epi32(255);
    const __m512d a = _mm512_maskz_cvtepi32_pd(kAll, _mm256_and_si256(taps, byte));
    const __m512d b = _mm512_maskz_cvtepi32_pd(kAll, _mm256_and_si256(_mm256_srli_epi32(taps, 8), byte));
    const __m512d c = _mm512_maskz_cvtepi32_pd(kAll, _mm256_and_si256(_mm256_srli_epi32(taps, 16), byte));
    const __m512d d = _mm512_maskz_cvtepi32_pd(kAll, _mm256_srli_epi32(taps, 24));
    __m512d x = _mm512_mul_pd(_mm512_loadu_pd(w0), a);
    x = _mm512_add_pd(x, _mm512_mul_pd(_mm512_loadu_pd(w1), b));
    x = _mm512_add_pd(x, _mm512_mul_pd(_mm512_loadu_pd(w2), c));
    x = _mm512_add_pd(x, _mm512_mul_pd(_mm512_loadu_pd(w3), d));
    const __m512d margin = _mm512_maskz_mov_pd(_mm256_test_epi32_mask(taps, taps), _mm512_set1_pd(kColumnMargin));
    const __m256 low = _mm512_maskz_cvtpd_ps(kAll, _mm512_sub_pd(x, margin));
    const __m256 high = _mm512_maskz_cvtpd_ps(kAll, _mm512_add_pd(x, margin));
    _mm256_storeu_ps(out, low);
    return _mm256_cmp_ps_mask(low, high, _CMP_NEQ_UQ);
}

template <int CH>
OWN_TARGET_AVX512 void ColumnsAvx512(const std::uint8_t* row, const int* index, const float* frac,
                                     const double* weights, std::size_t planeLength, int width, float* out)
{
    alignas(32) std::uint32_t taps[kChunk * CH + 4];
    for (int first = 0; first < width; first += kChunk) {
        const int pixels = std::min(kChunk, width - first);
        ChunkTapsAvx2<CH>(row, index + first, pixels, taps);
        const std::size_t start = static_cast<std::size_t>(first) * CH;
        const std::size_t count = static_cast<std::size_t>(pixels) * CH;
        const ChunkWeights w(weights, planeLength, start);
        float* o = out + start;
        int uncertain = 0;
        std::size_t v = 0;
        for (; v + 8 <= count; v += 8)
            uncertain |= ColumnEightAvx512(_mm256_load_si256(reinterpret_cast<const __m256i*>(&taps[v])), w.w0 + v,
                                           w.w1 + v, w.w2 + v, w.w3 + v, o + v);
        ColumnsRestAvx2<CH>(taps, frac + first, w, o, v, count, uncertain);
    }
}

// Sixteen vertical values, as RowEightAvx2.
CUBIC_512 void RowSixteenAvx512(const float* const* rows, std::size_t v, const __m512* w, __m512i& low, __m512i& high)
{
    const __m512 zero = _mm512_setzero_ps(), top = _mm512_set1_ps(255.0f);
    const __m512 margin = _mm512_set1_ps(kFloatRowMargin);
    __m512 x;
    RowSum(rows, v, w, x);
    // (Zero-masking forms with every lane selected, as in ColumnEightAvx512.)
    constexpr __mmask16 kAll = 0xffff;
    low = _mm512_maskz_cvttps_epi32(
        kAll, _mm512_maskz_min_ps(kAll, _mm512_maskz_max_ps(kAll, _mm512_sub_ps(x, margin), zero), top));
    high = _mm512_maskz_cvttps_epi32(
        kAll, _mm512_maskz_min_ps(kAll, _mm512_maskz_max_ps(kAll, _mm512_add_ps(x, margin), zero), top));
}

OWN_TARGET_AVX512 void RowsAvx512(const float* const* rows, const double* weights, long double t, long double coeff,
                                  std::uint8_t* out, std::size_t count)
{
    __m512 w[4];
    for (int k = 0; k < 4; ++k)
        w[k] = _mm512_set1_ps(static_cast<float>(weights[k]));
    std::size_t v = 0;
    for (; v + 16 <= count; v += 16) {
        __m512i low, high;
        RowSixteenAvx512(rows, v, w, low, high);
        // The values lie in 0 .. 255: the narrowing keeps them whole.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + v), _mm512_maskz_cvtepi32_epi8(0xffff, low));
        if (_mm512_cmpneq_epi32_mask(low, high) != 0) RowsSettle(rows, weights, t, coeff, out, v, v + 16);
    }
    RowsSettle(rows, weights, t, coeff, out, v, count);
}

#undef CUBIC_512
#undef CUBIC_512_TARGET
#undef CUBIC_AVX2
#endif

} // namespace

void TapWeights(long double t, long double coeff, double* weights)
{
    const long double half = t * (1 + t) / 2;
    weights[0] = static_cast<double>(-t + half - coeff);
    weights[1] = static_cast<double>((1 + t) - 2 * half + 3 * coeff);
    weights[2] = static_cast<double>(half - 3 * coeff);
    weights[3] = static_cast<double>(coeff);
}

namespace {
template <int CH>
void ColumnsBaseline(const std::uint8_t* row, const int* index, const float* frac, const double* weights,
                     std::size_t planeLength, int width, float* out)
{
    ColumnsBody<CH>(row, index, frac, weights, planeLength, width, out);
}

void RowsBaseline(const float* const* rows, const double* weights, long double t, long double coeff, std::uint8_t* out,
                  std::size_t count)
{
    RowsBody(rows, weights, t, coeff, out, count);
}

using ColumnsKernel = void (*)(const std::uint8_t*, const int*, const float*, const double*, std::size_t, int, float*);

template <int CH>
ColumnsKernel ChooseColumns()
{
#if defined(__x86_64__)
    if (HasAvx512()) return ColumnsAvx512<CH>;
    if (HasAvx2()) return ColumnsAvx2<CH>;
#endif
    return ColumnsBaseline<CH>;
}
} // namespace

void CubicColumns8u(int channels, const std::uint8_t* row, const int* index, const float* frac, const double* weights,
                    std::size_t planeLength, int width, float* out)
{
    static const ColumnsKernel one = ChooseColumns<1>(), three = ChooseColumns<3>(), four = ChooseColumns<4>();
    (channels == 1 ? one : channels == 3 ? three : four)(row, index, frac, weights, planeLength, width, out);
}

void CubicRows8u(const float* const* rows, const double* weights, long double t, long double coeff, std::uint8_t* out,
                 std::size_t count)
{
#if defined(__x86_64__)
    static const auto chosen = HasAvx512() ? RowsAvx512 : HasAvx2() ? RowsAvx2 : RowsBaseline;
#else
    static const auto chosen = RowsBaseline;
#endif
    chosen(rows, weights, t, coeff, out, count);
}

} // namespace own::resize_cubic
