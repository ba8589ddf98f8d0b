/*
 * Checks the uniform and Gaussian noise generators and the tone and triangle generators against
 * independent models written here. The noise tests replay ReferenceStream from the same seed, map
 * its words to output values, and compare both the samples and the seed written back. The wave
 * tests evaluate the ideal cosine or triangle at each sample and compare the returned phase with
 * the start phase advanced by the whole run. Seed and phase are in-out arguments that carry state
 * from one call to the next, so refused calls are also checked to leave them alone.
 */
#include <gtest/gtest.h>

#include "primitives/vectors/signal_generators.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>
#include "tests/primitives/float_limits.h"

using namespace own;

namespace {

using primtest::kPi;

// The noise stream as the generators document it, written from that
// description: three lagged words of a subtract-with-borrow generator (modulus
// 2^32 - 18) added to a congruential word that restarts every call.
struct ReferenceStream {
    // The seed becomes the newest lagged word and the two older ones are derived from it in a
    // chain, so one 32-bit seed fixes the whole state.
    explicit ReferenceStream(std::uint32_t seed)
    {
        lag[0] = seed;
        lag[1] = lcg(lag[0]);
        lag[2] = lcg(lag[1]);
    }
    static std::uint32_t lcg(std::uint32_t x) { return x * 69069u + 1013904243u; }
    std::int32_t draw()
    {
        congruential = lcg(congruential);
        // With lag[1] = 5, lag[2] = 7 and borrow = 1, t is -3 and v becomes 0xFFFFFFFD. Its top
        // bit is set, so borrow stays 1 and v drops by 18 to 0xFFFFFFEB.
        std::int64_t t = std::int64_t{lag[1]} - lag[2] - borrow; // wraps below
        std::uint32_t v = static_cast<std::uint32_t>(t);
        borrow = static_cast<std::int32_t>(v) < 0 ? 1 : 0;
        if (borrow) v -= 18u;
        // Shift from the oldest word down; the other order would overwrite lag[1] before it is
        // saved.
        lag[2] = lag[1];
        lag[1] = lag[0];
        lag[0] = v;
        // The sum wraps modulo 2^32 and is read as signed, so draws lie in [-2^31, 2^31).
        return static_cast<std::int32_t>(v + congruential);
    }
    std::uint32_t lag[3];
    // Borrow and congruential word start from the same constants in each new stream; only the
    // lagged words depend on the seed.
    std::uint32_t borrow = 1;
    std::uint32_t congruential = 1131199209u;
};

} // namespace

TEST(RandUniform, DrawsTheDocumentedStream)
{
    unsigned seed = 12345u;
    std::vector<Ipp16s> got(50);
    ASSERT_EQ(ippsRandUniform_Direct_16s(got.data(), 50, -1000, 3000, &seed), 0);
    ReferenceStream ref(12345u);
    for (int i = 0; i < 50; ++i) {
        const long double u = ref.draw();
        // The signed draw is scaled about the midpoint of the bounds: (-1000 + 3000) / 2 = 1000,
        // with a span of 4000. The lowest draw, -2^31, gives 1000 - 2000 = -1000, and the highest
        // stays just under 3000, so truncation never reaches the upper bound.
        const long double value = 1000.0L + 4000.0L * 0x1p-32L * u;
        EXPECT_EQ(got[i], static_cast<Ipp16s>(std::trunc(value))) << i;
        EXPECT_GE(got[i], -1000);
        EXPECT_LT(got[i], 3000);
    }
    EXPECT_EQ(seed, ref.lag[0]); // the seed left behind is the borrow generator's newest word

    unsigned seed64 = 777u;
    std::vector<double> got64(20);
    ASSERT_EQ(ippsRandUniform_Direct_64f(got64.data(), 20, -2.0, 6.0, &seed64), 0);
    ReferenceStream ref64(777u);
    // The 64-bit form has its own multiplier, given as a bit pattern so that no decimal conversion
    // can alter it.
    const long double k = std::bit_cast<double>(std::uint64_t{0x3DF0000000000007});
    for (int i = 0; i < 20; ++i) {
        const long double value = 2.0L + 8.0L * k * ref64.draw();
        EXPECT_DOUBLE_EQ(got64[i], static_cast<double>(value)) << i;
    }
    EXPECT_EQ(seed64, ref64.lag[0]);
}

TEST(RandUniform, SameSeedRepeatsAndTwoCallsDifferFromOne)
{
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        // Both widths return doubles so that the checks below can be shared; 16-bit values convert
        // exactly.
        auto run = [wide](unsigned* seed, int n) {
            std::vector<double> v(n);
            if (wide) {
                EXPECT_EQ(ippsRandUniform_Direct_64f(v.data(), n, 0.0, 1.0, seed), 0);
            } else {
                std::vector<Ipp16s> s(n);
                EXPECT_EQ(ippsRandUniform_Direct_16s(s.data(), n, -30000, 30000, seed), 0);
                v.assign(s.begin(), s.end());
            }
            return v;
        };
        unsigned a = 99u, b = 99u;
        EXPECT_EQ(run(&a, 16), run(&b, 16));
        EXPECT_EQ(a, b);
        EXPECT_NE(a, 99u);

        // Splitting a run changes it: the second call rebuilds its three lagged words from the
        // single word left in the seed and restarts the borrow and the congruential word, so its
        // output does not continue the first call's stream.
        unsigned one = 5u, two = 5u;
        const std::vector<double> whole = run(&one, 16);
        std::vector<double> halves = run(&two, 8);
        const std::vector<double> second = run(&two, 8);
        halves.insert(halves.end(), second.begin(), second.end());
        EXPECT_NE(whole, halves);
    }
}

TEST(RandUniform, EqualBoundsGiveThatValueAndErrorsComeFirst)
{
    unsigned seed = 1u;
    std::vector<double> v(10);
    ASSERT_EQ(ippsRandUniform_Direct_64f(v.data(), 10, 0.3, 0.3, &seed), 0);
    for (double x : v)
        EXPECT_EQ(x, 0.3);
    std::vector<Ipp16s> s(10, 7);
    ASSERT_EQ(ippsRandUniform_Direct_16s(s.data(), 10, -4, -4, &seed), 0);
    for (Ipp16s x : s)
        EXPECT_EQ(x, -4);

    // A known seed is set again so that the last check can show that refused calls do not advance
    // it.
    seed = 1u;
    EXPECT_EQ(ippsRandUniform_Direct_64f(nullptr, 0, 0, 1, &seed), -8);
    EXPECT_EQ(ippsRandUniform_Direct_64f(v.data(), 0, 0, 1, nullptr), -8);
    EXPECT_EQ(ippsRandUniform_Direct_64f(v.data(), 0, 0, 1, &seed), -6);
    EXPECT_EQ(ippsRandUniform_Direct_16s(s.data(), -1, 0, 1, &seed), -6);
    EXPECT_EQ(ippsRandUniform_Direct_16s(s.data(), 1, 0, 1, nullptr), -8);
    EXPECT_EQ(seed, 1u);
}

TEST(RandGauss, FollowsThePolarMethodOnTheStream)
{
    unsigned seed = 2024u;
    std::vector<Ipp16s> got(9);
    ASSERT_EQ(ippsRandGauss_Direct_16s(got.data(), 9, 100, 1000, &seed), 0);
    ReferenceStream ref(2024u);
    std::vector<Ipp16s> want;
    long double a = 0, b = 0, f = 0;
    auto pair = [&] {
        long double s;
        do {
            // Dividing by 2^31 maps a signed draw to [-1, 1).
            a = ref.draw() / 2147483648.0L;
            b = ref.draw() / 2147483648.0L;
            // Points on or outside the unit circle are rejected, and so is s = 0, where the
            // logarithm and the division by s would fail. For a = b = 0.5, s is 0.5 and f about
            // 1.665, so with mean 100 and spread 1000 the output is 100 + 832.5, cut to 932.
            s = a * a + b * b;
        } while (!(s > 0 && s < 1));
        f = std::sqrt(-2 * std::log(s) / s);
    };
    pair();
    // The b of a pair is written before its a. Nine outputs use four whole pairs and the b of a
    // fifth, so five accepted pairs are drawn.
    while (want.size() < 9) {
        want.push_back(static_cast<Ipp16s>(std::trunc(100 + b * f * 1000)));
        if (want.size() == 9) break; // an odd last output takes b of the pair already drawn
        want.push_back(static_cast<Ipp16s>(std::trunc(100 + a * f * 1000)));
        pair(); // drawn as soon as a pair is written, used or not
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(got[i], want[i], 1) << i; // the library rounds log and root to double
    // The seed must match exactly although the samples may differ by 1, because it comes from
    // integer steps alone and depends on the number of pairs drawn.
    EXPECT_EQ(seed, ref.lag[0]);
}

TEST(RandGauss, ZeroSpreadLengthsAndSaturation)
{
    unsigned seed = 3u;
    std::vector<Ipp16s> v(7);
    ASSERT_EQ(ippsRandGauss_Direct_16s(v.data(), 7, -123, 0, &seed), 0);
    for (Ipp16s x : v)
        EXPECT_EQ(x, -123);

    // Lengths 2 and 3 both draw two accepted pairs; length 1 draws one.
    unsigned s1 = 8u, s2 = 8u, s3 = 8u;
    Ipp16s out[3];
    ASSERT_EQ(ippsRandGauss_Direct_16s(out, 1, 0, 100, &s1), 0);
    ASSERT_EQ(ippsRandGauss_Direct_16s(out, 2, 0, 100, &s2), 0);
    ASSERT_EQ(ippsRandGauss_Direct_16s(out, 3, 0, 100, &s3), 0);
    EXPECT_EQ(s2, s3);
    EXPECT_NE(s1, s2);

    // Half the values lie above the 16-bit range: saturated there, never wrapped
    // to negative numbers (the mean is 5 spreads above 0).
    std::vector<Ipp16s> high(2000);
    unsigned seed2 = 11u;
    ASSERT_EQ(ippsRandGauss_Direct_16s(high.data(), 2000, 32000, 6000, &seed2), 0);
    int top = 0;
    for (Ipp16s x : high) {
        ASSERT_GT(x, 0);
        top += x == 32767;
    }
    // 32767 lies only 0.13 spreads above the mean, so about 45 percent of the 2000 values, near
    // 900, should saturate; 700 leaves a wide margin.
    EXPECT_GT(top, 700);
}

TEST(RandGauss, MomentsOfALongRun)
{
    unsigned seed = 42u;
    std::vector<Ipp16s> v(40000);
    ASSERT_EQ(ippsRandGauss_Direct_16s(v.data(), 40000, 500, 2000, &seed), 0);
    long double sum = 0, squares = 0;
    for (Ipp16s x : v) {
        sum += x;
        squares += static_cast<long double>(x) * x;
    }
    const long double mean = sum / v.size();
    const long double sd = std::sqrt(squares / v.size() - mean * mean);
    // The mean of 40000 values with spread 2000 has a standard error of 2000 / 200 = 10, so the
    // tolerance is four standard errors.
    EXPECT_NEAR(static_cast<double>(mean), 500.0, 40.0);
    EXPECT_NEAR(static_cast<double>(sd), 2000.0, 40.0);
}

namespace {

double WrapPhase(long double p)
{
    const long double twoPi = 2 * kPi;
    // floor, unlike truncation, also brings negative phases into [0, 2 pi): -1 becomes about 5.28.
    return static_cast<double>(p - twoPi * std::floor(p / twoPi));
}

} // namespace

TEST(Tone, IsTheSampledCosine)
{
    for (float freq : {0.0f, 0.01f, 0.123f, 0.37f, 0.4999f}) {
        for (float phase : {0.0f, 1.0f, 6.28f}) {
            SCOPED_TRACE(testing::Message() << freq << " " << phase);
            float p = phase;
            std::vector<Ipp16s> out(1000);
            ASSERT_EQ(ippsTone_Direct_16s(out.data(), 1000, 20000, freq, &p, ippAlgHintNone), 0);
            // freq is in cycles per sample, so this is the phase step in radians.
            const long double omega = 2 * kPi * freq;
            for (int n = 0; n < 1000; ++n) {
                const long double want = 20000 * std::cos(phase + omega * n);
                ASSERT_NEAR(out[n], static_cast<double>(want), 1.01) << n;
            }
            EXPECT_NEAR(p, WrapPhase(phase + omega * 1000), 1e-4);
        }
    }
}

TEST(Tone, ZeroFrequencyHoldsTheMagnitudeAndCallsContinue)
{
    float phase = 0.0f;
    std::vector<Ipp16s> out(33);
    ASSERT_EQ(ippsTone_Direct_16s(out.data(), 33, 1234, 0.0f, &phase, ippAlgHintFast), 0);
    for (Ipp16s x : out)
        EXPECT_EQ(x, 1234);
    EXPECT_EQ(phase, 0.0f);

    float p1 = 0.5f, p2 = 0.5f;
    std::vector<Ipp16s> whole(64), parts(64);
    ASSERT_EQ(ippsTone_Direct_16s(whole.data(), 64, 30000, 0.05f, &p1, ippAlgHintNone), 0);
    ASSERT_EQ(ippsTone_Direct_16s(parts.data(), 31, 30000, 0.05f, &p2, ippAlgHintNone), 0);
    // The second part starts from the phase the first one left in p2. That phase was rounded to
    // float and each run rounds its own samples, hence the tolerance of 2.
    ASSERT_EQ(ippsTone_Direct_16s(parts.data() + 31, 33, 30000, 0.05f, &p2, ippAlgHintNone), 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR(whole[i], parts[i], 2) << i;
}

TEST(Tone, ArgumentChecksInTheirOrder)
{
    Ipp16s out[4] = {9, 9, 9, 9};
    float phase = 0.0f;
    const float twoPi = static_cast<float>(2 * std::numbers::pi);
    // Each call also carries faults that are tested later, so its status shows which check comes
    // first: null phase, magnitude, frequency, phase range, null destination, length.
    EXPECT_EQ(ippsTone_Direct_16s(out, 0, 0, 1.0f, nullptr, ippAlgHintNone), -8);
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 0, 1.0f, &phase, ippAlgHintNone), -46);
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 10, 0.5f, &phase, ippAlgHintNone), -45);
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 10, -0.1f, &phase, ippAlgHintNone), -45);
    // NaN fails every ordered comparison, so the range test must accept what is inside rather than
    // reject what is outside.
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 10, NAN, &phase, ippAlgHintNone), -45);
    float bad = twoPi;
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 10, 0.1f, &bad, ippAlgHintNone), -44);
    bad = -0.0001f;
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 10, 0.1f, &bad, ippAlgHintNone), -44);
    EXPECT_EQ(ippsTone_Direct_16s(nullptr, 0, 10, 0.1f, &phase, ippAlgHintNone), -8);
    EXPECT_EQ(ippsTone_Direct_16s(out, 0, 10, 0.1f, &phase, ippAlgHintNone), -6);
    EXPECT_EQ(phase, 0.0f);
    EXPECT_EQ(out[0], 9);
}

namespace {

// The ideal wave: +M at phase 0, down to -M over pi + asym, back up over pi - asym.
long double IdealTriangle(long double phase, long double m, long double asym)
{
    const long double twoPi = 2 * kPi;
    phase -= twoPi * std::floor(phase / twoPi);
    // With asym = 0 both spans are pi: phase pi / 2 gives 0, pi gives -m and 3 pi / 2 gives 0
    // again. The asymmetry must stay strictly between -pi and pi, or one of the two divisions has
    // a zero or negative span.
    const long double fall = kPi + asym;
    if (phase < fall) return m * (1 - 2 * phase / fall);
    return m * (2 * (phase - fall) / (kPi - asym) - 1);
}

} // namespace

TEST(Triangle, IsTheSampledTriangle)
{
    struct Case {
        float freq, asym, phase;
    };
    // The cases cover long falls and long rises, about five samples per period at 0.2, and barely
    // two periods in 3000 samples at 0.0007.
    const Case cases[] = {{0.01f, 0.0f, 0.0f},   {0.013f, 0.0f, 4.0f}, {0.02f, 1.0f, 0.5f},
                          {0.031f, -2.0f, 3.0f}, {0.2f, 0.5f, 6.2f},   {0.0007f, 2.9f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freq << " " << c.asym << " " << c.phase);
        float p = c.phase;
        std::vector<Ipp16s> out(3000);
        ASSERT_EQ(ippsTriangle_Direct_16s(out.data(), 3000, 10000, c.freq, c.asym, &p), 0);
        const long double omega = 2 * kPi * c.freq;
        for (int n = 0; n < 3000; ++n) {
            const long double want = IdealTriangle(c.phase + omega * n, 10000, c.asym);
            ASSERT_NEAR(out[n], static_cast<double>(want), 2.0) << n;
        }
        EXPECT_NEAR(p, WrapPhase(c.phase + omega * 3000), 1e-3);
    }
}

TEST(Triangle, SymmetricWithoutAsymmetry)
{
    float p = 0.0f;
    std::vector<Ipp16s> out(100);
    ASSERT_EQ(ippsTriangle_Direct_16s(out.data(), 100, 1000, 0.01f, 0.0f, &p), 0);
    // Period 100 samples: falls for 50, rises for 50, mirror-symmetric about sample 50.
    EXPECT_EQ(out[0], 1000);
    EXPECT_NEAR(out[50], -1000, 1);
    for (int n = 1; n < 50; ++n)
        EXPECT_NEAR(out[n], out[100 - n], 1) << n;
}

TEST(Triangle, AsymmetryOfMinusPiIsRefused)
{
    Ipp16s out[8] = {};
    const float pi = static_cast<float>(std::numbers::pi);
    float phase = 0.0f;
    // No falling span is left: the steps would divide by zero.
    EXPECT_EQ(ippsTriangle_Direct_16s(out, 8, 100, 0.1f, -pi, &phase), -40);
    // At +pi it is the rising span that vanishes.
    EXPECT_EQ(ippsTriangle_Direct_16s(out, 8, 100, 0.1f, pi, &phase), -40);
    EXPECT_EQ(ippsTriangle_Direct_16s(out, 8, 100, 0.1f, -4.0f, &phase), -40);
    EXPECT_EQ(ippsTriangle_Direct_16s(out, 8, 100, 0.1f, NAN, &phase), -40);
    // The nearest float above -pi still leaves a (tiny) falling span.
    const float justAbove = std::nextafter(-pi, 0.0f);
    // pi rounded to float is slightly larger than pi, and the next float towards zero is slightly
    // smaller, which leaves a falling span of about 1.5e-7. The whole drop then falls between two
    // samples, so only the output range is checked.
    ASSERT_EQ(ippsTriangle_Direct_16s(out, 8, 100, 0.1f, justAbove, &phase), 0);
    for (Ipp16s x : out) {
        EXPECT_GE(x, -100);
        EXPECT_LE(x, 100);
    }
}

TEST(Triangle, ArgumentChecksInTheirOrder)
{
    Ipp16s out[2] = {5, 5};
    float phase = 0.0f;
    const float twoPi = static_cast<float>(2 * std::numbers::pi);
    // The order here is null phase, magnitude, frequency, asymmetry, phase range, null
    // destination, length. As before, each call keeps later faults in place to prove it.
    EXPECT_EQ(ippsTriangle_Direct_16s(out, 2, 0, 1.0f, 9.0f, nullptr), -8);
    EXPECT_EQ(ippsTriangle_Direct_16s(nullptr, 0, 0, 1.0f, 9.0f, &phase), -43);
    EXPECT_EQ(ippsTriangle_Direct_16s(nullptr, 0, 1, 0.5f, 9.0f, &phase), -42);
    EXPECT_EQ(ippsTriangle_Direct_16s(nullptr, 0, 1, 0.1f, 9.0f, &phase), -40);
    float bad = twoPi;
    EXPECT_EQ(ippsTriangle_Direct_16s(nullptr, 0, 1, 0.1f, 0.0f, &bad), -41);
    EXPECT_EQ(ippsTriangle_Direct_16s(nullptr, 0, 1, 0.1f, 0.0f, &phase), -8);
    EXPECT_EQ(ippsTriangle_Direct_16s(out, 0, 1, 0.1f, 0.0f, &phase), -6);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(phase, 0.0f);
}
