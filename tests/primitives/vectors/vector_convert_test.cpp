/*
 * Checks the conversions, copies, moves, fills and byte swaps of own:: on small hand-picked
 * arrays, comparing both the returned status and the data. Status 0 means success; a null pointer
 * is expected to give -8 and a length below one -6, and the pointer is judged first when both are
 * wrong. The tests share no mutable state, so they can run in any order; the two conversions to
 * 32-bit integers read one constant table. Where == would hide a difference, as with -0.0 or NaN,
 * bit patterns are compared instead.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "primitives/vectors/byte_swap.h"
#include "primitives/vectors/vector_convert.h"
#include "primitives/vectors/vector_copy.h"
#include "tests/primitives/float_bits.h"
#include "tests/primitives/float_limits.h"

namespace {

using primtest::kInf;
using primtest::kNaN;

using float_bits::Bits;

// ---- conversion to 32-bit integers ----

struct RoundCase {
    double src;
    // Cast to IppRoundMode at the call: 0 truncates toward zero and 1 rounds to nearest with ties
    // to even. The row with 7 expects truncation too.
    int rndMode;
    // The source is multiplied by 2^-sf before it is rounded: 5.0 with sf 1 becomes 2.5 and gives
    // 2, while 3.0 with sf -2 gives 12.
    int sf;
    Ipp32s want;
};

// Results past the 32-bit range saturate, and NaN gives INT_MIN in both modes. Ties go to even
// right up to the edges, so 2147483646.5 falls to 2147483646 and -2147483647.5 reaches INT_MIN.
// The rows with sf 2000, -2000 or INT_MIN need a power of two that no double can hold, so a plain
// multiplication by that power would not give the expected values for all of them.
const RoundCase kRoundCases[] = {
    {2.5, 1, 0, 2},
    {3.5, 1, 0, 4},
    {-2.5, 1, 0, -2},
    {-3.5, 1, 0, -4},
    {2.4999999999999996, 1, 0, 2},
    {-0.5, 1, 0, 0},
    {0.5000000000000001, 1, 0, 1},
    {1e10, 1, 0, INT_MAX},
    {-1e10, 1, 0, INT_MIN},
    {kNaN, 1, 0, INT_MIN},
    {kNaN, 0, 0, INT_MIN},
    {kInf, 0, 0, INT_MAX},
    {-kInf, 1, 0, INT_MIN},
    {2147483647.0, 1, 0, INT_MAX},
    {2147483646.5, 1, 0, 2147483646},
    {-2147483648.0, 0, 0, INT_MIN},
    {-2147483647.5, 1, 0, -2147483648},
    {-2.7, 0, 0, -2},
    {2.7, 7, 0, 2},
    {5.0, 1, 1, 2},
    {7.0, 1, 1, 4},
    {5.0, 0, 1, 2},
    {3.0, 1, -2, 12},
    {1.0, 1, -31, INT_MAX},
    {-1.0, 1, -31, INT_MIN},
    {1e300, 1, 2000, 0},
    {1e-300, 1, -2000, INT_MAX},
    {3.0, 1, INT_MIN, INT_MAX},
    {3.0, 1, INT_MAX, 0},
};

TEST(Convert, DoublesToInt32ByRoundingModeAndScaleFactor)
{
    for (const auto& c : kRoundCases) {
        // Starts at a value that no row expects, so an element that is never written fails the
        // comparison.
        Ipp32s d = 12345;
        ASSERT_EQ(own::ippsConvert_64f32s_Sfs(&c.src, &d, 1, static_cast<IppRoundMode>(c.rndMode), c.sf), 0);
        EXPECT_EQ(d, c.want) << c.src << " mode " << c.rndMode << " sf " << c.sf;
    }
}

TEST(Convert, SinglesToInt32AsTheDoublesTheyEqual)
{
    for (const auto& c : kRoundCases) {
        const auto f = static_cast<float>(c.src);
        // Rows that a single cannot hold exactly, such as 2.4999999999999996, are skipped because
        // rounding them to single would change the expected result. NaN compares unequal to
        // itself, so it needs the exception to stay in the run.
        if (static_cast<double>(f) != c.src && !std::isnan(c.src)) continue;
        Ipp32s d = 12345;
        ASSERT_EQ(own::ippsConvert_32f32s_Sfs(&f, &d, 1, static_cast<IppRoundMode>(c.rndMode), c.sf), 0);
        EXPECT_EQ(d, c.want) << c.src << " mode " << c.rndMode << " sf " << c.sf;
    }
    // The table's 2147483647.0 is skipped for singles, since the nearest single is 2^31. That
    // value is one past INT_MAX and has to saturate instead of wrapping to INT_MIN.
    const float pastRange = 2147483648.0f;
    Ipp32s d = 0;
    ASSERT_EQ(own::ippsConvert_32f32s_Sfs(&pastRange, &d, 1, ippRndZero, 0), 0);
    EXPECT_EQ(d, INT_MAX);
    EXPECT_EQ(own::ippsConvert_32f32s_Sfs(nullptr, &d, 0, ippRndNear, 0), -8);
    EXPECT_EQ(own::ippsConvert_64f32s_Sfs(&kNaN, &d, 0, ippRndNear, 0), -6);
}

TEST(Convert, ToSingleSaturatesAtTheLargestFiniteSingles)
{
    // Nothing becomes infinite here: values past the single range, infinities included, stop at
    // plus or minus FLT_MAX (0x7F7FFFFF, 0xFF7FFFFF), and NaN takes the negative limit. At the
    // small end 1e-50 underflows to +0, while -0.0 keeps its sign.
    const std::vector<double> src = {1e40, -1e40, kNaN, kInf, -kInf, 3.4028234663852886e38, 0.1, -0.0, 1e-50};
    std::vector<float> d(src.size());
    ASSERT_EQ(own::ippsConvert_64f32f(src.data(), d.data(), static_cast<int>(src.size())), 0);
    const std::uint32_t want[] = {
        0x7F7FFFFF, 0xFF7FFFFF, 0xFF7FFFFF, 0x7F7FFFFF, 0xFF7FFFFF, 0x7F7FFFFF, std::bit_cast<std::uint32_t>(0.1f),
        0x80000000, 0};
    for (size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(d[i]), want[i]) << i;
}

TEST(Convert, ExactAndNearestWidenings)
{
    // Each single, subnormals included, has an exact double, so the widened value must equal the
    // source with no tolerance.
    const std::vector<float> f = {0.1f, -3.5f, std::numeric_limits<float>::denorm_min(), FLT_MAX};
    std::vector<double> d(4);
    ASSERT_EQ(own::ippsConvert_32f64f(f.data(), d.data(), 4), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d[i], static_cast<long double>(f[i]));
    // A double holds each 32-bit integer exactly, but a single has only 24 significant bits.
    // INT_MAX therefore becomes 2^31, and -16777219 lies halfway between -16777218 and -16777220
    // and goes to the latter, whose last bit is even.
    const std::vector<Ipp32s> k = {INT_MIN, INT_MAX, 16777217, -16777219, 0};
    d.resize(5);
    ASSERT_EQ(own::ippsConvert_32s64f(k.data(), d.data(), 5), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d[i], k[i]);
    std::vector<float> s(5);
    ASSERT_EQ(own::ippsConvert_32s32f(k.data(), s.data(), 5), 0);
    EXPECT_EQ(s[1], 2147483648.0f);
    EXPECT_EQ(s[2], 16777216.0f); // the tie goes to the even single
    EXPECT_EQ(s[3], -16777220.0f);
    EXPECT_EQ(own::ippsConvert_32s32f(nullptr, s.data(), 0), -8);
    EXPECT_EQ(own::ippsConvert_32f64f(f.data(), d.data(), 0), -6);
}

TEST(Convert, ShortsWithScaleFactor)
{
    const std::vector<Ipp16s> k = {1, -32768, 32767, 3};
    std::vector<double> d(4);
    struct Case {
        int sf;
        // The scale factor that actually applies once sf has been limited to the range -1008 to
        // 1022.
        int effective;
    };
    // The limits keep the results finite and normal: -32768 * 2^1008 is -2^1023, still inside the
    // double range, and 1 * 2^-1022 is the smallest normal double. INT_MIN is included because
    // negating it as an int would overflow.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{-5, -5}, Case{2000, 1022}, Case{1022, 1022}, Case{-2000, -1008},
                         Case{INT_MIN, -1008}}) {
        ASSERT_EQ(own::ippsConvert_16s64f_Sfs(k.data(), d.data(), 4, c.sf), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d[i], std::ldexp(static_cast<long double>(k[i]), -c.effective)) << c.sf;
    }
    // Relies on the INT_MIN case being last in the list, since d still holds the output of that
    // pass.
    EXPECT_EQ(d[0], 0x1p1008);
}

TEST(Convert, RealAndImaginaryPartsBitForBit)
{
    // A signalling NaN: arithmetic on it would set the quiet bit, so the pattern survives only if
    // the parts are copied and not computed.
    const double sNaN = std::bit_cast<double>(std::uint64_t{0x7FF0000000000001});
    const std::vector<Ipp64fc> z = {{1.5, -0.0}, {sNaN, kNaN}, {-kInf, 2.0}};
    std::vector<double> re(3), im(3);
    ASSERT_EQ(own::ippsReal_64fc(z.data(), re.data(), 3), 0);
    ASSERT_EQ(own::ippsImag_64fc(z.data(), im.data(), 3), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bits(re[i]), Bits(z[i].re));
        EXPECT_EQ(Bits(im[i]), Bits(z[i].im));
    }
    EXPECT_EQ(own::ippsReal_64fc(z.data(), nullptr, 3), -8);
    EXPECT_EQ(own::ippsImag_64fc(z.data(), im.data(), 0), -6);
}

TEST(Convert, RealToComplexWithAMissingPart)
{
    const std::vector<double> re = {1.0, -2.0}, im = {3.0, -0.0};
    // Prefilled with 9.0 so that a part left unwritten cannot pass for the zero that a null input
    // stands for.
    std::vector<Ipp64fc> z(2, {9.0, 9.0});
    ASSERT_EQ(own::ippsRealToCplx_64f(re.data(), im.data(), z.data(), 2), 0);
    EXPECT_EQ(z[1].re, -2.0);
    EXPECT_EQ(Bits(z[1].im), Bits(-0.0));
    // One null input is allowed and reads as +0.0 for all elements. The bit comparison below makes
    // sure that it is not -0.0.
    ASSERT_EQ(own::ippsRealToCplx_64f(re.data(), nullptr, z.data(), 2), 0);
    EXPECT_EQ(z[0].re, 1.0);
    EXPECT_EQ(Bits(z[0].im), 0u);
    ASSERT_EQ(own::ippsRealToCplx_64f(nullptr, im.data(), z.data(), 2), 0);
    EXPECT_EQ(Bits(z[0].re), 0u);
    EXPECT_EQ(z[0].im, 3.0);
    EXPECT_EQ(own::ippsRealToCplx_64f(nullptr, nullptr, z.data(), 2), -8);
    EXPECT_EQ(own::ippsRealToCplx_64f(re.data(), im.data(), nullptr, 2), -8);
    // With both inputs null the pointer error wins over the bad length; with just one null, as in
    // the next call, the length is what gets reported.
    EXPECT_EQ(own::ippsRealToCplx_64f(nullptr, nullptr, z.data(), 0), -8);
    EXPECT_EQ(own::ippsRealToCplx_64f(re.data(), nullptr, z.data(), 0), -6);

    const std::vector<float> fre = {1.5f, -0.0f};
    std::vector<Ipp32fc> fz(2, {9.0f, 9.0f});
    ASSERT_EQ(own::ippsRealToCplx_32f(fre.data(), nullptr, fz.data(), 2), 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fz[1].re), 0x80000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fz[1].im), 0u);
    EXPECT_EQ(own::ippsRealToCplx_32f(nullptr, nullptr, fz.data(), 2), -8);
}

// ---- copies, moves, fills, zero fills ----

TEST(Copy, CopiesSetsAndZeroes)
{
    std::vector<double> src(37), dst(37, -1.0);
    std::iota(src.begin(), src.end(), 0.5);
    ASSERT_EQ(own::ippsCopy_64f(src.data(), dst.data(), 37), 0);
    EXPECT_EQ(dst, src);
    std::vector<float> fs(13, 2.5f), fd(13);
    ASSERT_EQ(own::ippsCopy_32f(fs.data(), fd.data(), 13), 0);
    EXPECT_EQ(fd, fs);
    std::vector<Ipp8u> bs(70), bd(71, 0xEE);
    std::iota(bs.begin(), bs.end(), Ipp8u{1});
    // Writes from the second byte, so the destination starts at an odd offset in its buffer, and
    // bd[0] keeps 0xEE as a guard against writes before the start.
    ASSERT_EQ(own::ippsCopy_8u(bs.data(), bd.data() + 1, 70), 0);
    EXPECT_TRUE(std::equal(bs.begin(), bs.end(), bd.begin() + 1));
    EXPECT_EQ(bd[0], 0xEE);

    // -0.0 has a nonzero bit pattern, so a fill that took it for zero and cleared the memory would
    // fail the bit check.
    ASSERT_EQ(own::ippsSet_64f(-0.0, dst.data(), 37), 0);
    for (double x : dst)
        EXPECT_EQ(Bits(x), Bits(-0.0));
    std::vector<Ipp64fc> z(5);
    // Only elements 1 to 3 are filled; z[0] and z[4] stay zero and show a write past either end.
    ASSERT_EQ(own::ippsSet_64fc({1.0, -2.0}, z.data() + 1, 3), 0);
    EXPECT_EQ(z[0].re, 0.0);
    EXPECT_EQ(z[3].im, -2.0);
    EXPECT_EQ(z[4].re, 0.0);
    std::vector<Ipp32s> k(9, 0);
    ASSERT_EQ(own::ippsSet_32s(-7, k.data(), 8), 0);
    EXPECT_EQ(k[7], -7);
    EXPECT_EQ(k[8], 0);
    // The signalling pattern must arrive unchanged, which rules out any step that would quiet the
    // NaN on the way.
    const float sNaN = std::bit_cast<float>(std::uint32_t{0x7F800001});
    ASSERT_EQ(own::ippsSet_32f(sNaN, fd.data(), 13), 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fd[12]), 0x7F800001u);
    ASSERT_EQ(own::ippsSet_8u(0xAB, bd.data(), 71), 0);
    EXPECT_EQ(bd[70], 0xAB);

    ASSERT_EQ(own::ippsZero_64f(dst.data(), 37), 0);
    for (double x : dst)
        EXPECT_EQ(Bits(x), 0u);
    ASSERT_EQ(own::ippsZero_64fc(z.data(), 4), 0);
    EXPECT_EQ(z[3].im, 0.0);
    // Clears 70 of the 71 bytes, so the last one must still hold the 0xAB from the fill above.
    ASSERT_EQ(own::ippsZero_8u(bd.data(), 70), 0);
    EXPECT_EQ(bd[69], 0);
    EXPECT_EQ(bd[70], 0xAB);
    std::vector<Ipp16s> s(4, 5);
    ASSERT_EQ(own::ippsZero_16s(s.data(), 3), 0);
    EXPECT_EQ(s, (std::vector<Ipp16s>{0, 0, 0, 5}));
    ASSERT_EQ(own::ippsZero_32s(k.data(), 9), 0);
    ASSERT_EQ(own::ippsZero_32f(fd.data(), 13), 0);
    EXPECT_EQ(k[0] + k[8], 0);
    EXPECT_EQ(fd[12], 0.0f);
}

TEST(Copy, ChecksLeaveTheDestinationAlone)
{
    // Each call below must fail before it writes, which the two final comparisons confirm.
    double d[2] = {1, 2};
    EXPECT_EQ(own::ippsCopy_64f(nullptr, d, 0), -8);
    EXPECT_EQ(own::ippsCopy_64f(d, d, 0), -6);
    EXPECT_EQ(own::ippsMove_64f(d, nullptr, 2), -8);
    EXPECT_EQ(own::ippsMove_64f(d, d + 1, -1), -6);
    EXPECT_EQ(own::ippsSet_64f(5.0, nullptr, 0), -8);
    EXPECT_EQ(own::ippsSet_64f(5.0, d, 0), -6);
    EXPECT_EQ(own::ippsZero_64f(nullptr, 2), -8);
    EXPECT_EQ(own::ippsZero_64f(d, 0), -6);
    EXPECT_EQ(own::ippsSet_64fc({1, 1}, nullptr, 0), -8);
    EXPECT_EQ(own::ippsZero_16s(nullptr, -4), -8);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], 2);
}

TEST(Move, BothOverlapDirectionsAndInPlace)
{
    std::vector<double> base(10);
    std::iota(base.begin(), base.end(), 0.0);
    // Source and destination overlap with the destination one higher. A plain ascending loop would
    // read elements it had just overwritten and spread the first 0 over the whole array.
    std::vector<double> up = base;
    ASSERT_EQ(own::ippsMove_64f(up.data(), up.data() + 1, 9), 0);
    EXPECT_EQ(up, (std::vector<double>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The opposite overlap, where a descending loop would go wrong. Seven elements move down by
    // three, and the last three slots keep 7, 8, 9 because nothing is written there.
    std::vector<double> down = base;
    ASSERT_EQ(own::ippsMove_64f(down.data() + 3, down.data(), 7), 0);
    EXPECT_EQ(down, (std::vector<double>{3, 4, 5, 6, 7, 8, 9, 7, 8, 9}));
    std::vector<double> same = base;
    ASSERT_EQ(own::ippsMove_64f(same.data(), same.data(), 10), 0);
    EXPECT_EQ(same, base);
}

// ---- byte swaps ----

TEST(ByteSwap, SixteenTwentyFourAndThirtyTwoBits)
{
    const std::vector<Ipp16u> s16 = {0x0102, 0xA0B0};
    std::vector<Ipp16u> d16(2);
    ASSERT_EQ(own::ippsSwapBytes_16u(s16.data(), d16.data(), 2), 0);
    EXPECT_EQ(d16, (std::vector<Ipp16u>{0x0201, 0xB0A0}));

    // The length counts three-byte elements, so 2 covers all six bytes. Each group swaps its outer
    // bytes and keeps the middle one.
    std::vector<Ipp8u> s24 = {0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C}, d24(6);
    ASSERT_EQ(own::ippsSwapBytes_24u(s24.data(), d24.data(), 2), 0);
    EXPECT_EQ(d24, (std::vector<Ipp8u>{0x03, 0x02, 0x01, 0x0C, 0x0B, 0x0A}));
    // In place, the first byte of a group must be saved before the third is stored over it.
    ASSERT_EQ(own::ippsSwapBytes_24u(s24.data(), s24.data(), 2), 0);
    EXPECT_EQ(s24, d24);

    const std::vector<Ipp32u> s32 = {0x01020304, 0xDEADBEEF};
    // i32 is a copy of the input for the in-place form, which must end with the same words as the
    // copying form.
    std::vector<Ipp32u> d32(2), i32 = s32;
    ASSERT_EQ(own::ippsSwapBytes_32u(s32.data(), d32.data(), 2), 0);
    ASSERT_EQ(own::ippsSwapBytes_32u_I(i32.data(), 2), 0);
    EXPECT_EQ(d32, (std::vector<Ipp32u>{0x04030201, 0xEFBEADDE}));
    EXPECT_EQ(i32, d32);

    EXPECT_EQ(own::ippsSwapBytes_24u(nullptr, d24.data(), 0), -8);
    EXPECT_EQ(own::ippsSwapBytes_16u(s16.data(), d16.data(), 0), -6);
    EXPECT_EQ(own::ippsSwapBytes_32u_I(nullptr, 1), -8);
}

} // namespace
