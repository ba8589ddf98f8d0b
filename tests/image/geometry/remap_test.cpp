/*
 * Checks remapping, where each destination pixel takes its source position from an x map and a y
 * map, against independent evaluations of the sampling rules. Reference covers nearest (mode 1)
 * and linear (mode 2), and a local Lagrange formula covers cubic (mode 4). Other tests cover whole
 * positions, small images, the order of argument checks and the order of rounding. Destinations
 * are often prefilled with a marker value, so pixels that must stay unwritten are checked as well.
 */
#include <gtest/gtest.h>

#include "image/geometry/kernels/pixel_sampler.h"
#include "image/geometry/remap.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace remap_test {

using image_test::GuardedImage;

namespace {

using RemapFn = IppStatus (*)(const Ipp8u*, ImageSize, int, ImageRect, const Ipp32f*, int, const Ipp32f*, int, Ipp8u*,
                              int, ImageSize, int);
// elements is the number of values stored per pixel, channels the number the call writes. They
// differ for AC4, whose fourth value must stay as it was in the destination.
struct Layout {
    RemapFn fn;
    int elements, channels;
};
const Layout kLayouts[] = {{own::ippiRemap_8u_C1R, 1, 1},
                           {own::ippiRemap_8u_C3R, 3, 3},
                           {own::ippiRemap_8u_AC4R, 4, 3},
                           {own::ippiRemap_8u_C4R, 4, 4}};

// Direct evaluation of one channel at (x, y) written from the sampling rules.
int Reference(const GuardedImage<Ipp8u>& src, int mode, double x, double y, int c)
{
    // Linear mode needs at least two columns and two rows, because the clamping below steps back
    // to the last but one.
    const int wLast = src.width() - 1, hLast = src.height() - 1;
    if (mode == 1) return src.at(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5), c);
    // The 1e-7 lifts a position just short of a whole column onto it: 2.99999995 gives ix = 3 and
    // an fx of about -5e-8.
    int ix = static_cast<int>(x + 1e-7), iy = static_cast<int>(y + 1e-7);
    double fx = x - ix, fy = y - iy;
    // On the last column the pair is moved back by one and the right tap gets full weight. For
    // width 10 and x = 9 that is ix = 8, fx = 1, which yields column 9 without reading column 10.
    if (ix >= wLast) {
        ix = wLast - 1;
        fx = 1.0;
    }
    if (iy >= hLast) {
        iy = hLast - 1;
        fy = 1.0;
    }
    const double p00 = src.at(ix, iy, c), p01 = src.at(ix + 1, iy, c);
    const double p10 = src.at(ix, iy + 1, c), p11 = src.at(ix + 1, iy + 1, c);
    const double top = p00 + fx * (p01 - p00), bottom = p10 + fx * (p11 - p10);
    const double v = top + fy * (bottom - top);
    // The half is added after both blends. Adding it earlier can change the result by one, as the
    // rounding order test shows.
    return static_cast<int>(v + 0.5);
}

} // namespace

TEST(ImageRemap, NearestAndLinearMatchTheDirectEvaluationInsideTheRoi)
{
    std::mt19937 rng(8);
    const ImageSize srcSize{10, 8}, dstSize{7, 5};
    const ImageRect roi{2, 1, 20, 5}; // runs past the right edge: clipped to columns 2..9, rows 1..5
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Layout& layout : kLayouts)
        for (int mode : {1, 2}) {
            GuardedImage<Ipp8u> src(srcSize.width, srcSize.height, layout.elements);
            src.FillRandom(rng, 0, 255);
            GuardedImage<Ipp8u> dst(dstSize.width, dstSize.height, layout.elements);
            // Marker for pixels and channels that must not be written.
            dst.Fill(201);
            GuardedImage<Ipp32f> xMap(dstSize.width, dstSize.height, 1), yMap(dstSize.width, dstSize.height, 1);
            // The random ranges are wider than the clipped ROI, so both sampled and skipped pixels
            // occur. The fixed positions below must be set after this fill or it would overwrite
            // them.
            xMap.FillRandom(rng, 0.0, 10.0);
            yMap.FillRandom(rng, 0.0, 7.0);
            xMap.at(0, 0) = 9.0f;  // the image's last column
            xMap.at(1, 0) = 2.5f;  // halfway
            yMap.at(2, 0) = 5.25f; // just past yMax
            xMap.at(3, 0) = nan;
            ASSERT_EQ(layout.fn(src.data(), srcSize, src.step(), roi, xMap.data(), xMap.step(), yMap.data(),
                                yMap.step(), dst.data(), dst.step(), dstSize, mode),
                      StatusOk);
            for (int y = 0; y < dstSize.height; ++y)
                for (int x = 0; x < dstSize.width; ++x) {
                    const double sx = xMap.at(x, y), sy = yMap.at(x, y);
                    // Both ends are inclusive and the raw position decides, not the rounded one:
                    // 1.8 is outside although nearest would round it to column 2. NaN fails every
                    // comparison, so that pixel keeps 201.
                    const bool inside = sx >= 2 && sx <= 9 && sy >= 1 && sy <= 5;
                    for (int c = 0; c < layout.elements; ++c) {
                        const int expected = inside && c < layout.channels ? Reference(src, mode, sx, sy, c) : 201;
                        ASSERT_EQ(dst.at(x, y, c), expected) << mode << " " << x << "," << y << "," << c;
                    }
                }
            EXPECT_TRUE(dst.GuardsIntact());
        }
}

TEST(ImageRemap, IntegerPositionsCopyInEveryModeAndSmallImagesLowerTheMode)
{
    std::mt19937 rng(1);
    // 6 x 5 has room for the 4 x 4 taps of cubic, 3 x 3 does not, and 1 x 4 lacks even the second
    // column that linear needs. All three must still succeed in every mode.
    for (const ImageSize size : {ImageSize{6, 5}, ImageSize{3, 3}, ImageSize{1, 4}}) {
        GuardedImage<Ipp8u> src(size.width, size.height, 3);
        src.FillRandom(rng, 0, 255);
        for (int mode : {1, 2, 4}) {
            std::vector<Ipp32f> xs, ys;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    xs.push_back(static_cast<float>(x));
                    ys.push_back(static_cast<float>(y));
                }
            std::vector<Ipp8u> dst(xs.size() * 3, 0);
            // Steps are in bytes: 4 per map entry and 3 per destination pixel, with no padding
            // between rows.
            ASSERT_EQ(own::ippiRemap_8u_C3R(src.data(), size, src.step(), {0, 0, size.width, size.height}, xs.data(),
                                            4 * size.width, ys.data(), 4 * size.width, dst.data(), 3 * size.width, size,
                                            mode),
                      StatusOk);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(dst[(y * size.width + x) * 3 + c], src.at(x, y, c)) << mode << " " << x << "," << y;
        }
    }
    // A 3 x 3 image turns cubic into linear.
    GuardedImage<Ipp8u> small(3, 3, 1);
    small.FillRandom(rng, 0, 255);
    // Fractional in both directions, so the two modes would normally weight the taps differently.
    const Ipp32f x = 0.6f, y = 1.3f;
    Ipp8u linear = 0, cubic = 0;
    ASSERT_EQ(
        own::ippiRemap_8u_C1R(small.data(), {3, 3}, small.step(), {0, 0, 3, 3}, &x, 4, &y, 4, &linear, 1, {1, 1}, 2),
        StatusOk);
    ASSERT_EQ(
        own::ippiRemap_8u_C1R(small.data(), {3, 3}, small.step(), {0, 0, 3, 3}, &x, 4, &y, 4, &cubic, 1, {1, 1}, 4),
        StatusOk);
    EXPECT_EQ(cubic, linear);
    EXPECT_EQ(linear, Reference(small, 2, x, y, 0));
}

TEST(ImageRemap, ChecksInOrder)
{
    Ipp8u src[16] = {}, dst[4] = {7, 7, 7, 7};
    const Ipp32f map[4] = {};
    const ImageSize s{4, 4}, d{2, 2};
    const ImageRect roi{0, 0, 4, 4};
    // Several calls carry a second fault to fix the order of checks. Here the null map must win
    // over the invalid mode 3, and in the next call the empty destination must win over it.
    EXPECT_EQ(own::ippiRemap_8u_C1R(src, s, 4, roi, map, 8, nullptr, 8, dst, 2, d, 3), StatusNullPointer);
    EXPECT_EQ(own::ippiRemap_8u_C1R(src, s, 4, roi, map, 8, map, 8, dst, 2, {0, 2}, 3), StatusSizeError);
    EXPECT_EQ(own::ippiRemap_8u_C1R(src, s, 4, {-1, 0, 4, 4}, map, 8, map, 8, dst, 2, d, 1), StatusSizeError);
    // The source step is 0 as well, so the mode must be checked before the steps. The last value
    // is mode 2 with the top bit set, which must not be accepted as mode 2.
    for (int bad : {0, 3, static_cast<int>(0x80000002u)})
        EXPECT_EQ(own::ippiRemap_8u_C1R(src, s, 0, roi, map, 8, map, 8, dst, 2, d, bad), StatusInterpolationError);
    EXPECT_EQ(own::ippiRemap_8u_C1R(src, s, 4, roi, map, 0, map, 8, dst, 2, d, 1), StatusStepError);
    // A ROI starting at column 4 of a 4-wide image holds no pixels. It gets its own status, not
    // the size error that a negative origin gives.
    EXPECT_EQ(own::ippiRemap_8u_C1R(src, s, 4, {4, 0, 4, 4}, map, 8, map, 8, dst, 2, d, 1), StatusNoRoiOverlap);
    // None of the refused calls may have touched the destination.
    for (Ipp8u b : dst)
        EXPECT_EQ(b, 7);
}

// Remap rounds the finished linear value, trunc(v + 0.5); the warp kernels add
// the half before the vertical blend. With single-precision map positions both
// orders agree (the horizontal blends are exact), so the two orders are told
// apart on the shared sampler at double positions steered onto a rounding edge.
TEST(ImageRemap, LinearRoundingOrderAtPositionsWhereTheOrdersDiffer)
{
    std::mt19937_64 rng(58);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int differing = 0;
    // Most random trials are discarded below. The cap ends the search, and the final check then
    // fails if fewer than 100 useful positions were found.
    for (int trial = 0; trial < 400000 && differing < 100; ++trial) {
        const Ipp8u src[4] = {static_cast<Ipp8u>(rng() % 256), static_cast<Ipp8u>(rng() % 256),
                              static_cast<Ipp8u>(rng() % 256), static_cast<Ipp8u>(rng() % 256)};
        const double fx = unit(rng);
        if (fx + 1e-7 >= 1.0) continue; // keep the interpolation between columns 0 and 1
        const double top = src[0] + fx * (src[1] - src[0]), bottom = src[2] + fx * (src[3] - src[2]);
        // Equal rows would make the division below divide by zero, and the vertical blend would
        // have no effect anyway.
        if (top == bottom) continue;
        // A vertical fraction putting the value next to a half.
        double fy = (std::floor(top + unit(rng) * (bottom - top)) + 0.5 - top) / (bottom - top);
        // For top 10, bottom 20 and a draw of 0.5 the target is 15.5 and fy is 0.55. Moving fy to
        // a neighbouring double puts the sum a hair from a whole number, where the order of
        // additions decides the truncation.
        fy = std::nextafter(fy, (rng() & 1) != 0 ? 2.0 : -2.0);
        // The half can lie outside the range between the rows: top 10.8 and bottom 10.9 aim at
        // 10.5, giving fy = -3. Fractions within 1e-7 of 1 are dropped too, so the sampler stays
        // between rows 0 and 1.
        if (!(fy >= 0.0 && fy + 1e-7 < 1.0)) continue;
        const int after = static_cast<int>((top + fy * (bottom - top)) + 0.5);
        const int before = static_cast<int>(top + 0.5 + fy * (bottom - top));
        // Only positions where the two orders disagree can tell the samplers apart.
        if (after == before) continue;
        ++differing;
        Ipp8u out[2] = {0, 0};
        Ipp8u* rows[1] = {out};
        const PixelSampler<Ipp8u, 0, 1, LinearRounding::HalfAfterBlend> remapSampler{src, 2, 1, 1};
        const PixelSampler<Ipp8u, 0, 1> warpSampler{src, 2, 1, 1};
        // Both samplers get the same position and write to neighbouring entries of out, so each is
        // held to its own order.
        remapSampler.Sample(fx, fy, rows, 0);
        warpSampler.Sample(fx, fy, rows, 1);
        ASSERT_EQ(out[0], after) << fx << " " << fy;
        ASSERT_EQ(out[1], before) << fx << " " << fy;
    }
    EXPECT_EQ(differing, 100);
}

// Cubic along one row (all rows alike, y on a whole row): the four-point
// Lagrange cubic through the taps, its block kept inside the image.
TEST(ImageRemap, CubicEdgeRulesAndClamping)
{
    // Weights for taps at -1, 0, 1 and 2, with t measured from the second tap. At a tap that
    // weight is 1 and the others are 0: t = 0 gives {0, 1, 0, 0} and t = 2 gives {0, 0, 0, 1}.
    auto weights = [](double t) {
        return std::vector<double>{-t * t * t / 6 + t * t / 2 - t / 3, t * t * t / 2 - t * t - t / 2 + 1,
                                   -t * t * t / 2 + t * t / 2 + t, t * t * t / 6 - t / 6};
    };
    auto reference = [&](const std::vector<int>& row, double x) {
        const int w = static_cast<int>(row.size());
        const int c0 = static_cast<int>(x + 1e-7);
        // The block starts one column before the position but is held within 0 and w - 4, so t can
        // leave the usual 0 to 1. For w = 6, x = 4.5 gives c = 2 and t = 1.5. The row needs at
        // least four entries.
        const int c = c0 >= w - 2 ? w - 4 : (c0 <= 0 ? 0 : c0 - 1);
        // The offset is narrowed to single precision before the weights are computed in double.
        const std::vector<double> wx = weights(static_cast<float>(x - c - 1.0));
        double v = 0;
        for (int k = 0; k < 4; ++k)
            v += wx[k] * row[c + k];
        // Clamps before the conversion, since converting a negative or too large value to a byte
        // afterwards would wrap.
        return v > 255 ? 255 : (v >= 0 ? static_cast<int>(v + 0.5) : 0);
    };
    struct Case {
        std::vector<int> row;
        float x;
        int expected; // -1: the reference's value
    };
    const std::vector<int> ramp{10, 40, 20, 90, 60, 30};
    // At x = 2.5 the weights are -0.0625, 0.5625, 0.5625, -0.0625. On the ramp the taps 40, 20,
    // 90, 60 give 55.625, stored as 56; in the last row the taps 255, 0, 0, 0 give -15.9375,
    // stored as 0.
    const Case cases[] = {
        {ramp, 0.25f, -1},                       // columns 0..3, tx = -0.75
        {ramp, 0.5f, -1},                        // never column -1
        {ramp, 2.5f, -1},                        // columns 1..4, tx = 0.5
        {ramp, 4.5f, -1},                        // the last four columns, tx = 1.5
        {ramp, 5.0f, 30},                        // the last column exactly, tx = 2
        {{0, 0, 255, 255, 255, 255}, 2.5f, 255}, // 270.9375 clamped
        {{255, 255, 0, 0, 0, 0}, 2.5f, 0},       // a negative value written as 0
    };
    for (const Case& k : cases) {
        const int w = static_cast<int>(k.row.size());
        // Four rows are the least that keeps cubic from being lowered to linear. With y = 1 the
        // vertical offset is 0, so row 1 gets the full weight.
        GuardedImage<Ipp8u> src(w, 4, 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < w; ++x)
                src.at(x, y) = static_cast<Ipp8u>(k.row[x]);
        const Ipp32f xs[1] = {k.x}, ys[1] = {1.0f};
        Ipp8u out = 7;
        ASSERT_EQ(own::ippiRemap_8u_C1R(src.data(), {w, 4}, src.step(), {0, 0, w, 4}, xs, 4, ys, 4, &out, 1, {1, 1}, 4),
                  StatusOk);
        const int expected = k.expected >= 0 ? k.expected : reference(k.row, k.x);
        EXPECT_EQ(out, expected) << k.x;
        // Where a value is written out, the reference is held to it too and not just the call.
        EXPECT_EQ(reference(k.row, k.x), expected) << k.x;
    }
}

} // namespace remap_test
