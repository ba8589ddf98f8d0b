/*
 * Exercises threshold clamping and normalization on small arrays, with the weight on NaNs, signed
 * zeros and extreme magnitudes. Threshold inputs go through both a copying and an in-place form,
 * because the two treat NaNs differently and need separate expected values. The error tests
 * combine several bad arguments in one call to pin the order of checks: pointer, then length, then
 * level or divisor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "primitives/statistics/normalize.h"
#include "primitives/statistics/thresholds.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kNaN;

// NaN compares unequal to itself, so two NaNs need their own branch. Zeros of opposite sign count
// as the same here, which is why the complex test looks at the sign bit separately.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(Thresholds, RealInPlaceAndCopyingFormsTreatNaNsOppositely)
{
    struct Case {
        IppCmpOp relOp;
        std::vector<double> in, inPlace, copied;
    };
    // The level is 1 throughout. The in-place upper threshold replaces a NaN with the level while
    // the copying one keeps it; for the lower threshold the roles swap.
    const Case cases[] = {
        {ippCmpGreater, {0, 2, kNaN, 1}, {0, 1, 1, 1}, {0, 1, kNaN, 1}},
        {ippCmpLess, {0, 2, kNaN, 1}, {1, 2, kNaN, 1}, {1, 2, 1, 1}},
        {ippCmpEq, {0, 2, kNaN}, {1, 2, kNaN}, {1, 2, 1}}, // every other code is the lower threshold
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.in.size());
        std::vector<double> v = c.in, dst(n, -7);
        ASSERT_EQ(own::ippsThreshold_64f_I(v.data(), n, 1.0, c.relOp), 0);
        ASSERT_EQ(own::ippsThreshold_64f(c.in.data(), dst.data(), n, 1.0, c.relOp), 0);
        std::vector<float> f(c.in.begin(), c.in.end());
        ASSERT_EQ(own::ippsThreshold_32f_I(f.data(), n, 1.0f, c.relOp), 0);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(Same(v[i], c.inPlace[i])) << c.relOp << " " << i;
            EXPECT_TRUE(Same(f[i], c.inPlace[i])) << c.relOp << " " << i;
            EXPECT_TRUE(Same(dst[i], c.copied[i])) << c.relOp << " " << i;
        }
    }
}

TEST(Thresholds, ComplexThresholdsClampTheMagnitudeKeepingThePhase)
{
    struct Case {
        IppCmpOp relOp;
        Ipp64fc in, copied, inPlace;
    };
    // The level is 2. {3, 4} has magnitude 5 and is scaled by 2/5 to {1.2, 1.6}; an element of
    // magnitude 0 has no direction to keep, so the level goes into its real part.
    const Case cases[] = {
        {ippCmpLess, {0, 0}, {2, 0}, {2, 0}},
        {ippCmpLess, {0, -0.0}, {2, 0}, {2, -0.0}}, // in place the imaginary zero stays as it is
        {ippCmpLess, {1, 0}, {2, 0}, {2, 0}},
        {ippCmpLess, {0, 3}, {0, 3}, {0, 3}},
        {ippCmpLess, {kNaN, 1}, {kNaN, 1}, {2, 1}}, // a NaN magnitude: copied as is, or level into the real part
        {ippCmpGreater, {3, 4}, {1.2, 1.6}, {1.2, 1.6}},
        {ippCmpGreater, {1, 1}, {1, 1}, {1, 1}},
        {ippCmpGreater, {kNaN, 1}, {kNaN, kNaN}, {kNaN, 1}}, // copying scales a NaN magnitude
    };
    for (const Case& c : cases) {
        Ipp64fc dst{-7, -7}, v = c.in;
        ASSERT_EQ(own::ippsThreshold_64fc(&c.in, &dst, 1, 2.0, c.relOp), 0);
        ASSERT_EQ(own::ippsThreshold_64fc_I(&v, 1, 2.0, c.relOp), 0);
        EXPECT_TRUE(Same(dst.re, c.copied.re) && Same(dst.im, c.copied.im))
            << c.in.re << "," << c.in.im << " -> " << dst.re << "," << dst.im;
        EXPECT_TRUE(Same(v.re, c.inPlace.re) && Same(v.im, c.inPlace.im))
            << c.in.re << "," << c.in.im << " -> " << v.re << "," << v.im;
        EXPECT_EQ(std::signbit(v.im), std::signbit(c.inPlace.im));
    }
    // Scaled elements reach the level to within rounding, their phase unchanged.
    const Ipp64fc z[] = {{-5, 12}, {1e200, -1e200}, {1e-200, 3e-200}};
    Ipp64fc out[3];
    // The magnitudes are 13, about 1.4e200 and about 3.2e-200, so only the first two are scaled
    // down. The square of 1e200 is beyond the range of double, so a magnitude taken as a plain
    // root of double squares would be infinite.
    ASSERT_EQ(own::ippsThreshold_64fc(z, out, 3, 0.5, ippCmpGreater), 0);
    EXPECT_NEAR(std::hypot(out[0].re, out[0].im), 0.5, 1e-15);
    EXPECT_NEAR(std::hypot(out[1].re, out[1].im), 0.5, 1e-15);
    EXPECT_EQ(out[2].re, z[2].re);
    EXPECT_NEAR(std::atan2(out[1].im, out[1].re), std::atan2(z[1].im, z[1].re), 1e-15);
    ASSERT_EQ(own::ippsThreshold_64fc(z, out, 3, 0.5, ippCmpLess), 0);
    EXPECT_NEAR(std::hypot(out[2].re, out[2].im), 0.5, 1e-15);
    EXPECT_NEAR(std::atan2(out[2].im, out[2].re), std::atan2(3.0, 1.0), 1e-15);
}

TEST(Thresholds, NegativeComplexLevelIsRefusedAfterPointerAndLength)
{
    Ipp64fc z{1, 1}, d{7, 7};
    EXPECT_EQ(own::ippsThreshold_64fc(&z, &d, 1, -1.0, ippCmpLess), -19);
    EXPECT_EQ(own::ippsThreshold_64fc_I(&z, 1, -1.0, ippCmpGreater), -19);
    // Length and level are both bad here and the length wins; with a null pointer added in the
    // next call, the pointer wins over both.
    EXPECT_EQ(own::ippsThreshold_64fc(&z, &d, 0, -1.0, ippCmpLess), -6);
    EXPECT_EQ(own::ippsThreshold_64fc(&z, nullptr, 0, -1.0, ippCmpLess), -8);
    EXPECT_EQ(own::ippsThreshold_64fc_I(&z, 1, kNaN, ippCmpGreater), 0); // a NaN level passes
    EXPECT_EQ(d.re, 7);
    EXPECT_EQ(z.re, 1);
    double x = 3;
    EXPECT_EQ(own::ippsThreshold_64f_I(nullptr, 0, 1, ippCmpLess), -8);
    EXPECT_EQ(own::ippsThreshold_64f_I(&x, 0, 1, ippCmpLess), -6);
    EXPECT_EQ(own::ippsThreshold_64f(&x, nullptr, 1, 1, ippCmpLess), -8);
}

TEST(Normalize, SubtractsAndMultipliesByTheExtendedReciprocal)
{
    const double src[] = {1, 4, -2, 1e300};
    double dst[4];
    ASSERT_EQ(own::ippsNormalize_64f(src, dst, 4, 1.0, 3.0), 0);
    // Subtraction and multiplication stay in long double and only the final cast rounds. Dividing
    // in double, or rounding the reciprocal to double first, could change the last bit, and the
    // comparison is exact.
    const long double r = 1.0L / 3.0L;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dst[i], static_cast<double>((src[i] - 1.0L) * r)) << i;
    const float fsrc[] = {0.5f, 2.0f};
    float fdst[2];
    ASSERT_EQ(own::ippsNormalize_32f(fsrc, fdst, 2, 0.25f, 0.1f), 0);
    const long double fr = 1.0L / 0.1f;
    EXPECT_EQ(fdst[0], static_cast<float>((0.5L - 0.25f) * fr));
    EXPECT_EQ(fdst[1], static_cast<float>((2.0L - 0.25f) * fr));
    const Ipp64fc z[] = {{3, 5}};
    Ipp64fc zd[1];
    ASSERT_EQ(own::ippsNormalize_64fc(z, zd, 1, {1, -1}, 2.0), 0);
    EXPECT_EQ(zd[0].re, 1.0);
    EXPECT_EQ(zd[0].im, 3.0);
}

TEST(Normalize, TinyOrNaNDivisorIsRefused)
{
    const double src[] = {1};
    double dst[] = {42};
    // 1e-320 and -2.2e-308 are not zero, but their magnitudes lie below the smallest normal
    // double, 2.2250738585072014e-308, which the call after the loop accepts.
    for (double d : {0.0, -0.0, 1e-320, -2.2e-308, kNaN})
        EXPECT_EQ(own::ippsNormalize_64f(src, dst, 1, 0, d), -10) << d;
    EXPECT_EQ(own::ippsNormalize_64f(src, dst, 1, 0, 2.2250738585072014e-308), 0);
    dst[0] = 42;
    EXPECT_EQ(own::ippsNormalize_64f(src, dst, 0, 0, 0), -6);
    EXPECT_EQ(own::ippsNormalize_64f(nullptr, dst, 0, 0, 0), -8);
    EXPECT_EQ(dst[0], 42);
    const float fsrc[] = {1};
    float fdst[] = {42};
    // 1e-39 would be a normal number in double, so this refusal shows that the limit is the
    // smallest normal float.
    EXPECT_EQ(own::ippsNormalize_32f(fsrc, fdst, 1, 0, 1e-39f), -10);
    EXPECT_EQ(own::ippsNormalize_32f(fsrc, fdst, 1, 0, 1.1754944e-38f), 0);
    const Ipp64fc z[] = {{1, 1}};
    Ipp64fc zd[] = {{42, 42}};
    EXPECT_EQ(own::ippsNormalize_64fc(z, zd, 1, {0, 0}, 1e-310), -10);
    EXPECT_EQ(own::ippsNormalize_64fc(z, nullptr, 1, {0, 0}, 1), -8);
    EXPECT_EQ(zd[0].re, 42);
}

} // namespace
