/*
 * Checks conversions between sample types, range scalings, fills and copies. Scalings are tried on
 * every 8-bit or 16-bit input, or on random 32-bit values with the extremes added, and compared
 * with integer formulas or the reference RoundQuotient. Image calls take steps in bytes and a
 * width and height in elements, so the tests vary the layout between single rows, contiguous
 * blocks and padded rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "primitives/samples/sample_convert.h"
#include "primitives/samples/sample_fill_copy.h"
#include "tests/primitives/sample_reference.h"

namespace {

using sample_reference::RoundQuotient;

TEST(SampleConvert, FloatToByteRoundsOrTruncates)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 2.5, 3.5 and 254.5 are ties and go to the even neighbour: 2, 4 and 254. Values outside 0 to
    // 255 clamp, and NaN becomes 0 in every mode.
    const float src[] = {2.5f, 3.5f, -1.0f, 300.0f, 254.5f, 255.0f, 0.49f, nan, 1e-30f, 127.7f};
    const Ipp8u nearest[] = {2, 4, 0, 255, 254, 255, 0, 0, 0, 128};
    const Ipp8u truncated[] = {2, 3, 0, 255, 254, 255, 0, 0, 0, 127};
    const int n = std::size(src);
    Ipp8u dst[std::size(src)];
    ASSERT_EQ(own::ippiConvert_32f8u_C1R(src, sizeof src, dst, n, {n, 1}, ippRndNear), 0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(dst[i], nearest[i]) << src[i];
    // Every mode other than 1 truncates.
    for (IppRoundMode mode : {ippRndZero, static_cast<IppRoundMode>(7)}) {
        ASSERT_EQ(own::ippiConvert_32f8u_C1R(src, sizeof src, dst, n, {n, 1}, mode), 0);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(dst[i], truncated[i]) << src[i];
    }
}

TEST(SampleConvert, WideningConversions)
{
    const Ipp8s s8[] = {-128, -1, 0, 127};
    Ipp16s d16[4];
    ASSERT_EQ(own::ippsConvert_8s16s(s8, d16, 4), 0);
    EXPECT_EQ(d16[0], -128);
    EXPECT_EQ(d16[1], -1);
    EXPECT_EQ(d16[3], 127);

    // Padded rows: the padding of the destination survives.
    const Ipp8u u8[] = {0, 255, 9, 128, 1, 9};
    Ipp16u d16u[] = {7, 7, 7, 7, 7, 7};
    // A source row is 3 bytes and a destination row 6 bytes, that is three elements, of which two
    // are converted. Element 2 must keep its 7, and the source padding byte 9 must not appear.
    ASSERT_EQ(own::ippiConvert_8u16u_C1R(u8, 3, d16u, 6, {2, 2}), 0);
    EXPECT_EQ(d16u[0], 0);
    EXPECT_EQ(d16u[1], 255);
    EXPECT_EQ(d16u[2], 7);
    EXPECT_EQ(d16u[3], 128);
    EXPECT_EQ(d16u[4], 1);
    Ipp32f f[4];
    ASSERT_EQ(own::ippiConvert_8u32f_C1R(u8, 2, f, 8, {2, 2}), 0); // contiguous: one long row
    EXPECT_EQ(f[1], 255.0f);
    EXPECT_EQ(f[3], 128.0f);
}

TEST(SampleConvert, ByteScalingsSpanTheWholeRange)
{
    std::vector<Ipp8u> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<Ipp8u>(i);
    std::vector<Ipp16s> s16(256);
    std::vector<Ipp32s> s32(256);
    // The destination step is 256 two-byte elements, or 512 bytes; the next call spreads the same
    // 256 inputs over 16 rows of 16.
    ASSERT_EQ(own::ippiScale_8u16s_C1R(all.data(), 256, s16.data(), 512, {256, 1}), 0);
    ASSERT_EQ(own::ippiScale_8u32s_C1R(all.data(), 16, s32.data(), 64, {16, 16}), 0);
    for (int i = 0; i < 256; ++i) {
        // 257 is 65535 / 255, so the steps are equal and both ends are met: 0 gives -32768 and 255
        // gives 32767.
        EXPECT_EQ(s16[i], i * 257 - 32768);
        // 16843009 is 4294967295 / 255, the same idea for 32 bits. The product needs 64 bits,
        // since it passes the int range before the offset is taken off.
        EXPECT_EQ(s32[i], std::int64_t{i} * 16843009 - 2147483648LL);
    }
    EXPECT_EQ(s16[255], 32767);
    EXPECT_EQ(s32[0], std::numeric_limits<Ipp32s>::min());
    EXPECT_EQ(s32[255], std::numeric_limits<Ipp32s>::max());
}

// The accurate hint maps -32768..32767 onto 0..255 as (x + 32768) * 255 / 65535 rounded.
TEST(SampleConvert, SixteenBitToByteAccurateIsTheRoundedRatio)
{
    // Index i stands for the sample i - 32768, so the array holds each 16-bit value once, in
    // rising order.
    std::vector<Ipp16s> all(65536);
    for (int i = 0; i < 65536; ++i)
        all[i] = static_cast<Ipp16s>(i - 32768);
    std::vector<Ipp8u> accurate(65536), fast(65536);
    ASSERT_EQ(own::ippiScale_16s8u_C1R(all.data(), 512, accurate.data(), 256, {256, 256}, ippAlgHintAccurate), 0);
    ASSERT_EQ(own::ippiScale_16s8u_C1R(all.data(), 512, fast.data(), 256, {256, 256}, ippAlgHintNone), 0);
    for (int i = 0; i < 65536; ++i) {
        // The first step up lies between i = 128, where 32640 / 65535 is just under a half and
        // gives 0, and i = 129, where 32895 / 65535 is just over and gives 1.
        ASSERT_EQ(accurate[i], RoundQuotient(std::int64_t{i} * 255, 65535)) << all[i];
        // The fast form is (x - x/256 floored) / 256 floored, offset to unsigned.
        const int x = all[i];
        // Integer division in C++ rounds toward zero, so floor is needed for negative samples. For
        // x = -1 it gives t = -1 + 1 = 0 and a result of 128; for x = 32767, t = 32640 and 127.5
        // floors to 127, giving 255.
        const int t = x - static_cast<int>(std::floor(x / 256.0));
        ASSERT_EQ(fast[i], static_cast<int>(std::floor(t / 256.0)) + 128) << x;
    }
    EXPECT_EQ(accurate.front(), 0);
    EXPECT_EQ(accurate.back(), 255);
    EXPECT_EQ(fast.front(), 0);
    EXPECT_EQ(fast.back(), 255);
}

TEST(SampleConvert, ThirtyTwoBitToByte)
{
    std::mt19937 gen(3);
    std::uniform_int_distribution<Ipp32s> any(std::numeric_limits<Ipp32s>::min(), std::numeric_limits<Ipp32s>::max());
    std::vector<Ipp32s> src(4096);
    for (Ipp32s& x : src)
        x = any(gen);
    // Random draws would hardly ever hit the ends, so they are set by hand; the checks after the
    // loop rely on indices 0 and 1.
    src[0] = std::numeric_limits<Ipp32s>::min();
    src[1] = std::numeric_limits<Ipp32s>::max();
    src[2] = 0;
    src[3] = -1;
    std::vector<Ipp8u> accurate(src.size()), fast(src.size());
    const int n = static_cast<int>(src.size());
    ASSERT_EQ(own::ippiScale_32s8u_C1R(src.data(), 4 * n, accurate.data(), n, {n, 1}, ippAlgHintAccurate), 0);
    ASSERT_EQ(own::ippiScale_32s8u_C1R(src.data(), 4 * n, fast.data(), n, {n, 1}, ippAlgHintFast), 0);
    for (int i = 0; i < n; ++i) {
        // Shifts the sample to 0 through 4294967295, which no longer fits in 32 signed bits.
        const std::int64_t up = std::int64_t{src[i]} + 2147483648LL;
        // Exact ties of the ratio do not occur for these values (up * 255 is never an odd multiple of 2^31 - 1/2).
        ASSERT_EQ(accurate[i], RoundQuotient(up * 255, 4294967295LL)) << src[i];
        // The fast rule again with a final divisor of 2^24. The minimum gives t = -2139095040,
        // which is -127.5 * 2^24, so the floor is -128 and the result 0.
        const std::int64_t t = src[i] - static_cast<std::int64_t>(std::floor(src[i] / 256.0));
        ASSERT_EQ(fast[i], static_cast<int>(std::floor(t / 16777216.0)) + 128) << src[i];
    }
    EXPECT_EQ(accurate[0], 0);
    EXPECT_EQ(accurate[1], 255);
    EXPECT_EQ(fast[0], 0);
    EXPECT_EQ(fast[1], 255);
}

TEST(SampleConvert, ConversionsCheckPointersSizesAndSteps)
{
    Ipp8u b[4] = {};
    Ipp16s s[4] = {};
    Ipp32f f[4] = {};
    // A null pointer outranks the zero length, which is reported only once both pointers are
    // given.
    EXPECT_EQ(own::ippsConvert_8s16s(nullptr, s, 0), -8);
    EXPECT_EQ(own::ippsConvert_8s16s(reinterpret_cast<Ipp8s*>(b), s, 0), -6);
    // Either step being 0 is enough for refusal, even with a single row.
    EXPECT_EQ(own::ippiConvert_8u32f_C1R(b, 0, f, 4, {1, 1}), -14);
    EXPECT_EQ(own::ippiConvert_8u32f_C1R(b, 1, f, 0, {1, 1}), -14);
    EXPECT_EQ(own::ippiConvert_8u32f_C1R(b, 0, nullptr, 0, {0, 0}), -8);
    EXPECT_EQ(own::ippiConvert_32f8u_C1R(f, 4, b, 1, {1, 0}, ippRndNear), -6);
    EXPECT_EQ(own::ippiScale_16s8u_C1R(s, -2, b, 1, {1, 1}, ippAlgHintAccurate), -14);
    EXPECT_EQ(own::ippiScale_8u16s_C1R(b, 1, s, 0, {1, 1}), -14);
    EXPECT_EQ(own::ippiScale_32s8u_C1R(nullptr, 4, b, 1, {1, 1}, ippAlgHintNone), -8);
}

TEST(SampleFillCopy, FillsAndCopiesTouchOnlyTheRegion)
{
    Ipp16s v[5] = {1, 1, 1, 1, 1};
    ASSERT_EQ(own::ippsSet_16s(-9, v, 4), 0);
    EXPECT_EQ(v[3], -9);
    EXPECT_EQ(v[4], 1);
    EXPECT_EQ(own::ippsSet_16s(0, nullptr, 0), -8);
    EXPECT_EQ(own::ippsSet_16s(0, v, 0), -6);

    Ipp32s plane[3][4] = {};
    // The region starts at column 1, and 16 bytes make one row of four elements, so columns 0 and
    // 3 must stay 0.
    ASSERT_EQ(own::ippiSet_32s_C1R(-5, &plane[0][1], 16, {2, 3}), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(plane[r][c], c == 1 || c == 2 ? -5 : 0);
    Ipp8u bytes[2] = {3, 3};
    EXPECT_EQ(own::ippiSet_8u_C1R(1, bytes, 0, {1, 1}), -14);
    EXPECT_EQ(own::ippiSet_16s_C1R(1, nullptr, 0, {0, 1}), -8);
    EXPECT_EQ(own::ippiSet_8u_C1R(1, bytes, 1, {1, 0}), -6);
    EXPECT_EQ(bytes[0], 3);

    // One channel of interleaved stereo frames copied into another buffer's channel.
    const Ipp16s src[] = {1, 2, 3, 4, 5, 6};
    Ipp16s dst[] = {0, 0, 0, 0, 0, 0};
    // Treats each stereo frame of 4 bytes as a row one element wide. Starting at src + 1 picks the
    // second channel, 2, 4 and 6, which lands in the first channel of dst.
    ASSERT_EQ(own::ippiCopy_16s_C1R(src + 1, 4, dst, 4, {1, 3}), 0);
    const Ipp16s want[] = {2, 0, 4, 0, 6, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dst[i], want[i]);
    // The copies accept any step.
    Ipp8u one = 0;
    const Ipp8u seven = 7;
    EXPECT_EQ(own::ippiCopy_8u_C1R(&seven, 0, &one, -1, {1, 1}), 0);
    EXPECT_EQ(one, 7);
    EXPECT_EQ(own::ippiCopy_8u_C1R(&seven, 1, nullptr, 1, {0, 1}), -8);
    EXPECT_EQ(own::ippiCopy_8u_C1R(&seven, 1, &one, 1, {1, 0}), -6);
}

} // namespace
