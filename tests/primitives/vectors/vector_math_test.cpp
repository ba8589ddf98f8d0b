/*
 * Checks absolute value, squares, square roots, logarithms, exponentials, their complex
 * counterparts and a chirp signal. Ordinary results are compared with long double references,
 * exactly or within a small tolerance, while signed zeros and NaNs are compared bit for bit.
 * Copying and in-place forms are mostly run on the same input and must agree, except for the real
 * square root, where they treat NaN differently. Positive statuses are warnings that still leave
 * the whole output written; negative ones are errors.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "primitives/vectors/vector_math.h"
#include "tests/primitives/float_bits.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kInf;
using primtest::kQNaN;
// A quiet NaN with the sign bit set and no payload, the pattern expected when a result is invalid,
// such as the root of -4. It differs from +NaN, 0x7FF8000000000000, only in the sign.
constexpr std::uint64_t kOwnNaNBits = 0xFFF8000000000000u;

using float_bits::Bits;

// Distance in units in the last place between two finite doubles of one sign.
std::int64_t Ulps(double a, double b)
{
    // Neighbouring doubles of one sign have consecutive bit patterns, so the integer difference
    // counts the steps between them: 1.0 and 1.0 + 2^-52 are 1 apart. Across the two signs the
    // number means nothing.
    return std::llabs(static_cast<std::int64_t>(Bits(a)) - static_cast<std::int64_t>(Bits(b)));
}

// ---- absolute value and square ----

TEST(OneElement, AbsoluteValueClearsOnlyTheSignBit)
{
    const std::vector<double> src = {-0.0, -kQNaN, -kInf, -1.5, 2.0};
    std::vector<double> d(5), x = src;
    ASSERT_EQ(own::ippsAbs_64f(src.data(), d.data(), 5), 0);
    ASSERT_EQ(own::ippsAbs_64f_I(x.data(), 5), 0);
    for (int i = 0; i < 5; ++i) {
        // Masking the top bit of the source gives the expected pattern for NaN and -0.0 as well,
        // where == could not tell right from wrong.
        EXPECT_EQ(Bits(d[i]), Bits(src[i]) & 0x7FFFFFFFFFFFFFFFu);
        EXPECT_EQ(Bits(x[i]), Bits(d[i]));
    }
    EXPECT_EQ(own::ippsAbs_64f(nullptr, d.data(), 0), -8);
    EXPECT_EQ(own::ippsAbs_64f_I(x.data(), 0), -6);
}

TEST(OneElement, Square)
{
    // 1e200 squared is past the double range, so infinity is expected on both sides of the
    // comparison.
    const std::vector<double> src = {-3.0, 1e200, 0.1, -0.0};
    std::vector<double> d(4), x = src;
    ASSERT_EQ(own::ippsSqr_64f(src.data(), d.data(), 4), 0);
    ASSERT_EQ(own::ippsSqr_64f_I(x.data(), 4), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d[i], static_cast<double>(static_cast<long double>(src[i]) * src[i]));
        EXPECT_EQ(Bits(x[i]), Bits(d[i]));
    }
}

// ---- square root ----

TEST(SquareRoot, CopyingFormGivesTheNaNForNegativesAndNaNs)
{
    const std::vector<double> src = {4.0, 2.0, -0.0, kInf, 1e-310};
    std::vector<double> d(5);
    ASSERT_EQ(own::ippsSqrt_64f(src.data(), d.data(), 5), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d[i], static_cast<double>(std::sqrt(static_cast<long double>(src[i]))));
    // IEEE square root keeps the sign of a zero. The comparison in the loop cannot see this,
    // because -0.0 == 0.0.
    EXPECT_EQ(Bits(d[2]), Bits(-0.0));

    // Status 3 does not stop the work: the 9.0 between the two bad elements still gets its root.
    const std::vector<double> bad = {-4.0, 9.0, kQNaN};
    d.assign(3, 0.0);
    EXPECT_EQ(own::ippsSqrt_64f(bad.data(), d.data(), 3), 3);
    EXPECT_EQ(Bits(d[0]), kOwnNaNBits);
    EXPECT_EQ(d[1], 3.0);
    EXPECT_EQ(Bits(d[2]), kOwnNaNBits);
    // A NaN alone is enough for the warning in the copying form.
    EXPECT_EQ(own::ippsSqrt_64f(&kQNaN, d.data(), 1), 3);
}

TEST(SquareRoot, InPlaceFormLeavesZerosAndNaNsAlone)
{
    // The payload makes this NaN recognisable, so replacing it with another NaN would show. Only
    // -4.0 is changed to a NaN here.
    const double payloadNaN = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});
    std::vector<double> x = {4.0, -4.0, 0.0, -0.0, payloadNaN, kInf};
    EXPECT_EQ(own::ippsSqrt_64f_I(x.data(), 6), 3);
    EXPECT_EQ(x[0], 2.0);
    EXPECT_EQ(Bits(x[1]), kOwnNaNBits);
    EXPECT_EQ(Bits(x[2]), 0u);
    EXPECT_EQ(Bits(x[3]), Bits(-0.0));
    EXPECT_EQ(Bits(x[4]), Bits(payloadNaN));
    EXPECT_EQ(x[5], kInf);
    // In place, a NaN by itself raises no warning, unlike in the copying form.
    x = {kQNaN, 0.0};
    EXPECT_EQ(own::ippsSqrt_64f_I(x.data(), 2), 0);
    EXPECT_EQ(own::ippsSqrt_64f_I(nullptr, 0), -8);
    EXPECT_EQ(own::ippsSqrt_64f_I(x.data(), 0), -6);
}

// ---- natural logarithm ----

TEST(Logarithm, ZerosAndNegativesWarnByTheFirstMet)
{
    struct Case {
        std::vector<double> x;
        IppStatus status;
    };
    // The first offending element decides the status, 7 for a positive zero and 8 for a set sign
    // bit. So {1, 0, -1} gives 7 and {-1, 0} gives 8. Negative zero and a NaN with its sign set
    // count as negative; a positive NaN gives no warning.
    const Case cases[] = {
        {{1.0, 0.0, -1.0}, 7}, {{-1.0, 0.0}, 8}, {{2.0, -0.0, 0.0}, 8}, {{-kQNaN, 0.0}, 8}, {{3.0, kQNaN, kInf}, 0},
    };
    for (const auto& c : cases) {
        std::vector<double> d(c.x.size()), x = c.x;
        const int n = static_cast<int>(c.x.size());
        EXPECT_EQ(own::ippsLn_64f(c.x.data(), d.data(), n), c.status);
        EXPECT_EQ(own::ippsLn_64f_I(x.data(), n), c.status);
        for (int i = 0; i < n; ++i) {
            const double v = c.x[i];
            SCOPED_TRACE(v);
            EXPECT_EQ(Bits(x[i]), Bits(d[i]));
            // The sign has to be tested first: otherwise -0.0 would fall into the zero branch and
            // the negative NaN into the NaN branch, and both would expect the wrong pattern.
            if (std::signbit(v))
                EXPECT_EQ(Bits(d[i]), kOwnNaNBits);
            else if (std::isnan(v))
                EXPECT_EQ(Bits(d[i]), 0x7FF8000000000000u);
            else if (v == 0)
                EXPECT_EQ(d[i], -kInf);
            else
                EXPECT_LE(Ulps(d[i], static_cast<double>(std::log(static_cast<long double>(v)))), 1);
        }
    }
}

TEST(Logarithm, OrdinaryValues)
{
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-700, 700);
    std::vector<double> x(200), d(200);
    for (auto& v : x)
        v = std::exp2(exponent(rng));
    x[0] = 1.0;
    x[1] = std::exp(1.0);
    // The smallest subnormal double, which has no implicit leading bit and so needs its exponent
    // worked out differently from normal values.
    x[2] = 5e-324;
    ASSERT_EQ(own::ippsLn_64f(x.data(), d.data(), 200), 0);
    EXPECT_EQ(d[0], 0.0);
    for (int i = 1; i < 200; ++i)
        EXPECT_LE(Ulps(d[i], static_cast<double>(std::log(static_cast<long double>(x[i])))), 1) << x[i];
}

// ---- exponential ----

TEST(Exponential, LongArraysAgainstTheExtendedExponential)
{
    std::mt19937_64 rng(11);
    // Inside these bounds e^x is finite and normal, which keeps the comparison clear of the
    // cut-offs tested below.
    std::uniform_real_distribution<double> arg(-708.0, 709.0);
    // Four is the shortest length that does not count as a short array. The lengths just above it
    // and 31 also leave remainders after groups of two, four or eight.
    for (int len : {4, 5, 6, 7, 8, 9, 31, 64}) {
        std::vector<double> x(len), d(len);
        for (auto& v : x)
            v = arg(rng);
        // Makes one element tiny, below 1e-6 in size, so its result lies next to 1.
        x[len / 2] = std::ldexp(arg(rng), -30);
        std::vector<double> y = x;
        ASSERT_EQ(own::ippsExp_64f(x.data(), d.data(), len), 0);
        ASSERT_EQ(own::ippsExp_64f_I(y.data(), len), 0);
        for (int i = 0; i < len; ++i) {
            EXPECT_LE(Ulps(d[i], static_cast<double>(std::exp(static_cast<long double>(x[i])))), 1)
                << "len " << len << " x " << x[i];
            EXPECT_EQ(Bits(y[i]), Bits(d[i]));
        }
    }
}

TEST(Exponential, SpecialElementsOfLongArrays)
{
    // The long-array form cuts off slightly inside the double range. 709.7822265625 gives infinity
    // although ln(DBL_MAX) is about 709.7827, and -708.39599609375 gives 0 although ln(DBL_MIN) is
    // about -708.3964. The neighbours 709.78 and -708.39 must still be computed normally, and -710
    // gives 0 instead of a subnormal.
    const std::vector<double> x = {0.0,    710.0,  -710.0,         -1000.0, 1000.0,           1.0,  kInf,  -kInf, kQNaN,
                                   -kQNaN, 709.78, 709.7822265625, -708.39, -708.39599609375, -0.0, 1e-300};
    const int n = static_cast<int>(x.size());
    std::vector<double> d(n);
    ASSERT_EQ(own::ippsExp_64f(x.data(), d.data(), n), 0);
    EXPECT_EQ(d[0], 1.0);
    EXPECT_EQ(d[1], kInf);
    EXPECT_EQ(Bits(d[2]), 0u);
    EXPECT_EQ(Bits(d[3]), 0u);
    EXPECT_EQ(d[4], kInf);
    EXPECT_LE(Ulps(d[5], static_cast<double>(std::exp(1.0L))), 1);
    EXPECT_EQ(d[6], kInf);
    EXPECT_EQ(Bits(d[7]), 0u);
    EXPECT_EQ(Bits(d[8]), 0x7FF8000000000000u);
    EXPECT_EQ(Bits(d[9]), kOwnNaNBits);
    EXPECT_LE(Ulps(d[10], static_cast<double>(std::exp(static_cast<long double>(709.78)))), 1);
    EXPECT_EQ(d[11], kInf);
    EXPECT_TRUE(std::isnormal(d[12]));
    EXPECT_LE(Ulps(d[12], static_cast<double>(std::exp(static_cast<long double>(-708.39)))), 1);
    EXPECT_EQ(Bits(d[13]), 0u);
    EXPECT_EQ(d[14], 1.0);
    EXPECT_EQ(d[15], 1.0);
}

TEST(Exponential, ShortArraysUseTheRunTimeExponential)
{
    // Fewer than four elements: no overflow or underflow cut-offs of their own.
    const std::vector<double> x = {-710.0, 0.0, 709.78};
    std::vector<double> d(3);
    ASSERT_EQ(own::ippsExp_64f(x.data(), d.data(), 3), 0);
    EXPECT_GT(d[0], 0.0);
    // e^-710 is subnormal, about 4.5e-309, and is kept here, while the same argument in a long
    // array gives 0.
    EXPECT_EQ(d[0], static_cast<double>(std::exp(-710.0L)));
    EXPECT_EQ(d[1], 1.0);
    EXPECT_LE(Ulps(d[2], static_cast<double>(std::exp(static_cast<long double>(709.78)))), 1);
    double one = 1.0;
    ASSERT_EQ(own::ippsExp_64f_I(&one, 1), 0);
    EXPECT_LE(Ulps(one, static_cast<double>(std::exp(1.0L))), 1);
    EXPECT_EQ(own::ippsExp_64f(nullptr, d.data(), 0), -8);
    EXPECT_EQ(own::ippsExp_64f_I(d.data(), 0), -6);
}

// ---- complex square and square root ----

TEST(ComplexFunctions, SquareKeepsTheFactoredForm)
{
    // The second value shows why the factored form matters: a - b is exactly 2^-30 and a + b is 2
    // + 2^-30, so their product keeps the small 2^-60 term. Squaring a first would need 61 bits
    // and lose that term in a double.
    const std::vector<Ipp64fc> z = {{3.0, 4.0}, {1.0 + 0x1p-30, 1.0}, {-2.5, 0.0}, {1e200, 1e-200}};
    std::vector<Ipp64fc> d(4), x = z;
    ASSERT_EQ(own::ippsSqr_64fc(z.data(), d.data(), 4), 0);
    ASSERT_EQ(own::ippsSqr_64fc_I(x.data(), 4), 0);
    for (int i = 0; i < 4; ++i) {
        const long double a = z[i].re, b = z[i].im;
        EXPECT_EQ(d[i].re, static_cast<double>((a - b) * (a + b))) << i;
        EXPECT_EQ(d[i].im, static_cast<double>(2 * (a * b))) << i;
        EXPECT_EQ(Bits(x[i].re), Bits(d[i].re));
        EXPECT_EQ(Bits(x[i].im), Bits(d[i].im));
    }
    EXPECT_EQ(d[0].re, -7.0);
    EXPECT_EQ(d[0].im, 24.0);
}

TEST(ComplexFunctions, SquareRootOnTheAxes)
{
    struct Case {
        Ipp64fc z, want;
    };
    // For a negative real number the sign of the zero imaginary part moves to the real part of the
    // root, so -4 - 0i gives -0 + 2i, where std::sqrt would give 0 - 2i. Off that axis a negative
    // imaginary part gives a negative imaginary root, as in -3 - 4i giving 1 - 2i.
    const Case cases[] = {
        {{-4.0, 0.0}, {0.0, 2.0}},   {{-4.0, -0.0}, {-0.0, 2.0}}, {{0.0, -8.0}, {2.0, -2.0}},
        {{0.0, 8.0}, {2.0, 2.0}},    {{4.0, 0.0}, {2.0, 0.0}},    {{0.0, 0.0}, {0.0, 0.0}},
        {{-9.0, -0.0}, {-0.0, 3.0}}, {{3.0, 4.0}, {2.0, 1.0}},    {{-3.0, -4.0}, {1.0, -2.0}},
    };
    for (const auto& c : cases) {
        Ipp64fc d{}, x = c.z;
        ASSERT_EQ(own::ippsSqrt_64fc(&c.z, &d, 1), 0);
        ASSERT_EQ(own::ippsSqrt_64fc_I(&x, 1), 0);
        EXPECT_EQ(Bits(d.re), Bits(c.want.re)) << c.z.re << " " << c.z.im;
        EXPECT_EQ(Bits(d.im), Bits(c.want.im)) << c.z.re << " " << c.z.im;
        EXPECT_EQ(Bits(x.re), Bits(d.re));
        EXPECT_EQ(Bits(x.im), Bits(d.im));
    }
}

TEST(ComplexFunctions, SquareRootAgainstTheExtendedPrincipalRoot)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(-100.0, 100.0);
    std::vector<Ipp64fc> z(100);
    for (auto& v : z)
        v = {u(rng), u(rng)};
    // Moduli whose square leaves the double range still get their root.
    z[0] = {1e300, 0.0};
    z[1] = {-1e300, 1e300};
    z[2] = {1e-300, 0.0};
    z[3] = {0.0, -3e-300};
    z[4] = {1e-200, -3e-200};
    std::vector<Ipp64fc> d(z.size());
    ASSERT_EQ(own::ippsSqrt_64fc(z.data(), d.data(), static_cast<int>(z.size())), 0);
    for (size_t i = 0; i < z.size(); ++i) {
        const std::complex<long double> want = std::sqrt(std::complex<long double>(z[i].re, z[i].im));
        // Both parts are divided by the modulus of the root, so the tolerance is relative to the
        // whole number. A part that is tiny beside the other is not held to its own relative
        // precision.
        const long double scale = std::abs(want);
        EXPECT_NEAR(d[i].re / scale, want.real() / scale, 4e-16) << i;
        EXPECT_NEAR(d[i].im / scale, want.imag() / scale, 4e-16) << i;
    }
    EXPECT_EQ(own::ippsSqrt_64fc(nullptr, d.data(), 1), -8);
    EXPECT_EQ(own::ippsSqrt_64fc_I(d.data(), 0), -6);
}

// ---- test signal ----

TEST(Jaehne, ChirpAgainstTheExtendedSine)
{
    for (int len : {2, 3, 16, 100}) {
        std::vector<double> d(len);
        ASSERT_EQ(own::ippsVectorJaehne_64f(d.data(), len, 2.5), 0);
        for (int n = 0; n < len; ++n) {
            // The phase is pi / 2 * n^2 / len: for length 2 and n = 1 it is pi / 4, so the sample
            // is 2.5 * sin(pi / 4), about 1.77. The int n is multiplied into a long double, so n *
            // n is never formed as an int.
            const long double arg = 3.14159265358979323846L / 2 / len * n * n;
            // The phase grows to roughly pi / 2 * len at the end, and its rounding error grows
            // with it, so the tolerance is scaled by the length.
            EXPECT_NEAR(d[n], 2.5L * std::sin(arg), 1e-14 * len) << len << " " << n;
        }
        EXPECT_EQ(d[0], 0.0);
    }
}

TEST(Jaehne, EdgeCases)
{
    double d[2] = {7.0, 7.0};
    // Infinity times sin(0) would be NaN, so the first sample must come out as +0 without that
    // product.
    ASSERT_EQ(own::ippsVectorJaehne_64f(d, 1, kInf), 0);
    EXPECT_EQ(Bits(d[0]), 0u);
    // A negative magnitude gives -38, but only after the pointer and the length have passed, as
    // the next two calls show.
    EXPECT_EQ(own::ippsVectorJaehne_64f(d, 2, -1.0), -38);
    EXPECT_EQ(own::ippsVectorJaehne_64f(nullptr, 0, -1.0), -8);
    EXPECT_EQ(own::ippsVectorJaehne_64f(d, 0, -1.0), -6);
    // The call of length 1 and the three failed ones must not have touched the second element.
    EXPECT_EQ(d[1], 7.0);
    // Zero is a valid magnitude and gives an all-zero signal.
    ASSERT_EQ(own::ippsVectorJaehne_64f(d, 2, 0.0), 0);
    EXPECT_EQ(d[1], 0.0);
}

} // namespace
