// Colour model conversions. YUV, YCbCr, YCC and XYZ use 16-bit fixed-point
// products (14-bit for the YCC luma); HSV takes its extremes in integers and
// its ratios in floating point; HLS, LUV and Lab are floating point. Decimal
// constants are single-precision numbers; results are truncated explicitly,
// most after adding a rounding constant just below one half.

#include "image/colour/colour_models.h"

#include "image/binding/fy_dispatcher.h"
#include "image/colour/colour.h"
#include "image/colour/rgb_planes_avx2.h"
#include "image/common/math_helpers.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace own {
namespace {

const double kHalfBelow = std::bit_cast<float>(std::uint32_t{0x3EFFFFDE}); // 0.4999989867...

struct Triple {
    int a, b, c;
};

// The low eight bits of a value truncated toward zero.
Ipp8u LowByte(double v) { return static_cast<Ipp8u>(static_cast<std::int64_t>(std::trunc(v))); }

Triple Yuv(int r, int g, int b)
{
    const int yf = 19595 * r + 38470 * g + 7471 * b;
    const int tb = (65536 * b - yf + 32767) >> 16, tr = (65536 * r - yf + 32767) >> 16;
    return {yf >> 16, 128 + ((tb * 32244) >> 16), std::clamp(128 + ((tr * 57475) >> 16), 0, 255)};
}

Triple YCbCr(int r, int g, int b)
{
    return {(16843 * r + 33030 * g + 6423 * b + 1081344) >> 16, (-9699 * r - 19071 * g + 28770 * b + 8421376) >> 16,
            (28770 * r - 24117 * g - 4653 * b + 8421376) >> 16};
}

Triple Ycc(int r, int g, int b)
{
    const int y14 = 4898 * r + 9617 * g + 1867 * b;
    const int y4 = y14 >> 10, d2 = (16384 * b - y14) >> 10, d1 = (16384 * r - y14) >> 10;
    return {(2921 * y4) >> 16, 156 + ((1789 * d2) >> 16), 137 + ((2178 * d1) >> 16)};
}

Triple Xyz(int r, int g, int b)
{
    return {(27030 * r + 23434 * g + 11824 * b) >> 16, (13937 * r + 46868 * g + 4729 * b) >> 16,
            std::min((1267 * r + 7811 * g + 62274 * b) >> 16, 255)};
}

// HSV of four pixels at once in double-precision lanes: value the maximum,
// saturation d / v * 255 and hue from the differences times 1 / d (d = v -
// minimum), each truncated after adding kHalfBelow; a grey pixel (d = 0) gets
// hue and saturation 0. Every form of the hue is computed and one selected:
// the blue one where blue is the maximum, else the green one where green is,
// else the red one. A grey pixel divides by one and is then replaced; adding
// zero leaves a non-negative hue as it was.
using Doubles4 = double __attribute__((vector_size(32)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

OWN_ALWAYS_INLINE void Hsv4(const std::int32_t* r4, const std::int32_t* g4, const std::int32_t* b4, std::int32_t* h4,
                            std::int32_t* s4, std::int32_t* v4)
{
    Ints4 ri, gi, bi;
    std::memcpy(&ri, r4, sizeof ri), std::memcpy(&gi, g4, sizeof gi), std::memcpy(&bi, b4, sizeof bi);
    const Doubles4 r = __builtin_convertvector(ri, Doubles4), g = __builtin_convertvector(gi, Doubles4),
                   b = __builtin_convertvector(bi, Doubles4);
    const Doubles4 rg = r > g ? r : g, v = rg > b ? rg : b;
    const Doubles4 lo = r < g ? r : g, mn = lo < b ? lo : b;
    const Doubles4 d = v - mn;
    const auto grey = (v == 0) | (d == 0);
    const Doubles4 one = {1, 1, 1, 1}, zero = {0, 0, 0, 0};
    const Doubles4 s = (d / (grey ? one : v)) * 255 + kHalfBelow;
    const Doubles4 k = 1.0 / (grey ? one : d);
    const Doubles4 cr = (v - r) * k, cg = (v - g) * k, cb = (v - b) * k;
    const Doubles4 blue = cg + (4 - cr), green = (2 + cr) - cb, red = (g - b) * k;
    const Doubles4 h = b == v ? blue : (g == v ? green : red);
    const Doubles4 scaled = h * 255 / 6;
    const Doubles4 hue = (scaled + (scaled < 0 ? Doubles4{255, 255, 255, 255} : zero)) + kHalfBelow;
    const Ints4 hi = __builtin_convertvector(grey ? zero : hue, Ints4),
                si = __builtin_convertvector(grey ? zero : s, Ints4), vi = __builtin_convertvector(v, Ints4);
    std::memcpy(h4, &hi, sizeof hi), std::memcpy(s4, &si, sizeof si), std::memcpy(v4, &vi, sizeof vi);
}

// Writes the three bytes of a result.
void Put(const Triple& t, Ipp8u* d)
{
    d[0] = static_cast<Ipp8u>(t.a), d[1] = static_cast<Ipp8u>(t.b), d[2] = static_cast<Ipp8u>(t.c);
}

// One pixel (the conversion loop takes four at a time).
Triple Hsv(int r, int g, int b)
{
    const std::int32_t r4[4] = {r}, g4[4] = {g}, b4[4] = {b};
    std::int32_t h4[4], s4[4], v4[4];
    Hsv4(r4, g4, b4, h4, s4, v4);
    return {h4[0], s4[0], v4[0]};
}

Triple Hls(int R, int G, int B)
{
    const double r = R / 255.0, g = G / 255.0, b = B / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double d = mx - mn, sum = mx + mn, l = 0.5 * sum;
    double h = 0, s = 0;
    if (d != 0) {
        s = l > 0.5 ? d / (2 - sum) : d / sum;
        if (r == mx)
            h = 60 * (g - b) / d;
        else if (g == mx)
            h = 120 + 60 * (b - r) / d;
        else
            h = 240 + 60 * (r - g) / d;
        if (h < 0) h += 360;
    }
    return {LowByte(h * 255 / 360 + kHalfBelow), LowByte(255 * l + kHalfBelow), LowByte(255 * s + kHalfBelow)};
}

// Lab's f(t): the cube root above 0.008856, a line below.
double LabF(double t) { return t > 0.008856f ? PowerDouble(t, 0.3333333432674408) : 7.787f * t + 0.137931034f; }

// L* for a luminance y (0..1), rounded to single precision.
float LabLightness(double y) { return static_cast<float>(y > 0.008856f ? 116 * LabF(y) - 16 : 903.3f * y); }

Ipp8u LightnessByte(float lightness) { return LowByte(lightness * 255.0 / 100 + 0.5); }

Triple Lab(int b, int g, int r)
{
    const double X = 0.180423f * b + 0.35758f * g + 0.412453f * r;
    const double Y = 0.072169f * b + 0.71516f * g + 0.212671f * r;
    const double Z = 0.950227f * b + 0.119193f * g + 0.019334f * r;
    const double fx = LabF(X / 242.366f), fy = LabF(Y / 255), fz = LabF(Z / 277.632f);
    const float lightness = LabLightness(Y / 255);
    return {LightnessByte(lightness), LowByte(500 * (fx - fy) + 128.5), LowByte(200 * (fy - fz) + 128.5)};
}

// The L byte of LUV for each luminance index i: Lab's L for y = i / 255.
const std::array<Ipp8u, 256>& LuvLightness()
{
    static const std::array<Ipp8u, 256> table = [] {
        std::array<Ipp8u, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = LightnessByte(LabLightness(i / 255.0));
        return t;
    }();
    return table;
}

float FloatBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

Triple Luv(int r, int g, int b)
{
    static const float kU = FloatBits(0x406B073B), kU0 = FloatBits(0x3E4A964F), kUOffset = FloatBits(0x42C20D05);
    static const float kV = FloatBits(0x409EC754), kV0 = FloatBits(0x3EEFCA86), kVOffset = FloatBits(0x4308C272);
    const double X = 0.412453f * r + 0.35758f * g + 0.180423f * b;
    const double Y = 0.212671f * r + 0.71516f * g + 0.072169f * b;
    const double Z = 0.019334f * r + 0.119193f * g + 0.950227f * b;
    const double x = X / 255, y = Y / 255, z = Z / 255;
    const int index = static_cast<int>(std::trunc(Y + kHalfBelow));
    const double l = LuvLightness()[std::clamp(index, 0, 255)];
    double u = 0, v = 0;
    if (index != 0) {
        const double den = (x + 15 * y) + 3 * z;
        u = 4 * x / den;
        v = 9 * y / den;
    }
    return {static_cast<int>(l), LowByte(kU * l * (u - kU0) + kUOffset), LowByte(kV * l * (v - kV0) + kVOffset)};
}

// The pixel loop, compiled for AVX2 and for the baseline: the models are
// inlined into it, so the integer ones run eight pixels to a vector. (No
// floating-point operation is contracted or reordered, so both copies give
// the same bytes.)
// Rows are taken in chunks: the channels are first copied apart into plain
// arrays, so that the model's loop reads and writes them contiguously.
template <int Pixel, Triple (*Model)(int, int, int)>
OWN_ALWAYS_INLINE void ConvertRows(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    constexpr int kChunk = 256;
    std::int32_t in[3][kChunk], out[3][kChunk];
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* __restrict s = RowAt(src, srcStep, y);
        Ipp8u* __restrict d = RowAt(dst, dstStep, y);
        for (int x0 = 0; x0 < roi.width; x0 += kChunk) {
            const int n = std::min(kChunk, roi.width - x0);
            const Ipp8u* p = s + static_cast<std::ptrdiff_t>(x0) * Pixel;
            for (int x = 0; x < n; ++x)
                in[0][x] = p[x * Pixel], in[1][x] = p[x * Pixel + 1], in[2][x] = p[x * Pixel + 2];
            if constexpr (Model == Hsv) {
                for (int x = n; x % 4 != 0; ++x)
                    in[0][x] = in[1][x] = in[2][x] = 0;
                for (int x = 0; x < n; x += 4)
                    Hsv4(in[0] + x, in[1] + x, in[2] + x, out[0] + x, out[1] + x, out[2] + x);
            } else {
                for (int x = 0; x < n; ++x) {
                    const Triple t = Model(in[0][x], in[1][x], in[2][x]);
                    out[0][x] = t.a, out[1][x] = t.b, out[2][x] = t.c;
                }
            }
            Ipp8u* q = d + static_cast<std::ptrdiff_t>(x0) * Pixel;
            for (int x = 0; x < n; ++x) {
                q[x * Pixel] = static_cast<Ipp8u>(out[0][x]);
                q[x * Pixel + 1] = static_cast<Ipp8u>(out[1][x]);
                q[x * Pixel + 2] = static_cast<Ipp8u>(out[2][x]);
            }
        }
    }
}

template <int Pixel, Triple (*Model)(int, int, int)>
OWN_TARGET_AVX2 void ConvertAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    ConvertRows<Pixel, Model>(src, srcStep, dst, dstStep, roi);
}

template <int Pixel, Triple (*Model)(int, int, int)>
void ConvertBaseline(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    ConvertRows<Pixel, Model>(src, srcStep, dst, dstStep, roi);
}

// YCbCr of three-byte pixels in the AVX2 copy: sixteen pixels at a time, the
// three weighted sums taken exactly in 32-bit lanes (see rgb_planes_avx2.h),
// the rest of a row pixel by pixel.
struct YCbCrRuns {
    rgb_planes::Weights weights[3];
    OWN_TARGET_AVX2 void Block(const __m128i (&channel)[3], Ipp8u* d, int x) const
    {
        const rgb_planes::Pairs pairs = rgb_planes::PairsOf(channel);
        const __m128i out[3] = {rgb_planes::WeightedSum(pairs, weights[0]), rgb_planes::WeightedSum(pairs, weights[1]),
                                rgb_planes::WeightedSum(pairs, weights[2])};
        rgb_planes::Join(out, d + 3 * x);
    }
    void Pixel(const Ipp8u* p, Ipp8u* d, int x) const { Put(YCbCr(p[0], p[1], p[2]), d + 3 * x); }
};

OWN_TARGET_AVX2 void YCbCrRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    using rgb_planes::WeightsOf;
    const YCbCrRuns runs{{WeightsOf(16843, 33030, 6423, 1081344, 16), WeightsOf(-9699, -19071, 28770, 8421376, 16),
                          WeightsOf(28770, -24117, -4653, 8421376, 16)}};
    rgb_planes::ForEachRun(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

// HSV of three-byte pixels in the AVX2 copy, in whole numbers. The hue and
// the saturation are x + 0.4999990 truncated, x a ratio of whole numbers with
// a denominator q of at most 1530: the saturation 255 d / v; the hue 255 (4 d
// - t) / 6 d where blue is the maximum (t = green - red), 255 (2 d + t) / 6 d
// where green is and blue not (t = blue - red), else 255 (-t) / 6 d (t = blue
// - green), plus 255 where that is negative. x is a multiple of 1 / q, so it
// is either a whole number and a half or at least 1 / 2q from one; the double
// arithmetic comes within 1e-13 of x and the constant within 1.1e-6 of one
// half, so the result is x rounded to the nearest with halves down:
// floor((2 p + q - 1) / 2 q) for x = p / q. Those quotients are taken in
// single precision, exact for numerators and denominators below 2^24 whose
// quotient is at least 1 / q from the next whole number. Sixteen pixels at a
// time, the rest of a row by the double-precision loop.
struct HsvRuns {
    // Sixteen lanes (pixels 0-7, 8-15) of values 0..255 as bytes in order.
    OWN_TARGET_AVX2 static __m128i Bytes(const __m256i (&lanes)[2])
    {
        const __m256i words = _mm256_packus_epi32(lanes[0], lanes[1]); // lane by lane: 0-3 8-11 4-7 12-15
        const __m256i ordered = _mm256_permute4x64_epi64(words, 0xd8);
        return _mm_packus_epi16(_mm256_castsi256_si128(ordered), _mm256_extracti128_si256(ordered, 1));
    }

    OWN_TARGET_AVX2 void Block(const __m128i (&channel)[3], Ipp8u* dst, int x) const
    {
        const __m128i r = channel[0], g = channel[1], b = channel[2];
        const __m128i v = _mm_max_epu8(_mm_max_epu8(r, g), b);
        const __m128i d = _mm_sub_epi8(v, _mm_min_epu8(_mm_min_epu8(r, g), b));
        const __m128i blue = _mm_cmpeq_epi8(b, v), green = _mm_andnot_si128(blue, _mm_cmpeq_epi8(g, v));
        const __m256i r16 = _mm256_cvtepu8_epi16(r), g16 = _mm256_cvtepu8_epi16(g), b16 = _mm256_cvtepu8_epi16(b);
        const __m256i d16 = _mm256_cvtepu8_epi16(d), v16 = _mm256_cvtepu8_epi16(v);
        const __m256i blue16 = _mm256_cvtepi8_epi16(blue), green16 = _mm256_cvtepi8_epi16(green);
        // The hue's numerator over 255: 4 d - t, 2 d + t, -t or 6 d - t.
        const __m256i redT = _mm256_sub_epi16(b16, g16);
        const __m256i red = _mm256_blendv_epi8(_mm256_sub_epi16(_mm256_setzero_si256(), redT),
                                               _mm256_sub_epi16(_mm256_mullo_epi16(d16, _mm256_set1_epi16(6)), redT),
                                               _mm256_cmpgt_epi16(redT, _mm256_setzero_si256()));
        const __m256i a = _mm256_blendv_epi8(
            _mm256_blendv_epi8(red, _mm256_add_epi16(_mm256_add_epi16(d16, d16), _mm256_sub_epi16(b16, r16)), green16),
            _mm256_sub_epi16(_mm256_slli_epi16(d16, 2), _mm256_sub_epi16(g16, r16)), blue16);
        __m256i hue[2], saturation[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i a16 = h == 0 ? _mm256_castsi256_si128(a) : _mm256_extracti128_si256(a, 1);
            const __m128i dh = h == 0 ? _mm256_castsi256_si128(d16) : _mm256_extracti128_si256(d16, 1);
            const __m128i vh = h == 0 ? _mm256_castsi256_si128(v16) : _mm256_extracti128_si256(v16, 1);
            const __m256 af = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(a16));
            const __m256 df = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(dh));
            const __m256 vf = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(vh));
            const __m256 one = _mm256_set1_ps(1);
            // Hue: p = 255 a, q = 6 d; saturation: p = 255 d, q = v.
            const __m256 hueTop = _mm256_add_ps(_mm256_mul_ps(af, _mm256_set1_ps(510)),
                                                _mm256_sub_ps(_mm256_mul_ps(df, _mm256_set1_ps(6)), one));
            const __m256 satTop = _mm256_add_ps(_mm256_mul_ps(df, _mm256_set1_ps(510)), _mm256_sub_ps(vf, one));
            const __m256 grey = _mm256_cmp_ps(df, _mm256_setzero_ps(), _CMP_EQ_OQ);
            // (A grey lane divides by one and is then cleared.)
            const __m256 hueQ =
                _mm256_div_ps(hueTop, _mm256_blendv_ps(_mm256_mul_ps(df, _mm256_set1_ps(12)), one, grey));
            const __m256 satQ = _mm256_div_ps(satTop, _mm256_blendv_ps(_mm256_add_ps(vf, vf), one, grey));
            hue[h] = _mm256_andnot_si256(_mm256_castps_si256(grey), _mm256_cvttps_epi32(hueQ));
            saturation[h] = _mm256_andnot_si256(_mm256_castps_si256(grey), _mm256_cvttps_epi32(satQ));
        }
        const __m128i out[3] = {Bytes(hue), Bytes(saturation), v};
        rgb_planes::Join(out, dst + 3 * x);
    }
    void Pixel(const Ipp8u* p, Ipp8u* d, int x) const { Put(Hsv(p[0], p[1], p[2]), d + 3 * x); }
};

// The same quotients in the AVX-512 copy, sixteen pixels in the float lanes
// of one vector. Each quotient floor(n / m) is taken as floor((n + 1/2) r)
// with r the reciprocal estimate (relative error below 2^-14) after one
// Newton step (below 2^-22 then, with the float roundings): the fraction of
// (n + 1/2) / m is at least 1 / 2m = 1 / 6120 from a whole number, farther
// than the error of at most 256 x 2^-22.
struct HsvRuns512 {
    // (The zero-masking forms with every lane selected are the plain
    // instructions; GCC 12 warns of the plain forms' undefined inputs.)
    static constexpr __mmask16 kAll = 0xffff;
    __m512i split[3], join;

    OWN_TARGET_AVX512_VBMI HsvRuns512()
    {
        for (int c = 0; c < 3; ++c)
            split[c] = _mm512_loadu_si512(rgb_planes::SplitIndex(c, 4, 0).data());
        join = _mm512_loadu_si512(rgb_planes::kJoinPacked.data());
    }

    // floor(top / bottom + 1 / 2bottom) for top + 1/2 given, as 32-bit integers.
    OWN_TARGET_AVX512_VBMI static __m512i Quotient(__m512 topAndHalf, __m512 bottom)
    {
        const __m512 estimate = _mm512_maskz_rcp14_ps(kAll, bottom);
        const __m512 r = _mm512_fmadd_ps(estimate, _mm512_fnmadd_ps(bottom, estimate, _mm512_set1_ps(1)), estimate);
        return _mm512_maskz_cvttps_epi32(kAll, _mm512_mul_ps(topAndHalf, r));
    }

    OWN_TARGET_AVX512_VBMI void Block(const Ipp8u* row, Ipp8u* dstRow, int x) const
    {
        constexpr __mmask64 kLowBytes = 0x1111111111111111;
        const __m512i in = rgb_planes::LoadBlock(row + 3 * x);
        Ipp8u* dst = dstRow + 3 * x;
        const __m512i ri = _mm512_maskz_permutexvar_epi8(kLowBytes, split[0], in);
        const __m512i gi = _mm512_maskz_permutexvar_epi8(kLowBytes, split[1], in);
        const __m512i bi = _mm512_maskz_permutexvar_epi8(kLowBytes, split[2], in);
        const __m512i vi = _mm512_maskz_max_epu32(kAll, _mm512_maskz_max_epu32(kAll, ri, gi), bi);
        const __m512 r = _mm512_maskz_cvtepi32_ps(kAll, ri), g = _mm512_maskz_cvtepi32_ps(kAll, gi),
                     b = _mm512_maskz_cvtepi32_ps(kAll, bi);
        const __m512 v = _mm512_maskz_cvtepi32_ps(kAll, vi);
        const __m512 d = _mm512_sub_ps(v, _mm512_maskz_min_ps(kAll, _mm512_maskz_min_ps(kAll, r, g), b));
        const __mmask16 blue = _mm512_cmp_ps_mask(b, v, _CMP_EQ_OQ);
        const __mmask16 green = static_cast<__mmask16>(_mm512_cmp_ps_mask(g, v, _CMP_EQ_OQ) & ~blue);
        const __mmask16 colour = _mm512_cmp_ps_mask(d, _mm512_setzero_ps(), _CMP_NEQ_OQ);
        // The hue's numerator over 255: 4 d - t, 2 d + t, -t or 6 d - t (all exact in floats).
        const __m512 redT = _mm512_sub_ps(b, g);
        const __mmask16 negative = _mm512_cmp_ps_mask(redT, _mm512_setzero_ps(), _CMP_GT_OQ);
        __m512 a = _mm512_mask_blend_ps(negative, _mm512_sub_ps(_mm512_setzero_ps(), redT),
                                        _mm512_fmsub_ps(d, _mm512_set1_ps(6), redT));
        a = _mm512_mask_mov_ps(a, green, _mm512_fmadd_ps(d, _mm512_set1_ps(2), _mm512_sub_ps(b, r)));
        a = _mm512_mask_mov_ps(a, blue, _mm512_fmadd_ps(d, _mm512_set1_ps(4), _mm512_sub_ps(r, g)));
        // Hue: p = 255 a, q = 6 d; saturation: p = 255 d, q = v; floor((2 p + q - 1) / 2 q).
        const __m512 half = _mm512_set1_ps(0.5f);
        const __m512 hueTop = _mm512_fmadd_ps(a, _mm512_set1_ps(510), _mm512_fmsub_ps(d, _mm512_set1_ps(6), half));
        const __m512i hue = Quotient(hueTop, _mm512_mul_ps(d, _mm512_set1_ps(12)));
        const __m512i saturation =
            Quotient(_mm512_fmadd_ps(d, _mm512_set1_ps(510), _mm512_sub_ps(v, half)), _mm512_add_ps(v, v));
        const __m512i zero = _mm512_setzero_si512();
        const __m512i bytes = _mm512_packus_epi16(_mm512_packus_epi32(_mm512_mask_mov_epi32(zero, colour, hue),
                                                                      _mm512_mask_mov_epi32(zero, colour, saturation)),
                                                  _mm512_packus_epi32(vi, vi));
        const __m512i ordered = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, join, bytes);
        _mm512_mask_storeu_epi8(dst, rgb_planes::kBlockBytes, ordered);
    }
    void Pixel(const Ipp8u* s, Ipp8u* d, int x) const { Put(Hsv(s[3 * x], s[3 * x + 1], s[3 * x + 2]), d + 3 * x); }
};

OWN_TARGET_AVX512_VBMI void HsvRowsAvx512(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    rgb_planes::ForEachBlock(src, srcStep, dst, dstStep, roi.width, roi.height, HsvRuns512{});
}

OWN_TARGET_AVX2 void HsvRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    rgb_planes::ForEachRun(src, srcStep, dst, dstStep, roi.width, roi.height, HsvRuns{});
}

// YCbCr of three-byte pixels in the AVX-512 copy: the same sums on sixteen
// pixels per vector, their (r, g) and (b, g) pairs made by one byte
// permutation each.
struct YCbCrRuns512 {
    rgb_planes::Weights512 weights[3];
    OWN_TARGET_AVX512_VBMI void Block(const Ipp8u* s, Ipp8u* d, int x) const
    {
        using namespace rgb_planes;
        __m512i rg, bg;
        PairsOf512(LoadBlock(s + 3 * x), rg, bg);
        const __m512i luma = WeightedSum512(rg, bg, weights[0]), blue = WeightedSum512(rg, bg, weights[1]),
                      red = WeightedSum512(rg, bg, weights[2]);
        const __m512i bytes =
            _mm512_packus_epi16(_mm512_packus_epi32(luma, blue), _mm512_packus_epi32(red, _mm512_setzero_si512()));
        const __m512i join = _mm512_loadu_si512(kJoinPacked.data());
        _mm512_mask_storeu_epi8(d + 3 * x, kBlockBytes, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, join, bytes));
    }
    void Pixel(const Ipp8u* s, Ipp8u* d, int x) const { Put(YCbCr(s[3 * x], s[3 * x + 1], s[3 * x + 2]), d + 3 * x); }
};

OWN_TARGET_AVX512_VBMI void YCbCrRowsAvx512(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    using rgb_planes::WeightsOf512;
    const YCbCrRuns512 runs{{WeightsOf512(16843, 33030, 6423, 1081344, 16),
                             WeightsOf512(-9699, -19071, 28770, 8421376, 16),
                             WeightsOf512(28770, -24117, -4653, 8421376, 16)}};
    rgb_planes::ForEachBlock(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

template <int Pixel, Triple (*Model)(int, int, int)>
IppStatus Convert(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (roi.width <= 0 || roi.height <= 0) return StatusSizeError;
    // The floating-point models with library calls (HLS, LUV, Lab) gain nothing from a second copy.
    if constexpr (Model == YCbCr && Pixel == 3) {
        if (HasAvx512Vbmi()) {
            YCbCrRowsAvx512(src, srcStep, dst, dstStep, roi);
            return StatusOk;
        }
        if (HasAvx2()) {
            YCbCrRowsAvx2(src, srcStep, dst, dstStep, roi);
            return StatusOk;
        }
    }
    if constexpr (Model == Hsv && Pixel == 3) {
        if (HasAvx512Vbmi()) {
            HsvRowsAvx512(src, srcStep, dst, dstStep, roi);
            return StatusOk;
        }
        if (HasAvx2()) {
            HsvRowsAvx2(src, srcStep, dst, dstStep, roi);
            return StatusOk;
        }
    }
    if constexpr (Model != Hls && Model != Luv && Model != Lab) {
        if (HasAvx2()) {
            ConvertAvx2<Pixel, Model>(src, srcStep, dst, dstStep, roi);
            return StatusOk;
        }
    }
    ConvertBaseline<Pixel, Model>(src, srcStep, dst, dstStep, roi);
    return StatusOk;
}

} // namespace

#define OWN_COLOUR_MODEL(name, pixel, model)                                                                           \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi)                                            \
    {                                                                                                                  \
        return Convert<pixel, model>(s, ss, d, ds, roi);                                                               \
    }
OWN_COLOUR_MODEL(ippiRGBToHLS_8u_C3R, 3, Hls)
OWN_COLOUR_MODEL(ippiRGBToHLS_8u_AC4R, 4, Hls)
OWN_COLOUR_MODEL(ippiRGBToHSV_8u_C3R, 3, Hsv)
OWN_COLOUR_MODEL(ippiRGBToHSV_8u_AC4R, 4, Hsv)
OWN_COLOUR_MODEL(ippiRGBToLUV_8u_C3R, 3, Luv)
OWN_COLOUR_MODEL(ippiRGBToLUV_8u_AC4R, 4, Luv)
OWN_COLOUR_MODEL(ippiRGBToYCC_8u_C3R, 3, Ycc)
OWN_COLOUR_MODEL(ippiRGBToYCC_8u_AC4R, 4, Ycc)
OWN_COLOUR_MODEL(ippiRGBToYCbCr_8u_C3R, 3, YCbCr)
OWN_COLOUR_MODEL(ippiRGBToYCbCr_8u_AC4R, 4, YCbCr)
OWN_COLOUR_MODEL(ippiRGBToYUV_8u_C3R, 3, Yuv)
OWN_COLOUR_MODEL(ippiRGBToYUV_8u_AC4R, 4, Yuv)
OWN_COLOUR_MODEL(ippiRGBToXYZ_8u_C3R, 3, Xyz)
OWN_COLOUR_MODEL(ippiRGBToXYZ_8u_AC4R, 4, Xyz)
OWN_COLOUR_MODEL(ippiBGRToLab_8u_C3R, 3, Lab)
#undef OWN_COLOUR_MODEL

} // namespace own

void RegisterColourModels()
{
    using namespace FYDispatcher;
    RegisterOwn(ippiColorTwist32f_8u_C3R, &own::ippiColorTwist32f_8u_C3R);
    RegisterOwn(ippiColorTwist32f_8u_AC4R, &own::ippiColorTwist32f_8u_AC4R);
    RegisterOwn(ippiRGBToHLS_8u_C3R, &own::ippiRGBToHLS_8u_C3R);
    RegisterOwn(ippiRGBToHLS_8u_AC4R, &own::ippiRGBToHLS_8u_AC4R);
    RegisterOwn(ippiRGBToYUV_8u_C3R, &own::ippiRGBToYUV_8u_C3R);
    RegisterOwn(ippiRGBToYUV_8u_AC4R, &own::ippiRGBToYUV_8u_AC4R);
    RegisterOwn(ippiRGBToXYZ_8u_C3R, &own::ippiRGBToXYZ_8u_C3R);
    RegisterOwn(ippiRGBToXYZ_8u_AC4R, &own::ippiRGBToXYZ_8u_AC4R);
    RegisterOwn(ippiRGBToHSV_8u_C3R, &own::ippiRGBToHSV_8u_C3R);
    RegisterOwn(ippiRGBToHSV_8u_AC4R, &own::ippiRGBToHSV_8u_AC4R);
    RegisterOwnWithReset<&own::ippiRGBToLUV_8u_C3R>(ippiRGBToLUV_8u_C3R);
    RegisterOwnWithReset<&own::ippiRGBToLUV_8u_AC4R>(ippiRGBToLUV_8u_AC4R);
    RegisterOwn(ippiRGBToYCC_8u_C3R, &own::ippiRGBToYCC_8u_C3R);
    RegisterOwn(ippiRGBToYCC_8u_AC4R, &own::ippiRGBToYCC_8u_AC4R);
    RegisterOwn(ippiRGBToYCbCr_8u_C3R, &own::ippiRGBToYCbCr_8u_C3R);
    RegisterOwn(ippiRGBToYCbCr_8u_AC4R, &own::ippiRGBToYCbCr_8u_AC4R);
    RegisterOwn(ippiBGRToLab_8u_C3R, &own::ippiBGRToLab_8u_C3R);
}
