/*
 * Checks the FIR designers tap by tap against closed formulas computed here in double precision.
 * SincLowPass gives the ideal low pass, Hamming the window, and the band pass and high pass
 * expectations are built from those two. ExpectNear then compares with a tolerance near rounding
 * error, so a change in scaling or normalising shows up as well as a wrong shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "audio/equalizer/nz_window_filter.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Runs from 0.08 at both ends to 1 at the centre. N must be above 1, or the division is by zero.
double Hamming(int n, int N) { return 0.54 - 0.46 * std::cos(2 * kPi * n / (N - 1)); }

// sin(fc·kπ)/(kπ) around the centre, fc at the centre.
std::vector<double> SincLowPass(int N, double fc)
{
    std::vector<double> h(N);
    // N must be odd for M to be the exact centre; for 41 taps it is 20.
    const int M = (N - 1) / 2;
    for (int n = 0; n < N; ++n) {
        const int k = n - M;
        // The centre tap is the limit of the quotient, which would be 0/0 at k = 0. fc is the
        // cutoff as a fraction of half the sample rate.
        h[n] = k == 0 ? fc : std::sin(fc * k * kPi) / (k * kPi);
    }
    return h;
}

void ExpectNear(const TNZAReal& got, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << "tap " << i;
}

TEST(WindowFilter, TapCountIsMadeOdd)
{
    TNZAReal taps;
    DesignLowPass(taps, 40, TNZWindowType::wtHamming, 100, 44100, 1);
    EXPECT_EQ(taps.size(), 41u);
    DesignBandPass(taps, 41, TNZWindowType::wtRect, 100, 200, 44100, 1);
    EXPECT_EQ(taps.size(), 41u);
    // A single tap is just the centre value, 2 * 11025 / 44100 = 0.5.
    DesignLowPass(taps, 1, TNZWindowType::wtRect, 11025, 44100, 1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_DOUBLE_EQ(taps[0], 0.5);
}

TEST(WindowFilter, RectangularLowPassIsTheBareSinc)
{
    TNZAReal taps;
    DesignLowPass(taps, 41, TNZWindowType::wtRect, 1000, 44100, 1);
    ExpectNear(taps, SincLowPass(41, 2.0 * 1000 / 44100), 1e-15);
}

TEST(WindowFilter, HammingLowPassIsTheWindowedSinc)
{
    TNZAReal taps;
    DesignLowPass(taps, 41, TNZWindowType::wtHamming, 41.666666, 44100, 1);
    auto want = SincLowPass(41, 2.0 * 41.666666 / 44100);
    for (int n = 0; n < 41; ++n)
        want[n] *= Hamming(n, 41);
    ExpectNear(taps, want, 1e-15);
}

TEST(WindowFilter, BandPassIsTheDifferenceOfTwoLowPasses)
{
    // 2 sin((fh-fl)/2 x) cos((fh+fl)/2 x) = sin(fh x) - sin(fl x).
    TNZAReal taps;
    DesignBandPass(taps, 41, TNZWindowType::wtRect, 83.33, 166.67, 44100, 1);
    const auto high = SincLowPass(41, 2.0 * 166.67 / 44100);
    const auto low = SincLowPass(41, 2.0 * 83.33 / 44100);
    std::vector<double> want(41);
    for (int n = 0; n < 41; ++n)
        want[n] = high[n] - low[n];
    ExpectNear(taps, want, 1e-15);

    // A band of zero width must cancel exactly, hence the comparison with 0.0 without a tolerance.
    DesignBandPass(taps, 41, TNZWindowType::wtRect, 500, 500, 44100, 1);
    for (double t : taps)
        EXPECT_EQ(t, 0.0);
}

TEST(WindowFilter, HighPassOfZeroCutoffIsAnImpulse)
{
    TNZAReal taps;
    // The low pass part vanishes at cutoff 0, and the window is 1 at the centre, so the added
    // impulse remains unscaled.
    DesignHighPass(taps, 41, TNZWindowType::wtHamming, 0, 44100, 1);
    ASSERT_EQ(taps.size(), 41u);
    for (int n = 0; n < 41; ++n)
        EXPECT_EQ(taps[n], n == 20 ? 1.0 : 0.0) << "tap " << n;
}

TEST(WindowFilter, HighPassIsTheInvertedLowPassWithGainOneAtNyquist)
{
    TNZAReal taps;
    DesignHighPass(taps, 41, TNZWindowType::wtHamming, 333.33, 44100, 1);
    auto want = SincLowPass(41, 2.0 * 333.33 / 44100);
    // Starts at 1 for the impulse added to tap 20 further down: 20 is even, so its sign in the
    // alternating sum is plus.
    long double s = 1;
    for (int n = 0; n < 41; ++n) {
        want[n] = -want[n] * Hamming(n, 41);
        // Alternating signs sum the taps as a tone at half the sample rate sees them, which gives
        // the gain there.
        s += (n % 2 == 0 ? 1 : -1) * static_cast<long double>(want[n]);
    }
    // Added after the windowing, and before the division so that it is scaled with the other taps.
    want[20] += 1;
    for (double& w : want)
        w /= static_cast<double>(std::fabs(s));
    ExpectNear(taps, want, 1e-15);

    long double nyquist = 0;
    for (int n = 0; n < 41; ++n)
        nyquist += (n % 2 == 0 ? 1 : -1) * static_cast<long double>(taps[n]);
    EXPECT_NEAR(static_cast<double>(std::fabs(nyquist)), 1.0, 1e-14);
}

} // namespace
