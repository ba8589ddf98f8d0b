/*
 * Checks the in-place, copying and alpha-carrying forms of colour conversions on tiny images whose
 * results can be worked out by hand. Random images from fixed seeds back these up, compared with
 * formulas written out in the tests themselves. Each test is independent, but inside a test the
 * buffers are often reused, so a later expectation may rest on bytes that an earlier call left
 * behind. Statuses appear as plain integers, 0 for success and negative for a refused argument.
 */
#include <gtest/gtest.h>

#include "image/colour/colour.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <random>
#include <vector>

using namespace own;
using image_test::GuardedImage;

namespace {

std::vector<int> Rgb(const Ipp8u* p) { return {p[0], p[1], p[2]}; }

// Truncating division: D(127 * 200) is 99, although 25400 / 255 is 99.6. The alpha reference
// applies it after each product, so merging two steps into one could change the result.
int D(int x) { return x / 255; }

} // namespace

TEST(ColourTwist, RoundingClampAndAlpha)
{
    const Ipp32f identity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    std::mt19937 rng(61);
    GuardedImage<Ipp8u> img(9, 4, 4);
    img.FillRandom(rng, 0, 255);
    // The call below works in place, so a copy of the pixels, alpha included, has to be taken
    // first.
    const auto before = img.Pixels();
    ASSERT_EQ(ippiColorTwist32f_8u_AC4IR(img.data(), img.step(), {9, 4}, identity), 0);
    EXPECT_EQ(img.Pixels(), before);
    // 2.5 -> 2, 3.5 -> 4, 300 -> 255, negative -> 0; alpha kept.
    const Ipp32f halves[3][4] = {{0.5f, 0, 0, 0}, {0.5f, 0, 0, 0.5f}, {0, 0, 2, -1000}};
    // The first two rows both read channel 0: 5 * 0.5 = 2.5 goes to the even 2, and 2.5 + 0.5 is
    // exactly 3. The third gives 2 * 150 - 1000 = -700, clamped to 0. No row reads the 9.
    Ipp8u px[4] = {5, 9, 150, 77};
    ASSERT_EQ(ippiColorTwist32f_8u_AC4IR(px, 4, {1, 1}, halves), 0);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{2, 3, 0, 77}));
    const Ipp32f big[3][4] = {{2, 0, 0, 0}, {0, 0, 0, 3.5f}, {0, 0, 0, 0}};
    Ipp8u q[3] = {200, 1, 1}, out[3];
    ASSERT_EQ(ippiColorTwist32f_8u_C3R(q, 3, out, 3, {1, 1}, big), 0);
    EXPECT_EQ(Rgb(out), (std::vector<int>{255, 4, 0}));
    // A zero step is refused here even for a single row, unlike in the alpha composition calls at
    // the end.
    EXPECT_EQ(ippiColorTwist32f_8u_C3IR(q, 0, {1, 1}, big), -14);
    EXPECT_EQ(ippiColorTwist32f_8u_C3IR(q, 3, {1, 1}, nullptr), -8);
}

TEST(SwapChannels, OrdersAndChecks)
{
    Ipp8u px[3] = {1, 2, 3}, out[4] = {9, 9, 9, 42};
    // Entry k names the source channel for output k, so repeats are allowed and copy one channel
    // several times. For three channels the indices run 0..2, which makes 3 the first bad one.
    const int reverse[3] = {2, 1, 0}, first[3] = {0, 0, 0}, bad[3] = {3, 1, 0};
    ASSERT_EQ(ippiSwapChannels_8u_C3IR(px, 3, {1, 1}, reverse), 0);
    EXPECT_EQ(Rgb(px), (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(ippiSwapChannels_8u_C3R(px, 3, out, 3, {1, 1}, first), 0);
    EXPECT_EQ(Rgb(out), (std::vector<int>{3, 3, 3}));
    Ipp8u a4[4] = {1, 2, 3, 4};
    // The 42 is still there from the initialiser because the three-channel call wrote only three
    // bytes. Its survival shows that the source alpha, 4, is not copied.
    ASSERT_EQ(ippiSwapChannels_8u_AC4R(a4, 4, out, 4, {1, 1}, reverse), 0);
    EXPECT_EQ((std::vector<int>{out[0], out[1], out[2], out[3]}), (std::vector<int>{3, 2, 1, 42}));
    EXPECT_EQ(ippiSwapChannels_8u_C3R(px, 3, out, 3, {1, 1}, bad), -60);
    EXPECT_EQ(Rgb(out), (std::vector<int>{3, 2, 1}));
}

TEST(Yuv422, Examples)
{
    // Four bytes Y U Y V carry two pixels, which share one U and one V.
    Ipp8u white[4] = {255, 128, 255, 128}, green[4] = {128, 0, 128, 0}, rgb[6];
    ASSERT_EQ(ippiYUV422ToRGB_8u_C2C3R(white, 4, rgb, 6, {2, 1}), 0);
    EXPECT_EQ(Rgb(rgb), (std::vector<int>{255, 255, 255}));
    ASSERT_EQ(ippiYUV422ToRGB_8u_C2C3R(green, 4, rgb, 6, {2, 1}), 0);
    EXPECT_EQ(Rgb(rgb + 3), (std::vector<int>{0, 252, 0}));

    // Two white pixels, then a red one that is read only by the width 3 call further down.
    Ipp8u in[9] = {255, 255, 255, 255, 255, 255, 255, 0, 0}, yuv[8] = {0, 0, 0, 0, 0, 0, 0xEE, 0xEE};
    ASSERT_EQ(ippiRGBToYUV422_8u_C3C2R(in, 9, yuv, 8, {2, 1}), 0);
    EXPECT_EQ((std::vector<int>{yuv[0], yuv[1], yuv[2], yuv[3]}), (std::vector<int>{255, 128, 255, 128}));
    Ipp8u red[6] = {255, 0, 0, 255, 0, 0}, black[6] = {};
    ASSERT_EQ(ippiRGBToYUV422_8u_C3C2R(red, 6, yuv, 4, {2, 1}), 0);
    // Red has luma 0.299 * 255 = 76.2, so U is 128 + 0.492 * (0 - 76.2) = 90.5, cut to 90, and V
    // would be about 285, so it saturates at 255.
    EXPECT_EQ((std::vector<int>{yuv[0], yuv[1], yuv[3]}), (std::vector<int>{76, 90, 255}));
    ASSERT_EQ(ippiRGBToYUV422_8u_C3C2R(black, 6, yuv, 4, {2, 1}), 0);
    EXPECT_EQ((std::vector<int>{yuv[0], yuv[1], yuv[2], yuv[3]}), (std::vector<int>{0, 128, 0, 128}));
    // Odd width 3: exactly 6 bytes, ending with Y and U of the last pixel.
    Ipp8u row[6 + 2];
    std::fill(row, row + 8, 0xEE);
    ASSERT_EQ(ippiRGBToYUV422_8u_C3C2R(in, 9, row, 8, {3, 1}), 0);
    EXPECT_EQ(row[4], 76);
    EXPECT_EQ(row[6], 0xEE);
    // The width is invalid too, so this also fixes the order of the checks: null pointers come
    // before sizes.
    EXPECT_EQ(ippiRGBToYUV422_8u_C3C2R(nullptr, 9, row, 8, {0, 1}), -8);
}

TEST(Planar420AndGray, Examples)
{
    // With neutral chroma only the luma counts: 1.164 * (235 - 16) = 254.9 truncates to 254, while
    // 236 gives 256.1 and clamps to 255. The planes array points at y, so assigning y[0] changes
    // the input of the next call.
    Ipp8u y[1] = {235}, cb[1] = {128}, cr[1] = {128}, rgb[3];
    const Ipp8u* planes[3] = {y, cb, cr};
    int steps[3] = {1, 1, 1};
    ASSERT_EQ(ippiYCbCr420ToRGB_8u_P3C3R(planes, steps, rgb, 3, {1, 1}), 0);
    EXPECT_EQ(Rgb(rgb), (std::vector<int>{254, 254, 254}));
    y[0] = 16;
    ASSERT_EQ(ippiYCbCr420ToRGB_8u_P3C3R(planes, steps, rgb, 3, {1, 1}), 0);
    EXPECT_EQ(Rgb(rgb), (std::vector<int>{0, 0, 0}));
    y[0] = 236;
    ASSERT_EQ(ippiYCbCr420ToRGB_8u_P3C3R(planes, steps, rgb, 3, {1, 1}), 0);
    EXPECT_EQ(Rgb(rgb), (std::vector<int>{255, 255, 255}));
    y[0] = 255;
    ASSERT_EQ(ippiYUV420ToRGB_8u_P3C3R(planes, steps, rgb, 3, {1, 1}), 0);
    EXPECT_EQ(Rgb(rgb), (std::vector<int>{255, 255, 255}));
    const Ipp8u* missing[3] = {y, nullptr, cr};
    EXPECT_EQ(ippiYUV420ToRGB_8u_P3C3R(missing, steps, rgb, 3, {1, 1}), -8);

    // 3 x 3 planar image: chroma of pixel (x, y) from (x / 2, y / 2).
    std::mt19937 rng(62);
    // Chroma planes round up, (3 + 1) / 2 = 2, so that the last odd column and row still have a
    // sample.
    GuardedImage<Ipp8u> py(3, 3, 1), pu(2, 2, 1), pv(2, 2, 1), out(3, 3, 3);
    py.FillRandom(rng, 0, 255);
    pu.FillRandom(rng, 0, 255);
    pv.FillRandom(rng, 0, 255);
    const Ipp8u* p3[3] = {py.data(), pu.data(), pv.data()};
    int s3[3] = {py.step(), pu.step(), pv.step()};
    ASSERT_EQ(ippiYCbCr420ToRGB_8u_P3C3R(p3, s3, out.data(), out.step(), {3, 3}), 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double l = 1.164 * (py.at(i, j) - 16), u = pu.at(i / 2, j / 2) - 128.0,
                         v = pv.at(i / 2, j / 2) - 128.0;
            const double want[3] = {l + 1.596 * v, l - 0.392 * u - 0.813 * v, l + 2.017 * u};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(out.at(i, j, c), std::clamp(want[c], 0.0, 255.0), 1.01);
        }
    EXPECT_TRUE(out.GuardsIntact());

    // The default weights 1225, 2404 and 467 add up to 4096, so a grey pixel keeps its exact value
    // after the shift by 12.
    Ipp8u wp[3] = {255, 255, 255}, one[3] = {1, 1, 1}, g = 0;
    ASSERT_EQ(ippiColorToGray_8u_C3C1R(wp, 3, &g, 1, {1, 1}, nullptr), 0);
    EXPECT_EQ(g, 255);
    ASSERT_EQ(ippiColorToGray_8u_C3C1R(one, 3, &g, 1, {1, 1}, nullptr), 0);
    EXPECT_EQ(g, 1);
    const Ipp32f doubled[3] = {2, 0, 0};
    ASSERT_EQ(ippiColorToGray_8u_C3C1R(wp, 3, &g, 1, {1, 1}, doubled), 0);
    EXPECT_EQ(g, static_cast<Ipp8u>(510)); // wraps
}

TEST(AlphaCompConst, EveryTypeMatchesReference)
{
    std::mt19937 rng(63);
    using Form =
        IppStatus (*)(const Ipp8u*, int, Ipp8u, const Ipp8u*, int, Ipp8u, Ipp8u*, int, IppiSize, IppiAlphaType);
    const struct {
        Form f;
        int channels;
    } forms[] = {{ippiAlphaCompC_8u_C1R, 1}, {ippiAlphaCompC_8u_C3R, 3}, {ippiAlphaCompC_8u_C4R, 4}};
    for (const auto& form : forms)
        for (int type = 0; type < 12; ++type) {
            GuardedImage<Ipp8u> a(5, 3, form.channels), b(5, 3, form.channels), d(5, 3, form.channels);
            a.FillRandom(rng, 0, 255);
            b.FillRandom(rng, 0, 255);
            const int a1 = static_cast<int>(rng() % 256), a2 = static_cast<int>(rng() % 256);
            ASSERT_EQ(form.f(a.data(), a.step(), static_cast<Ipp8u>(a1), b.data(), b.step(), static_cast<Ipp8u>(a2),
                             d.data(), d.step(), {5, 3}, static_cast<IppiAlphaType>(type)),
                      0);
            for (int y = 0; y < 3; ++y)
                for (int i = 0; i < 5 * form.channels; ++i) {
                    // The index runs over bytes, not pixels, so the fourth channel is composed by
                    // the same formula as the others.
                    const int s1 = a.row(y)[i], s2 = b.row(y)[i];
                    const int p1 = D(s1 * a1), p2 = D(s2 * a2);
                    // Indexed by the alpha type. Types 0 to 5 scale the sources by their alphas
                    // first; 6 to 11 take them as already scaled. Types 0, 3 and 4 need no cap: p1
                    // is at most a1, and the second term at most 255 - a1. From type 6 on, s1 may
                    // exceed a1: with s1 = 200, a1 = 100 and s2 = 255 the sum is 200 + 155, capped
                    // to 255.
                    const int want[12] = {p1 + D(p2 * (255 - a1)),
                                          D(p1 * a2),
                                          D(p1 * (255 - a2)),
                                          D(p1 * a2) + D(p2 * (255 - a1)),
                                          D(p1 * (255 - a2)) + D(p2 * (255 - a1)),
                                          std::min(p1 + p2, 255),
                                          std::min(s1 + D(s2 * (255 - a1)), 255),
                                          D(s1 * a2),
                                          D(s1 * (255 - a2)),
                                          std::min(D(s1 * a2) + D(s2 * (255 - a1)), 255),
                                          std::min(D(s1 * (255 - a2)) + D(s2 * (255 - a1)), 255),
                                          std::min(s1 + s2, 255)};
                    ASSERT_EQ(d.row(y)[i], want[type]) << "type " << type << " channels " << form.channels;
                }
            EXPECT_TRUE(d.GuardsIntact());
        }
    Ipp8u x = 1;
    // 12 and -1 lie just outside the valid types 0..11, and the last call shows that 11 is
    // accepted, as are zero steps.
    EXPECT_EQ(ippiAlphaCompC_8u_C1R(&x, 0, 1, &x, 0, 1, &x, 0, {1, 1}, static_cast<IppiAlphaType>(12)), -50);
    EXPECT_EQ(ippiAlphaCompC_8u_C1R(&x, 0, 1, &x, 0, 1, &x, 0, {1, 1}, static_cast<IppiAlphaType>(-1)), -50);
    EXPECT_EQ(ippiAlphaCompC_8u_C1R(&x, 0, 1, &x, 0, 1, &x, 0, {0, 1}, static_cast<IppiAlphaType>(0)), -6);
    EXPECT_EQ(ippiAlphaCompC_8u_C1R(&x, 0, 1, &x, 0, 1, &x, 0, {1, 1}, static_cast<IppiAlphaType>(11)), 0);
}
