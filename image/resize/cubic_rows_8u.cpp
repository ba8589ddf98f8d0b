#include "image/resize/cubic_rows_8u.h"

#include "primitives/support/avx2_dispatch.h"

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
void ColumnsSettle(const std::uint32_t* taps, const float* frac, const double* w0, const double* w1,
                   const double* w2, const double* w3, float* out, std::size_t count)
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
OWN_ALWAYS_INLINE void ColumnsBody(const std::uint8_t* row, const int* index, const float* frac,
                                   const double* weights, std::size_t planeLength, int width, float* out)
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
#define CUBIC_AVX2 static inline __attribute__((target("avx2"), always_inline))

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

template <int CH>
__attribute__((target("avx2"))) void ColumnsAvx2(const std::uint8_t* row, const int* index, const float* frac,
                                                 const double* weights, std::size_t planeLength, int width,
                                                 float* out)
{
    alignas(32) std::uint32_t taps[kChunk * CH + 4];
    for (int first = 0; first < width; first += kChunk) {
        const int pixels = std::min(kChunk, width - first);
        int i = 0;
        if constexpr (CH == 1) {
            // The four taps of eight pixels in one gather of words.
            for (; i + 8 <= pixels; i += 8) {
                const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + first + i));
                _mm256_store_si256(reinterpret_cast<__m256i*>(&taps[i]),
                                   _mm256_i32gather_epi32(reinterpret_cast<const int*>(row - 1), at, 1));
            }
        }
        for (; i < pixels; ++i) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(index[first + i]) * CH;
            if constexpr (CH == 1)
                std::memcpy(&taps[i], p - 1, 4);
            else
                _mm_storeu_si128(reinterpret_cast<__m128i*>(&taps[i * CH]),
                                 PixelTapsAvx2(p, std::integral_constant<int, CH>{}));
        }
        const std::size_t start = static_cast<std::size_t>(first) * CH;
        const std::size_t count = static_cast<std::size_t>(pixels) * CH;
        const double* w0 = weights + start;
        const double* w1 = w0 + planeLength;
        const double* w2 = w1 + planeLength;
        const double* w3 = w2 + planeLength;
        float* o = out + start;
        int uncertain = 0;
        std::size_t v = 0;
        for (; v + 4 <= count; v += 4)
            uncertain |= ColumnFourAvx2(_mm_load_si128(reinterpret_cast<const __m128i*>(&taps[v])), w0 + v, w1 + v,
                                        w2 + v, w3 + v, o + v);
        for (; v < count; ++v) {
            float high;
            o[v] = ColumnValue(taps[v], w0[v], w1[v], w2[v], w3[v], high);
            uncertain |= o[v] != high;
        }
        if (uncertain) ColumnsSettle<CH>(taps, frac + first, w0, w1, w2, w3, o, count);
    }
}

// Eight vertical values in float, rounded low and high (as 32-bit integers).
CUBIC_AVX2 void RowEightAvx2(const float* const* rows, std::size_t v, const __m256* w, __m256i& low, __m256i& high)
{
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(255.0f);
    const __m256 margin = _mm256_set1_ps(kFloatRowMargin);
    __m256 x = _mm256_mul_ps(w[0], _mm256_loadu_ps(rows[0] + v));
    x = _mm256_add_ps(x, _mm256_mul_ps(w[1], _mm256_loadu_ps(rows[1] + v)));
    x = _mm256_add_ps(x, _mm256_mul_ps(w[2], _mm256_loadu_ps(rows[2] + v)));
    x = _mm256_add_ps(x, _mm256_mul_ps(w[3], _mm256_loadu_ps(rows[3] + v)));
    x = _mm256_add_ps(x, _mm256_set1_ps(static_cast<float>(kHalf)));
    low = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_sub_ps(x, margin), zero), top));
    high = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_add_ps(x, margin), zero), top));
}

__attribute__((target("avx2"))) void RowsAvx2(const float* const* rows, const double* weights, long double t,
                                              long double coeff, std::uint8_t* out, std::size_t count)
{
    const __m256 w[4] = {_mm256_set1_ps(static_cast<float>(weights[0])), _mm256_set1_ps(static_cast<float>(weights[1])),
                         _mm256_set1_ps(static_cast<float>(weights[2])), _mm256_set1_ps(static_cast<float>(weights[3]))};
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

void RowsBaseline(const float* const* rows, const double* weights, long double t, long double coeff,
                  std::uint8_t* out, std::size_t count)
{
    RowsBody(rows, weights, t, coeff, out, count);
}

using ColumnsKernel = void (*)(const std::uint8_t*, const int*, const float*, const double*, std::size_t, int, float*);

template <int CH>
ColumnsKernel ChooseColumns()
{
#if defined(__x86_64__)
    if (HasAvx2()) return ColumnsAvx2<CH>;
#endif
    return ColumnsBaseline<CH>;
}
} // namespace

void CubicColumns8u(int channels, const std::uint8_t* row, const int* index, const float* frac,
                    const double* weights, std::size_t planeLength, int width, float* out)
{
    static const ColumnsKernel one = ChooseColumns<1>(), three = ChooseColumns<3>(), four = ChooseColumns<4>();
    (channels == 1 ? one : channels == 3 ? three : four)(row, index, frac, weights, planeLength, width, out);
}

void CubicRows8u(const float* const* rows, const double* weights, long double t, long double coeff,
                 std::uint8_t* out, std::size_t count)
{
#if defined(__x86_64__)
    static const auto chosen = HasAvx2() ? RowsAvx2 : RowsBaseline;
#else
    static const auto chosen = RowsBaseline;
#endif
    chosen(rows, weights, t, coeff, out, count);
}

} // namespace own::resize_cubic
