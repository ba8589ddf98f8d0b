#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "primitives/statistics/complex_measures.h"

namespace {

TEST(ComplexMeasures, PowerMagnitudeAndPhase)
{
    const Ipp64fc z[] = {{3, 4}, {-1, 0}, {0, 1}, {0, -2}, {1e155, 1e155}, {1e-170, 0}};
    double power[6], magnitude[6], phase[6];
    ASSERT_EQ(own::ippsPowerSpectr_64fc(z, power, 6), 0);
    ASSERT_EQ(own::ippsMagnitude_64fc(z, magnitude, 6), 0);
    ASSERT_EQ(own::ippsPhase_64fc(z, phase, 6), 0);
    EXPECT_EQ(power[0], 25.0);
    EXPECT_EQ(magnitude[0], 5.0);
    EXPECT_EQ(phase[1], std::numbers::pi);
    EXPECT_EQ(phase[2], std::numbers::pi / 2);
    EXPECT_EQ(phase[3], -std::numbers::pi / 2);
    EXPECT_EQ(magnitude[3], 2.0);
    // The sum of squares is rounded to double before the root: it overflows
    // above about 1.34e154 and underflows below about 1e-162.
    EXPECT_EQ(power[4], std::numeric_limits<double>::infinity());
    EXPECT_EQ(magnitude[4], std::numeric_limits<double>::infinity());
    EXPECT_EQ(magnitude[5], 0.0);
}

TEST(ComplexMeasures, MatchLongDoubleReferences)
{
    std::mt19937_64 gen(9);
    std::uniform_real_distribution<double> dist(-1e3, 1e3);
    std::vector<Ipp64fc> z(257);
    for (Ipp64fc& v : z)
        v = {dist(gen), dist(gen)};
    const int n = static_cast<int>(z.size());
    std::vector<double> power(n), magnitude(n), phase(n);
    ASSERT_EQ(own::ippsPowerSpectr_64fc(z.data(), power.data(), n), 0);
    ASSERT_EQ(own::ippsMagnitude_64fc(z.data(), magnitude.data(), n), 0);
    ASSERT_EQ(own::ippsPhase_64fc(z.data(), phase.data(), n), 0);
    for (int i = 0; i < n; ++i) {
        const long double re = z[i].re, im = z[i].im;
        const double squares = static_cast<double>(re * re + im * im);
        EXPECT_EQ(power[i], squares);
        EXPECT_EQ(magnitude[i], static_cast<double>(std::sqrt(static_cast<long double>(squares))));
        EXPECT_NEAR(phase[i], std::atan2(z[i].im, z[i].re), 4e-16 * std::numbers::pi);
    }
}

TEST(ComplexMeasures, NilPointerComesBeforeLength)
{
    const Ipp64fc z[] = {{1, 1}};
    double d = 42;
    using Entry = IppStatus (*)(const Ipp64fc*, Ipp64f*, int);
    for (Entry f : {Entry{own::ippsPowerSpectr_64fc}, Entry{own::ippsMagnitude_64fc}, Entry{own::ippsPhase_64fc}}) {
        EXPECT_EQ(f(nullptr, &d, 0), -8);
        EXPECT_EQ(f(z, nullptr, 1), -8);
        EXPECT_EQ(f(z, &d, 0), -6);
    }
    EXPECT_EQ(d, 42);
}

}  // namespace
