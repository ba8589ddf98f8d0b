/*
 * Checks alpha compositing, four-channel copy and fill, and the linear lookup table. Compositing
 * is compared with a plain integer model over pseudo-random pixels, then with a few pixels small
 * enough to follow by hand. The lookup tests run a ramp in which all four channels of pixel i hold
 * i, so each channel's table is seen at every 8-bit input. Padding bytes and deliberately bad
 * arguments cover the limits of what a call may write and the order in which it refuses.
 */
#include <gtest/gtest.h>

#include "primitives/image_side/image_side.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

using namespace own;

namespace {

using Pixel = std::array<int, 4>;

int Mul(int x, int y) { return x * y / 255; } // rounded down
int Sat(int v) { return std::min(v, 255); }

// Porter-Duff operators on premultiplied colour, written from their definitions.
Pixel Reference(Pixel s, Pixel d, int op)
{
    const int a = s[3], b = d[3];
    // This is a rounding step of its own and must not be merged with the products below. With
    // colour 3, alpha 200 and other alpha 220, 600 / 255 gives 2 and 440 / 255 gives 1, whereas a
    // single division of 3 * 200 * 220 by 255 * 255 would give 2.
    if (op < 6)
        for (int c = 0; c < 3; ++c) {
            s[c] = Mul(s[c], a);
            d[c] = Mul(d[c], b);
        }
    Pixel r{};
    for (int c = 0; c < 3; ++c) {
        switch (op % 6) {
        // The limit matters for operations 6 to 11, where a colour may exceed its alpha: 200 over
        // 200 with alpha 128 is 200 + 99 = 299, held at 255.
        case 0: r[c] = Sat(s[c] + Mul(d[c], 255 - a)); break;
        case 1: r[c] = Mul(s[c], b); break;
        case 2: r[c] = Mul(s[c], 255 - b); break;
        case 3: r[c] = Sat(Mul(s[c], b) + Mul(d[c], 255 - a)); break;
        case 4: r[c] = Sat(Mul(s[c], 255 - b) + Mul(d[c], 255 - a)); break;
        case 5: r[c] = Sat(s[c] + d[c]); break;
        }
    }
    switch (op % 6) {
    // No limit is needed, as the second term is at most 255 - a.
    case 0: r[3] = a + Mul(b, 255 - a); break;
    case 1: r[3] = Mul(b, a); break;
    case 2: r[3] = Mul(a, 255 - b); break;
    // The two products would add up to b but for rounding, so b is used directly: for a = b = 100
    // they give 39 + 60 = 99 instead of 100.
    case 3: r[3] = b; break;
    case 4: r[3] = Mul(a, 255 - b) + Mul(b, 255 - a); break;
    case 5: r[3] = Sat(a + b); break;
    }
    return r;
}

// The seed fixes the bytes, so a failure repeats from run to run. The length is in bytes and alpha
// is each fourth one.
std::vector<Ipp8u> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Ipp8u> v(n);
    for (Ipp8u& b : v)
        b = static_cast<Ipp8u>(rng());
    // Some pixels fully opaque or fully transparent.
    for (std::size_t i = 3; i < n; i += 28)
        v[i] = 0;
    // A stride of 28 bytes is seven pixels: pixels 0, 7, 14 and so on get alpha 0, and pixels 3,
    // 10, 17 and so on alpha 255, which brings in both ends of the alpha range.
    for (std::size_t i = 15; i < n; i += 28)
        v[i] = 255;
    return v;
}

} // namespace

TEST(AlphaComp, EveryOperationMatchesItsDefinition)
{
    // 7 x 5 pixels in rows of 32 bytes (4 bytes of padding each).
    const IppiSize roi{7, 5};
    const int step = 32;
    const std::vector<Ipp8u> s1 = RandomBytes(step * 5, 1), s2 = RandomBytes(step * 5, 2);
    for (int op = 0; op < 12; ++op) {
        SCOPED_TRACE(op);
        // A fresh destination for each operation keeps one operation's output from passing for the
        // next one's.
        std::vector<Ipp8u> dst(step * 5, 0xA5);
        ASSERT_EQ(ippiAlphaComp_8u_AC4R(s1.data(), step, s2.data(), step, dst.data(), step, roi,
                                        static_cast<IppiAlphaType>(op)),
                  0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const int at = y * step + 4 * x;
                const Pixel a{s1[at], s1[at + 1], s1[at + 2], s1[at + 3]};
                const Pixel b{s2[at], s2[at + 1], s2[at + 2], s2[at + 3]};
                const Pixel want = Reference(a, b, op);
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(dst[at + c], want[c]) << "pixel " << x << "," << y << " channel " << c;
            }
            for (int pad = 28; pad < 32; ++pad)
                EXPECT_EQ(dst[y * step + pad], 0xA5);
        }
    }
}

TEST(AlphaComp, IntoTheSecondSourceAsTheDisplayDoes)
{
    const std::vector<Ipp8u> s1 = RandomBytes(4 * 16, 5);
    std::vector<Ipp8u> s2 = RandomBytes(4 * 16, 6);
    std::vector<Ipp8u> apart(4 * 16);
    // The separate result has to be computed first, since the next call overwrites the second
    // source.
    ASSERT_EQ(ippiAlphaComp_8u_AC4R(s1.data(), 64, s2.data(), 64, apart.data(), 64, {16, 1}, ippAlphaOver), 0);
    ASSERT_EQ(ippiAlphaComp_8u_AC4R(s1.data(), 64, s2.data(), 64, s2.data(), 64, {16, 1}, ippAlphaOver), 0);
    EXPECT_EQ(s2, apart);
}

TEST(AlphaComp, KnownPixels)
{
    // With alpha 255 the weight of the lower pixel is 0, so the source must come through exactly.
    const Ipp8u opaque[4] = {200, 100, 50, 255};
    const Ipp8u any[4] = {13, 250, 7, 77};
    Ipp8u out[4];
    ASSERT_EQ(ippiAlphaComp_8u_AC4R(opaque, 4, any, 4, out, 4, {1, 1}, ippAlphaOver), 0);
    EXPECT_EQ((std::array<int, 4>{out[0], out[1], out[2], out[3]}), (std::array<int, 4>{200, 100, 50, 255}));

    // The colour sum is 200 + 200 * 127 / 255 = 299 and saturates; the alpha is 128 + 127 = 255.
    const Ipp8u red[4] = {200, 0, 0, 128};
    const Ipp8u under[4] = {200, 0, 0, 255};
    ASSERT_EQ(ippiAlphaComp_8u_AC4R(red, 4, under, 4, out, 4, {1, 1}, ippAlphaOverPremul), 0);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[3], 255);

    // Alpha 0 removes the source's colour of 90. What remains is the lower pixel times its own
    // alpha, 3 and 75, so the result is premultiplied although the inputs were not.
    const Ipp8u clear[4] = {90, 90, 90, 0};
    ASSERT_EQ(ippiAlphaComp_8u_AC4R(clear, 4, any, 4, out, 4, {1, 1}, ippAlphaOver), 0);
    EXPECT_EQ(out[0], 13 * 77 / 255);
    EXPECT_EQ(out[1], 250 * 77 / 255);
    EXPECT_EQ(out[3], 77);
}

TEST(AlphaComp, ChecksInOrder)
{
    Ipp8u px[4] = {1, 2, 3, 4};
    // The null pointer, the zero width and the unknown operation are removed one at a time, so
    // each status appears only when the earlier checks pass.
    EXPECT_EQ(ippiAlphaComp_8u_AC4R(px, 4, nullptr, 4, px, 4, {0, 1}, static_cast<IppiAlphaType>(12)), -8);
    EXPECT_EQ(ippiAlphaComp_8u_AC4R(px, 4, px, 4, px, 4, {0, 1}, static_cast<IppiAlphaType>(12)), -6);
    EXPECT_EQ(ippiAlphaComp_8u_AC4R(px, 4, px, 4, px, 4, {1, 1}, static_cast<IppiAlphaType>(12)), -50);
    EXPECT_EQ(ippiAlphaComp_8u_AC4R(px, 4, px, 4, px, 4, {1, 1}, static_cast<IppiAlphaType>(-1)), -50);
    EXPECT_EQ(px[0], 1);
}

TEST(FourChannel, CopyAndSetKeepTheRowPadding)
{
    std::vector<Ipp8u> src = RandomBytes(3 * 20, 9);
    std::vector<Ipp8u> dst(3 * 24, 0x11);
    // Only 16 of the 20 source bytes and of the 24 destination bytes in each row belong to the
    // region.
    ASSERT_EQ(ippiCopy_8u_C4R(src.data(), 20, dst.data(), 24, {4, 3}), 0);
    for (int y = 0; y < 3; ++y) {
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(dst[y * 24 + i], src[y * 20 + i]);
        for (int i = 16; i < 24; ++i)
            EXPECT_EQ(dst[y * 24 + i], 0x11);
    }

    const Ipp8u value[4] = {1, 2, 3, 4};
    // Writes over the first two rows of the copied plane with five pixels each. Byte 20 is then
    // the first padding byte of row 0, and byte 48 starts row 2, which must still hold the copy.
    ASSERT_EQ(ippiSet_8u_C4R(value, dst.data(), 24, {5, 2}), 0);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(dst[y * 24 + i], value[i % 4]);
    EXPECT_EQ(dst[20], 0x11);
    EXPECT_EQ(dst[48], src[40]);

    EXPECT_EQ(ippiCopy_8u_C4R(nullptr, 4, dst.data(), 4, {0, 0}), -8);
    EXPECT_EQ(ippiCopy_8u_C4R(src.data(), 4, dst.data(), 4, {1, 0}), -6);
    EXPECT_EQ(ippiSet_8u_C4R(nullptr, dst.data(), 0, {0, 0}), -8);
    EXPECT_EQ(ippiSet_8u_C4R(value, dst.data(), 0, {0, 1}), -6);
    EXPECT_EQ(ippiSet_8u_C4R(value, dst.data(), 0, {1, 1}), -14);
    EXPECT_EQ(dst[0], 1);
}

TEST(LUTLinear, InvertsExceptTheLastLevel)
{
    const Ipp32s levels[] = {0, 255};
    const Ipp32s values[] = {255, 0};
    const Ipp32s* pLevels[4] = {levels, levels, levels, levels};
    const Ipp32s* pValues[4] = {values, values, values, values};
    int counts[4] = {2, 2, 2, 2};
    std::vector<Ipp8u> src(256 * 4), dst(256 * 4);
    for (int i = 0; i < 1024; ++i)
        src[i] = static_cast<Ipp8u>(i / 4);
    ASSERT_EQ(ippiLUT_Linear_8u_C4R(src.data(), 1024, dst.data(), 1024, {256, 1}, pValues, pLevels, counts), 0);
    for (int i = 0; i < 1024; ++i) {
        const int v = src[i];
        // The range of levels is half open: 0 to 254 are inverted, while 255, the last level, lies
        // outside and passes through unchanged.
        EXPECT_EQ(dst[i], v == 255 ? 255 : 255 - v) << i;
    }
}

TEST(LUTLinear, InterpolatesEachChannelBetweenItsLevels)
{
    // Channel 0: (50, 10) to (150, 210); channel 1: (0, 0), (100, 100), (200, 0);
    // channel 2: identity; channel 3 (alpha too): a single step at 128.
    const Ipp32s l0[] = {50, 150}, v0[] = {10, 210};
    const Ipp32s l1[] = {0, 100, 200}, v1[] = {0, 100, 0};
    // The last level lies past 255, so that input 255 is interpolated too.
    const Ipp32s l2[] = {0, 256}, v2[] = {0, 256};
    // Only input 128 falls in this interval; its value 999 is held at 255.
    const Ipp32s l3[] = {128, 129}, v3[] = {999, 0};
    const Ipp32s* pLevels[4] = {l0, l1, l2, l3};
    const Ipp32s* pValues[4] = {v0, v1, v2, v3};
    int counts[4] = {2, 3, 2, 2};
    std::vector<Ipp8u> src(256 * 4), dst(256 * 4);
    for (int i = 0; i < 1024; ++i)
        src[i] = static_cast<Ipp8u>(i / 4);
    ASSERT_EQ(ippiLUT_Linear_8u_C4R(src.data(), 1024, dst.data(), 1024, {256, 1}, pValues, pLevels, counts), 0);
    // Rounds halves upward and clamps last, after the exact line through the two points has been
    // evaluated.
    auto interpolate = [](int x, int xa, int ya, int xb, int yb) {
        const long double y = ya + (x - xa) * static_cast<long double>(yb - ya) / (xb - xa);
        return static_cast<int>(std::clamp(std::floor(y + 0.5L), 0.0L, 255.0L));
    };
    for (int x = 0; x < 256; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(dst[4 * x], x < 50 || x >= 150 ? x : interpolate(x, 50, 10, 150, 210));
        EXPECT_EQ(dst[4 * x + 1], x >= 200  ? x
                                  : x < 100 ? interpolate(x, 0, 0, 100, 100)
                                            : interpolate(x, 100, 100, 200, 0));
        EXPECT_EQ(dst[4 * x + 2], x);
        EXPECT_EQ(dst[4 * x + 3], x == 128 ? 255 : x);
    }
}

TEST(LUTLinear, ChecksInOrder)
{
    const Ipp32s levels[] = {0, 255};
    const Ipp32s values[] = {255, 0};
    const Ipp32s* pLevels[4] = {levels, levels, levels, levels};
    const Ipp32s* pValues[4] = {values, values, values, values};
    int counts[4] = {2, 2, 1, 2};
    Ipp8u px[4] = {1, 2, 3, 4};
    // Each call mends the first problem of the one before: a null table list, a count below 2, a
    // null table within the list, an empty region, and finally a zero source step.
    EXPECT_EQ(ippiLUT_Linear_8u_C4R(px, 0, px, 0, {0, 0}, pValues, nullptr, counts), -8);
    EXPECT_EQ(ippiLUT_Linear_8u_C4R(px, 0, px, 0, {0, 0}, pValues, pLevels, counts), -106);
    counts[2] = 2;
    const Ipp32s* holed[4] = {values, values, values, nullptr};
    EXPECT_EQ(ippiLUT_Linear_8u_C4R(px, 0, px, 0, {0, 0}, holed, pLevels, counts), -8);
    EXPECT_EQ(ippiLUT_Linear_8u_C4R(px, 0, px, 0, {0, 0}, pValues, pLevels, counts), -6);
    EXPECT_EQ(ippiLUT_Linear_8u_C4R(px, 0, px, 4, {1, 1}, pValues, pLevels, counts), -14);
    EXPECT_EQ(px[0], 1);
}
