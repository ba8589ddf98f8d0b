/*
 * Checks the pixel operations against results worked out by hand: small literal images go in, and
 * the written bytes and returned status are compared. Scaled forms divide the exact result by 2 to
 * the scale factor, round halves to the even neighbour and clamp to 0..255; a negative factor
 * multiplies instead. Status 0 is success, 6 reports a division by zero whose result was still
 * written, and negative values are errors. Several tests reuse a buffer from one call to the next,
 * so the order of calls matters.
 */
#include <gtest/gtest.h>

#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/logic_shift.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/copy/set_copy.h"
#include "tests/image/image_kit.h"

#include <functional>
#include <random>
#include <vector>

using namespace own;
using image_test::GuardedImage;

namespace {

using Two = IppStatus (*)(const Ipp8u*, int, const Ipp8u*, int, Ipp8u*, int, IppiSize, int);

// One pixel of one channel through a two-image scaled form.
int OneC1(Two form, int src1, int src2, int sf, IppStatus* status = nullptr)
{
    // The destination starts at 0x77, which is 119 and no expected result in the table, so a form
    // that writes nothing is noticed.
    Ipp8u a = static_cast<Ipp8u>(src1), b = static_cast<Ipp8u>(src2), d = 0x77;
    const IppStatus st = form(&a, 1, &b, 1, &d, 1, {1, 1}, sf);
    if (status) *status = st;
    return d;
}

} // namespace

TEST(ScaledArithmetic, Examples)
{
    // Subtraction and division take src2 as the left operand: src1 = 2 and src2 = 7 is 7 / 2.
    // Halves show the rounding: 3 / 2 = 1.5 gives 2, and 5 / 2 = 2.5 also gives 2. At factor 9 the
    // sum 510 / 512 still rounds to 1, while at factor 10 510 / 1024 falls below a half and gives
    // 0.
    struct Case {
        const char* what;
        Two form;
        int src1, src2, sf, expected;
    } cases[] = {
        {"1+2 s1", ippiAdd_8u_C1RSfs, 1, 2, 1, 2},
        {"2+3 s1", ippiAdd_8u_C1RSfs, 2, 3, 1, 2},
        {"255+255 s1", ippiAdd_8u_C1RSfs, 255, 255, 1, 255},
        {"255+255 s9", ippiAdd_8u_C1RSfs, 255, 255, 9, 1},
        {"255+255 s10", ippiAdd_8u_C1RSfs, 255, 255, 10, 0},
        {"255-0 s8", ippiSub_8u_C1RSfs, 0, 255, 8, 1},
        {"255-0 s9", ippiSub_8u_C1RSfs, 0, 255, 9, 0},
        {"16x16 s8", ippiMul_8u_C1RSfs, 16, 16, 8, 1},
        {"255x255 s8", ippiMul_8u_C1RSfs, 255, 255, 8, 254},
        {"16x16 s0", ippiMul_8u_C1RSfs, 16, 16, 0, 255},
        {"1+0 s-8", ippiAdd_8u_C1RSfs, 1, 0, -8, 255},
        {"1x1 s-100", ippiMul_8u_C1RSfs, 1, 1, -100, 255},
        {"0x9 s-100", ippiMul_8u_C1RSfs, 0, 9, -100, 0},
        {"5-4 s-8", ippiSub_8u_C1RSfs, 4, 5, -8, 255},
        {"4-5 s-8", ippiSub_8u_C1RSfs, 5, 4, -8, 0},
        {"4-4 s-20", ippiSub_8u_C1RSfs, 4, 4, -20, 0},
        {"7/2 s0", ippiDiv_8u_C1RSfs, 2, 7, 0, 4},
        {"5/2 s0", ippiDiv_8u_C1RSfs, 2, 5, 0, 2},
        {"1/0", ippiDiv_8u_C1RSfs, 0, 1, 0, 255},
        {"0/0", ippiDiv_8u_C1RSfs, 0, 0, 0, 0},
        {"200/1 s-1", ippiDiv_8u_C1RSfs, 1, 200, -1, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneC1(c.form, c.src1, c.src2, c.sf), c.expected) << c.what;
    IppStatus st = 0;
    OneC1(ippiDiv_8u_C1RSfs, 0, 1, 0, &st);
    // A zero divisor is reported by a positive status, not an error: the table shows that 1 / 0
    // still writes 255.
    EXPECT_EQ(st, 6);
    OneC1(ippiDiv_8u_C1RSfs, 3, 1, 0, &st);
    EXPECT_EQ(st, 0);

    Ipp8u sq[3] = {15, 16, 3}, out[3] = {};
    ASSERT_EQ(ippiSqr_8u_C3RSfs(sq, 3, out, 3, {1, 1}, 0), 0);
    EXPECT_EQ(out[0], 225);
    EXPECT_EQ(out[1], 255);
    // 9 / 2 = 4.5 and 25 / 2 = 12.5 both lie halfway and both go down, to the even 4 and 12.
    Ipp8u sq1[3] = {3, 5, 0};
    ASSERT_EQ(ippiSqr_8u_C3IRSfs(sq1, 3, {1, 1}, 1), 0);
    EXPECT_EQ(sq1[0], 4);
    EXPECT_EQ(sq1[1], 12);
}

// The order of the argument checks shows in the status when two arguments are bad at once, and it
// differs between channel layouts.
TEST(ScaledArithmetic, CheckOrderAndClearing)
{
    Ipp8u a[8] = {200, 200, 200, 200, 200, 200, 200, 200}, d[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Clearing above the limit goes through the fill, whose step check applies.
    EXPECT_EQ(ippiAdd_8u_C1RSfs(a, 4, a, 4, d, 0, {4, 2}, 10), -14);
    // With factor 0 a destination step of 0 is accepted. Each sum is 400 and clamps to 255.
    EXPECT_EQ(ippiAdd_8u_C1RSfs(a, 4, a, 4, d, 0, {4, 2}, 0), 0);
    EXPECT_EQ(d[0], 255);
    EXPECT_EQ(d[4], 9); // both rows written at the same address
    // Null pointer and zero width together: the C3 forms look at the size first and return -6,
    // while the C1 and AC4 forms look at the pointers first and return -8.
    EXPECT_EQ(ippiAdd_8u_C3RSfs(nullptr, 3, a, 3, d, 3, {0, 1}, 0), -6);
    EXPECT_EQ(ippiAdd_8u_C1RSfs(nullptr, 3, a, 3, d, 3, {0, 1}, 0), -8);
    EXPECT_EQ(ippiAdd_8u_C3IRSfs(nullptr, 3, d, 3, {0, 1}, 0), -6);
    EXPECT_EQ(ippiAdd_8u_AC4RSfs(nullptr, 4, a, 4, d, 4, {0, 1}, 0), -8);
    EXPECT_EQ(ippiDiv_8u_C1RSfs(a, 0, a, 4, d, 4, {1, 1}, 0), -14);
    EXPECT_EQ(ippiSqr_8u_AC4IRSfs(d, 0, {1, 1}, 0), -14);
}

TEST(ConstantArithmetic, Examples)
{
    Ipp8u px[3] = {1, 2, 3};
    const Ipp8u v123[3] = {1, 2, 3};
    // The sums 2, 4 and 6 halve to 1, 2 and 3, so the pixel comes out as it went in and can serve
    // the next call. There 6 / 1024 rounds to 0.
    ASSERT_EQ(ippiAddC_8u_C3IRSfs(v123, px, 3, {1, 1}, 1), 0);
    EXPECT_EQ(std::vector<int>(px, px + 3), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(ippiAddC_8u_C3IRSfs(v123, px, 3, {1, 1}, 10), 0);
    EXPECT_EQ(std::vector<int>(px, px + 3), (std::vector<int>{0, 0, 0}));

    Ipp8u p4[4] = {5, 50, 9, 200};
    const Ipp8u v4[4] = {6, 10, 9, 255};
    // The constant is subtracted from the pixel, and negative differences clamp: 5 - 6 and 200 -
    // 255 both give 0.
    ASSERT_EQ(ippiSubC_8u_C4IRSfs(v4, p4, 4, {1, 1}, 0), 0);
    EXPECT_EQ(std::vector<int>(p4, p4 + 4), (std::vector<int>{0, 40, 0, 0}));

    Ipp8u ac4[4] = {10, 20, 30, 99};
    // Even the largest product, 255 * 255 = 65025, is less than half of 2^17 = 131072, so factor
    // 17 clears the three colours. Alpha keeps its 99.
    ASSERT_EQ(ippiMulC_8u_AC4IRSfs(v123, ac4, 4, {1, 1}, 17), 0);
    EXPECT_EQ(std::vector<int>(ac4, ac4 + 4), (std::vector<int>{0, 0, 0, 99}));

    Ipp8u dv[3] = {5, 5, 0};
    const Ipp8u v022[3] = {0, 2, 2};
    // A zero constant gives -10 in both layouts, but the C3 form still writes its results (5 / 0
    // as 255, 5 / 2 as 2), while the AC4 form below leaves the pixel untouched.
    EXPECT_EQ(ippiDivC_8u_C3IRSfs(v022, dv, 3, {1, 1}, 0), -10);
    EXPECT_EQ(std::vector<int>(dv, dv + 3), (std::vector<int>{255, 2, 0}));
    Ipp8u da[4] = {5, 5, 0, 7};
    EXPECT_EQ(ippiDivC_8u_AC4IRSfs(v022, da, 4, {1, 1}, 0), -10);
    EXPECT_EQ(std::vector<int>(da, da + 4), (std::vector<int>{5, 5, 0, 7}));
    Ipp8u d3[12] = {9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11};
    const Ipp8u v3333[4] = {3, 3, 3, 3};
    // Thirds never fall on a half: 9 / 3 is 3, 10 / 3 rounds down to 3 and 11 / 3 rounds up to 4.
    EXPECT_EQ(ippiDivC_8u_C4IRSfs(v3333, d3, 16, {3, 1}, 0), 0);
    EXPECT_EQ(d3[0], 3);
    EXPECT_EQ(d3[4], 3);
    EXPECT_EQ(d3[8], 4);

    Ipp8u m[4] = {255, 1, 128, 77}, mo[4] = {};
    ASSERT_EQ(ippiMulCScale_8u_C1R(m, 4, 255, mo, 4, {4, 1}), 0);
    EXPECT_EQ(std::vector<int>(mo, mo + 4), (std::vector<int>{255, 1, 128, 77}));
    // The product is divided by 255 and cut off, not rounded: 1 * 128 / 255 gives 0, although it
    // is just over a half.
    ASSERT_EQ(ippiMulCScale_8u_C1R(m, 4, 128, mo, 4, {2, 1}), 0);
    EXPECT_EQ(mo[0], 128);
    EXPECT_EQ(mo[1], 0);
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b = 0; b < 256; ++b)
            ASSERT_EQ(Scale255(a, b), a * b / 255) << a << " " << b;

    Ipp8u s[3] = {0, 10, 255}, o[3] = {};
    // The constant is clamped to 0..255 before use: -5 acts as 0 and 300, below, as 255.
    ASSERT_EQ(ippiAbsDiffC_8u_C1R(s, 3, o, 3, {3, 1}, -5), 0);
    EXPECT_EQ(std::vector<int>(o, o + 3), (std::vector<int>{0, 10, 255}));
    ASSERT_EQ(ippiAbsDiffC_8u_C1R(s, 3, o, 3, {3, 1}, 300), 0);
    EXPECT_EQ(std::vector<int>(o, o + 3), (std::vector<int>{255, 245, 0}));
    EXPECT_EQ(ippiAbsDiff_8u_C1R(s, 2, s, 3, o, 3, {3, 1}), -14);

    Ipp8u src[2] = {7, 200};
    Ipp32f acc[2] = {1.0f, 2.0f};
    // Weight 1 replaces the accumulator with the source and weight 0 leaves it alone. Steps are in
    // bytes, so 8 covers two floats.
    ASSERT_EQ(ippiAddWeighted_8u32f_C1IR(src, 2, acc, 8, {2, 1}, 1.0f), 0);
    EXPECT_EQ(acc[0], 7.0f);
    EXPECT_EQ(acc[1], 200.0f);
    ASSERT_EQ(ippiAddWeighted_8u32f_C1IR(src, 2, acc, 8, {2, 1}, 0.0f), 0);
    EXPECT_EQ(acc[1], 200.0f);
    // A step of 10 bytes is no whole number of 4-byte floats and is refused.
    EXPECT_EQ(ippiAddWeighted_8u32f_C1IR(src, 2, acc, 10, {2, 1}, 0.5f), -108);

    // The first row holds 255: the scan stops there (the next row is a guard page).
    GuardedImage<Ipp8u> img(5, 1, 1);
    img.Fill(3);
    img.at(2, 0) = 255;
    Ipp8u best = 0;
    ASSERT_EQ(ippiMax_8u_C1R(img.data(), img.step(), {5, 1}, &best), 0);
    EXPECT_EQ(best, 255);
    Ipp8u rows[6] = {1, 2, 3, 4, 250, 6};
    // The maximum stands in the last of three rows, so the scan has to go through them all.
    ASSERT_EQ(ippiMax_8u_C1R(rows, 2, {2, 3}, &best), 0);
    EXPECT_EQ(best, 250);
}

TEST(LogicAndShifts, Examples)
{
    Ipp8u px[3] = {200, 200, 200}, out[3] = {};
    const Ipp32u one[3] = {1, 1, 1}, eight[3] = {8, 8, 8}, mixed[3] = {0, 9, 3};
    // 200 << 1 is 400, of which the low byte 144 remains.
    ASSERT_EQ(ippiLShiftC_8u_C3R(px, 3, one, out, 3, {1, 1}), 0);
    EXPECT_EQ(out[0], 144);
    ASSERT_EQ(ippiLShiftC_8u_C3R(px, 3, eight, out, 3, {1, 1}), 0);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{0, 0, 0}));
    // Each channel has its own count: 0 keeps 200, 9 clears the byte, and 3 gives 1600, whose low
    // byte is 64.
    ASSERT_EQ(ippiLShiftC_8u_C3R(px, 3, mixed, out, 3, {1, 1}), 0);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{200, 0, 64}));
    Ipp8u p4[4] = {9, 9, 9, 9};
    const Ipp32u big[4] = {0xFFFFFFFFu, 1, 1, 1};
    // The count is unsigned and anything from 8 up clears the channel, so 0xFFFFFFFF must not act
    // as a shift by -1 or by its low bits.
    ASSERT_EQ(ippiRShiftC_8u_C4IR(big, p4, 4, {1, 1}), 0);
    EXPECT_EQ(std::vector<int>(p4, p4 + 4), (std::vector<int>{0, 4, 4, 4}));
    Ipp8u a4[4] = {1, 2, 3, 4};
    const Ipp32u zero[3] = {0, 0, 0};
    ASSERT_EQ(ippiLShiftC_8u_AC4IR(zero, a4, 4, {1, 1}), 0);
    EXPECT_EQ(std::vector<int>(a4, a4 + 4), (std::vector<int>{1, 2, 3, 4}));

    std::mt19937 rng(5);
    GuardedImage<Ipp8u> x(7, 3, 3), y(7, 3, 3);
    x.FillRandom(rng, 0, 255);
    // Copied before x is changed, so that XOR with 255 and NOT start from the same pixels. A row
    // has 7 * 3 = 21 elements.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 21; ++i)
            y.row(r)[i] = x.row(r)[i];
    const Ipp8u ff[3] = {255, 255, 255};
    ASSERT_EQ(ippiXorC_8u_C3IR(ff, x.data(), x.step(), {7, 3}), 0);
    ASSERT_EQ(ippiNot_8u_C3IR(y.data(), y.step(), {7, 3}), 0);
    EXPECT_EQ(x.Pixels(), y.Pixels());

    Ipp8u n4[4] = {1, 2, 3, 4};
    ASSERT_EQ(ippiNot_8u_C4IR(n4, 4, {1, 1}), 0);
    EXPECT_EQ(n4[3], 251);
    // The second NOT restores 1, 2 and 3 but skips the fourth byte, which stays at 251 from the
    // call before.
    ASSERT_EQ(ippiNot_8u_AC4IR(n4, 4, {1, 1}), 0);
    EXPECT_EQ(std::vector<int>(n4, n4 + 4), (std::vector<int>{1, 2, 3, 251}));

    EXPECT_EQ(ippiOr_8u_C3R(nullptr, 3, nullptr, 3, nullptr, 3, {0, 1}), -6);
    EXPECT_EQ(ippiOr_8u_C1R(nullptr, 3, nullptr, 3, nullptr, 3, {0, 1}), -8);
    EXPECT_EQ(ippiAnd_8u_C1R(px, 0, px, 3, out, 3, {1, 1}), -14);
}

TEST(SetCopyMirror, Examples)
{
    Ipp8u img[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Starting one byte into the image makes the single-channel set write the middle channel of
    // each pixel.
    ASSERT_EQ(ippiSet_8u_C3CR(77, img + 1, 9, {3, 1}), 0);
    EXPECT_EQ(std::vector<int>(img, img + 9), (std::vector<int>{1, 77, 3, 4, 77, 6, 7, 77, 9}));

    Ipp8u m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Axis 2 flips rows and columns, axis 0 only the rows and axis 1 only the columns. Any other
    // value gives -21 and writes nothing.
    ASSERT_EQ(ippiMirror_8u_C1IR(m, 3, {3, 3}, static_cast<IppiAxis>(2)), 0);
    EXPECT_EQ(std::vector<int>(m, m + 9), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    ASSERT_EQ(ippiMirror_8u_C1IR(m, 3, {3, 3}, static_cast<IppiAxis>(0)), 0);
    EXPECT_EQ(std::vector<int>(m, m + 9), (std::vector<int>{3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_EQ(ippiMirror_8u_C1IR(m, 3, {3, 3}, static_cast<IppiAxis>(3)), -21);
    Ipp8u out[9] = {};
    EXPECT_EQ(ippiMirror_8u_C1R(m, 3, out, 3, {3, 3}, static_cast<IppiAxis>(3)), -21);
    EXPECT_EQ(std::vector<int>(out, out + 9), std::vector<int>(9, 0));

    Ipp8u ac[8] = {10, 11, 12, 1, 20, 21, 22, 2};
    // The colours change places, but each alpha stays at its position.
    ASSERT_EQ(ippiMirror_8u_AC4IR(ac, 8, {2, 1}, static_cast<IppiAxis>(1)), 0);
    EXPECT_EQ(std::vector<int>(ac, ac + 8), (std::vector<int>{20, 21, 22, 1, 10, 11, 12, 2}));

    Ipp16u words[2] = {0x3412, 0xBBAA};
    ASSERT_EQ(ippsSwapBytes_16u_I(words, 2), 0);
    const auto* bytes = reinterpret_cast<const Ipp8u*>(words);
    // The swapped word is 0x1234, which a little-endian machine stores as 0x34, 0x12.
    EXPECT_EQ(bytes[0], 0x34);
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(ippsSwapBytes_16u_I(words, 0), -6);

    EXPECT_EQ(ippiSet_8u_C1R(1, img, 0, {1, 1}), -14);
    // Copy accepts a step of 0 where Set, just above, refuses it.
    EXPECT_EQ(ippiCopy_8u_C3R(img, 0, out, 0, {1, 1}), 0);
    const Ipp8u* planes[3] = {img, nullptr, img};
    EXPECT_EQ(ippiCopy_8u_P3C3R(planes, 3, out, 9, {3, 1}), -8);
}
