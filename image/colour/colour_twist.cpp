#include "image/colour/colour.h"

#include "image/arithmetic/pixel_rows.h"
#include "image/colour/rgb_planes_avx2.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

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
        for (int j = 0; j < 4; ++j)
            m[k][j] = t[k][j];
    std::int32_t out[3][kChunk];
    ForEachChunk<Stride>(src, srcStep, roi, [&](int y, int x0, int n, std::int32_t(&in)[3][kChunk]) {
        for (int x = n; x % 4 != 0; ++x)
            in[0][x] = in[1][x] = in[2][x] = 0;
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
            for (int k = 0; k < 3; ++k)
                q[x * Stride + k] = static_cast<Ipp8u>(out[k][x]);
    });
}

// One three-byte pixel by the chunk loop's rule: the sums in its order, clamped
// to 0..255, + 0.5 truncated, a whole odd sum taken as a tie.
inline void TwistPixel(const double (&m)[3][4], const Ipp8u* p, Ipp8u* d)
{
    const double c0 = p[0], c1 = p[1], c2 = p[2];
    for (int k = 0; k < 3; ++k) {
        const double v = ((m[k][0] * c0 + m[k][3]) + m[k][1] * c1) + m[k][2] * c2;
        const double clamped = v >= 255 ? 255 : (v > 0 ? v : 0);
        const double half = clamped + 0.5;
        const int whole = static_cast<int>(half);
        d[k] = static_cast<Ipp8u>(whole - (whole == half ? (whole & 1) : 0));
    }
}

// Colour twist of three-byte pixels in the AVX2 copy: sixteen pixels at a time
// (split into channels, see rgb_planes_avx2.h), four to a vector of doubles,
// the weighted sums with the chunk loop's operations in their order. Clamped
// to 0..255, the value + 0.5 truncated, a whole odd sum taken as a tie, is the
// nearest integer with halves to even, which the rounding instruction gives
// directly; a NaN still clamps to 0 (the maximum with zero returns zero then).
// The rest of a row goes pixel by pixel through the chunk loop's rule.
struct TwistRuns {
    double m[3][4];

    OWN_TARGET_AVX2 static __m128i Bytes(__m256d v)
    {
        const __m256d clamped = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255));
        return _mm256_cvttpd_epi32(_mm256_round_pd(clamped, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    }

    OWN_TARGET_AVX2 void Block(const __m128i (&channel)[3], Ipp8u* d, int x) const
    {
        // Each channel's sixteen values as four vectors of four doubles.
        __m256d c[3][4];
        for (int i = 0; i < 3; ++i) {
            const __m256i low = _mm256_cvtepu8_epi32(channel[i]);
            const __m256i high = _mm256_cvtepu8_epi32(_mm_unpackhi_epi64(channel[i], channel[i]));
            c[i][0] = _mm256_cvtepi32_pd(_mm256_castsi256_si128(low));
            c[i][1] = _mm256_cvtepi32_pd(_mm256_extracti128_si256(low, 1));
            c[i][2] = _mm256_cvtepi32_pd(_mm256_castsi256_si128(high));
            c[i][3] = _mm256_cvtepi32_pd(_mm256_extracti128_si256(high, 1));
        }
        __m128i out[3];
        for (int k = 0; k < 3; ++k) {
            const __m256d m0 = _mm256_set1_pd(m[k][0]), m1 = _mm256_set1_pd(m[k][1]), m2 = _mm256_set1_pd(m[k][2]),
                          m3 = _mm256_set1_pd(m[k][3]);
            __m128i ints[4];
            for (int g = 0; g < 4; ++g) {
                const __m256d v = _mm256_add_pd(
                    _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m0, c[0][g]), m3), _mm256_mul_pd(m1, c[1][g])),
                    _mm256_mul_pd(m2, c[2][g]));
                ints[g] = Bytes(v);
            }
            out[k] = _mm_packus_epi16(_mm_packs_epi32(ints[0], ints[1]), _mm_packs_epi32(ints[2], ints[3]));
        }
        rgb_planes::Join(out, d + 3 * x);
    }

    void Pixel(const Ipp8u* p, Ipp8u* d, int x) const { TwistPixel(m, p, d + 3 * x); }
};

// Channel c of pixels 8 h .. 8 h + 7 to the low bytes of the 64-bit lanes.
constexpr rgb_planes::ByteIndices kTwistSplit[3][2] = {
    {rgb_planes::SplitIndex(0, 8, 0), rgb_planes::SplitIndex(0, 8, 8)},
    {rgb_planes::SplitIndex(1, 8, 0), rgb_planes::SplitIndex(1, 8, 8)},
    {rgb_planes::SplitIndex(2, 8, 0), rgb_planes::SplitIndex(2, 8, 8)}};

// Byte 3 p + k of the output from the two packed vectors, whose 128-bit lane L
// holds, from the eight 16-bit words of each channel's packs, the values of
// pixels 2L, 2L + 1, 8 + 2L, 8 + 2L + 1 in bytes 0, 2, 4, 6: channel 0 there,
// channel 1 eight bytes on, channel 2 in the second vector.
constexpr rgb_planes::ByteIndices kTwistJoin = rgb_planes::ByteIndex([](int j) {
    if (j >= 48) return 0;
    const int p = j / 3, k = j % 3, q = p % 8;
    const int at = 16 * (q / 2) + (p < 8 ? 0 : 4) + 2 * (q % 2);
    return k == 0 ? at : (k == 1 ? at + 8 : 64 + at);
});

// The exact sums below in the AVX-512 copy, sixteen pixels (48 bytes) at a
// time: one byte permutation per channel and half puts eight pixels' values
// into 64-bit lanes, each sum is three fused multiply-adds in doubles, rounded
// to the nearest (halves to even) into 64-bit integers; saturating packs to
// 16-bit signed and then 8-bit unsigned values clamp them to 0..255, which is
// the clamp before the rounding, and one two-source byte permutation puts the
// bytes in order.
struct TwistExactRuns {
    __m512d m[3][4];
    __m512i split[3][2], join;

    OWN_TARGET_AVX512_VBMI explicit TwistExactRuns(const double (&w)[3][4])
    {
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 4; ++j)
                m[k][j] = _mm512_set1_pd(w[k][j]);
        }
        for (int c = 0; c < 3; ++c)
            for (int h = 0; h < 2; ++h)
                split[c][h] = _mm512_loadu_si512(kTwistSplit[c][h].data());
        join = _mm512_loadu_si512(kTwistJoin.data());
    }

    // The 48 output bytes of the sixteen pixels in the low 48 bytes of in.
    OWN_TARGET_AVX512_VBMI __m512i Bytes(__m512i in) const
    {
        constexpr __mmask64 kLowBytes = 0x0101010101010101;
        __m512i whole[3][2];
        for (int h = 0; h < 2; ++h) {
            __m512d c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = _mm512_cvtepi64_pd(_mm512_maskz_permutexvar_epi8(kLowBytes, split[i][h], in));
            for (int k = 0; k < 3; ++k) {
                const __m512d last = _mm512_fmadd_pd(m[k][2], c[2], m[k][3]);
                const __m512d v = _mm512_fmadd_pd(m[k][0], c[0], _mm512_fmadd_pd(m[k][1], c[1], last));
                whole[k][h] = _mm512_cvt_roundpd_epi64(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            }
        }
        // The 64-bit lanes' low halves hold the values (their high halves are
        // dropped by the last permutation).
        const __m512i words[3] = {_mm512_packs_epi32(whole[0][0], whole[0][1]),
                                  _mm512_packs_epi32(whole[1][0], whole[1][1]),
                                  _mm512_packs_epi32(whole[2][0], whole[2][1])};
        return _mm512_permutex2var_epi8(_mm512_packus_epi16(words[0], words[1]), join,
                                        _mm512_packus_epi16(words[2], words[2]));
    }

    OWN_TARGET_AVX512_VBMI void Block(const Ipp8u* s, Ipp8u* d) const
    {
        constexpr __mmask64 kPixels = (__mmask64{1} << 48) - 1;
        _mm512_mask_storeu_epi8(d, kPixels, Bytes(_mm512_maskz_loadu_epi8(kPixels, s)));
    }

    // Sixteen pixels at a time as above, 64 of them read before any is
    // written (the image may be its own output); the first three blocks are
    // read and written as whole vectors 48 bytes apart, each write's last 16
    // bytes (zeros) overwritten by the next block's, so that no permutation
    // joins the blocks; the last block is read and written under a mask.
    // (Against three whole-vector reads and writes joined by permutations,
    // six fewer vector operations a group.) The arithmetic keeps the vector
    // units busy while the source and destination stream from further out,
    // and lines fetched on demand stalled it: the lines 1 KB on, of both, are
    // asked for ahead, which pays most when the other processors load the
    // memory too (read prefetches: asking for the destination's lines to
    // write cost more than it saved).
    OWN_TARGET_AVX512_VBMI void Blocks4(const Ipp8u* s, Ipp8u* d) const
    {
        constexpr __mmask64 kPixels = (__mmask64{1} << 48) - 1;
        constexpr int kAhead = 1024;
        for (int line = 0; line < 192; line += 64) {
            _mm_prefetch(reinterpret_cast<const char*>(s + kAhead + line), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(d + kAhead + line), _MM_HINT_T0);
        }
        const __m512i l0 = _mm512_loadu_si512(s), l1 = _mm512_loadu_si512(s + 48), l2 = _mm512_loadu_si512(s + 96),
                      l3 = _mm512_maskz_loadu_epi8(kPixels, s + 144);
        const __m512i b0 = Bytes(l0), b1 = Bytes(l1), b2 = Bytes(l2), b3 = Bytes(l3);
        _mm512_storeu_si512(d, b0);
        _mm512_storeu_si512(d + 48, b1);
        _mm512_storeu_si512(d + 96, b2);
        _mm512_mask_storeu_epi8(d + 144, kPixels, b3);
    }
};

// Whether every weighted sum is exact in double precision, so that any order
// of its operations, fused multiply-adds too, gives the chunk loop's value:
// each coefficient is a whole multiple of 2^e for the finest e of their lowest
// set bits, so is each product with a byte and each partial sum, and the
// sums' bound (255 per weight, one for the constant) stays below 2^53 such
// units (half that, for the bound's own rounding). The bound is also kept
// below 2^30 so that the rounded sums fit 32-bit integers.
bool SumsAreExact(const double (&m)[3][4])
{
    for (int k = 0; k < 3; ++k) {
        int finest = std::numeric_limits<int>::max();
        double bound = 0;
        for (int j = 0; j < 4; ++j) {
            const double w = m[k][j];
            if (!std::isfinite(w)) return false;
            if (w == 0) continue;
            // A single-precision value: 24 significant bits at most.
            int exponent = 0;
            const double fraction = std::frexp(w, &exponent);
            const auto whole = static_cast<std::int64_t>(std::ldexp(std::fabs(fraction), 24));
            finest = std::min(finest, exponent - 24 + std::countr_zero(static_cast<std::uint64_t>(whole)));
            bound += std::fabs(w) * (j == 3 ? 1 : 255);
        }
        if (bound == 0) continue;
        if (!(bound < std::ldexp(1.0, 52 + finest)) || !(bound < std::ldexp(1.0, 30))) return false;
    }
    return true;
}

// Three-byte pixels in the AVX-512 copy, for weights whose sums are exact.
OWN_TARGET_AVX512_VBMI void TwistExactRowsAvx512(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi,
                                                 const double (&m)[3][4])
{
    const TwistExactRuns runs(m);
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        int x = 0;
        for (; x + 64 <= roi.width; x += 64)
            runs.Blocks4(s + 3 * x, d + 3 * x);
        for (; x + 16 <= roi.width; x += 16)
            runs.Block(s + 3 * x, d + 3 * x);
        for (; x < roi.width; ++x)
            TwistPixel(m, s + 3 * x, d + 3 * x);
    }
}

OWN_TARGET_AVX2 void TwistRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi,
                                   const Ipp32f (*t)[4])
{
    TwistRuns runs;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j)
            runs.m[k][j] = t[k][j];
    rgb_planes::ForEachRun(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

#define TWIST_PARAMS (const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f(*t)[4])
OWN_DISPATCHED(TwistRows3, TWIST_PARAMS, TwistRowsBody<3>, (src, srcStep, dst, dstStep, roi, t))
OWN_DISPATCHED(TwistRows4, TWIST_PARAMS, TwistRowsBody<4>, (src, srcStep, dst, dstStep, roi, t))
#undef TWIST_PARAMS

template <int Stride>
IppStatus Twist(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f (*t)[4])
{
    if (src == nullptr || dst == nullptr || t == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    double m[3][4];
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j)
            m[k][j] = t[k][j];
    if (Stride == 3 && HasAvx512Vbmi() && SumsAreExact(m))
        TwistExactRowsAvx512(src, srcStep, dst, dstStep, roi, m);
    else if (Stride == 3 && HasAvx2())
        TwistRowsAvx2(src, srcStep, dst, dstStep, roi, t);
    else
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

// (w0 r + w1 g + w2 b) >> 12, wrapped to a byte. The sum is formed modulo
// 2^32: bits 12..19 of it are those of the exact sum, and weights too large
// for a 32-bit sum wrap as the byte does instead of overflowing.
template <int Stride>
OWN_ALWAYS_INLINE void GrayRowsBody(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const int* w)
{
    const auto w0 = static_cast<std::uint32_t>(w[0]), w1 = static_cast<std::uint32_t>(w[1]),
               w2 = static_cast<std::uint32_t>(w[2]);
    ForEachChunk<Stride>(src, srcStep, roi, [&](int y, int x0, int n, std::int32_t(&in)[3][kChunk]) {
        Ipp8u* d = RowAt(dst, dstStep, y) + x0;
        for (int x = 0; x < n; ++x) {
            const std::uint32_t sum = w0 * static_cast<std::uint32_t>(in[0][x]) +
                                      w1 * static_cast<std::uint32_t>(in[1][x]) +
                                      w2 * static_cast<std::uint32_t>(in[2][x]);
            d[x] = static_cast<Ipp8u>(sum >> 12);
        }
    });
}

// A coefficient's weight in units of 1/4096, truncated toward zero; one past
// the 32-bit range takes the range's end and one that is not a number 0.
int GreyWeight(Ipp32f coefficient)
{
    const double w = 4096.0 * coefficient + 0.5;
    if (!(w > -2147483649.0)) return w < 0 ? INT_MIN : 0;
    if (w >= 2147483648.0) return INT_MAX;
    return static_cast<int>(w);
}

#define GRAY_PARAMS (const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const int* w)
OWN_DISPATCHED(GrayRows3, GRAY_PARAMS, GrayRowsBody<3>, (src, srcStep, dst, dstStep, roi, w))
OWN_DISPATCHED(GrayRows4, GRAY_PARAMS, GrayRowsBody<4>, (src, srcStep, dst, dstStep, roi, w))
#undef GRAY_PARAMS

// Grey of three-byte pixels in the AVX2 copy, for weights that fit the 16-bit
// pairs: sixteen pixels at a time (see rgb_planes_avx2.h), the rest of a row
// pixel by pixel.
struct GreyRuns {
    rgb_planes::Weights weights;
    const int* w;
    OWN_TARGET_AVX2 void Block(const __m128i (&channel)[3], Ipp8u* d, int x) const
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         rgb_planes::WeightedSum(rgb_planes::PairsOf(channel), weights));
    }
    void Pixel(const Ipp8u* p, Ipp8u* d, int x) const
    {
        d[x] = static_cast<Ipp8u>((w[0] * p[0] + w[1] * p[1] + w[2] * p[2]) >> 12);
    }
};

OWN_TARGET_AVX2 void GreyRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const int* w)
{
    const GreyRuns runs{rgb_planes::WeightsOf(w[0], w[1], w[2], 0, 12), w};
    rgb_planes::ForEachRun(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

// Grey of three-byte pixels in the AVX-512 copy: the same sums on sixteen
// pixels per vector, their (r, g) and (b, g) pairs made by one byte
// permutation each.
struct GreyRuns512 {
    rgb_planes::Weights512 weights;
    GreyRuns rest;
    OWN_TARGET_AVX512_VBMI void Block(const Ipp8u* s, Ipp8u* d, int x) const
    {
        __m512i rg, bg;
        rgb_planes::PairsOf512(rgb_planes::LoadBlock(s + 3 * x), rg, bg);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm512_maskz_cvtepi32_epi8(0xffff, rgb_planes::WeightedSum512(rg, bg, weights)));
    }
    void Pixel(const Ipp8u* s, Ipp8u* d, int x) const { rest.Pixel(s + 3 * x, d, x); }
};

OWN_TARGET_AVX512_VBMI void GreyRowsAvx512(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi,
                                           const int* w)
{
    const GreyRuns512 runs{rgb_planes::WeightsOf512(w[0], w[1], w[2], 0, 12),
                           {rgb_planes::WeightsOf(w[0], w[1], w[2], 0, 12), w}};
    rgb_planes::ForEachBlock(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

template <int Stride>
IppStatus ToGray(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f* coeffs)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    int w[3] = {1225, 2404, 467};
    if (coeffs != nullptr)
        for (int i = 0; i < 3; ++i)
            w[i] = GreyWeight(coeffs[i]);
    if (Stride == 3 && HasAvx512Vbmi() && rgb_planes::Fits(w[0], w[1], w[2]))
        GreyRowsAvx512(src, srcStep, dst, dstStep, roi, w);
    else if (Stride == 3 && HasAvx2() && rgb_planes::Fits(w[0], w[1], w[2]))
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
