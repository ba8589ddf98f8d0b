/*
 * Checks saturating addition, two-sided thresholding, summation, squaring, scaling and division on
 * short vectors with known results. Each test also passes bad arguments, often several together,
 * to fix the order in which they are refused: null pointer first, then length, then the values
 * themselves.
 */
#include <gtest/gtest.h>

#include "primitives/samples/audio_vector_ops.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace own;

TEST(AudioVectorOps, Add16sSaturates)
{
    // The sums 60000, -60000, -32769 and 32768 leave the 16-bit range and clamp to its ends; only
    // 5 + -7 = -2 fits.
    const Ipp16s src[] = {30000, -30000, 5, -32768, 32767};
    Ipp16s dst[] = {30000, -30000, -7, -1, 1};
    ASSERT_EQ(ippsAdd_16s_I(src, dst, 5), 0);
    const Ipp16s want[] = {32767, -32768, -2, -32768, 32767};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dst[i], want[i]) << i;
    EXPECT_EQ(ippsAdd_16s_I(nullptr, dst, 0), -8);
    EXPECT_EQ(ippsAdd_16s_I(src, dst, 0), -6);
}

TEST(AudioVectorOps, TwoSidedThreshold)
{
    Ipp16s v[] = {-100, -10, -9, 0, 9, 10, 11, 300};
    // Both comparisons are strict, so the levels -9 and 10 stay while -10 and 11 are replaced.
    ASSERT_EQ(ippsThreshold_LTValGTVal_16s_I(v, 8, -9, -1000, 10, 1000), 0);
    const Ipp16s want[] = {-1000, -1000, -9, 0, 9, 10, 1000, 1000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i], want[i]) << i;
    // Equal levels are allowed; a lower level above the upper one is refused untouched.
    ASSERT_EQ(ippsThreshold_LTValGTVal_16s_I(v, 8, 5, 5, 5, 5), 0);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(ippsThreshold_LTValGTVal_16s_I(v, 8, 6, 0, 5, 0), -18);
    EXPECT_EQ(ippsThreshold_LTValGTVal_16s_I(v, 0, 6, 0, 5, 0), -6);
    EXPECT_EQ(ippsThreshold_LTValGTVal_16s_I(nullptr, 0, 6, 0, 5, 0), -8);
    EXPECT_EQ(v[7], 5);
}

TEST(AudioVectorOps, SumMatchesAnExtendedSum)
{
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> dist(-1e3f, 1e3f);
    for (int len : {1, 3, 4, 5, 8, 1001}) {
        std::vector<float> v(len);
        long double want = 0;
        for (float& x : v) {
            x = dist(rng);
            want += x;
        }
        float sum = 0;
        ASSERT_EQ(ippsSum_32f(v.data(), len, &sum, ippAlgHintNone), 0);
        // The tolerance grows with the length and the 1e3 bound on the terms: 1e-3 for one
        // element, about 1 for 1001.
        EXPECT_NEAR(sum, static_cast<double>(want), 1e-6 * len * 1e3) << len;
    }
    // Small terms that a float running sum would lose all survive.
    std::vector<float> big = {1.0f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f};
    float sum = 0;
    ASSERT_EQ(ippsSum_32f(big.data(), 10, &sum, ippAlgHintAccurate), 0);
    // Floats just above 1 are about 1.19e-7 apart, so adding 1e-8 alone changes nothing. Nine of
    // them make 9e-8, more than half that gap, and the result rounds up to the next float.
    EXPECT_EQ(sum, static_cast<float>(1.0L + 9 * 1e-8L));
    EXPECT_EQ(ippsSum_32f(big.data(), 0, &sum, ippAlgHintNone), -6);
    EXPECT_EQ(ippsSum_32f(big.data(), 1, nullptr, ippAlgHintNone), -8);
}

TEST(AudioVectorOps, SquareScaleAndDivide)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The square of 1e20 is 1e40, beyond the float maximum of about 3.4e38, so it becomes
    // infinity.
    float v[] = {3.0f, -0.5f, 1e20f};
    ASSERT_EQ(ippsSqr_32f_I(v, 3), 0);
    EXPECT_EQ(v[0], 9.0f);
    EXPECT_EQ(v[1], 0.25f);
    EXPECT_EQ(v[2], inf);

    const float src[] = {2.0f, NAN, inf, -3.0f};
    float dst[4];
    ASSERT_EQ(ippsMulC_32f(src, 1.0f, dst, 4), 0); // a copy, NaN and all
    EXPECT_EQ(dst[0], 2.0f);
    EXPECT_TRUE(std::isnan(dst[1]));
    EXPECT_EQ(dst[2], inf);
    ASSERT_EQ(ippsMulC_32f(src, 0.0f, dst, 4), 0); // cleared, whatever the source holds
    for (float x : dst)
        EXPECT_EQ(x, 0.0f);
    ASSERT_EQ(ippsMulC_32f(src, -0.5f, dst, 4), 0);
    EXPECT_EQ(dst[0], -1.0f);
    EXPECT_EQ(dst[3], 1.5f);

    float d[] = {1.0f, 3.0f, -7.0f};
    // Dividing by 4 is exact in binary, which allows equality here; dividing by 3 below needs a
    // tolerance.
    ASSERT_EQ(ippsDivC_32f_I(4.0f, d, 3), 0);
    EXPECT_EQ(d[0], 0.25f);
    EXPECT_EQ(d[1], 0.75f);
    EXPECT_EQ(d[2], -1.75f);
    ASSERT_EQ(ippsDivC_32f_I(3.0f, d, 3), 0);
    EXPECT_NEAR(d[0], 0.25 / 3, 1e-8);
    // A zero divisor is refused and the data keeps its earlier values, as the later check of d[0]
    // confirms.
    EXPECT_EQ(ippsDivC_32f_I(0.0f, d, 3), -10);
    EXPECT_EQ(ippsDivC_32f_I(0.0f, d, 0), -6);
    EXPECT_EQ(ippsDivC_32f_I(0.0f, nullptr, 0), -8);
    EXPECT_NEAR(d[0], 0.25 / 3, 1e-8);
    EXPECT_EQ(ippsMulC_32f(nullptr, 2.0f, dst, 1), -8);
    EXPECT_EQ(ippsMulC_32f(src, 2.0f, dst, 0), -6);
    EXPECT_EQ(ippsSqr_32f_I(nullptr, 1), -8);
    EXPECT_EQ(ippsSqr_32f_I(v, 0), -6);
}
