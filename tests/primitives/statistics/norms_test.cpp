/*
 * Checks the L1, L2 and largest-value norms of a difference of two vectors, and the dot products
 * of real, integer and complex vectors. Small cases fix values that can be worked by hand, and the
 * random case repeats the sums in long double and rounds once at the end. Several expectations
 * depend on the order of additions and on the extended precision of the running sum, so a kernel
 * that regroups or narrows its sums can fail here. The last test covers argument checks and
 * untouched outputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "primitives/filters/dot_prod_kernel.h"
#include "primitives/statistics/norms.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kNaN;

TEST(Norms, NormsOfADifference)
{
    // The differences are 3 and -4, which gives 5 for L2, 7 for L1 and 4 for the largest.
    const double a[] = {3, 0}, b[] = {0, 4};
    double n = -1;
    ASSERT_EQ(own::ippsNormDiff_L2_64f(a, b, 2, &n), 0);
    EXPECT_EQ(n, 5.0);
    ASSERT_EQ(own::ippsNormDiff_L1_64f(a, b, 2, &n), 0);
    EXPECT_EQ(n, 7.0);
    ASSERT_EQ(own::ippsNormDiff_Inf_64f(a, b, 2, &n), 0);
    EXPECT_EQ(n, 4.0);
    ASSERT_EQ(own::ippsNormDiff_Inf_64f(a, a, 2, &n), 0);
    EXPECT_EQ(n, 0.0);
    // A NaN difference never becomes the largest one.
    const double c[] = {kNaN, 1, -2}, d[] = {0, 0, 0};
    // The NaN stands first on purpose: a search that started from it and then compared with
    // greater-than would never leave it.
    ASSERT_EQ(own::ippsNormDiff_Inf_64f(c, d, 3, &n), 0);
    EXPECT_EQ(n, 2.0);

    // Against long-double references on random data.
    std::mt19937_64 gen(5);
    std::normal_distribution<double> dist(0.0, 1e3);
    std::vector<double> x(1001), y(1001);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = dist(gen);
        y[i] = dist(gen);
    }
    long double l1 = 0, l2 = 0, inf = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        // Widening one operand makes the subtraction itself extended; in double the difference
        // would be rounded before it is summed.
        const long double diff = static_cast<long double>(x[i]) - y[i];
        l1 += std::fabs(diff);
        l2 += diff * diff;
        inf = std::max(inf, std::fabs(diff));
    }
    const int len = static_cast<int>(x.size());
    ASSERT_EQ(own::ippsNormDiff_L1_64f(x.data(), y.data(), len, &n), 0);
    // Compared for equality, not within a tolerance, so the sum must round to the very same
    // double.
    EXPECT_EQ(n, static_cast<double>(l1));
    ASSERT_EQ(own::ippsNormDiff_L2_64f(x.data(), y.data(), len, &n), 0);
    EXPECT_EQ(n, static_cast<double>(std::sqrt(l2)));
    ASSERT_EQ(own::ippsNormDiff_Inf_64f(x.data(), y.data(), len, &n), 0);
    EXPECT_EQ(n, static_cast<double>(inf));
}

TEST(Norms, RealDotProductSumsInIndexOrderInExtendedPrecision)
{
    // 2^64 + 1 rounds back to 2^64 in extended precision, so the order shows.
    const double big = std::ldexp(1.0, 64);
    // In index order the sum runs 2^64, 2^64, 0, 1. Adding elements 0 and 2 apart from 1 and 3
    // would give 2.
    const double a[] = {big, 1, -big, 1}, ones[] = {1, 1, 1, 1};
    double dp = 0;
    ASSERT_EQ(own::ippsDotProd_64f(a, ones, 4, &dp), 0);
    EXPECT_EQ(dp, 1.0);
    // 0.1 * 0.1 is kept in extended precision before it is summed.
    const double tenth[] = {0.1, 0.1, 0.1};
    ASSERT_EQ(own::ippsDotProd_64f(tenth, tenth, 3, &dp), 0);
    // Holds the double nearest to 0.1, widened. Writing 0.1L would give another number and a
    // different reference.
    const long double t = 0.1;
    EXPECT_EQ(dp, static_cast<double>(t * t + t * t + t * t));
    // The kernel is called directly with no elements and must store 0 over the previous result.
    own::DotProdKernel_64f(a, ones, 0, &dp);
    EXPECT_EQ(dp, 0.0);
}

TEST(Norms, IntegerDotProductRoundsAndSaturates)
{
    struct Case {
        std::vector<Ipp32s> a, b;
        int sf;
        Ipp32s want;
    };
    // The sum is scaled by 2^-sf, then rounded and saturated. 65536 * 65536 = 2^32 exceeds the
    // range at sf 0 but gives 1 at sf 32, so the full sum has to be kept until after scaling.
    const Case cases[] = {
        {{3}, {3}, 1, 4},   // 4.5 to even
        {{5}, {1}, 1, 2},   // 2.5 to even
        {{-7}, {1}, 1, -4}, // -3.5 to even
        {{65536}, {65536}, 0, 2147483647},
        {{-65536}, {65536}, 0, -2147483647 - 1},
        {{65536}, {65536}, 32, 1},
        {{1}, {1}, -31, 2147483647},   // 2^31 saturates
        {{1}, {1}, -1000, 2147483647}, // limited to -31
        {{-1}, {1}, -30, -1073741824},
        {{2147483647, 2147483647}, {2147483647, 2147483647}, 62, 2}, // 2^63 - 2^33 + 2 over 2^62
        {{1}, {1}, 1000, 0},                                         // limited to 93
        {{0, 4, -4}, {9, 9, 9}, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects 12345, so a call that wrote nothing would be noticed.
        Ipp32s dp = 12345;
        ASSERT_EQ(own::ippsDotProd_32s_Sfs(c.a.data(), c.b.data(), static_cast<int>(c.a.size()), &dp, c.sf), 0);
        EXPECT_EQ(dp, c.want) << c.a[0] << " sf " << c.sf;
    }
}

TEST(Norms, ComplexDotProductHasNoConjugation)
{
    // (1 + 2i)(3 + 4i) = -5 + 10i and i * i = -1, together -6 + 10i. Conjugating one side would
    // make the real part 11 + 1 = 12.
    const Ipp64fc a[] = {{1, 2}, {0, 1}}, b[] = {{3, 4}, {0, 1}};
    Ipp64fc dp{};
    ASSERT_EQ(own::ippsDotProd_64fc(a, b, 2, &dp), 0);
    EXPECT_EQ(dp.re, -5.0 - 1.0);
    EXPECT_EQ(dp.im, 10.0);
}

TEST(Norms, NilPointerComesBeforeLengthAndNothingIsWritten)
{
    const double x[] = {1, 2};
    const Ipp32s i[] = {1, 2};
    const Ipp64fc z[] = {{1, 2}};
    double out = 42;
    Ipp32s iout = 42;
    Ipp64fc zout{42, 42};
    // A length of 0 is wrong as well, so -8 shows that the pointers are looked at first.
    EXPECT_EQ(own::ippsNormDiff_L1_64f(nullptr, x, 0, &out), -8);
    EXPECT_EQ(own::ippsNormDiff_L2_64f(x, nullptr, 0, &out), -8);
    EXPECT_EQ(own::ippsNormDiff_Inf_64f(x, x, 0, nullptr), -8);
    EXPECT_EQ(own::ippsNormDiff_Inf_64f(x, x, 0, &out), -6);
    EXPECT_EQ(own::ippsDotProd_64f(x, x, -1, &out), -6);
    EXPECT_EQ(own::ippsDotProd_64f(x, nullptr, 2, &out), -8);
    EXPECT_EQ(own::ippsDotProd_32s_Sfs(i, i, 0, &iout, 0), -6);
    EXPECT_EQ(own::ippsDotProd_32s_Sfs(i, i, 2, nullptr, 0), -8);
    EXPECT_EQ(own::ippsDotProd_64fc(z, z, 0, &zout), -6);
    EXPECT_EQ(own::ippsDotProd_64fc(nullptr, z, 0, &zout), -8);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(iout, 42);
    EXPECT_EQ(zout.re, 42);
}

} // namespace
