/*
 * Checks the conversions between float images and signed 8- or 16-bit images against literal
 * results: rounding, saturation, row steps and the order of the argument checks. Steps are byte
 * distances between row starts, so the one-row calls can pass the size of the whole array. A
 * refused call must return its status and leave the buffers as they were.
 */
#include <gtest/gtest.h>

#include "primitives/image_side/image_convert.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace own;

TEST(ImageConvert, FloatTo16BitRoundsTiesToEvenOrTruncates)
{
    // The ties 2.5 and 3.5 go to the even neighbours 2 and 4, while truncation gives 2 and 3.
    // 0.49999997 is the float just below 0.5: adding 0.5 and cutting off the fraction would
    // wrongly make it 1.
    const float src[] = {2.5f, 3.5f, -2.5f, -3.5f, 2.9f, -2.9f, 0.49999997f, 40000.0f, -40000.0f, 32766.6f};
    Ipp16s near[10], trunc[10];
    ASSERT_EQ(ippiConvert_32f16s_C1R(src, sizeof src, near, sizeof near, {10, 1}, ippRndNear), 0);
    ASSERT_EQ(ippiConvert_32f16s_C1R(src, sizeof src, trunc, sizeof trunc, {10, 1}, ippRndZero), 0);
    const Ipp16s wantNear[] = {2, 4, -2, -4, 3, -3, 0, 32767, -32768, 32767};
    const Ipp16s wantTrunc[] = {2, 3, -2, -3, 2, -2, 0, 32767, -32768, 32766};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(near[i], wantNear[i]) << i;
        EXPECT_EQ(trunc[i], wantTrunc[i]) << i;
    }
}

TEST(ImageConvert, FloatTo8BitSaturatesAtItsOwnLimits)
{
    // -128.4 rounds to -128 and needs no limit, -1000 is held at -128, the tie -0.5 goes to 0, and
    // NaN must give 0.
    const float src[] = {126.5f, 127.2f, 300.0f, -128.4f, -1000.0f, -0.5f, NAN};
    Ipp8s dst[7];
    ASSERT_EQ(ippiConvert_32f8s_C1R(src, sizeof src, dst, sizeof dst, {7, 1}, ippRndNear), 0);
    const Ipp8s want[] = {126, 127, 127, -128, -128, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dst[i], want[i]) << i;
}

TEST(ImageConvert, IntegersToFloatRowByRowLeavingPadding)
{
    // 3 x 2 region in 16-bit rows of 5 elements and float rows of 4.
    const Ipp16s src16[] = {1, -2, 32767, 99, 99, -32768, 0, 7, 99, 99};
    float dst[8];
    std::fill(std::begin(dst), std::end(dst), 0.125f);
    ASSERT_EQ(ippiConvert_16s32f_C1R(src16, 10, dst, 16, {3, 2}), 0);
    const float want[] = {1, -2, 32767, 0.125f, -32768, 0, 7, 0.125f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dst[i], want[i]) << i;

    const Ipp8s src8[] = {-128, 127, 5, 0};
    ASSERT_EQ(ippiConvert_8s32f_C1R(src8, 2, dst, 8, {2, 2}), 0); // packed: one long row
    EXPECT_EQ(dst[0], -128.0f);
    EXPECT_EQ(dst[1], 127.0f);
    EXPECT_EQ(dst[2], 5.0f);
    EXPECT_EQ(dst[3], 0.0f);
}

TEST(ImageConvert, ChecksPointersThenSizeThenSteps)
{
    float f[4] = {1, 2, 3, 4};
    Ipp16s s[4] = {9, 9, 9, 9};
    // Pointer, size and steps are all bad here and the pointer's -8 wins. With real pointers the
    // size's -6 hides the zero step, and -14 shows only once the size is legal.
    EXPECT_EQ(ippiConvert_32f16s_C1R(nullptr, 0, s, 0, {0, 0}, ippRndNear), -8);
    EXPECT_EQ(ippiConvert_32f16s_C1R(f, 0, s, 0, {0, 1}, ippRndNear), -6);
    EXPECT_EQ(ippiConvert_32f16s_C1R(f, 0, s, 8, {2, -1}, ippRndNear), -6);
    EXPECT_EQ(ippiConvert_32f16s_C1R(f, 0, s, 8, {2, 2}, ippRndNear), -14);
    EXPECT_EQ(ippiConvert_16s32f_C1R(s, 4, f, -8, {2, 2}), -14);
    EXPECT_EQ(ippiConvert_8s32f_C1R(nullptr, 1, f, 4, {1, 1}), -8);
    EXPECT_EQ(ippiConvert_32f8s_C1R(f, 4, nullptr, 1, {1, 1}, ippRndZero), -8);
    EXPECT_EQ(s[0], 9);
    EXPECT_EQ(f[0], 1.0f);
}
