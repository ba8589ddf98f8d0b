#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "primitives/statistics/plain_extremes.h"
#include "primitives/statistics/statistics.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kNaN;

// The grouping the sums are defined by, written out: elements 4k and 4k+2 into
// a, 4k+1 and 4k+3 into b, in that order; the tail joins a (64f) or the total (32f).
template <class T>
long double GroupedSumReference(const std::vector<T>& x, bool tailIntoFirst)
{
    long double a = 0, b = 0;
    const size_t whole = x.size() / 4 * 4;
    for (size_t k = 0; k < whole; k += 4) {
        a = a + static_cast<long double>(x[k]);
        a = a + static_cast<long double>(x[k + 2]);
        b = b + static_cast<long double>(x[k + 1]);
        b = b + static_cast<long double>(x[k + 3]);
    }
    long double total;
    if (tailIntoFirst) {
        for (size_t k = whole; k < x.size(); ++k)
            a = a + static_cast<long double>(x[k]);
        total = a + b;
    } else {
        total = a + b;
        for (size_t k = whole; k < x.size(); ++k)
            total = total + static_cast<long double>(x[k]);
    }
    return total;
}

std::vector<double> RandomDoubles(size_t n, unsigned seed)
{
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::vector<double> v(n);
    for (double& x : v)
        x = std::ldexp(mantissa(gen), exponent(gen));
    return v;
}

TEST(Statistics, SumAndMeanKeepTheirGroupingOfFour)
{
    // 2^64 + 1 is a tie in extended precision and rounds back to 2^64, so the
    // order of additions is visible in the result.
    const double big = std::ldexp(1.0, 64);
    const std::vector<double> x{big, 1.0, -big, 1.0};
    double sum = -1;
    ASSERT_EQ(own::ippsSum_64f(x.data(), 4, &sum), 0);
    EXPECT_EQ(sum, 2.0); // (big - big) + (1 + 1); a running sum would give 1

    // The tail: into the first partial sum for 64f, after joining for 32f.
    const std::vector<double> y{big, -big, 0.0, 0.0, 1.0};
    ASSERT_EQ(own::ippsSum_64f(y.data(), 5, &sum), 0);
    EXPECT_EQ(sum, 0.0);
    const std::vector<float> yf{float(big), float(-big), 0.0f, 0.0f, 1.0f};
    float meanf = -1;
    ASSERT_EQ(own::ippsMean_32f(yf.data(), 5, &meanf, ippAlgHintNone), 0);
    EXPECT_EQ(meanf, 0.2f);
}

TEST(Statistics, SumAndMeanMatchTheReferenceForEveryTailLength)
{
    for (int n = 1; n <= 23; ++n) {
        const std::vector<double> x = RandomDoubles(n, 100 + n);
        double sum = 0, mean = 0;
        ASSERT_EQ(own::ippsSum_64f(x.data(), n, &sum), 0);
        ASSERT_EQ(own::ippsMean_64f(x.data(), n, &mean), 0);
        const long double ref = GroupedSumReference(x, true);
        EXPECT_EQ(sum, static_cast<double>(ref)) << n;
        EXPECT_EQ(mean, static_cast<double>(ref / n)) << n;

        std::vector<float> xf(x.begin(), x.end());
        float meanf = 0;
        ASSERT_EQ(own::ippsMean_32f(xf.data(), n, &meanf, ippAlgHintAccurate), 0);
        EXPECT_EQ(meanf, static_cast<float>(GroupedSumReference(xf, false) / n)) << n;
    }
    const double one = 7.25;
    double mean = 0;
    ASSERT_EQ(own::ippsMean_64f(&one, 1, &mean), 0);
    EXPECT_EQ(mean, 7.25);
    const double five[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(own::ippsMean_64f(five, 5, &mean), 0);
    EXPECT_EQ(mean, 3.0);
}

TEST(Statistics, StandardDeviationIsTheSampleDeviation)
{
    const double x[] = {1, 2, 3, 4};
    double sd = -1;
    ASSERT_EQ(own::ippsStdDev_64f(x, 4, &sd), 0);
    EXPECT_EQ(sd, 1.2909944487358056);

    const double same[] = {5, 5, 5};
    ASSERT_EQ(own::ippsStdDev_64f(same, 3, &sd), 0);
    EXPECT_EQ(sd, 0.0);

    // Against a two-pass long-double reference for every tail length.
    for (int n = 2; n <= 19; ++n) {
        const std::vector<double> v = RandomDoubles(n, 7 * n);
        long double mean = 0, ss = 0;
        for (double e : v)
            mean += e;
        mean /= n;
        for (double e : v)
            ss += (e - mean) * (e - mean);
        const double ref = static_cast<double>(std::sqrt(ss / (n - 1)));
        ASSERT_EQ(own::ippsStdDev_64f(v.data(), n, &sd), 0);
        EXPECT_NEAR(sd, ref, std::abs(ref) * 1e-12) << n;
    }
}

// Data M + d whose sums are exact: the d are normal noise of the given spread
// rounded to M's spacing, so every M + d is a double and its deviation is the
// deviation of the d, which are small and are summed here without loss.
struct OffsetNoise {
    std::vector<double> x;
    double deviation = 0;
};

OffsetNoise NoiseAround(double mean, double spread, int n, unsigned seed)
{
    std::mt19937_64 gen(seed);
    std::normal_distribution<double> noise(0.0, spread);
    const double spacing = std::nextafter(mean, 2 * mean) - mean;
    std::vector<long double> d(static_cast<std::size_t>(n));
    OffsetNoise r;
    long double sum = 0;
    for (long double& e : d) {
        e = std::nearbyint(noise(gen) / spacing) * spacing;
        sum += e;
        r.x.push_back(mean + static_cast<double>(e));
        EXPECT_EQ(r.x.back() - mean, static_cast<double>(e));
    }
    const long double m = sum / n;
    long double squares = 0;
    for (const long double e : d)
        squares += (e - m) * (e - m);
    r.deviation = static_cast<double>(std::sqrt(squares / (n - 1)));
    return r;
}

TEST(Statistics, StandardDeviationOfDataFarFromZero)
{
    struct Case {
        double mean, spread;
        int n;
    };
    const Case cases[] = {
        {1.7e9, 1e-3, 1000}, {1e10, 1.0, 1000}, {1e8, 1.0, 100000}, {-3e12, 0.25, 4099}, {1e15, 4.0, 2},
    };
    for (const Case& c : cases) {
        const OffsetNoise data = NoiseAround(c.mean, c.spread, c.n, static_cast<unsigned>(c.n));
        double sd = -1;
        ASSERT_EQ(own::ippsStdDev_64f(data.x.data(), c.n, &sd), 0);
        EXPECT_NEAR(sd, data.deviation, data.deviation * 1e-12) << c.mean << " " << c.spread << " " << c.n;
    }
}

TEST(Statistics, StandardDeviationOfConstantAndOfNonFiniteData)
{
    struct Case {
        const char* what;
        std::vector<double> x;
        double expected; // NaN: a NaN is expected
    };
    const double inf = primtest::kInf;
    const Case cases[] = {
        {"a NaN", {1, kNaN, 3}, kNaN},
        {"an infinity", {1, inf, 3}, kNaN},
        {"an infinity first", {inf, 1, 3}, kNaN},
        {"infinities alike", {-inf, -inf, -inf, -inf, -inf}, kNaN},
        {"a NaN last after a group of four", {1, 2, 3, 4, kNaN}, kNaN},
        {"constant 0.1", std::vector<double>(100001, 0.1), 0.0},
        {"constant near 2^31", std::vector<double>(4097, 2147483647.75), 0.0},
        {"constant -0", std::vector<double>(6, -0.0), 0.0},
        {"spread near the largest double", {1e308, -1e308}, static_cast<double>(std::sqrt(2.0L) * 1e308L)},
    };
    for (const Case& c : cases) {
        double sd = -1;
        ASSERT_EQ(own::ippsStdDev_64f(c.x.data(), static_cast<int>(c.x.size()), &sd), 0) << c.what;
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(sd)) << c.what << ": " << sd;
        } else {
            EXPECT_EQ(sd, c.expected) << c.what;
            EXPECT_FALSE(std::signbit(sd)) << c.what;
        }
    }
}

TEST(Statistics, StandardDeviationNeedsTwoElements)
{
    const double x[] = {3};
    double sd = 42;
    EXPECT_EQ(own::ippsStdDev_64f(x, 1, &sd), -6);
    EXPECT_EQ(sd, 42);
    EXPECT_EQ(own::ippsStdDev_64f(nullptr, 1, &sd), -8);
}

TEST(Statistics, MinimumAndMaximumWithTheirIndex)
{
    struct Case {
        std::vector<double> x;
        double min;
        int minIndex;
        double max;
        int maxIndex;
    };
    const Case cases[] = {
        {{1, 3, 3, 2}, 1, 0, 3, 1},    {{2, 1, 1}, 1, 1, 2, 0},
        {{1, kNaN, 5}, 5, 2, 5, 2}, // a NaN is taken by the minimum and dropped at the next element
        {{kNaN, 1}, 1, 1, kNaN, 0}, // the maximum never leaves a NaN start
        {{1, 5, kNaN}, kNaN, 2, 5, 1}, {{-0.5}, -0.5, 0, -0.5, 0},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.x.size());
        double v = 0;
        int i = -1;
        ASSERT_EQ(own::ippsMinIndx_64f(c.x.data(), n, &v, &i), 0);
        EXPECT_TRUE(v == c.min || (std::isnan(v) && std::isnan(c.min)));
        EXPECT_EQ(i, c.minIndex);
        ASSERT_EQ(own::ippsMin_64f(c.x.data(), n, &v), 0);
        EXPECT_TRUE(v == c.min || (std::isnan(v) && std::isnan(c.min)));
        ASSERT_EQ(own::ippsMaxIndx_64f(c.x.data(), n, &v, &i), 0);
        EXPECT_TRUE(v == c.max || (std::isnan(v) && std::isnan(c.max)));
        EXPECT_EQ(i, c.maxIndex);
        ASSERT_EQ(own::ippsMax_64f(c.x.data(), n, &v), 0);
        EXPECT_TRUE(v == c.max || (std::isnan(v) && std::isnan(c.max)));
        // Both at once give the same elements.
        double lo = 0, hi = 0;
        int loIndex = -1, hiIndex = -1;
        ASSERT_EQ(own::ippsMinMaxIndx_64f(c.x.data(), n, &lo, &loIndex, &hi, &hiIndex), 0);
        EXPECT_TRUE(lo == c.min || (std::isnan(lo) && std::isnan(c.min)));
        EXPECT_TRUE(hi == c.max || (std::isnan(hi) && std::isnan(c.max)));
        EXPECT_EQ(loIndex, c.minIndex);
        EXPECT_EQ(hiIndex, c.maxIndex);
        ASSERT_EQ(own::ippsMinMax_64f(c.x.data(), n, &lo, &hi), 0);
        EXPECT_TRUE(lo == c.min || (std::isnan(lo) && std::isnan(c.min)));
        EXPECT_TRUE(hi == c.max || (std::isnan(hi) && std::isnan(c.max)));
    }
    // Without an index pointer the index forms give the value alone.
    const double x[] = {4, -2, 9};
    double v = 0;
    ASSERT_EQ(own::ippsMinIndx_64f(x, 3, &v, nullptr), 0);
    EXPECT_EQ(v, -2);
    ASSERT_EQ(own::ippsMaxIndx_64f(x, 3, &v, nullptr), 0);
    EXPECT_EQ(v, 9);
    double hi = 0;
    int index = -1;
    ASSERT_EQ(own::ippsMinMaxIndx_64f(x, 3, &v, nullptr, &hi, &index), 0);
    EXPECT_EQ(v, -2);
    EXPECT_EQ(hi, 9);
    EXPECT_EQ(index, 2);
}

// Long vectors with ties, signed zeros and NaNs anywhere, shorter and longer
// than one step of the vector loops, give what the element-by-element rule
// gives: the minimum takes a NaN and drops it at the next element, the
// maximum never takes one, ties keep the first. So do vectors far longer
// than the pieces the passes walk in, whose extremes first turn up late,
// tie across pieces, or are zeros of both signs in different pieces.
TEST(Statistics, ExtremesOfLongVectorsFollowTheElementRule)
{
    const auto sequential = [](const std::vector<double>& x, bool minimum) {
        int best = 0;
        for (int i = 1; i < static_cast<int>(x.size()); ++i)
            if (minimum ? !(x[i] >= x[best]) : x[i] > x[best]) best = i;
        return best;
    };
    const auto check = [&](const std::vector<double>& x) {
        const int len = static_cast<int>(x.size());
        for (bool minimum : {true, false}) {
            SCOPED_TRACE(testing::Message() << "min " << minimum);
            const int expected = sequential(x, minimum);
            double v = 0;
            int i = -1;
            const int status =
                minimum ? own::ippsMinIndx_64f(x.data(), len, &v, &i) : own::ippsMaxIndx_64f(x.data(), len, &v, &i);
            ASSERT_EQ(status, 0);
            EXPECT_EQ(i, expected);
            const double want = x[static_cast<std::size_t>(expected)];
            EXPECT_TRUE(std::isnan(want) ? std::isnan(v) : v == want && std::signbit(v) == std::signbit(want));
            // The value alone is the same element's.
            v = 42;
            ASSERT_EQ(minimum ? own::ippsMin_64f(x.data(), len, &v) : own::ippsMax_64f(x.data(), len, &v), 0);
            EXPECT_TRUE(std::isnan(want) ? std::isnan(v) : v == want && std::signbit(v) == std::signbit(want));
            // Both at once: this one's side, with and without indexes.
            double both[2] = {42, 42};
            int indexes[2] = {-1, -1};
            ASSERT_EQ(own::ippsMinMaxIndx_64f(x.data(), len, &both[0], &indexes[0], &both[1], &indexes[1]), 0);
            EXPECT_EQ(indexes[minimum ? 0 : 1], expected);
            v = both[minimum ? 0 : 1];
            EXPECT_TRUE(std::isnan(want) ? std::isnan(v) : v == want && std::signbit(v) == std::signbit(want));
            ASSERT_EQ(own::ippsMinMax_64f(x.data(), len, &both[0], &both[1]), 0);
            v = both[minimum ? 0 : 1];
            EXPECT_TRUE(std::isnan(want) ? std::isnan(v) : v == want && std::signbit(v) == std::signbit(want));
        }
    };
    std::mt19937 rng(7);
    // Mixed values; and zeros of both signs as the minimum, then the maximum.
    const std::vector<double> pools[] = {
        {-3.0, -0.0, 0.0, 1.5, 2.0, -3.0, 7.0, -0.0}, {0.0, -0.0, 0.5, 0.0}, {-0.0, 0.0, -0.5, -0.0}};
    for (const std::vector<double>& pool : pools) {
        for (int len : {4, 5, 7, 8, 15, 16, 17, 33, 64, 257}) {
            for (int nanAt : {-1, 0, 1, len / 2, len - 2, len - 1}) {
                std::vector<double> x(static_cast<std::size_t>(len));
                for (double& v : x)
                    v = pool[rng() % pool.size()];
                if (nanAt >= 0) x[static_cast<std::size_t>(nanAt)] = kNaN;
                SCOPED_TRACE(testing::Message() << "len " << len << " NaN at " << nanAt);
                check(x);
            }
        }
    }
    struct Long {
        int len;
        double fill;
        std::vector<std::pair<int, double>> put;
    };
    const Long longs[] = {
        // Extremes first met far in, tied later and earlier in other pieces.
        {12293, 1.0, {{9000, -2.0}, {12290, -2.0}, {4097, 5.0}, {100, 5.0}, {12292, 5.0}}},
        // In the last, short piece only.
        {4099, 1.0, {{4098, -4.0}, {4097, 6.0}}},
        // Zeros of both signs as the minimum, the later sign's piece first.
        {12293, 1.0, {{8200, -0.0}, {5000, 0.0}}},
        {9000, 1.0, {{4095, -0.0}, {4096, 0.0}}},
        // And as the maximum.
        {9000, -1.0, {{8192, 0.0}, {8193, -0.0}, {4500, -0.0}}},
        // A NaN in a later piece.
        {12293, 1.0, {{9000, kNaN}, {9001, -3.0}, {200, -3.0}}},
        {12293, 1.0, {{12292, kNaN}, {20, 8.0}}},
    };
    for (const Long& c : longs) {
        std::vector<double> x(static_cast<std::size_t>(c.len), c.fill);
        for (const auto& [at, v] : c.put)
            x[static_cast<std::size_t>(at)] = v;
        SCOPED_TRACE(testing::Message() << "len " << c.len << ", " << c.put.size() << " put");
        check(x);
    }
}

// The copy that takes the extremes of its blocks on its way copies every
// value, NaNs too, and gives each whole block's extremes, or false for a NaN
// anywhere, for lengths on both sides of a block and with a rest.
TEST(Statistics, CopyBlockExtremesCopiesAndFindsEachBlocksExtremes)
{
    constexpr int B = static_cast<int>(own::ExtremesBlock);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-10, 10);
    // Long copies into a destination on a 32-byte boundary write past the
    // caches, also in their last blocks and rest.
    const int longCopy = (1 << 19) + B + 5;
    for (const int len : {0, 1, B - 1, B, B + 1, 3 * B, 4 * B + 7, longCopy}) {
        for (const int nanAt : {-1, 0, len / 2, len - 1}) {
            if (nanAt >= len) continue;
            SCOPED_TRACE(testing::Message() << "len " << len << " NaN at " << nanAt);
            std::vector<double> x(static_cast<std::size_t>(len));
            for (double& v : x)
                v = noise(rng);
            if (nanAt >= 0) x[static_cast<std::size_t>(nanAt)] = kNaN;
            std::vector<double> room(x.size() + 5, 42.0);
            double* copy = room.data();
            while (reinterpret_cast<std::uintptr_t>(copy) % 32 != 0)
                ++copy;
            const std::size_t blocks = x.size() / own::ExtremesBlock;
            std::vector<double> low(blocks + 1, 7.0), high(blocks + 1, 7.0);
            const bool plain = own::CopyBlockExtremes(x.data(), x.size(), copy, low.data(), high.data());
            if (!x.empty()) {
                EXPECT_EQ(std::memcmp(copy, x.data(), sizeof(double) * x.size()), 0);
            }
            EXPECT_EQ(copy[x.size()], 42.0);
            EXPECT_EQ(low.back(), 7.0);
            EXPECT_EQ(plain, nanAt < 0);
            for (std::size_t b = 0; plain && b < blocks; ++b) {
                EXPECT_EQ(low[b], *std::min_element(x.begin() + B * b, x.begin() + B * (b + 1))) << b;
                EXPECT_EQ(high[b], *std::max_element(x.begin() + B * b, x.begin() + B * (b + 1))) << b;
            }
        }
    }
}

TEST(Statistics, NilPointerComesBeforeLengthAndNothingIsWritten)
{
    const double x[] = {1, 2, 3};
    const float xf[] = {1, 2, 3};
    double out = 42;
    float outf = 42;
    int index = 42;
    using Call = std::function<IppStatus(bool nilSource, bool nilResult, int len)>;
    const Call calls[] = {
        [&](bool s, bool r, int n) { return own::ippsSum_64f(s ? nullptr : x, n, r ? nullptr : &out); },
        [&](bool s, bool r, int n) { return own::ippsMean_64f(s ? nullptr : x, n, r ? nullptr : &out); },
        [&](bool s, bool r, int n) {
            return own::ippsMean_32f(s ? nullptr : xf, n, r ? nullptr : &outf, ippAlgHintNone);
        },
        [&](bool s, bool r, int n) { return own::ippsStdDev_64f(s ? nullptr : x, n, r ? nullptr : &out); },
        [&](bool s, bool r, int n) { return own::ippsMin_64f(s ? nullptr : x, n, r ? nullptr : &out); },
        [&](bool s, bool r, int n) { return own::ippsMax_64f(s ? nullptr : x, n, r ? nullptr : &out); },
        [&](bool s, bool r, int n) { return own::ippsMinIndx_64f(s ? nullptr : x, n, r ? nullptr : &out, &index); },
        [&](bool s, bool r, int n) { return own::ippsMaxIndx_64f(s ? nullptr : x, n, r ? nullptr : &out, &index); },
        [&](bool s, bool r, int n) { return own::ippsMinMax_64f(s ? nullptr : x, n, r ? nullptr : &out, &out); },
        [&](bool s, bool r, int n) { return own::ippsMinMax_64f(s ? nullptr : x, n, &out, r ? nullptr : &out); },
        [&](bool s, bool r, int n) {
            return own::ippsMinMaxIndx_64f(s ? nullptr : x, n, r ? nullptr : &out, &index, &out, &index);
        },
        [&](bool s, bool r, int n) {
            return own::ippsMinMaxIndx_64f(s ? nullptr : x, n, &out, &index, r ? nullptr : &out, &index);
        },
    };
    for (const Call& call : calls) {
        EXPECT_EQ(call(true, false, 0), -8);
        EXPECT_EQ(call(false, true, 0), -8);
        EXPECT_EQ(call(false, false, 0), -6);
        EXPECT_EQ(call(false, false, -3), -6);
    }
    EXPECT_EQ(out, 42);
    EXPECT_EQ(outf, 42);
    EXPECT_EQ(index, 42);
}

} // namespace
