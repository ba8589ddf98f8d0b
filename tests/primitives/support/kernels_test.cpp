/*
 * Checks division, dot-product, fill, copy and zero kernels against independently computed answers
 * and against guard values placed just past the requested range. The scaled integer division is
 * compared with an exact 128-bit rational reference over seeded random inputs, while fixed tables
 * cover zero divisors, saturation and halves. The division kernels take the divisor before the
 * dividend, and a zero divisor is reported through a status of its own although the results are
 * still written. Null pointers are reported ahead of bad counts.
 */
#include <gtest/gtest.h>

#include "primitives/support/kernels.h"
#include "tests/primitives/float_bits.h"

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace own;

namespace {

constexpr Ipp32s kMax32 = std::numeric_limits<Ipp32s>::max();
constexpr Ipp32s kMin32 = std::numeric_limits<Ipp32s>::min();

using float_bits::Bits;

// Exact reference for the 32-bit division with the scale factor: the rational
// n * 2^-sf / d rounded to nearest, ties to even, then saturated; in 128-bit
// integers, without floating point.
Ipp32s ReferenceDiv32s(Ipp32s n, Ipp32s d, int sf)
{
    // The divisor must not be zero. The caller keeps sf between -40 and 32, so the shifted values
    // stay within 2^71 and doubling the remainder cannot overflow.
    __int128 num = n, den = d;
    if (sf <= 0)
        num <<= -sf;
    else
        den <<= sf;
    if (den < 0) num = -num, den = -den;
    __int128 q = num / den, rem = num % den; // truncated
    // For -5 / 2 the truncated quotient is -2 with remainder -1; the floor form is -3 with
    // remainder 1. Twice that remainder equals the denominator and -3 is odd, so the tie test
    // steps up to -2, the even neighbour.
    if (rem < 0) q -= 1, rem += den;         // floor
    const __int128 twice = 2 * rem;
    if (twice > den || (twice == den && (q & 1))) q += 1;
    return q > kMax32 ? kMax32 : (q < kMin32 ? kMin32 : static_cast<Ipp32s>(q));
}

} // namespace

TEST(DivKernel32s, ExamplesAndZeroDivisors)
{
    const Ipp32s divisor[] = {2, 2, 2, 2, 0, 0, 0, 3};
    const Ipp32s dividend[] = {7, 5, -5, -7, 1, -1, 0, 9};
    Ipp32s dst[8];
    // A zero divisor does not stop the run: its element becomes the largest or smallest integer by
    // the sign of the dividend, or 0 for 0 / 0, and the later 9 / 3 is still computed.
    EXPECT_EQ(DivKernel_32s(divisor, dividend, dst, 8, 0), ippStsDivByZero);
    const Ipp32s expected[] = {4, 2, -2, -4, kMax32, kMin32, 0, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dst[i], expected[i]) << i;

    EXPECT_EQ(DivKernel_32s(divisor, dividend, dst, 4, 0), ippStsNoErr);
}

TEST(DivKernel32s, MatchesExactRationalRounding)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<Ipp32s> any(kMin32, kMax32);
    std::uniform_int_distribution<Ipp32s> small(-1000, 1000);
    std::uniform_int_distribution<int> scale(-40, 40);
    for (int i = 0; i < 100000; ++i) {
        // Full-range operands alone would mostly give unscaled quotients near zero, so small ones
        // are mixed in; the remainders by 3, 2 and 4 vary the combinations.
        const Ipp32s n = (i % 3) ? any(rng) : small(rng);
        Ipp32s d = (i % 2) ? any(rng) : small(rng);
        if (d == 0) d = 1;
        const int sf = (i % 4) ? scale(rng) : 0;
        Ipp32s got;
        ASSERT_EQ(DivKernel_32s(&d, &n, &got, 1, sf), ippStsNoErr);
        // Above 32 the answer is 0 for every dividend: at 33 the quotient is at most 2^31 / 2^33 =
        // 1/4 in magnitude, which rounds to 0.
        const Ipp32s expected = sf > 32 ? 0 : ReferenceDiv32s(n, d, sf);
        ASSERT_EQ(got, expected) << n << " / " << d << " sf " << sf;
    }
}

TEST(DivKernel32s, ScaleFactorsBeyondTheRange)
{
    const Ipp32s divisor[] = {3, -3, 3, 1};
    const Ipp32s dividend[] = {1, 1, 0, kMax32};
    Ipp32s dst[4];
    // Scaling by 2^63 makes even 1 / 3 about 3.1e18, so the sign picks the limit it saturates to,
    // while a zero dividend remains 0.
    ASSERT_EQ(DivKernel_32s(divisor, dividend, dst, 4, -63), ippStsNoErr);
    EXPECT_EQ(dst[0], kMax32);
    EXPECT_EQ(dst[1], kMin32);
    EXPECT_EQ(dst[2], 0);
    ASSERT_EQ(DivKernel_32s(divisor, dividend, dst, 4, 33), ippStsNoErr);
    for (Ipp32s v : dst)
        EXPECT_EQ(v, 0);
    ASSERT_EQ(DivKernel_32s(divisor, dividend, dst, 4, 32), ippStsNoErr);
    EXPECT_EQ(dst[3], 0) << "(2^31 - 1) / 2^32 is just below one half";
}

TEST(DivKernels, CheckPointersBeforeCounts)
{
    Ipp32s a[1] = {1};
    Ipp64f d[1] = {1};
    Ipp64fc c[1] = {{1, 1}};
    EXPECT_EQ(DivKernel_32s(nullptr, a, a, 0, 0), ippStsNullPtrErr);
    EXPECT_EQ(DivKernel_32s(a, a, nullptr, 1, 0), ippStsNullPtrErr);
    EXPECT_EQ(DivKernel_32s(a, a, a, 0, 0), ippStsSizeErr);
    EXPECT_EQ(DivKernel_64f(d, nullptr, d, -1), ippStsNullPtrErr);
    EXPECT_EQ(DivKernel_64f(d, d, d, 0), ippStsSizeErr);
    EXPECT_EQ(DivKernel_64fc(c, c, nullptr, 1), ippStsNullPtrErr);
    EXPECT_EQ(DivKernel_64fc(c, c, c, -3), ippStsSizeErr);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(d[0], 1.0);
}

TEST(DivKernel64f, ZeroDivisorsGiveInfinitiesAndTheOwnNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Every divisor but the 4 counts as zero, including -0.0, whose sign is ignored: 2 / -0.0
    // gives plus infinity, where IEEE division would give minus infinity.
    const Ipp64f divisor[] = {0, 0, 0, -0.0, nan, 4, nan};
    const Ipp64f dividend[] = {1, -1, 0, 2, 3, 1, nan};
    Ipp64f dst[7];
    EXPECT_EQ(DivKernel_64f(divisor, dividend, dst, 7), ippStsDivByZero);
    EXPECT_EQ(dst[0], std::numeric_limits<double>::infinity());
    EXPECT_EQ(dst[1], -std::numeric_limits<double>::infinity());
    // The pattern is a quiet NaN with the sign bit set. Its bits are compared because a NaN equals
    // nothing, and a plain NaN test would not notice the sign.
    EXPECT_EQ(Bits(dst[2]), 0xFFF8000000000000ull);
    EXPECT_EQ(dst[3], std::numeric_limits<double>::infinity());
    EXPECT_EQ(dst[4], std::numeric_limits<double>::infinity()) << "a NaN divisor counts as 0";
    EXPECT_EQ(dst[5], 0.25);
    EXPECT_EQ(dst[6], -std::numeric_limits<double>::infinity()) << "a NaN dividend is not above 0";

    // The destination is the dividend array itself, so each dividend must be read before its slot
    // is written.
    Ipp64f inPlace[] = {1, 9};
    const Ipp64f by[] = {3, 3};
    EXPECT_EQ(DivKernel_64f(by, inPlace, inPlace, 2), ippStsNoErr);
    EXPECT_EQ(inPlace[0], 1.0 / 3.0);
    EXPECT_EQ(inPlace[1], 3.0);
}

TEST(DivKernel64fc, DividesAndMarksZeroDivisors)
{
    const Ipp64fc divisor[] = {{3, -2}, {0, 0}, {0.5, 4}, {-1e-3, 7}};
    const Ipp64fc dividend[] = {{1, 5}, {2, 2}, {-3, 0.25}, {6, -8}};
    Ipp64fc dst[4];
    EXPECT_EQ(DivKernel_64fc(divisor, dividend, dst, 4), ippStsDivByZero);
    EXPECT_EQ(Bits(dst[1].re), 0xFFF8000000000000ull);
    EXPECT_EQ(Bits(dst[1].im), 0xFFF8000000000000ull);
    for (int i : {0, 2, 3}) {
        const std::complex<long double> q = std::complex<long double>(dividend[i].re, dividend[i].im) /
                                            std::complex<long double>(divisor[i].re, divisor[i].im);
        // The tolerance follows the magnitude of the whole quotient, because cancellation can
        // leave one part much smaller than the other with an error that belongs to the larger.
        EXPECT_NEAR(dst[i].re, static_cast<double>(q.real()), 1e-15 * std::abs(q)) << i;
        EXPECT_NEAR(dst[i].im, static_cast<double>(q.imag()), 1e-15 * std::abs(q)) << i;
    }
}

TEST(DotProdKernel64fc, SumsComplexProductsWithoutConjugation)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<Ipp64fc> a(37), b(37);
    std::complex<long double> expected = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = {u(rng), u(rng)};
        b[i] = {u(rng), u(rng)};
        expected += std::complex<long double>(a[i].re, a[i].im) * std::complex<long double>(b[i].re, b[i].im);
    }
    Ipp64fc dp;
    DotProdKernel_64fc(a.data(), b.data(), 37, &dp);
    EXPECT_NEAR(dp.re, static_cast<double>(expected.real()), 1e-14);
    EXPECT_NEAR(dp.im, static_cast<double>(expected.imag()), 1e-14);
    // An empty range must store 0, replacing the sum left from the first call.
    DotProdKernel_64fc(a.data(), b.data(), 0, &dp);
    EXPECT_EQ(dp.re, 0.0);
    EXPECT_EQ(dp.im, 0.0);
}

TEST(CheckedKernels, StatusAndEffect)
{
    std::vector<Ipp32s> words{1, 2, 3};
    std::vector<Ipp16s> halves{4, 5};
    std::vector<Ipp8u> bytes{6, 7, 8};

    EXPECT_EQ(CheckedZero<Ipp32s>(nullptr, 0), ippStsNullPtrErr) << "nil is tested first";
    EXPECT_EQ(CheckedZero(words.data(), 0), ippStsSizeErr);
    EXPECT_EQ(words, (std::vector<Ipp32s>{1, 2, 3}));
    EXPECT_EQ(CheckedZero(words.data(), 2), ippStsNoErr);
    EXPECT_EQ(words, (std::vector<Ipp32s>{0, 0, 3}));
    EXPECT_EQ(CheckedZero(halves.data(), 2), ippStsNoErr);
    EXPECT_EQ(halves, (std::vector<Ipp16s>{0, 0}));

    EXPECT_EQ(CheckedFill<Ipp8u>(255, nullptr, 3), ippStsNullPtrErr);
    EXPECT_EQ(CheckedFill<Ipp8u>(255, bytes.data(), -1), ippStsSizeErr);
    EXPECT_EQ(CheckedFill<Ipp8u>(255, bytes.data(), 2), ippStsNoErr);
    EXPECT_EQ(bytes, (std::vector<Ipp8u>{255, 255, 8}));

    const Ipp8u src[] = {9, 10, 11};
    EXPECT_EQ(CheckedCopy<Ipp8u>(nullptr, bytes.data(), 3), ippStsNullPtrErr);
    EXPECT_EQ(CheckedCopy<Ipp8u>(src, nullptr, 3), ippStsNullPtrErr);
    EXPECT_EQ(CheckedCopy(src, bytes.data(), 0), ippStsSizeErr);
    EXPECT_EQ(CheckedCopy(src, bytes.data(), 3), ippStsNoErr);
    EXPECT_EQ(bytes, (std::vector<Ipp8u>{9, 10, 11}));
    const Ipp32s wsrc[] = {-7, 8};
    EXPECT_EQ(CheckedCopy(wsrc, words.data(), 2), ippStsNoErr);
    EXPECT_EQ(words, (std::vector<Ipp32s>{-7, 8, 3}));
}

TEST(FillAndCopyKernels, MatchAnElementLoopAtAnyAlignment)
{
    // Unaligned starts and lengths around the 32-byte steps, with guard bytes.
    for (std::size_t offset = 0; offset < 4; ++offset) {
        for (std::size_t count : {0u, 1u, 3u, 7u, 8u, 9u, 33u, 100u}) {
            // The copy further down uses count * 4 bytes and the guard check reads one more, so
            // count * 16 + 8 leaves room even for count 0.
            std::vector<unsigned char> buffer(offset + count * 16 + 8, 0xEE);
            auto* at = buffer.data() + offset;

            FillElements<Ipp8u>(0x5A, at, count);
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(at[i], 0x5A);
            ASSERT_EQ(at[count], 0xEE);

            // All exponent bits set with the top fraction bit clear is a signaling NaN. Arithmetic
            // on it would set that bit, so comparing bits shows that the value is stored
            // unchanged.
            const double nanWithPayload = std::bit_cast<double>(0x7FF4000000000123ull);
            std::vector<Ipp64f> doubles(count + 1, 1.0);
            FillElements(nanWithPayload, doubles.data(), count);
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(Bits(doubles[i]), 0x7FF4000000000123ull);
            ASSERT_EQ(doubles[count], 1.0);

            std::vector<Ipp64fc> pairs(count + 1, Ipp64fc{1, 1});
            FillElements(Ipp64fc{-2, 3}, pairs.data(), count);
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_TRUE(pairs[i].re == -2 && pairs[i].im == 3);
            ASSERT_TRUE(pairs[count].re == 1);

            std::vector<Ipp16s> shorts(count + 1, 1);
            FillElements<Ipp16s>(-3, shorts.data(), count);
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(shorts[i], -3);
            ASSERT_EQ(shorts[count], 1);

            std::vector<unsigned char> src(count * 4);
            // Multiplying by 7 makes neighbouring bytes differ and the pattern repeat only after
            // 256, so a copy shifted by a few bytes is noticed.
            for (std::size_t i = 0; i < src.size(); ++i)
                src[i] = static_cast<unsigned char>(i * 7);
            CopyBytes(src.data(), at, src.size());
            for (std::size_t i = 0; i < src.size(); ++i)
                ASSERT_EQ(at[i], src[i]);
            ZeroBytes(at, src.size());
            for (std::size_t i = 0; i < src.size(); ++i)
                ASSERT_EQ(at[i], 0);
            ASSERT_EQ(at[src.size()], 0xEE) << "nothing past the end";
        }
    }
}
