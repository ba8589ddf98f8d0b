/*
 * Checks in-place and overlapping vector operations (move, constant minus element, one-sided
 * thresholds) and the L2 norm of complex vectors. Each test calls a function on a small buffer,
 * expects status 0 and compares the contents. It then passes null pointers, expecting -8, and
 * empty lengths, expecting -6. Where a call has both faults, the null pointer is the one reported.
 */
#include <gtest/gtest.h>

#include "primitives/statistics/complex_norm.h"
#include "primitives/vectors/scope_vector_ops.h"

#include <climits>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

using namespace own;

TEST(ScopeOps, MoveHandlesOverlapBothWays)
{
    std::vector<Ipp8u> v(10);
    std::iota(v.begin(), v.end(), 0);
    // The destination starts one byte after the source, so a plain ascending byte copy would
    // spread the first 0 over the whole buffer.
    ASSERT_EQ(ippsMove_8u(v.data(), v.data() + 1, 9), 0);
    EXPECT_EQ(v, (std::vector<Ipp8u>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    std::iota(v.begin(), v.end(), 0);
    ASSERT_EQ(ippsMove_8u(v.data() + 1, v.data(), 9), 0);
    EXPECT_EQ(v, (std::vector<Ipp8u>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9}));
    EXPECT_EQ(ippsMove_8u(nullptr, v.data(), 0), -8);
    EXPECT_EQ(ippsMove_8u(v.data(), v.data() + 1, 0), -6);
    EXPECT_EQ(v[1], 2);
}

TEST(ScopeOps, ReversedSubtractionWithScaleFactor)
{
    struct Case {
        Ipp32s value, element;
        int sf;
        Ipp32s want;
    };
    // INT_MAX - INT_MIN is 4294967295, so the difference needs more than 32 bits before it is
    // scaled. At sf 33 it is just under 0.5, which is no tie and gives 0.
    const Case cases[] = {
        {2147483647, INT_MIN, 0, 2147483647}, // saturated
        {2147483647, INT_MIN, 1, 2147483647}, // 2147483647.5 rounds to even, then saturates
        {INT_MIN, 2147483647, 0, INT_MIN},
        {3, 0, 1, 2},   // 1.5 -> 2
        {5, 0, 1, 2},   // 2.5 -> 2
        {-3, 0, 1, -2}, // -1.5 -> -2
        {-1, 0, 1, 0},  // -0.5 -> 0
        {10, 3, -2, 28},
        {1, 0, -31, INT_MAX},
        {-1, 0, -40, INT_MIN},
        {0, 0, -40, 0},
        {INT_MAX, INT_MIN, 32, 1}, // (2^32 - 1) / 2^32 rounds to 1
        {INT_MAX, INT_MIN, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " - " << c.element << " sf " << c.sf);
        Ipp32s v = c.element;
        ASSERT_EQ(ippsSubCRev_32s_ISfs(c.value, &v, 1, c.sf), 0);
        EXPECT_EQ(v, c.want);
    }
    Ipp32s v = 7;
    EXPECT_EQ(ippsSubCRev_32s_ISfs(1, nullptr, 0, 40), -8);
    EXPECT_EQ(ippsSubCRev_32s_ISfs(1, &v, 0, 40), -6);
    EXPECT_EQ(ippsSubCRev_32s_ISfs(1, &v, 0, 0), -6);
    EXPECT_EQ(v, 7);
}

TEST(ScopeOps, ReversedSubtractionOfFloats)
{
    double d[] = {1.0, -2.5, 0.1};
    ASSERT_EQ(ippsSubCRev_64f_I(10.0, d, 3), 0);
    EXPECT_EQ(d[0], 9.0);
    EXPECT_EQ(d[1], 12.5);
    EXPECT_EQ(d[2], 10.0 - 0.1);
    float f[] = {1.0f, 0.25f};
    ASSERT_EQ(ippsSubCRev_32f_I(0.5f, f, 2), 0);
    EXPECT_EQ(f[0], -0.5f);
    EXPECT_EQ(f[1], 0.25f);
    EXPECT_EQ(ippsSubCRev_64f_I(1.0, nullptr, 1), -8);
    EXPECT_EQ(ippsSubCRev_32f_I(1.0f, f, 0), -6);
}

TEST(ScopeOps, OneSidedThresholds)
{
    Ipp32s v[] = {-5, 0, 3, INT_MAX, INT_MIN};
    ASSERT_EQ(ippsThreshold_GT_32s_I(v, 5, 0), 0);
    EXPECT_EQ((std::vector<Ipp32s>(v, v + 5)), (std::vector<Ipp32s>{-5, 0, 0, 0, INT_MIN}));
    // This runs on the array the first threshold left, where only -5 and INT_MIN are still below
    // -1.
    ASSERT_EQ(ippsThreshold_LT_32s_I(v, 5, -1), 0);
    EXPECT_EQ((std::vector<Ipp32s>(v, v + 5)), (std::vector<Ipp32s>{-1, 0, 0, 0, -1}));
    EXPECT_EQ(ippsThreshold_LT_32s_I(nullptr, 5, 0), -8);
    EXPECT_EQ(ippsThreshold_GT_32s_I(v, 0, 0), -6);
}

TEST(ComplexNorm, L2)
{
    const Ipp64fc one{3, 4};
    double norm = 0;
    ASSERT_EQ(ippsNorm_L2_64fc64f(&one, 1, &norm), 0);
    EXPECT_EQ(norm, 5.0);

    std::mt19937 rng(8);
    std::normal_distribution<double> dist(0, 100);
    std::vector<Ipp64fc> v(777);
    long double sum = 0;
    for (Ipp64fc& z : v) {
        z = {dist(rng), dist(rng)};
        sum += static_cast<long double>(z.re) * z.re + static_cast<long double>(z.im) * z.im;
    }
    ASSERT_EQ(ippsNorm_L2_64fc64f(v.data(), 777, &norm), 0);
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so the library may add up its squares in
    // another order or precision than this sum.
    EXPECT_DOUBLE_EQ(norm, static_cast<double>(std::sqrt(sum)));
    EXPECT_EQ(ippsNorm_L2_64fc64f(nullptr, 1, &norm), -8);
    EXPECT_EQ(ippsNorm_L2_64fc64f(v.data(), 1, nullptr), -8);
    EXPECT_EQ(ippsNorm_L2_64fc64f(v.data(), 0, &norm), -6);
}
