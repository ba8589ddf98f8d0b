/*
 * Compares the byte and word fills, the fixed-point scale, the image copies, the row sums and the
 * scalar maths with results worked out in plain code or given as constants. The buffer tests share
 * one pattern: fill the output with a known value, call the helper, then check both what it should
 * have written and what lies beyond. Random input comes from generators with fixed seeds, so a
 * failure repeats. Null and empty input is tried for the copies, and zero lengths for the fills
 * and row sums.
 */
#include <gtest/gtest.h>

#include "image/common/c_helpers.h"
#include "image/common/math_helpers.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using namespace own;
using image_test::GuardedImage;

TEST(ImageHelpers, FillBytesEqualsPlainFillAtEveryOffset)
{
    for (int offset = 0; offset < 4; ++offset)
        for (Ipp32u count : {0u, 1u, 3u, 4u, 5u, 17u, 1024u}) {
            std::vector<Ipp8u> buf(1100, 0x11);
            EXPECT_EQ(FillBytes(buf.data() + offset, 0xC3, count), buf.data() + offset);
            for (int i = 0; i < static_cast<int>(buf.size()); ++i) {
                const bool inside = i >= offset && i < offset + static_cast<int>(count);
                ASSERT_EQ(buf[i], inside ? 0xC3 : 0x11) << offset << " " << count << " " << i;
            }
        }
}

TEST(ImageHelpers, FillInt32WritesCountWords)
{
    // With a count of -3 no index is below the count, so a negative count must write nothing and
    // still return the pointer.
    for (int count : {-3, 0, 1, 7, 8, 9, 1024}) {
        std::vector<Ipp32s> buf(1030, 5);
        EXPECT_EQ(FillInt32(-77, buf.data(), count), buf.data());
        for (int i = 0; i < 1030; ++i)
            ASSERT_EQ(buf[i], i < count ? -77 : 5) << count << " " << i;
    }
}

// The pair stands for multiplier / 2^shift. For 1/9, 2^15 / 9 is about 3640.9 and 3641 is
// expected; for 0.25 the product with 2^13 is exactly 2048, and the multiplier is still one more.
// At 0.75 and 0.999 the pair stays at 2049 / 4096, about 0.5002, so it no longer follows x there.
TEST(ImageHelpers, FloatToFixedScaleExamples)
{
    struct Case {
        float x;
        int shift, multiplier;
    } cases[] = {{1.0f, 8, 256},
                 {1.0f / 9, 15, 3641},
                 {1.0f / 25, 16, 2622},
                 {0.25f, 13, 2049},
                 // From one half on the scaled value saturates.
                 {0.5f, 12, 2049},
                 {0.75f, 12, 2049},
                 {0.999f, 12, 2049}};
    for (const Case& c : cases) {
        int shift = 0, multiplier = 0;
        FloatToFixedScale(c.x, &shift, &multiplier);
        EXPECT_EQ(shift, c.shift) << c.x;
        EXPECT_EQ(multiplier, c.multiplier) << c.x;
    }
}

TEST(ImageHelpers, FloatToFixedScaleApproximatesReciprocalAreas)
{
    for (int area = 3; area <= 40000; ++area) {
        const float x = 1.0f / static_cast<float>(area);
        int shift = 0, multiplier = 0;
        FloatToFixedScale(x, &shift, &multiplier);
        ASSERT_GE(multiplier, 2049) << area;
        ASSERT_LE(multiplier, 4096) << area;
        // multiplier / 2^shift lies within one step of the multiplier above x.
        const double approx = std::ldexp(static_cast<double>(multiplier), -shift);
        // The approximation must not fall below x, or truncation could lose a unit: 900 * 3641 >>
        // 15 is 100, while 900 * 3640 >> 15 is 99.
        ASSERT_GE(approx, x) << area;
        ASSERT_LE(approx - x, std::ldexp(1.0, -shift) * 1.0001) << area;
    }
}

TEST(ImageHelpers, CopyImageChecksThenCopiesRows)
{
    Ipp8u byte = 0;
    // A null pointer is reported ahead of the empty size, hence -8 and not -6.
    EXPECT_EQ(CopyImage_8u_C3R(&byte, 3, nullptr, 3, {0, 0}), -8);
    EXPECT_EQ(CopyImage_8u_C3R(nullptr, 3, &byte, 3, {1, 1}), -8);
    EXPECT_EQ(CopyImage_8u_C3R(&byte, 3, &byte, 3, {0, 1}), -6);
    EXPECT_EQ(CopyImage_8u_C1R(&byte, 3, &byte, 3, {1, -1}), -6);

    std::mt19937 rng(1);
    using Copy = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize);
    const struct {
        Copy copy;
        int channels;
    } forms[] = {{CopyImage_8u_C1R, 1}, {CopyImage_8u_C3R, 3}, {CopyImage_8u_C4R, 4}};
    for (const auto& form : forms) {
        GuardedImage<Ipp8u> src(13, 5, form.channels, 2), dst(13, 5, form.channels, 5, false);
        src.FillRandom(rng, 0, 255);
        dst.Fill(9);
        ASSERT_EQ(form.copy(src.data(), src.step(), dst.data(), dst.step(), {13, 5}), 0);
        EXPECT_EQ(dst.Pixels(), src.Pixels());
        EXPECT_TRUE(dst.GuardsIntact());
    }
}

TEST(ImageHelpers, RowArithmeticMatchesPlainSums)
{
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> byte(0, 255), wide(-400, 400);
    for (int length : {0, 1, 3, 4, 5, 11}) {
        const int step = 3;
        std::vector<Ipp8u> s(length + 2 * step + 1);
        for (auto& v : s)
            v = static_cast<Ipp8u>(byte(rng));
        // 12345 is out of reach of a sum of three bytes, at most 765, so a sum written one place
        // too far cannot pass unseen.
        std::vector<Ipp32s> sum(length + 1, 12345), diff(length + 1, 12345);
        SumRows3_8u32s(s.data(), sum.data(), length, step);
        DiffRows_8u32s(s.data(), diff.data(), length, step);
        for (int i = 0; i < length; ++i) {
            EXPECT_EQ(sum[i], s[i] + s[i + step] + s[i + 2 * step]);
            EXPECT_EQ(diff[i], s[i] - s[i + step]);
        }
        EXPECT_EQ(sum[length], 12345);
        std::vector<Ipp32s> a(length), b(length), c(length);
        for (int i = 0; i < length; ++i)
            a[i] = wide(rng), b[i] = wide(rng), c[i] = wide(rng);
        std::vector<Ipp8u> d1(length + 1, 7), d3(length + 1, 7);
        SubRowsSat_32s8u(a.data(), b.data(), d1.data(), length);
        SumRows3Sat_32s8u(a.data(), b.data(), c.data(), d3.data(), length);
        for (int i = 0; i < length; ++i) {
            EXPECT_EQ(d1[i], std::clamp(a[i] - b[i], 0, 255));
            EXPECT_EQ(d3[i], std::clamp(a[i] + b[i] + c[i], 0, 255));
        }
        EXPECT_EQ(d1[length], 7);
    }
    const Ipp32s big = 300, small = 10;
    Ipp8u out = 0;
    SubRowsSat_32s8u(&big, &small, &out, 1);
    EXPECT_EQ(out, 255);
    SubRowsSat_32s8u(&small, &big, &out, 1);
    EXPECT_EQ(out, 0);
}

TEST(ImageHelpers, MathHelpers)
{
    EXPECT_EQ(FloorToDouble(-0.5), -1.0);
    EXPECT_EQ(FloorToDouble(2.0), 2.0);
    EXPECT_EQ(FloorToDouble(-2147483648.0), -2147483648.0);
    EXPECT_EQ(FloorToDouble(2147483647.5), 2147483647.0);
    // Outside the int32 range the low 32 bits remain: never equal to x.
    EXPECT_EQ(FloorToDouble(2147483648.0), -2147483648.0);
    EXPECT_EQ(FloorToDouble(4294967296.0 + 5.0), 5.0);
    // 1e300 is a whole number, so a true floor would equal it. Just the inequality is pinned,
    // which is what a test of the form FloorToDouble(x) == x relies on.
    EXPECT_NE(FloorToDouble(1e300), 1e300);
    EXPECT_EQ(FloorToDouble(-4294967296.0 - 3.0), -3.0);
    EXPECT_FALSE(std::isnan(FloorToDouble(std::nan(""))));
    EXPECT_NEAR(SinDouble(std::numbers::pi / 6), 0.5, 1e-15);
    EXPECT_EQ(CosDouble(0.0), 1.0);
    EXPECT_NEAR(LogDouble(std::numbers::e), 1.0, 1e-15);
    EXPECT_EQ(LogDouble(1.0), 0.0);
    EXPECT_NEAR(PowerDouble(8.0, 1.0 / 3.0), 2.0, 1e-15);
    EXPECT_EQ(SqrtDouble(2.25), 1.5);
    for (double deg : {0.0, 30.0, 45.0, 90.0, 135.0, -60.0, 271.5}) {
        EXPECT_NEAR(SinDegrees(deg), std::sin(deg * std::numbers::pi / 180.0), 1e-15) << deg;
        EXPECT_NEAR(CosDegrees(deg), std::cos(deg * std::numbers::pi / 180.0), 1e-15) << deg;
    }
    // Exact equality, tighter than the loop above: the usual double result of sin(pi / 6) is
    // 0.49999999999999994, so a plain conversion to radians would miss 0.5.
    EXPECT_EQ(SinDegrees(90.0), 1.0);
    EXPECT_EQ(SinDegrees(30.0), 0.5);
}
