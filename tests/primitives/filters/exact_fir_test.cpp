// The exactly summed FIR of integer samples: against a quadruple-precision
// sum, on sums built to fall on or near rounding ties, and on taps it must
// refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "primitives/filters/exact_fir.h"
#include "tests/primitives/float_bits.h"

namespace exact_fir_test {

namespace {

// Outputs for `x` after n-1 zeros of history.
std::vector<double> Filter(const own::ExactFirPlan& plan, const std::vector<double>& x)
{
    std::vector<double> v(static_cast<std::size_t>(plan.taps - 1), 0.0);
    v.insert(v.end(), x.begin(), x.end());
    std::vector<double> out(x.size());
    own::ExactFirBlock(plan, v.data(), static_cast<int>(x.size()), out.data());
    return out;
}

// Distance in units in the last place, counted along the doubles.
std::int64_t UlpDistance(double a, double b)
{
    auto key = [](double d) {
        const auto bits = static_cast<std::int64_t>(float_bits::Bits(d));
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t d = key(a) - key(b);
    return d < 0 ? -d : d;
}

TEST(ExactFir, EveryOutputIsWithinAnUlpOfAQuadPrecisionSum)
{
    struct Case {
        int taps;
        int sampleBits;
        double tapScale; // taps uniform in +-tapScale, some scaled down by up to 2^-spread
        int spread;
        int count;
        bool mirrored; // taps[j] == taps[n-1-j]: the symmetric path
    };
    const Case cases[] = {
        {41, 16, 1.0, 12, 5000, false}, {41, 16, 0.05, 30, 1037, false}, {41, 8, 3.0, 20, 999, false},
        {1, 16, 0.7, 0, 33, false},     {5, 16, 1e-3, 40, 77, false},    {64, 16, 1.0, 8, 517, false},
        {41, 16, 1e6, 4, 3, false},     {7, 8, 1.0, 0, 2, false},        {41, 16, 1.0, 20, 3000, true},
        {40, 16, 0.3, 30, 1001, true},  {3, 8, 2.0, 10, 99, true},       {2, 16, 1.0, 0, 17, true},
    };
    std::mt19937_64 rng(11);
    for (const Case& c : cases) {
        std::uniform_real_distribution<double> u(-c.tapScale, c.tapScale);
        std::uniform_int_distribution<int> down(0, c.spread);
        std::vector<double> taps(static_cast<std::size_t>(c.taps));
        for (double& t : taps)
            t = std::ldexp(u(rng), -down(rng));
        if (c.mirrored) {
            for (int j = 0; j < c.taps / 2; ++j)
                taps[static_cast<std::size_t>(c.taps - 1 - j)] = taps[static_cast<std::size_t>(j)];
        }
        own::ExactFirPlan plan;
        ASSERT_TRUE(own::MakeExactFirPlan(taps.data(), c.taps, c.sampleBits, plan)) << c.taps << " taps";
        EXPECT_EQ(plan.symmetric, c.mirrored);
        const long limit = 1L << (c.sampleBits - 1);
        std::uniform_int_distribution<long> sample(-limit + (c.sampleBits == 8 ? 1 : 0), limit - 1);
        std::vector<double> x(static_cast<std::size_t>(c.count));
        for (std::size_t k = 0; k < x.size(); ++k) {
            // Full-scale extremes, runs of silence and signs swapped around a
            // run make sums that cancel, besides plain noise.
            const std::size_t phase = (k / 97) % 4;
            x[k] = phase == 0 ? 0.0 : phase == 1 ? static_cast<double>((k % 2 ? 1 : -1) * limit) : double(sample(rng));
        }
        const std::vector<double> y = Filter(plan, x);
        int far = 0;
        for (long k = 0; k < c.count; ++k) {
            __float128 sum = 0;
            for (long j = 0; j < c.taps && j <= k; ++j) {
                sum += static_cast<__float128>(taps[static_cast<std::size_t>(j)]) * x[static_cast<std::size_t>(k - j)];
            }
            const double want = static_cast<double>(sum);
            if (UlpDistance(y[static_cast<std::size_t>(k)], want) > 1 && ++far <= 3) {
                ADD_FAILURE() << c.taps << " taps, output " << k << ": " << y[static_cast<std::size_t>(k)] << " vs "
                              << want;
            }
        }
        EXPECT_EQ(far, 0) << c.taps << " taps of scale " << c.tapScale;
    }
}

TEST(ExactFir, SumsFallingOnOrNearTiesRoundOnceToNearestEven)
{
    const double u = std::ldexp(1.0, -52);
    struct Case {
        std::vector<double> taps;
        std::vector<double> x; // the window, oldest first: x[i] meets taps[n-1-i]
        double want;
    };
    const Case cases[] = {
        // 1 + u + u/2 is halfway: the even neighbour is 1 + 2u.
        {{1 + u, u / 2}, {1, 1}, 1 + 2 * u},
        // 1 + u/2 is halfway: the even neighbour is 1.
        {{1.0, u / 2}, {1, 1}, 1.0},
        // A third piece far below breaks the tie upwards, then downwards;
        // added to the second piece first it would be lost.
        {{1.0, u / 2, std::ldexp(1.0, -107)}, {1, 1, 1}, 1 + u},
        {{1.0, u / 2, std::ldexp(1.0, -107)}, {-1, 1, 1}, 1.0},
        {{1.0, std::ldexp(1.0, -37) + u / 2, std::ldexp(1.0, -100)}, {1, 1, 1}, 1 + std::ldexp(1.0, -37) + u},
        // Symmetric taps under an antisymmetric window cancel exactly.
        {{0.1, 0.3, 1.0 / 3, 0.3, 0.1}, {32767, -12345, 0, 12345, -32767}, 0.0},
        // Cancellation down to the smallest piece.
        {{0.75, 0.75 + std::ldexp(1.0, -53)}, {32768, -32768}, std::ldexp(1.0, -38)},
        // Products of full-scale samples with 53-bit taps.
        {{1 - u / 2, 1 - u / 2}, {-32768, -32768}, -65536 + 32768 * u},
    };
    for (const Case& c : cases) {
        own::ExactFirPlan plan;
        ASSERT_TRUE(own::MakeExactFirPlan(c.taps.data(), static_cast<int>(c.taps.size()), 16, plan));
        // The last output's window is the whole of x.
        const double got = Filter(plan, c.x).back();
        EXPECT_EQ(float_bits::Bits(got), float_bits::Bits(c.want)) << got << " vs " << c.want;
    }
}

TEST(ExactFir, TapsThatCannotBeHeldExactlyAreRefused)
{
    struct Case {
        std::vector<double> taps;
        int sampleBits;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{1.0, nan}, 16},
        {{1.0, std::numeric_limits<double>::infinity()}, 16},
        // 53 bits 120 binary places below the largest tap: more than three grids.
        {{1.0, std::ldexp(1 + std::ldexp(1.0, -52), -120)}, 16},
        // No room for a grid: 48-bit samples, 41 taps.
        {std::vector<double>(41, 0.5), 48},
        {{}, 16},
    };
    for (const Case& c : cases) {
        own::ExactFirPlan plan;
        EXPECT_FALSE(own::MakeExactFirPlan(c.taps.data(), static_cast<int>(c.taps.size()), c.sampleBits, plan));
        EXPECT_EQ(plan.levels, 0);
    }
    // Zero taps, and small taps whose bits fit, are held.
    own::ExactFirPlan plan;
    const std::vector<double> zeros(3, 0.0), small{1.0, std::ldexp(1.0, -100)};
    EXPECT_TRUE(own::MakeExactFirPlan(zeros.data(), 3, 16, plan));
    EXPECT_EQ(Filter(plan, {5, -7, 9}), (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(own::MakeExactFirPlan(small.data(), 2, 16, plan));
}

// Each output for integer callers is the exact output, or the integer within
// 1/2 - 2^-30 of it. Taps whose first grid sums to a half-integer or close to
// one, with a second grid far below moving the whole sum off it either way,
// make the cases where the first grid alone would round the wrong way.
TEST(ExactFir, OutputsForIntegersRoundAsTheExactOutputs)
{
    struct Case {
        int taps; // odd
        int sampleBits;
        double centre; // the middle tap; the others are multiples of 1/4
        int spread;    // > 0: all taps random, some scaled down by up to 2^-spread
        int count;
        bool mirrored;
    };
    // 41 taps are the equaliser's; 9 and 21 taps take fewer rounds of terms,
    // which every instruction set's copy screens.
    const Case cases[] = {
        {41, 16, 0.5 + std::ldexp(1.0, -45), 0, 4099, true},
        {41, 16, 0.5 - std::ldexp(1.0, -45), 0, 4099, true},
        {41, 16, 1.5 + std::ldexp(1.0, -60), 0, 1037, true},
        {41, 8, 0.5 + std::ldexp(1.0, -47), 0, 2048, true},
        {41, 16, 0.0, 12, 3001, true},
        {41, 16, 0.0, 30, 999, true},
        {41, 16, 0.5 + std::ldexp(1.0, -45), 0, 77, false},
        {41, 16, 3e5 + std::ldexp(1.0, -30), 0, 500, true},
        {9, 16, 0.5 - std::ldexp(1.0, -45), 0, 2000, true},
        {21, 16, 0.5 - std::ldexp(1.0, -45), 0, 1500, true},
    };
    std::mt19937_64 rng(23);
    int nearTies = 0;
    for (const Case& c : cases) {
        const auto n = static_cast<std::size_t>(c.taps);
        std::vector<double> taps(n);
        std::uniform_int_distribution<int> grid(-8, 8);
        std::uniform_real_distribution<double> u(-0.05, 0.05);
        std::uniform_int_distribution<int> down(0, std::max(c.spread, 1));
        for (double& t : taps)
            t = c.spread > 0 ? std::ldexp(u(rng), -down(rng)) : std::ldexp(grid(rng), -2);
        if (c.spread == 0) taps[n / 2] = c.centre;
        if (c.mirrored) {
            for (std::size_t j = 0; j < n / 2; ++j)
                taps[n - 1 - j] = taps[j];
        }
        own::ExactFirPlan plan;
        ASSERT_TRUE(own::MakeExactFirPlan(taps.data(), c.taps, c.sampleBits, plan));
        EXPECT_EQ(plan.symmetric, c.mirrored);
        const long limit = 1L << (c.sampleBits - 1);
        std::uniform_int_distribution<long> sample(-limit + (c.sampleBits == 8 ? 1 : 0), limit - 1);
        std::vector<double> v(n - 1 + static_cast<std::size_t>(c.count));
        for (std::size_t k = 0; k < v.size(); ++k) {
            // Full-scale runs besides noise.
            v[k] = (k / 61) % 5 == 1 ? double((k % 2 ? 1 : -1) * limit) : double(sample(rng));
        }
        std::vector<double> exact(static_cast<std::size_t>(c.count)), integers(exact.size());
        own::ExactFirBlock(plan, v.data(), c.count, exact.data());
        own::ExactFirBlockForIntegers(plan, v.data(), c.count, integers.data());
        int wrong = 0;
        for (std::size_t k = 0; k < exact.size(); ++k) {
            const double y = exact[k], got = integers[k];
            const double fraction = std::fabs(y - std::trunc(y));
            nearTies += std::fabs(fraction - 0.5) < 1e-6;
            const bool same = float_bits::Bits(got) == float_bits::Bits(y);
            const bool nearest = got == std::nearbyint(got) && got == std::nearbyint(y) &&
                                 std::fabs(y - got) <= 0.5 - std::ldexp(1.0, -30);
            if (!same && !nearest && ++wrong <= 3) {
                ADD_FAILURE() << "centre " << c.centre << ", output " << k << ": " << got << " for " << y;
            }
        }
        EXPECT_EQ(wrong, 0) << c.taps << " taps, centre " << c.centre << ", spread " << c.spread;
    }
    // The half-integer cases were met, not only plain ones.
    EXPECT_GT(nearTies, 500);
}

} // namespace

} // namespace exact_fir_test
