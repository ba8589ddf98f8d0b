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
#include "primitives/support/avx2_dispatch.h"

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
    const Ints4 hi = __builtin_convertvector(grey ? zero : hue, Ints4), si = __builtin_convertvector(grey ? zero : s, Ints4),
                vi = __builtin_convertvector(v, Ints4);
    std::memcpy(h4, &hi, sizeof hi), std::memcpy(s4, &si, sizeof si), std::memcpy(v4, &vi, sizeof vi);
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
double LabF(double t)
{
    return t > 0.008856f ? PowerDouble(t, 0.3333333432674408) : 7.787f * t + 0.137931034f;
}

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
        for (int i = 0; i < 256; ++i) t[i] = LightnessByte(LabLightness(i / 255.0));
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
                for (int x = n; x % 4 != 0; ++x) in[0][x] = in[1][x] = in[2][x] = 0;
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
__attribute__((target("avx2"))) void ConvertAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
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
    __attribute__((target("avx2"))) void Block(const __m128i (&channel)[3], Ipp8u* d, int x) const
    {
        const rgb_planes::Pairs pairs = rgb_planes::PairsOf(channel);
        const __m128i out[3] = {rgb_planes::WeightedSum(pairs, weights[0]), rgb_planes::WeightedSum(pairs, weights[1]),
                                rgb_planes::WeightedSum(pairs, weights[2])};
        rgb_planes::Join(out, d + 3 * x);
    }
    void Pixel(const Ipp8u* p, Ipp8u* d, int x) const
    {
        const Triple t = YCbCr(p[0], p[1], p[2]);
        d[3 * x] = static_cast<Ipp8u>(t.a), d[3 * x + 1] = static_cast<Ipp8u>(t.b), d[3 * x + 2] = static_cast<Ipp8u>(t.c);
    }
};

__attribute__((target("avx2"))) void YCbCrRowsAvx2(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                                                   ImageSize roi)
{
    using rgb_planes::WeightsOf;
    const YCbCrRuns runs{{WeightsOf(16843, 33030, 6423, 1081344, 16), WeightsOf(-9699, -19071, 28770, 8421376, 16),
                          WeightsOf(28770, -24117, -4653, 8421376, 16)}};
    rgb_planes::ForEachRun(src, srcStep, dst, dstStep, roi.width, roi.height, runs);
}

template <int Pixel, Triple (*Model)(int, int, int)>
IppStatus Convert(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (roi.width <= 0 || roi.height <= 0) return StatusSizeError;
    // The floating-point models with library calls (HLS, LUV, Lab) gain nothing from a second copy.
    if constexpr (Model == YCbCr && Pixel == 3) {
        if (HasAvx2()) {
            YCbCrRowsAvx2(src, srcStep, dst, dstStep, roi);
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

#define OWN_COLOUR_MODEL(name, pixel, model)                                                                  \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi)                                   \
    {                                                                                                         \
        return Convert<pixel, model>(s, ss, d, ds, roi);                                                      \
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
