/*
 * Pins down two kinds of sample division: one image divided in place by another, and a vector or
 * image divided by one constant. Quotients are scaled by 2^-sf, rounded and saturated to the
 * sample type. Hand-worked cases fix single results, seeded random data is held against
 * ScaledQuotient, and the last test passes rejected arguments and reads the status codes. Steps
 * count bytes, while widths and vector lengths count samples.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "primitives/samples/sample_div.h"
#include "tests/primitives/sample_reference.h"

namespace {

using sample_reference::ScaledQuotient;

TEST(SampleDiv, SixteenBitQuotientsRoundTiesToEven)
{
    const Ipp16s divisor[] = {2, 2, 2, 0, 0, 0, -1, 3};
    Ipp16s data[] = {7, -7, 5, 1, -1, 0, -32768, 9};
    // The divisors come first and the dividends are overwritten. 7/2 = 3.5 goes to 4 but 5/2 = 2.5
    // to 2. A zero divisor gives the limit on the dividend's side, or 0 for 0/0, and makes the
    // status 6. -32768/-1 is 32768, which saturates to 32767.
    EXPECT_EQ(own::ippiDiv_16s_C1IRSfs(divisor, sizeof divisor, data, sizeof data, {8, 1}, 0), 6);
    const Ipp16s want[] = {4, -4, 2, 32767, -32768, 0, 32767, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(data[i], want[i]) << i;

    Ipp8u zero = 0, nothing = 0;
    EXPECT_EQ(own::ippiDiv_8u_C1IRSfs(&zero, 1, &nothing, 1, {1, 1}, 0), 6);
    EXPECT_EQ(nothing, 0);
}

TEST(SampleDiv, SixteenBitQuotientsMatchTheRationalReference)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> any(-32768, 32767), small(-9, 9);
    // Each row carries six samples beyond the region, and these must come back unchanged. The
    // calls take 2 * kStride because a sample is two bytes.
    const int kW = 64, kH = 4, kStride = 70;
    for (int sf = -20; sf <= 40; ++sf) {
        std::vector<Ipp16s> divisor(kStride * kH), data(kStride * kH);
        for (int i = 0; i < kStride * kH; ++i) {
            // Small operands mixed in at periods 3 and 5 make zero divisors, 0/0 and exact ties
            // far more frequent than the full range alone would.
            divisor[i] = static_cast<Ipp16s>(i % 3 == 0 ? small(gen) : any(gen));
            data[i] = static_cast<Ipp16s>(i % 5 == 0 ? small(gen) : any(gen));
        }
        divisor[1] = 0; // one zero divisor: warning 6, the rest still divided
        std::vector<Ipp16s> q = data;
        ASSERT_EQ(own::ippiDiv_16s_C1IRSfs(divisor.data(), 2 * kStride, q.data(), 2 * kStride, {kW, kH}, sf), 6);
        for (int r = 0; r < kH; ++r)
            for (int c = 0; c < kStride; ++c) {
                const int i = r * kStride + c;
                if (c >= kW) {
                    ASSERT_EQ(q[i], data[i]);
                    continue;
                }
                // Zero divisors are settled here, whatever sf is, so ScaledQuotient is never asked
                // to divide by zero.
                const Ipp16s want = divisor[i] == 0 ? (data[i] == 0 ? 0 : (data[i] > 0 ? 32767 : -32768))
                                                    : ScaledQuotient<Ipp16s>(data[i], divisor[i], sf);
                ASSERT_EQ(q[i], want) << data[i] << "/" << divisor[i] << " sf " << sf;
            }
    }
}

// The constant forms multiply by 2^-sf / value formed once; the quotients that
// are exact ties still round to even.
TEST(SampleDiv, SixteenBitConstantQuotientsMatchTheRationalReference)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> any(-32768, 32767);
    const Ipp16s values[] = {1, -1, 2, 3, -6, 10, 7, 255, -32768, 32767, 12345};
    for (Ipp16s value : values) {
        for (int sf = -20; sf <= 40; ++sf) {
            // The first hundred sources are multiples of half the value: for 10 and i = 53 the
            // source is 15, and 15/10 = 1.5 must give 2. For large values the cast wraps the
            // product, but the reference reads the same stored sample.
            std::vector<Ipp16s> src(200), dst(200);
            for (int i = 0; i < 200; ++i)
                src[i] = static_cast<Ipp16s>(i < 100 ? (i - 50) * value / 2 : any(gen)); // many ties
            ASSERT_EQ(own::ippsDivC_16s_Sfs(src.data(), value, dst.data(), 200, sf), 0);
            for (int i = 0; i < 200; ++i)
                ASSERT_EQ(dst[i], ScaledQuotient<Ipp16s>(src[i], value, sf)) << src[i] << "/" << value << " sf " << sf;
            std::vector<Ipp16s> inPlace = src;
            ASSERT_EQ(own::ippsDivC_16s_ISfs(value, inPlace.data(), 200, sf), 0);
            ASSERT_EQ(inPlace, dst);
        }
    }
    Ipp16s x = -32768, y = 0;
    ASSERT_EQ(own::ippsDivC_16s_Sfs(&x, -1, &y, 1, 0), 0);
    EXPECT_EQ(y, 32767);
}

TEST(SampleDiv, EightBitConstantUsesSixDecimalReciprocals)
{
    struct Case {
        Ipp8u x, value;
        Ipp8u want;
    };
    // 255/6 is 42.5 and would tie to 42, but 255 * 0.166667 = 42.500085 goes to 43. The reciprocal
    // of 2 is exact, so 5/2 remains a tie and gives 2.
    for (const Case& c : {Case{255, 6, 43}, Case{3, 2, 2}, Case{5, 2, 2}, Case{255, 1, 255}, Case{1, 255, 0}}) {
        Ipp8u q = 0;
        ASSERT_EQ(own::ippsDivC_8u_Sfs(&c.x, c.value, &q, 1, 0), 0);
        EXPECT_EQ(q, c.want) << +c.x << "/" << +c.value;
        Ipp8u inPlace = c.x;
        ASSERT_EQ(own::ippsDivC_8u_ISfs(c.value, &inPlace, 1, 0), 0);
        EXPECT_EQ(inPlace, c.want);
    }
}

TEST(SampleDiv, ImageConstantFormsDivideEveryRow)
{
    // Interleaved stereo: the left channel is a one-wide region with the frame as step.
    Ipp16s frames[] = {10, -1, 30, -1, -50, -1};
    // A step of four bytes skips one whole frame of two samples, so the -1 entries of the other
    // channel must survive.
    ASSERT_EQ(own::ippiDivC_16s_C1IRSfs(4, frames, 4, {1, 3}, 0), 0);
    const Ipp16s want[] = {2, -1, 8, -1, -12, -1}; // 2.5 -> 2, 7.5 -> 8, -12.5 -> -12
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frames[i], want[i]) << i;
    const Ipp8u src[] = {9, 0, 200, 0};
    Ipp8u dst[] = {1, 1, 1, 1};
    // Value 2 with scale factor 1 divides by 4 in total. The step of two leaves dst[1] outside the
    // one-wide region.
    ASSERT_EQ(own::ippiDivC_8u_C1RSfs(src, 2, 2, dst, 2, {1, 2}, 1), 0);
    EXPECT_EQ(dst[0], 2); // 9 / 4 = 2.25
    EXPECT_EQ(dst[1], 1);
    EXPECT_EQ(dst[2], 50);
    Ipp8u plane[] = {100, 7};
    ASSERT_EQ(own::ippiDivC_8u_C1IRSfs(3, plane, 1, {1, 2}, 0), 0);
    EXPECT_EQ(plane[0], 33);
    EXPECT_EQ(plane[1], 2);
}

TEST(SampleDiv, ChecksComeInOrderAndWriteNothing)
{
    Ipp16s a[] = {5, 6}, b[] = {7, 8};
    Ipp8u c[] = {5, 6};
    // Each call with several bad arguments shows which check wins: a null pointer (-8) beats a bad
    // length (-6), which beats a zero value (-10).
    EXPECT_EQ(own::ippsDivC_16s_Sfs(a, 0, b, 2, 0), -10);
    EXPECT_EQ(own::ippsDivC_16s_Sfs(a, 0, b, 0, 0), -6);
    EXPECT_EQ(own::ippsDivC_16s_Sfs(nullptr, 0, b, 0, 0), -8);
    EXPECT_EQ(own::ippsDivC_16s_ISfs(0, b, 2, 0), -10);
    EXPECT_EQ(own::ippsDivC_16s_ISfs(1, nullptr, 2, 0), -8);
    EXPECT_EQ(own::ippsDivC_8u_ISfs(0, c, 2, 0), -10);
    EXPECT_EQ(own::ippsDivC_8u_ISfs(1, c, -1, 0), -6);
    EXPECT_EQ(own::ippsDivC_8u_ISfs(1, nullptr, 0, 0), -8);
    EXPECT_EQ(own::ippsDivC_8u_Sfs(c, 0, c, 2, 0), -10);
    // The image forms check steps before the value.
    EXPECT_EQ(own::ippiDivC_8u_C1RSfs(c, 0, 0, c, 1, {2, 1}, 0), -14);
    EXPECT_EQ(own::ippiDivC_8u_C1RSfs(c, 1, 0, c, 0, {2, 1}, 0), -14);
    EXPECT_EQ(own::ippiDivC_8u_C1RSfs(c, 2, 0, c, 2, {2, 1}, 0), -10);
    EXPECT_EQ(own::ippiDivC_16s_C1IRSfs(0, b, 0, {2, 1}, 0), -14);
    EXPECT_EQ(own::ippiDivC_16s_C1IRSfs(1, b, 4, {2, 0}, 0), -6);
    // A null destination is reported even though the region is empty too.
    EXPECT_EQ(own::ippiDivC_16s_C1RSfs(a, 4, 1, nullptr, 4, {0, 0}, 0), -8);
    EXPECT_EQ(own::ippiDivC_8u_C1IRSfs(0, c, 2, {2, 1}, 0), -10);
    EXPECT_EQ(own::ippiDiv_16s_C1IRSfs(a, 0, b, 4, {2, 1}, 0), -14);
    EXPECT_EQ(own::ippiDiv_16s_C1IRSfs(a, 4, b, -4, {2, 1}, 0), -14);
    EXPECT_EQ(own::ippiDiv_8u_C1IRSfs(c, 2, nullptr, 2, {2, 1}, 0), -8);
    EXPECT_EQ(own::ippiDiv_8u_C1IRSfs(c, 2, c, 2, {2, -1}, 0), -6);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(c[0], 5);
}

} // namespace
