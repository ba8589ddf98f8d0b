#include <gtest/gtest.h>

#include "image/colour/colour.h"
#include "image/colour/colour_models.h"
#include "tests/image/image_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using image_test::GuardedImage;

namespace {

using Convert = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize);

struct Model {
    std::string name;
    Convert c3, ac4; // ac4 nil for Lab
};

const std::vector<Model>& Models()
{
    static const std::vector<Model> models{
        {"HLS", own::ippiRGBToHLS_8u_C3R, own::ippiRGBToHLS_8u_AC4R},
        {"HSV", own::ippiRGBToHSV_8u_C3R, own::ippiRGBToHSV_8u_AC4R},
        {"LUV", own::ippiRGBToLUV_8u_C3R, own::ippiRGBToLUV_8u_AC4R},
        {"YCC", own::ippiRGBToYCC_8u_C3R, own::ippiRGBToYCC_8u_AC4R},
        {"YCbCr", own::ippiRGBToYCbCr_8u_C3R, own::ippiRGBToYCbCr_8u_AC4R},
        {"YUV", own::ippiRGBToYUV_8u_C3R, own::ippiRGBToYUV_8u_AC4R},
        {"XYZ", own::ippiRGBToXYZ_8u_C3R, own::ippiRGBToXYZ_8u_AC4R},
        {"Lab", own::ippiBGRToLab_8u_C3R, nullptr},
    };
    return models;
}

Convert C3Of(const std::string& name)
{
    for (const Model& m : Models())
        if (m.name == name) return m.c3;
    ADD_FAILURE() << name;
    return nullptr;
}

std::vector<int> One(Convert run, int a, int b, int c)
{
    const Ipp8u src[3] = {static_cast<Ipp8u>(a), static_cast<Ipp8u>(b), static_cast<Ipp8u>(c)};
    Ipp8u dst[3] = {};
    EXPECT_EQ(run(src, 3, dst, 3, {1, 1}), 0);
    return {dst[0], dst[1], dst[2]};
}

} // namespace

TEST(ImageColourModels, ExamplesOfEachModel)
{
    struct Example {
        const char* model;
        int r, g, b;
        std::vector<int> expected; // -1: not checked
    };
    const Example examples[] = {
        {"HSV", 0, 0, 0, {0, 0, 0}},
        {"HLS", 0, 0, 0, {0, 0, 0}},
        {"YUV", 0, 0, 0, {0, 128, 128}},
        {"YCbCr", 0, 0, 0, {16, 128, 128}},
        {"YCC", 0, 0, 0, {0, 156, 137}},
        {"XYZ", 0, 0, 0, {0, 0, 0}},
        {"LUV", 0, 0, 0, {0, 97, 136}},
        {"Lab", 0, 0, 0, {0, 128, 128}},
        {"HSV", 255, 255, 255, {0, 0, 255}},
        {"HLS", 255, 255, 255, {0, 255, 0}},
        {"YUV", 255, 255, 255, {255, -1, -1}},
        {"YCbCr", 255, 255, 255, {235, -1, -1}},
        {"Lab", 255, 255, 255, {255, 128, 128}},
        {"HSV", 255, 0, 0, {0, 255, 255}},
        {"HSV", 0, 255, 0, {85, 255, 255}},
        {"HSV", 0, 0, 255, {170, 255, 255}},
        {"HSV", 255, 255, 0, {42, 255, 255}},
        {"HLS", 255, 0, 0, {0, 127, 255}},
        {"XYZ", 0, 0, 255, {-1, -1, 242}},
        {"XYZ", 255, 255, 255, {-1, -1, 255}},
        {"LUV", 255, 255, 255, {255, -1, -1}},
    };
    for (const Example& e : examples) {
        const std::vector<int> got = One(C3Of(e.model), e.r, e.g, e.b);
        for (int k = 0; k < 3; ++k)
            if (e.expected[k] >= 0) {
                EXPECT_EQ(got[k], e.expected[k]) << e.model << " " << e.r << "," << e.g << "," << e.b << " byte " << k;
            }
    }
}

namespace {

// Textbook forms of the models in double precision; the conversions' fixed
// and single-precision constants and their truncations stay within one unit
// and a little of them.
// lightness: the L* that u* and v* scale with (LUV works from its quantised L byte); negative: the exact one.
std::vector<double> Textbook(const std::string& model, double r, double g, double b, double lightness = -1)
{
    if (model == "YCbCr")
        return {16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256,
                128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256,
                128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256};
    if (model == "XYZ")
        return {0.412453 * r + 0.357580 * g + 0.180423 * b, 0.212671 * r + 0.715160 * g + 0.072169 * b,
                std::min(255.0, 0.019334 * r + 0.119193 * g + 0.950227 * b)};
    if (model == "YUV") {
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        return {y, 128 + 0.492 * (b - y), std::clamp(128 + 0.877 * (r - y), 0.0, 255.0)};
    }
    if (model == "Lab" || model == "LUV") {
        // CIE L*a*b* and L*u*v* with the D65 white; L* scaled to 0..255, a* and b*
        // offset by 128, u* and v* mapped from -134..220 and -140..122 onto 0..255.
        const double X = (0.412453 * r + 0.357580 * g + 0.180423 * b) / 255;
        const double Y = (0.212671 * r + 0.715160 * g + 0.072169 * b) / 255;
        const double Z = (0.019334 * r + 0.119193 * g + 0.950227 * b) / 255;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        // LUV looks its lightness up by the luminance rounded to a whole 0..255 step.
        const double Yl = model == "LUV" ? std::floor(Y * 255 + 0.5) / 255 : Y;
        const double L = Yl > 0.008856 ? 116 * f(Yl) - 16 : 903.3 * Yl;
        if (model == "Lab")
            return {L * 2.55, 500 * (f(X / 0.950456) - f(Y)) + 128, 200 * (f(Y) - f(Z / 1.088754)) + 128};
        const double Ls = lightness >= 0 ? lightness : L;
        const double den = X + 15 * Y + 3 * Z;
        const double u = den > 0 ? 4 * X / den : 0.197839, v = den > 0 ? 9 * Y / den : 0.468342;
        return {L * 2.55, (13 * Ls * (u - 0.197839) + 134) * 255 / 354, (13 * Ls * (v - 0.468342) + 140) * 255 / 262};
    }
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 0) {
        if (mx == r)
            h = std::fmod((g - b) / d + 6, 6);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
    }
    if (model == "HSV") return {h * 255 / 6, mx == 0 ? 0 : 255 * d / mx, mx};
    // HLS
    const double l = (mx + mn) / 2 / 255, s = d == 0 ? 0 : (l > 0.5 ? d / 255 / (2 - (mx + mn) / 255) : d / (mx + mn));
    return {h * 255 / 6, 255 * l, 255 * s};
}

} // namespace

TEST(ImageColourModels, RandomPixelsStayCloseToTheTextbookForms)
{
    std::mt19937 rng(153);
    for (const std::string model : {"YCbCr", "XYZ", "YUV", "HSV", "HLS", "Lab", "LUV"})
        for (int i = 0; i < 3000; ++i) {
            const int r = rng() % 256, g = rng() % 256, b = rng() % 256;
            const std::vector<int> got = model == "Lab" ? One(C3Of(model), b, g, r) : One(C3Of(model), r, g, b);
            const std::vector<double> want = Textbook(model, r, g, b, model == "LUV" ? got[0] / 2.55 : -1);
            for (int k = 0; k < 3; ++k) {
                double diff = std::abs(got[k] - want[k]);
                if (k == 0 && (model == "HSV" || model == "HLS")) diff = std::min(diff, 255 - diff); // hue wraps
                ASSERT_LT(diff, 1.5) << model << " " << r << "," << g << "," << b << " byte " << k;
            }
        }
}

TEST(ImageColourModels, AlphaLayoutsChecksAndSteps)
{
    std::mt19937 rng(154);
    for (const Model& m : Models()) {
        GuardedImage<Ipp8u> src3(9, 3, 3), dst3(9, 3, 3);
        src3.FillRandom(rng, 0, 255);
        ASSERT_EQ(m.c3(src3.data(), src3.step(), dst3.data(), dst3.step(), {9, 3}), 0) << m.name;
        EXPECT_TRUE(dst3.GuardsIntact()) << m.name;
        if (m.ac4) {
            GuardedImage<Ipp8u> src4(9, 3, 4), dst4(9, 3, 4);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 9; ++x) {
                    for (int c = 0; c < 3; ++c)
                        src4.at(x, y, c) = src3.at(x, y, c);
                    src4.at(x, y, 3) = static_cast<Ipp8u>(rng());
                }
            dst4.Fill(0xEE);
            ASSERT_EQ(m.ac4(src4.data(), src4.step(), dst4.data(), dst4.step(), {9, 3}), 0) << m.name;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 9; ++x) {
                    for (int c = 0; c < 3; ++c)
                        EXPECT_EQ(dst4.at(x, y, c), dst3.at(x, y, c)) << m.name;
                    EXPECT_EQ(dst4.at(x, y, 3), 0xEE) << m.name;
                }
        }
        Ipp8u px[3] = {10, 20, 30}, out[3] = {};
        EXPECT_EQ(m.c3(px, 3, nullptr, 3, {0, 1}), StatusNullPointer) << m.name;
        EXPECT_EQ(m.c3(px, 3, out, 3, {0, 1}), StatusSizeError) << m.name;
        EXPECT_EQ(m.c3(px, 0, out, 0, {1, 1}), 0) << m.name; // steps are not checked
        EXPECT_EQ((std::vector<int>{out[0], out[1], out[2]}), One(m.c3, 10, 20, 30)) << m.name;
    }
}

TEST(ImageColourTwist, RoundsHalvesToEvenAndSaturates)
{
    const Ipp32f half[3][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}};
    const int samples[] = {1, 3, 5, 7, 9, 11, 255, 254};
    const int expected[] = {0, 2, 2, 4, 4, 6, 128, 127};
    for (int i = 0; i < 8; ++i) {
        const Ipp8u px[3] = {static_cast<Ipp8u>(samples[i]), static_cast<Ipp8u>(samples[i]),
                             static_cast<Ipp8u>(samples[i])};
        Ipp8u out[3];
        ASSERT_EQ(own::ippiColorTwist32f_8u_C3R(px, 3, out, 3, {1, 1}, half), 0);
        EXPECT_EQ((std::vector<int>{out[0], out[1], out[2]}), std::vector<int>(3, expected[i])) << samples[i];
    }
    const Ipp32f rows[3][4] = {{2, 0, 0, 0}, {0, 1, 0, -10}, {0, 0, 1, 0.25f}};
    const Ipp8u px[4] = {200, 5, 3, 77};
    Ipp8u out[4] = {0, 0, 0, 0xEE};
    ASSERT_EQ(own::ippiColorTwist32f_8u_AC4R(px, 4, out, 4, {1, 1}, rows), 0);
    EXPECT_EQ((std::vector<int>{out[0], out[1], out[2], out[3]}), (std::vector<int>{255, 0, 3, 0xEE}));

    const Ipp32f identity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    std::mt19937 rng(154);
    GuardedImage<Ipp8u> src(7, 3, 4), dst(7, 3, 4);
    src.FillRandom(rng, 0, 255);
    dst.Fill(0xEE);
    ASSERT_EQ(own::ippiColorTwist32f_8u_AC4R(src.data(), src.step(), dst.data(), dst.step(), {7, 3}, identity), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(dst.at(x, y, c), src.at(x, y, c));
            EXPECT_EQ(dst.at(x, y, 3), 0xEE);
        }
    EXPECT_EQ(own::ippiColorTwist32f_8u_AC4R(px, 4, out, 4, {0, 1}, nullptr), StatusNullPointer);
    EXPECT_EQ(own::ippiColorTwist32f_8u_C3R(px, 4, out, 4, {0, 1}, identity), StatusSizeError);
    EXPECT_EQ(own::ippiColorTwist32f_8u_C3R(px, 0, out, 4, {1, 1}, identity), StatusStepError);
}

namespace {

// HSV one pixel at a time: value the maximum, saturation d / v * 255 and hue
// from the differences times 1 / d, each truncated after adding a rounding
// constant just below one half; the blue form of the hue wins where blue is
// the maximum, then the green one. part: 0 hue, 1 saturation, 2 value.
int HsvDefinition(int r, int g, int b, int part)
{
    const double half = 0.4999989867210388;
    const int v = std::max({r, g, b}), d = v - std::min({r, g, b});
    if (v == 0 || d == 0) return part == 2 ? v : 0;
    if (part == 2) return v;
    if (part == 1) return static_cast<int>(std::trunc((static_cast<double>(d) / v) * 255 + half));
    const double k = 1.0 / d;
    const double cr = (v - r) * k, cg = (v - g) * k, cb = (v - b) * k;
    double h = 0;
    if (r == v) h = (g - b) * k;
    if (g == v) h = (2 + cr) - cb;
    if (b == v) h = cg + (4 - cr);
    double scaled = h * 255 / 6;
    if (scaled < 0) scaled += 255;
    return static_cast<int>(std::trunc(scaled + half)) & 255;
}

} // namespace

TEST(ImageColourModels, HsvEqualsItsDoublePrecisionDefinitionOverColours)
{
    const auto expected = HsvDefinition;
    // Every red and green with blues in steps of 15 (both ends included), in
    // rows of an odd width so that rows end part-way through the working chunks.
    std::vector<int> blues;
    for (int b = 0; b <= 255; b += 15)
        blues.push_back(b);
    const int width = 251, count = 256 * 256 * static_cast<int>(blues.size());
    const int height = (count + width - 1) / width;
    for (const int pixel : {3, 4}) {
        GuardedImage<Ipp8u> src(width, height, pixel), dst(width, height, pixel);
        src.Fill(0);
        dst.Fill(0xEE);
        for (int i = 0; i < count; ++i) {
            Ipp8u* p = src.pixel(i % width, i / width);
            p[0] = static_cast<Ipp8u>(i / (256 * static_cast<int>(blues.size())));
            p[1] = static_cast<Ipp8u>(i / static_cast<int>(blues.size()) % 256);
            p[2] = static_cast<Ipp8u>(blues[static_cast<std::size_t>(i) % blues.size()]);
        }
        const auto run = pixel == 3 ? own::ippiRGBToHSV_8u_C3R : own::ippiRGBToHSV_8u_AC4R;
        ASSERT_EQ(run(src.data(), src.step(), dst.data(), dst.step(), {width, height}), StatusOk);
        for (int i = 0; i < count; ++i) {
            const Ipp8u* p = src.pixel(i % width, i / width);
            const Ipp8u* q = dst.pixel(i % width, i / width);
            for (int part = 0; part < 3; ++part)
                ASSERT_EQ(q[part], expected(p[0], p[1], p[2], part))
                    << "pixel bytes " << pixel << ", colour " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
            if (pixel == 4) {
                ASSERT_EQ(q[3], 0xEE);
            }
        }
    }
}

namespace {

// Output k of the colour twist of (r, g, b): the row's weighted sum in double
// precision, rounded to nearest with halves to even after adding one half,
// clamped to 0..255.
int TwistDefinition(const Ipp32f (&t)[3][4], int r, int g, int b, int k)
{
    const double v = ((double{t[k][0]} * r + t[k][3]) + double{t[k][1]} * g) + double{t[k][2]} * b;
    if (v >= 255.0) return 255;
    if (!(v > 0.0)) return 0;
    const double half = v + 0.5;
    double n = std::floor(half);
    if (n == half && std::fmod(n, 2.0) != 0.0) n -= 1.0;
    return static_cast<int>(n);
}

} // namespace

TEST(ImageColourTwist, WideRowsEqualTheDoublePrecisionDefinition)
{
    auto expected = [](const Ipp32f(&t)[3][4], const Ipp8u* p, int k) {
        return TwistDefinition(t, p[0], p[1], p[2], k);
    };
    const Ipp32f halves[3][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0.5f}, {0.25f, 0.25f, 0.5f, 0}};
    const Ipp32f mixed[3][4] = {{0.299f, 0.587f, 0.114f, 0}, {-0.169f, -0.331f, 0.5f, 128}, {1.7f, -0.3f, 0.1f, -20}};
    std::mt19937 rng(155);
    for (const auto* t : {&halves, &mixed})
        for (const int pixel : {3, 4})
            for (const bool inPlace : {false, true}) {
                const ImageSize roi{517, 2}; // two working chunks and a part, an odd tail
                GuardedImage<Ipp8u> src(roi.width, roi.height, pixel), dst(roi.width, roi.height, pixel);
                src.FillRandom(rng, 0, 255);
                dst.Fill(0xEE);
                GuardedImage<Ipp8u> original(roi.width, roi.height, pixel);
                for (int y = 0; y < roi.height; ++y)
                    for (int x = 0; x < roi.width * pixel; ++x)
                        original.row(y)[x] = src.row(y)[x];
                Ipp8u* out = inPlace ? src.data() : dst.data();
                const int outStep = inPlace ? src.step() : dst.step();
                const auto run = pixel == 3 ? own::ippiColorTwist32f_8u_C3R : own::ippiColorTwist32f_8u_AC4R;
                ASSERT_EQ(run(src.data(), src.step(), out, outStep, roi, *t), StatusOk);
                const GuardedImage<Ipp8u>& result = inPlace ? src : dst;
                for (int y = 0; y < roi.height; ++y)
                    for (int x = 0; x < roi.width; ++x) {
                        for (int k = 0; k < 3; ++k)
                            ASSERT_EQ(result.at(x, y, k), expected(*t, original.pixel(x, y), k))
                                << "pixel bytes " << pixel << " at " << x << "," << y << "," << k;
                        if (pixel == 4) {
                            ASSERT_EQ(result.at(x, y, 3), inPlace ? original.at(x, y, 3) : 0xEE);
                        }
                    }
            }
}

TEST(ImageColourToGrey, WideRowsEqualTheFixedPointDefinition)
{
    // (w0 r + w1 g + w2 b) >> 12 with w = round(4096 c), wrapped to a byte;
    // no coefficients: 1225, 2404, 467.
    const Ipp32f heavy[3] = {0.5f, 0.6f, 0.2f};
    std::mt19937 rng(156);
    for (const Ipp32f* coeffs : {static_cast<const Ipp32f*>(nullptr), heavy})
        for (const int pixel : {3, 4}) {
            const ImageSize roi{517, 2};
            GuardedImage<Ipp8u> src(roi.width, roi.height, pixel), dst(roi.width, roi.height, 1);
            src.FillRandom(rng, 0, 255);
            const auto run = pixel == 3 ? own::ippiColorToGray_8u_C3C1R : own::ippiColorToGray_8u_AC4C1R;
            ASSERT_EQ(run(src.data(), src.step(), dst.data(), dst.step(), roi, coeffs), StatusOk);
            int w[3] = {1225, 2404, 467};
            if (coeffs != nullptr)
                for (int i = 0; i < 3; ++i)
                    w[i] = static_cast<int>(4096.0 * coeffs[i] + 0.5);
            for (int y = 0; y < roi.height; ++y)
                for (int x = 0; x < roi.width; ++x) {
                    const Ipp8u* p = src.pixel(x, y);
                    ASSERT_EQ(dst.at(x, y), static_cast<Ipp8u>((w[0] * p[0] + w[1] * p[1] + w[2] * p[2]) >> 12))
                        << "pixel bytes " << pixel << " at " << x << "," << y;
                }
            EXPECT_TRUE(dst.GuardsIntact());
        }
}

namespace colour_models_exhaustive_test {
namespace {

// The 65536 colours of one red value, green major, laid out in rows of 255
// pixels (so that every row ends with a part of sixteen pixels), the rest of
// the last row black.
constexpr int kRowPixels = 255, kRows = (65536 + kRowPixels - 1) / kRowPixels;

void FillColoursOfRed(std::vector<Ipp8u>& rgb, int r)
{
    rgb.assign(static_cast<std::size_t>(kRowPixels) * kRows * 3, 0);
    for (int i = 0; i < 65536; ++i) {
        rgb[3 * i] = static_cast<Ipp8u>(r);
        rgb[3 * i + 1] = static_cast<Ipp8u>(i >> 8);
        rgb[3 * i + 2] = static_cast<Ipp8u>(i & 255);
    }
}

// Whether every colour of three-byte pixels converts to its definition's bytes.
testing::AssertionResult EveryColourIs(Convert run, int (*definition)(int r, int g, int b, int k))
{
    std::vector<Ipp8u> rgb, out(static_cast<std::size_t>(kRowPixels) * kRows * 3);
    const ImageSize roi{kRowPixels, kRows};
    for (int r = 0; r < 256; ++r) {
        FillColoursOfRed(rgb, r);
        if (run(rgb.data(), kRowPixels * 3, out.data(), kRowPixels * 3, roi) != StatusOk)
            return testing::AssertionFailure() << "the conversion failed";
        for (int i = 0; i < 65536; ++i) {
            const int g = i >> 8, b = i & 255;
            for (int k = 0; k < 3; ++k)
                if (out[3 * i + k] != definition(r, g, b, k))
                    return testing::AssertionFailure()
                           << "colour " << r << "," << g << "," << b << " byte " << k << ": " << int(out[3 * i + k])
                           << ", defined " << definition(r, g, b, k);
        }
    }
    return testing::AssertionSuccess();
}

} // namespace

// Every colour against the 16-bit fixed-point definition of YCbCr.
TEST(ImageColourModels, YCbCrOfEveryColourEqualsTheFixedPointDefinition)
{
    EXPECT_TRUE(EveryColourIs(own::ippiRGBToYCbCr_8u_C3R, [](int r, int g, int b, int k) {
        const int want[3] = {(16843 * r + 33030 * g + 6423 * b + 1081344) >> 16,
                             (-9699 * r - 19071 * g + 28770 * b + 8421376) >> 16,
                             (28770 * r - 24117 * g - 4653 * b + 8421376) >> 16};
        return want[k];
    }));
}

// Every colour of three-byte pixels against the double-precision definition
// of HSV.
TEST(ImageColourModels, HsvOfEveryColourEqualsTheDoublePrecisionDefinition)
{
    EXPECT_TRUE(EveryColourIs(own::ippiRGBToHSV_8u_C3R, HsvDefinition));
}

// Every colour against (w0 r + w1 g + w2 b) >> 12 wrapped to a byte, for the
// default weights, weights of both signs, the widest that the 16-bit pairs
// take (w = 32767, -32768, and 65534 for green) and one too wide for them.
TEST(ImageColourToGrey, EveryColourEqualsTheFixedPointDefinition)
{
    const Ipp32f mixed[3] = {-0.9f, 1.7f, -0.3f};
    const Ipp32f widest[3] = {32767 / 4096.0f, 65534 / 4096.0f, -32768.5f / 4096};
    const Ipp32f tooWide[3] = {0.25f, 40000 / 4096.0f, 0.5f};
    std::vector<Ipp8u> rgb, out(static_cast<std::size_t>(kRowPixels) * kRows);
    const ImageSize roi{kRowPixels, kRows};
    for (const Ipp32f* coeffs : {static_cast<const Ipp32f*>(nullptr), mixed, widest, tooWide}) {
        int w[3] = {1225, 2404, 467};
        if (coeffs != nullptr)
            for (int i = 0; i < 3; ++i)
                w[i] = static_cast<int>(4096.0 * coeffs[i] + 0.5);
        for (int r = 0; r < 256; ++r) {
            FillColoursOfRed(rgb, r);
            ASSERT_EQ(own::ippiColorToGray_8u_C3C1R(rgb.data(), kRowPixels * 3, out.data(), kRowPixels, roi, coeffs),
                      StatusOk);
            for (int i = 0; i < 65536; ++i) {
                const int g = i >> 8, b = i & 255;
                ASSERT_EQ(out[i], static_cast<Ipp8u>((w[0] * r + w[1] * g + w[2] * b) >> 12))
                    << "weights " << w[0] << "," << w[1] << "," << w[2] << " colour " << r << "," << g << "," << b;
            }
        }
    }
}

// Every colour through the colour twist against its double-precision
// definition, for weights of the kinds that choose different routes: decimal
// ones whose sums often land on or next to a half, halves with exact ties,
// weights of both signs with saturation, sums up to about 2^30 and just past
// it, weights too far apart in size for exact sums (where the order of the
// operations matters), and weights that are not finite.
TEST(ImageColourTwist, EveryColourEqualsTheDoublePrecisionDefinition)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Ipp32f t[3][4];
    };
    const Case cases[] = {
        {"decimal", {{0.5f, 0.3f, 0.2f, 4}, {0.1f, 0.8f, 0.1f, -3}, {0.2f, 0.2f, 0.6f, 1}}},
        {"halves", {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0.5f}, {0.25f, 0.25f, 0.5f, -0.5f}}},
        {"signs", {{0.299f, 0.587f, 0.114f, 0}, {-0.169f, -0.331f, 0.5f, 128}, {1.7f, -0.3f, 0.1f, -20}}},
        {"wide", {{4.2e6f, -1, 0, 0.5f}, {0, -4.2e6f, 3, 255.5f}, {-1.5f, 2.5f, -4.2e6f, 1000}}},
        {"past 2^30", {{4.3e6f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
        // (Where green equals blue, the first sum is 0.5 + r 2^-40 exactly, but
        // in its order the tiny term is lost to -1024 g before 1024 b cancels it.)
        {"far apart", {{0x1p-40f, -1024, 1024, 0.5f}, {1, 1e-30f, 0, 0}, {0.25f, 0, 1, -1e-30f}}},
        {"not finite", {{inf, 0, 0, 0}, {0, 1, 0, -inf}, {0, 0, 1, 0}}},
    };
    std::vector<Ipp8u> rgb, out(static_cast<std::size_t>(kRowPixels) * kRows * 3);
    const ImageSize roi{kRowPixels, kRows};
    for (const Case& c : cases)
        for (int r = 0; r < 256; ++r) {
            FillColoursOfRed(rgb, r);
            ASSERT_EQ(own::ippiColorTwist32f_8u_C3R(rgb.data(), kRowPixels * 3, out.data(), kRowPixels * 3, roi, c.t),
                      StatusOk);
            for (int i = 0; i < 65536; ++i) {
                const int g = i >> 8, b = i & 255;
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[3 * i + k], TwistDefinition(c.t, r, g, b, k))
                        << c.name << ": colour " << r << "," << g << "," << b << " byte " << k;
            }
        }
}

} // namespace colour_models_exhaustive_test
