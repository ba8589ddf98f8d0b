#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "primitives/statistics/complex_measures.h"
#include "tests/primitives/float_bits.h"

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

// The magnitude by its definition: extended squares and sum, rounded to
// double, extended root rounded to double.
double ExtendedMagnitude(const Ipp64fc& z)
{
    const long double re = z.re, im = z.im;
    const double squares = static_cast<double>(re * re + im * im);
    return static_cast<double>(std::sqrt(static_cast<long double>(squares)));
}

// Values whose exact sum of squares, or whose root, lies at or next to a
// point halfway between two doubles, where rounding in doubles and rounding
// in extended precision first can part; and values at the ends of the range.
std::vector<std::pair<const char*, std::vector<Ipp64fc>>> MagnitudeEdgeCases()
{
    std::mt19937_64 gen(78);
    std::vector<std::pair<const char*, std::vector<Ipp64fc>>> cases;
    // Integers of 27 bits whose squares add to an odd number between 2^53 and
    // 2^54: exactly halfway, rounded to the even neighbour.
    std::vector<Ipp64fc> ties;
    std::uniform_int_distribution<std::int64_t> big(67108864, 134217727);
    while (ties.size() < 64) {
        const std::int64_t a = big(gen), b = big(gen);
        const std::int64_t t = a * a + b * b;
        if (t % 2 == 1 && t > (std::int64_t{1} << 53) && t < (std::int64_t{1} << 54))
            ties.push_back({static_cast<double>(ties.size() % 2 ? -a : a), static_cast<double>(b)});
    }
    cases.emplace_back("sums exactly halfway", ties);
    // Sums within 2^-62 (relative) of a halfway point: found by search.
    std::vector<Ipp64fc> sums;
    std::uniform_real_distribution<double> unit(1.0, 2.0);
    while (sums.size() < 64) {
        const double re = unit(gen), im = unit(gen) * 0.75;
        const __float128 t = static_cast<__float128>(re) * re + static_cast<__float128>(im) * im;
        const __float128 spacing = std::ldexp(1.0, std::ilogb(static_cast<double>(t)) - 52);
        const __float128 below = static_cast<double>(t) <= t ? static_cast<__float128>(static_cast<double>(t))
                                                             : static_cast<double>(t) - spacing;
        __float128 off = t - below - spacing / 2;
        if (off < 0) off = -off;
        if (off < spacing * static_cast<__float128>(0x1p-10)) sums.push_back({re, im});
    }
    cases.emplace_back("sums near halfway", sums);
    // Sums that are doubles next to the square of a point halfway between two
    // doubles, so that the root lies within 2^-62 of that point.
    std::vector<Ipp64fc> roots;
    while (roots.size() < 64) {
        const double r = unit(gen);
        const __float128 m = static_cast<__float128>(r) + std::ldexp(1.0, -53);
        const __float128 square = m * m;
        const double s = static_cast<double>(square);
        __float128 off = static_cast<__float128>(s) - square;
        if (off < 0) off = -off;
        if (off >= square * static_cast<__float128>(0x1p-62)) continue;
        // re^2 + im^2 rounds to s: re the nearest root, im takes up the rest.
        const double re = std::sqrt(s);
        const __float128 rest = static_cast<__float128>(s) - static_cast<__float128>(re) * re;
        if (rest < 0) continue;
        const Ipp64fc z{re, std::sqrt(static_cast<double>(rest))};
        if (static_cast<double>(static_cast<long double>(z.re) * z.re + static_cast<long double>(z.im) * z.im) != s)
            continue;
        roots.push_back(z);
    }
    cases.emplace_back("roots near halfway", roots);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    cases.emplace_back("ends of the range", std::vector<Ipp64fc>{{0, 0},
                                                                 {-0.0, -0.0},
                                                                 {0, -0.0},
                                                                 {1, 0},
                                                                 {0, 4},
                                                                 {0x1p-450, 0},
                                                                 {0x1p-451, 0x1p-451},
                                                                 {1e-162, 1e-162},
                                                                 {1e-170, 0},
                                                                 {5e-324, 0},
                                                                 {0x1p500, 0},
                                                                 {0x1p500, 0x1p500},
                                                                 {1.3e154, 1e153},
                                                                 {1e155, 0},
                                                                 {inf, 0},
                                                                 {0, -inf},
                                                                 {nan, 1},
                                                                 {1, nan},
                                                                 {-3, 4},
                                                                 {2, 2}});
    // Random values over the whole range of exponents.
    std::vector<Ipp64fc> wide(4099);
    std::uniform_int_distribution<int> exponent(-560, 560);
    for (Ipp64fc& z : wide) {
        const int e = exponent(gen);
        z = {std::ldexp(unit(gen) - 1.5, e), std::ldexp(unit(gen) - 1.5, e + exponent(gen) % 40)};
    }
    cases.emplace_back("wide random", wide);
    return cases;
}

TEST(ComplexMeasures, MagnitudeRoundsAsExtendedPrecision)
{
    for (const auto& [name, values] : MagnitudeEdgeCases()) {
        // Every start and length up to three short of the whole, so that each
        // value is taken in every lane and in the tail.
        for (int start = 0; start < 4; ++start) {
            const int n = static_cast<int>(values.size()) - start;
            std::vector<double> magnitude(n + 1, 42.0);
            ASSERT_EQ(own::ippsMagnitude_64fc(values.data() + start, magnitude.data(), n), 0);
            int wrong = 0;
            for (int i = 0; i < n; ++i) {
                const Ipp64fc& z = values[start + i];
                if (float_bits::Bits(magnitude[i]) != float_bits::Bits(ExtendedMagnitude(z)) && ++wrong <= 3)
                    ADD_FAILURE() << name << ": |" << z.re << " + " << z.im << "i| = " << magnitude[i] << ", not "
                                  << ExtendedMagnitude(z);
            }
            EXPECT_EQ(wrong, 0) << name << " from " << start;
            EXPECT_EQ(magnitude[n], 42.0) << name << ": written past the end";
        }
    }
}

TEST(ComplexMeasures, MagnitudeOverItsOwnValues)
{
    // The magnitudes may be written over the complex values they come from.
    std::vector<Ipp64fc> z = MagnitudeEdgeCases()[1].second;
    const int n = static_cast<int>(z.size());
    std::vector<double> expected(n);
    for (int i = 0; i < n; ++i)
        expected[i] = ExtendedMagnitude(z[i]);
    ASSERT_EQ(own::ippsMagnitude_64fc(z.data(), reinterpret_cast<double*>(z.data()), n), 0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(float_bits::Bits(reinterpret_cast<const double*>(z.data())[i]), float_bits::Bits(expected[i]));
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

} // namespace
