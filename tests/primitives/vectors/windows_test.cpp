/*
 * Checks five signal windows (Hamming, Hann, Bartlett, Blackman, Kaiser) against reference weights
 * computed here in long double. A table of cases drives two parameterised tests: one runs the
 * in-place, copying and complex forms on the same ramp and compares them with the reference and
 * with each other, the other checks error codes. Thin adapters give the library functions one
 * signature so that the table can hold them. Separate tests then pin down exact values, non-finite
 * input, length and size limits, and the Bessel approximation beneath the Kaiser window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "primitives/vectors/windows.h"
#include "tests/primitives/float_bits.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kInf;
using primtest::kNaN;
using primtest::kPi;

using float_bits::Bits;

// ---- reference weights, straight from the window definitions ----

long double Cos(int n, int len) { return std::cos(2 * kPi * n / (len - 1)); }

long double HammingWeight(int n, int len) { return 0.54L - 0.46L * Cos(n, len); }
long double HannWeight(int n, int len) { return 0.5L - 0.5L * Cos(n, len); }
long double BlackmanWeight(int n, int len, double alpha)
{
    // The terms cancel at n = 0 for any alpha and add up to 1 in the middle. With alpha = -0.16,
    // len = 5 and n = 1 the cosines are 0 and -1, which gives 0.42 - 0.08 = 0.34.
    return 0.5L * (1 + alpha) - 0.5L * Cos(n, len) - 0.5L * alpha * std::cos(4 * kPi * n / (len - 1));
}
long double BartlettWeight(int n, int len)
{
    // Folds the right half onto the left, so the weights are symmetric by construction. For len =
    // 4, n = 2 becomes k = 1 and weighs 2/3, the same as n = 1.
    const int k = n <= (len - 1) / 2 ? n : len - 1 - n;
    return 2.0L * k / (len - 1);
}

// The approximation of I0 that the Kaiser window is defined with, written out.
long double I0(long double x)
{
    // The function is even, so the sign is dropped before a branch is chosen. Zero goes to the
    // first branch, which keeps the division by a further down away from it.
    const long double a = std::fabs(x);
    if (a < 4) {
        // This is (a / 4) squared, below 1 throughout this branch; the sum runs over its rising
        // powers.
        const long double u = a * a / 16;
        const long double c[] = {0.9999999985L, 4.0000001935L, 3.9999959541L, 1.777809969L,
                                 0.4443189384L, 0.0713758187L, 0.0075942968L, 0.0008267816L};
        long double p = 0, un = 1;
        for (long double ci : c) {
            p += ci * un;
            un *= u;
        }
        return p;
    }
    const long double k[] = {0.3989422809L,  0.0124667783L,  0.0017623668L,  0.00026L,      0.0022585672L,
                             -0.0128314822L, 0.0495811118L,  -0.1209940805L, 0.1895476618L, -0.1867783276L,
                             0.1113315511L,  -0.0366694767L, 0.0051246015L};
    // From 4 upwards the series is in powers of 4 / a, which is at most 1, and the result is
    // scaled by exp(a) / sqrt(a).
    long double p = 0, vn = 1;
    for (long double ki : k) {
        p += ki * vn;
        vn *= 4 / a;
    }
    return p * std::exp(a) / std::sqrt(a);
}

long double KaiserWeight(int n, int len, float alpha)
{
    const long double half = (len - 1) / 2.0L;
    const long double d = n - half;
    // The root is 0 at both ends, leaving I0(0) / I0(alpha * half), and equals half in the middle,
    // leaving exactly 1. With len = 1 both arguments are 0, so the single weight is 1 too.
    return I0(alpha * std::sqrt(half * half - d * d)) / I0(alpha * half);
}

// Gives 1, 0.75, 1.5, 0.25, 2, -0.25 and so on. The values are exact in binary, never zero and all
// different, so a weight applied to the wrong element shows up.
std::vector<double> Ramp(int len)
{
    std::vector<double> x(len);
    for (int i = 0; i < len; ++i)
        x[i] = 1.0 + 0.25 * i * (i % 2 ? -1 : 1);
    return x;
}

// ---- every window in its three forms against its reference ----

struct WindowCase {
    const char* name;
    // The trailing double is a filler that the adapters ignore; a window that needs an alpha takes
    // it from a constant below.
    IppStatus (*inPlace)(Ipp64f*, int, double);
    IppStatus (*copying)(const Ipp64f*, Ipp64f*, int, double);
    IppStatus (*complex)(Ipp64fc*, int, double);
    std::function<long double(int, int)> weight;
    // The smallest accepted length; one less must be refused with -6.
    int shortest;
};

IppStatus HammingI(Ipp64f* x, int n, double) { return own::ippsWinHamming_64f_I(x, n); }
IppStatus HammingC(const Ipp64f* s, Ipp64f* d, int n, double) { return own::ippsWinHamming_64f(s, d, n); }
IppStatus HammingZ(Ipp64fc* x, int n, double) { return own::ippsWinHamming_64fc_I(x, n); }
IppStatus HannI(Ipp64f* x, int n, double) { return own::ippsWinHann_64f_I(x, n); }
IppStatus HannC(const Ipp64f* s, Ipp64f* d, int n, double) { return own::ippsWinHann_64f(s, d, n); }
IppStatus HannZ(Ipp64fc* x, int n, double) { return own::ippsWinHann_64fc_I(x, n); }
IppStatus BartlettI(Ipp64f* x, int n, double) { return own::ippsWinBartlett_64f_I(x, n); }
IppStatus BartlettC(const Ipp64f* s, Ipp64f* d, int n, double) { return own::ippsWinBartlett_64f(s, d, n); }
IppStatus BartlettZ(Ipp64fc* x, int n, double) { return own::ippsWinBartlett_64fc_I(x, n); }
constexpr double kBlackmanAlpha = -0.16;
IppStatus BlackmanI(Ipp64f* x, int n, double) { return own::ippsWinBlackman_64f_I(x, n, kBlackmanAlpha); }
IppStatus BlackmanC(const Ipp64f* s, Ipp64f* d, int n, double)
{
    return own::ippsWinBlackman_64f(s, d, n, kBlackmanAlpha);
}
IppStatus BlackmanZ(Ipp64fc* x, int n, double) { return own::ippsWinBlackman_64fc_I(x, n, kBlackmanAlpha); }
// Kept as a float because the reference takes a float as well: both sides then see the same
// rounded 0.3.
constexpr float kKaiserAlpha = 0.3f;
IppStatus KaiserI(Ipp64f* x, int n, double) { return own::ippsWinKaiser_64f_I(x, n, kKaiserAlpha); }
IppStatus KaiserC(const Ipp64f* s, Ipp64f* d, int n, double) { return own::ippsWinKaiser_64f(s, d, n, kKaiserAlpha); }
IppStatus KaiserZ(Ipp64fc* x, int n, double) { return own::ippsWinKaiser_64fc_I(x, n, kKaiserAlpha); }

class Window : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Window, AllFormsApplyTheReferenceWeights)
{
    const auto& c = GetParam();
    for (int len : {3, 4, 5, 6, 7, 16, 33, 64}) {
        const std::vector<double> src = Ramp(len);
        // The 99.0 filler exposes any element that the copying form fails to write.
        std::vector<double> inPlace = src, copied(len, 99.0), imag(len);
        std::vector<Ipp64fc> z(len);
        for (int i = 0; i < len; ++i) {
            // The imaginary parts also go through the real in-place form as an array of their own,
            // which gives the complex form something to match bit for bit.
            imag[i] = -3 * src[i];
            z[i] = {src[i], imag[i]};
        }
        ASSERT_EQ(c.inPlace(inPlace.data(), len, 0), 0);
        ASSERT_EQ(c.inPlace(imag.data(), len, 0), 0);
        ASSERT_EQ(c.copying(src.data(), copied.data(), len, 0), 0);
        ASSERT_EQ(c.complex(z.data(), len, 0), 0);
        for (int n = 0; n < len; ++n) {
            const long double want = src[n] * c.weight(n, len);
            // The tolerance grows with the length, from 3e-15 at 3 elements to 6.4e-14 at 64.
            EXPECT_NEAR(inPlace[n], want, 1e-15 * len) << c.name << " N " << len << " n " << n;
            // Comparing bits is stricter than comparing values: it also tells -0.0 from 0.0.
            EXPECT_EQ(Bits(copied[n]), Bits(inPlace[n])) << c.name << " N " << len << " n " << n;
            EXPECT_EQ(Bits(z[n].re), Bits(inPlace[n]));
            EXPECT_EQ(Bits(z[n].im), Bits(imag[n]));
        }
        if (len % 2 != 0) {
            EXPECT_EQ(Bits(inPlace[len / 2]), Bits(src[len / 2])) << "the middle element is not multiplied";
        }
        // The copying form must leave its source untouched.
        EXPECT_EQ(src, Ramp(len));
    }
}

TEST_P(Window, ChecksNilThenShortLength)
{
    const auto& c = GetParam();
    std::vector<double> x = {1.0, 2.0, 3.0}, d = {7.0, 7.0, 7.0};
    std::vector<Ipp64fc> z = {{1, 1}, {2, 2}};
    // Both arguments are bad here, and -8 rather than -6 shows that the pointer is checked before
    // the length.
    EXPECT_EQ(c.inPlace(nullptr, 0, 0), -8);
    EXPECT_EQ(c.copying(nullptr, d.data(), 0, 0), -8);
    EXPECT_EQ(c.copying(x.data(), nullptr, 3, 0), -8);
    EXPECT_EQ(c.complex(nullptr, 3, 0), -8);
    EXPECT_EQ(c.inPlace(x.data(), c.shortest - 1, 0), -6);
    EXPECT_EQ(c.copying(x.data(), d.data(), c.shortest - 1, 0), -6);
    EXPECT_EQ(c.complex(z.data(), c.shortest - 1, 0), -6);
    if (c.shortest == 3) {
        EXPECT_EQ(c.inPlace(x.data(), 2, 0), -6);
        EXPECT_EQ(c.complex(z.data(), 2, 0), -6);
    }
    // A refused call must not have written anything to its buffers.
    EXPECT_EQ(x, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(d, (std::vector<double>{7.0, 7.0, 7.0}));
    EXPECT_EQ(z[1].im, 2.0);
}

// The lambdas bind the same alpha as the adapters, so reference and window agree on it. Kaiser
// alone accepts a single element, hence its shortest length of 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Window,
    ::testing::Values(WindowCase{"Hamming", HammingI, HammingC, HammingZ, HammingWeight, 3},
                      WindowCase{"Hann", HannI, HannC, HannZ, HannWeight, 3},
                      WindowCase{"Bartlett", BartlettI, BartlettC, BartlettZ, BartlettWeight, 3},
                      WindowCase{"Blackman", BlackmanI, BlackmanC, BlackmanZ,
                                 [](int n, int len) { return BlackmanWeight(n, len, kBlackmanAlpha); }, 3},
                      WindowCase{"Kaiser", KaiserI, KaiserC, KaiserZ,
                                 [](int n, int len) { return KaiserWeight(n, len, kKaiserAlpha); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the values the window definitions fix ----

std::vector<double> Weights(IppStatus (*window)(Ipp64f*, int), int len)
{
    // Windowing an array of ones leaves the weights themselves in it.
    std::vector<double> x(len, 1.0);
    EXPECT_EQ(window(x.data(), len), 0);
    return x;
}

TEST(WindowValues, ShortHammingAndHann)
{
    auto h3 = Weights(own::ippsWinHamming_64f_I, 3);
    EXPECT_NEAR(h3[0], 0.08, 1e-16);
    EXPECT_EQ(h3[1], 1.0);
    EXPECT_EQ(h3[2], h3[0]);
    // At n = 1 of 4 the cosine is -0.5, so Hamming gives 0.54 + 0.23 = 0.77 and Hann, below, 0.5 +
    // 0.25 = 0.75.
    auto h4 = Weights(own::ippsWinHamming_64f_I, 4);
    EXPECT_NEAR(h4[1], 0.77, 1e-15);
    EXPECT_EQ(h4[2], h4[1]);
    EXPECT_NEAR(h4[3], 0.08, 1e-16);
    EXPECT_EQ(Weights(own::ippsWinHann_64f_I, 3), (std::vector<double>{0.0, 1.0, 0.0}));
    auto n4 = Weights(own::ippsWinHann_64f_I, 4);
    EXPECT_EQ(n4[0], 0.0);
    EXPECT_NEAR(n4[1], 0.75, 1e-15);
}

TEST(WindowValues, BartlettEndsAreExactlyZero)
{
    // Infinity or NaN times a zero weight would be NaN, so the ends have to be stored as zero, not
    // multiplied.
    std::vector<double> x = {kInf, 1.0, 1.0, kNaN};
    ASSERT_EQ(own::ippsWinBartlett_64f_I(x.data(), 4), 0);
    EXPECT_EQ(Bits(x[0]), 0u);
    EXPECT_EQ(Bits(x[3]), 0u);
    EXPECT_NEAR(x[1], 2.0 / 3, 1e-16);
    EXPECT_EQ(x[2], x[1]);
    EXPECT_EQ(Weights(own::ippsWinBartlett_64f_I, 5), (std::vector<double>{0.0, 0.5, 1.0, 0.5, 0.0}));
    std::vector<Ipp64fc> z = {{kNaN, -kInf}, {3.0, 4.0}, {kInf, kNaN}};
    ASSERT_EQ(own::ippsWinBartlett_64fc_I(z.data(), 3), 0);
    // The OR is zero only if all four parts are +0.0.
    EXPECT_EQ(Bits(z[0].re) | Bits(z[0].im) | Bits(z[2].re) | Bits(z[2].im), 0u);
    EXPECT_EQ(z[1].re, 3.0);
    std::vector<double> s = {kNaN, 5.0, kInf}, d(3, 1.0);
    ASSERT_EQ(own::ippsWinBartlett_64f(s.data(), d.data(), 3), 0);
    EXPECT_EQ(d, (std::vector<double>{0.0, 5.0, 0.0}));
}

TEST(WindowValues, Blackman)
{
    std::vector<double> x(5, 1.0);
    ASSERT_EQ(own::ippsWinBlackman_64f_I(x.data(), 5, -0.16), 0);
    const double want[] = {0.0, 0.34, 1.0, 0.34, 0.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(x[i], want[i], 1e-15);
    std::vector<double> three = {kNaN, 2.0, kInf};
    ASSERT_EQ(own::ippsWinBlackman_64f_I(three.data(), 3, 0.7), 0);
    EXPECT_EQ(three, (std::vector<double>{0.0, 2.0, 0.0}));
    std::vector<double> d(3, 9.0);
    // The input is already windowed. Its ends are zero and its middle weighs 1, so a second pass
    // must change nothing.
    ASSERT_EQ(own::ippsWinBlackman_64f(three.data(), d.data(), 3, 0.7), 0);
    EXPECT_EQ(d, three);
}

TEST(WindowValues, KaiserShortAndFlatWindows)
{
    double one[1] = {kNaN}, copy[1] = {0.0};
    // The only element has weight 1, so even a NaN comes through.
    EXPECT_EQ(own::ippsWinKaiser_64f_I(one, 1, 5.0f), 0);
    EXPECT_TRUE(std::isnan(one[0]));
    const double src[1] = {-3.5};
    EXPECT_EQ(own::ippsWinKaiser_64f(src, copy, 1, 5.0f), 0);
    EXPECT_EQ(copy[0], -3.5);
    // With alpha 0 both Bessel arguments are 0, the ratio is 1 and the window is flat.
    std::vector<double> flat(9, 2.0);
    ASSERT_EQ(own::ippsWinKaiser_64f_I(flat.data(), 9, 0.0f), 0);
    for (double v : flat)
        EXPECT_NEAR(v, 2.0, 1e-15);
    // N = 2: both ends take I0(0) / I0(alpha / 2).
    std::vector<double> two = {1.0, 1.0};
    ASSERT_EQ(own::ippsWinKaiser_64f_I(two.data(), 2, 2.0f), 0);
    EXPECT_NEAR(two[0], static_cast<double>(I0(0) / I0(1)), 1e-15);
    EXPECT_EQ(two[1], two[0]);
}

TEST(WindowValues, KaiserHugeWindowRefusedAfterNilAndLength)
{
    std::vector<double> x = {1.0, 1.0};
    // What counts is the size of alpha * (N - 1) / 2, whatever its sign: 500 and -308.5 are
    // refused, while 308 is accepted.
    EXPECT_EQ(own::ippsWinKaiser_64f_I(x.data(), 2, 1000.0f), -39);
    EXPECT_EQ(own::ippsWinKaiser_64f_I(x.data(), 2, -617.0f), -39);
    EXPECT_EQ(own::ippsWinKaiser_64f_I(x.data(), 2, 616.0f), 0);
    // The accepted call above scaled x, so it is reset for the final check that refused calls
    // leave it alone.
    x = {1.0, 1.0};
    EXPECT_EQ(own::ippsWinKaiser_64f_I(nullptr, 0, 1000.0f), -8);
    EXPECT_EQ(own::ippsWinKaiser_64f_I(x.data(), 0, 1000.0f), -6);
    EXPECT_EQ(own::ippsWinKaiser_64fc_I(nullptr, 2, 1.0f), -8);
    EXPECT_EQ(x, (std::vector<double>{1.0, 1.0}));
}

TEST(WindowValues, KaiserWeightsRiseTowardTheMiddle)
{
    const int len = 41;
    const float alpha = 0.25f;
    std::vector<double> x(len, 1.0);
    ASSERT_EQ(own::ippsWinKaiser_64f_I(x.data(), len, alpha), 0);
    // Half the window is 20, so the divisor is I0(5), from the large-argument branch, while I0(0)
    // comes from the small one.
    EXPECT_NEAR(x[0], static_cast<double>(I0(0) / I0(alpha * 20.0L)), 1e-15);
    for (int n = 1; n <= len / 2; ++n)
        EXPECT_GT(x[n], x[n - 1]);
    EXPECT_EQ(x[len / 2], 1.0);
}

TEST(WindowValues, KaiserLongWindowsStayFinite)
{
    // n (N - 1) - n^2 exceeds 32 bits above N = 92682.
    const int len = 100001;
    const float alpha = 0.001f;
    std::vector<double> x(len, 1.0);
    ASSERT_EQ(own::ippsWinKaiser_64f_I(x.data(), len, alpha), 0);
    // 46341 is the first n whose square no longer fits a signed 32-bit integer, and at 49999 the
    // difference n (N - 1) - n^2 is itself too large, at 2499999999.
    for (int n : {0, 1, 20000, 46341, 49999}) {
        EXPECT_TRUE(std::isfinite(x[n])) << n;
        EXPECT_NEAR(x[n], static_cast<double>(KaiserWeight(n, len, alpha)), 1e-9) << n;
        EXPECT_EQ(x[n], x[len - 1 - n]);
    }
}

TEST(BesselI0, BothApproximations)
{
    EXPECT_EQ(own::KaiserBesselI0(0), static_cast<long double>(0.9999999985));
    // The negative argument checks that the sign is ignored.
    for (long double x : {0.5L, 1.0L, 3.9L, -2.0L})
        EXPECT_NEAR(static_cast<double>(own::KaiserBesselI0(x)), static_cast<double>(I0(x)), 1e-15 * I0(x));
    // 4.0 is the first argument of the second branch. The results grow like exp(x), so the ratio
    // is compared rather than the difference.
    for (long double x : {4.0L, 7.5L, 100.0L, 700.0L})
        EXPECT_NEAR(static_cast<double>(own::KaiserBesselI0(x) / I0(x)), 1.0, 1e-14) << static_cast<double>(x);
    // Close to the true Bessel function, to the approximations' accuracy.
    for (double x : {0.0, 2.0, 4.0, 30.0})
        EXPECT_NEAR(static_cast<double>(own::KaiserBesselI0(x)) / std::cyl_bessel_i(0.0, x), 1.0, 1e-5) << x;
}

} // namespace
