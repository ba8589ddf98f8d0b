/*
 * Checks scaling by a power of two: ScaleSfs<T>(r, sf) is expected to give r / 2^sf, rounded to
 * the nearest integer with ties to even and saturated to the range of T. A table of worked cases
 * fixes the edges, then random inputs are compared with the extended-precision reference
 * ScaledExtended. The last test applies the same tie rule to long double quotients through
 * RoundQuotientTiesEven.
 */
#include <gtest/gtest.h>

#include "primitives/binding/ipp_types.h"
#include "primitives/support/scale_factor.h"
#include "tests/primitives/sample_reference.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using own::ScaleSfs;

// Independent reference: the rule in extended precision.
using sample_reference::ScaledExtended;

TEST(ScaleFactor, ExamplesOfTheRule)
{
    // kLeast has no positive counterpart in int, so negating it to get a left shift count would
    // overflow.
    constexpr int kLeast = std::numeric_limits<int>::min(), kLargest = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // A positive factor divides and a negative one multiplies: 5 at sf 1 is 2.5 and gives 2, while
    // 100 at sf -2 is 400 and gives 255.
    const Case cases[] = {
        {"8u 3 + 2, sf 1 (2.5 to even)", ScaleSfs<Ipp8u>(3 + 2, 1), 2},
        {"8u 5 + 2, sf 1 (3.5 to even)", ScaleSfs<Ipp8u>(5 + 2, 1), 4},
        {"16s -3, sf 1", ScaleSfs<Ipp16s>(-3, 1), -2},
        {"-1.5 to -2", ScaleSfs<Ipp16s>(-3, 1), -2},
        {"-0.5 to 0", ScaleSfs<Ipp16s>(-1, 1), 0},
        {"8u 200 * 2, sf 0 saturates", ScaleSfs<Ipp8u>(200 * 2, 0), 255},
        {"8u 100, sf -2 saturates", ScaleSfs<Ipp8u>(100, -2), 255},
        {"16s -20000 * 2, sf 0 saturates", ScaleSfs<Ipp16s>(-20000 * 2, 0), -32768},
        {"8u negative saturates to 0", ScaleSfs<Ipp8u>(-5, 0), 0},
        {"16s 3, sf -2", ScaleSfs<Ipp16s>(3, -2), 12},
        {"16s far right shift", ScaleSfs<Ipp16s>(-32768, 40), 0},
        {"32s 0 shifted far left stays 0", ScaleSfs<Ipp32s>(0, -80), 0},
        {"32s -1 shifted far left saturates", ScaleSfs<Ipp32s>(-1, -80), std::numeric_limits<Ipp32s>::min()},
        {"32s saturated before the shift", ScaleSfs<Ipp32s>(std::int64_t{1} << 40, -1),
         std::numeric_limits<Ipp32s>::max()},
        {"16s 3 at the least scale factor", ScaleSfs<Ipp16s>(3, kLeast), 32767},
        {"16s -3 at the least scale factor", ScaleSfs<Ipp16s>(-3, kLeast), -32768},
        {"8u 1 at the least scale factor", ScaleSfs<Ipp8u>(1, kLeast), 255},
        {"32s 0 at the least scale factor", ScaleSfs<Ipp32s>(0, kLeast), 0},
        {"32s -1 at the least scale factor", ScaleSfs<Ipp32s>(-1, kLeast), std::numeric_limits<Ipp32s>::min()},
        {"16s -32768 at the largest scale factor", ScaleSfs<Ipp16s>(-32768, kLargest), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(ScaleFactor, MatchesExactRoundingOverWideRanges)
{
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::mt19937_64 rng(12345);
    std::uniform_int_distribution<std::int64_t> product(-(std::int64_t{1} << 62), std::int64_t{1} << 62);
    std::uniform_int_distribution<std::int64_t> small(-70000, 70000);
    // The range runs past 63 because such counts exceed what a 64-bit shift can take.
    std::uniform_int_distribution<int> scale(-40, 70);
    for (int i = 0; i < 200000; ++i) {
        const int sf = scale(rng);
        // Odd rounds draw magnitudes up to 2^62, which fit only after a large right shift. Even
        // rounds stay small, where low factors decide between rounding and saturation: 70000 at sf
        // 1 is 35000 and saturates in 16s, at sf 2 it is 17500 and fits.
        const std::int64_t r = (i % 2) ? product(rng) : small(rng);
        ASSERT_EQ(ScaleSfs<Ipp32s>(r, sf), ScaledExtended<Ipp32s>(r, sf)) << r << " sf " << sf;
        ASSERT_EQ(ScaleSfs<Ipp16s>(r, sf), ScaledExtended<Ipp16s>(r, sf)) << r << " sf " << sf;
        ASSERT_EQ(ScaleSfs<Ipp8u>(r, sf), ScaledExtended<Ipp8u>(r, sf)) << r << " sf " << sf;
    }
}

TEST(ScaleFactor, QuotientsRoundTiesToEven)
{
    const struct {
        long double q, expected;
    } cases[] = {{3.5L, 4},   {2.5L, 2},    {0.5L, 0},   {-0.5L, 0}, {-2.5L, -2},
                 {-3.5L, -4}, {2.4999L, 2}, {-2.6L, -3}, {7.0L, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(own::RoundQuotientTiesEven(c.q), c.expected) << static_cast<double>(c.q);
}
