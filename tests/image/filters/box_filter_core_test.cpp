/*
 * Checks the box filter's row-sum core on flat and random images and on a mask it must refuse.
 * Source frames are made just large enough for the windows, and the pointer passed in is the pixel
 * at the anchor, so the first window starts at frame position (0, 0). Random results are held
 * against a direct sum over each window.
 */
#include <gtest/gtest.h>

#include "image/filters/box_filter_core.h"
#include "tests/image/image_kit.h"

#include <random>

using namespace own;
using image_test::GuardedImage;

namespace {

// Naive mean over the window with the core's scaling rule (float reciprocal of
// the area, a small lift, truncation).
Ipp8u RefMean(const GuardedImage<Ipp8u>& src, int x0, int y0, int mw, int mh, int ch)
{
    long long sum = 0;
    for (int r = 0; r < mh; ++r)
        for (int c = 0; c < mw; ++c)
            sum += src.at(x0 + c, y0 + r, ch);
    const float scale = 1.0f / static_cast<float>(mw * mh);
    // A 100 x 100 window of 100s sums to 1000000, and the float nearest 0.0001 lies slightly low,
    // giving 99.9999975; the lift carries it past 100 before truncation. Floats near 200 are about
    // 0.000015 apart, too coarse for that lift, hence long double.
    return static_cast<Ipp8u>(static_cast<long double>(sum) * scale + static_cast<long double>(9.0e-6f));
}

struct Case {
    int channels, width, height, mw, mh, ax, ay;
};

} // namespace

TEST(BoxFilterCore, ConstantImageKeepsItsValue)
{
    for (int channels : {1, 3}) {
        // The frame is exactly the anchor-defined area around the region.
        GuardedImage<Ipp8u> src(100 + 4, 100 + 2, channels), dst(5, 3, channels);
        src.Fill(100);
        const Ipp8u* origin = src.pixel(50, 49);
        ASSERT_EQ(BoxFilterRowSums_8u(origin, src.step(), dst.data(), dst.step(), 5, 3, 100, 100, 50, 49, channels), 0);
        for (Ipp8u v : dst.Pixels())
            EXPECT_EQ(v, 100);
        EXPECT_TRUE(dst.GuardsIntact());
    }
}

TEST(BoxFilterCore, RandomImagesMatchNaiveMean)
{
    std::mt19937 rng(21);
    // The anchors include corners of the mask: (0, 91) in a 91 x 92 mask and (99, 0) in a 100 x 82
    // one.
    const Case cases[] = {
        {1, 7, 5, 95, 90, 40, 3}, {3, 4, 1, 91, 92, 0, 91}, {4, 6, 4, 100, 82, 99, 0}, {1, 1, 9, 8101, 1, 4000, 0}};
    for (const Case& c : cases) {
        for (bool atEnd : {true, false}) {
            GuardedImage<Ipp8u> src(c.width + c.mw - 1, c.height + c.mh - 1, c.channels, 2, atEnd);
            src.FillRandom(rng, 0, 255);
            GuardedImage<Ipp8u> dst(c.width, c.height, c.channels, 1, !atEnd);
            dst.Fill(0x5A);
            ASSERT_EQ(BoxFilterRowSums_8u(src.pixel(c.ax, c.ay), src.step(), dst.data(), dst.step(), c.width, c.height,
                                          c.mw, c.mh, c.ax, c.ay, c.channels),
                      0);
            // With four channels the last is not filtered and must keep the 0x5A put there
            // beforehand.
            const int filtered = c.channels == 1 ? 1 : 3;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    for (int ch = 0; ch < filtered; ++ch)
                        ASSERT_EQ(dst.at(x, y, ch), RefMean(src, x, y, c.mw, c.mh, ch)) << x << "," << y;
                    if (c.channels == 4) {
                        ASSERT_EQ(dst.at(x, y, 3), 0x5A);
                    }
                }
            EXPECT_TRUE(dst.GuardsIntact());
            EXPECT_TRUE(src.GuardsIntact());
        }
    }
}

TEST(BoxFilterCore, RefusedWorkAreaWritesNothing)
{
    // Column sums for a mask this wide cannot be had: -9 before anything is read or written.
    Ipp8u src = 1, dst = 0x33;
    // The mask area, 2^29 x 1, still fits an int, so the refusal is not a matter of that area
    // overflowing.
    EXPECT_EQ(BoxFilterRowSums_8u(&src, 1, &dst, 1, 1, 1, 1 << 29, 1, 0, 0, 1), -9);
    EXPECT_EQ(dst, 0x33);
}
