/*
 * Checks rotation and shear against the affine warp engine, direct pixel formulas and hand-worked
 * bounds. Rotation has two paths: quarter and half turns with whole shifts are copied exactly, and
 * the rest goes through the affine engine, which has its own checks and statuses. The tests tell
 * the paths apart by comparing pixels and by the status each path returns. Destinations are
 * prefilled, so pixels outside the turned area and refused calls can be checked for stray writes.
 */
#include <gtest/gtest.h>

#include "image/geometry/rotate.h"
#include "image/geometry/shear.h"
#include "image/geometry/warp_affine.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <random>
#include <vector>

using image_test::GuardedImage;

namespace {

using RotateFn = IppStatus (*)(const Ipp8u*, ImageSize, int, ImageRect, Ipp8u*, int, ImageRect, double, double, double,
                               int);

// The exact quarter- and half-turn matrices.
void TurnMatrix(int turn, double xShift, double yShift, double m[6])
{
    // Uses exact 0, 1 and -1, because the cosine of 90 degrees computed in floating point is not
    // exactly zero. The matrix maps source to destination as X = c * x + s * y + xShift, Y = -s *
    // x + c * y + yShift. For 90 degrees with shifts 2 and 40, source (1, 2) lands on (4, 39).
    const double c = turn == 180 ? -1 : 0, s = turn == 90 ? 1 : (turn == 270 ? -1 : 0);
    const double values[6] = {c, s, xShift, -s, c, yShift};
    std::copy(values, values + 6, m);
}

} // namespace

TEST(ImageRotate, ExactTurnsEqualTheAffineNearestResult)
{
    std::mt19937 rng(62);
    // Wider than one column block of the quarter-turn copies in both layouts.
    const ImageSize size{41, 37};
    struct Layout {
        RotateFn fn;
        // kind is the layout code the affine engine expects for the same pixel format as fn.
        int elements, kind;
    };
    for (const Layout layout : {Layout{own::ippiRotate_8u_C1R, 1, 0}, Layout{own::ippiRotate_8u_C3R, 3, 1},
                                Layout{own::ippiRotate_8u_C4R, 4, 4}}) {
        GuardedImage<Ipp8u> src(size.width, size.height, layout.elements);
        src.FillRandom(rng, 0, 255);
        // angle goes to the rotation call and turn selects the reference matrix. They differ where
        // the angle is outside 0 to 360: 450 and -270 must act as 90, and -90 as 270.
        struct Turn {
            double angle;
            int turn;
            double xShift, yShift;
        };
        for (const Turn t : {Turn{90, 90, 2, 40}, Turn{180, 180, 40, 36}, Turn{270, 270, 36, -1}, Turn{450, 90, 2, 40},
                             Turn{-270, 90, 2, 40}, Turn{-90, 270, 36, -1}}) {
            GuardedImage<Ipp8u> exact(size.width, size.height, layout.elements),
                affine(size.width, size.height, layout.elements);
            // Both images start with the same value, so the final comparison also proves that both
            // paths leave the same pixels unwritten.
            exact.Fill(3);
            affine.Fill(3);
            // The destination ROI cuts into some turned images, so clipping is compared too. At 90
            // degrees source columns 1 to 38 become rows 39 down to 2, but the ROI ends at row 35.
            const ImageRect srcRoi{1, 2, 38, 33}, dstRoi{0, 1, 40, 35};
            // Interpolation 3 is not looked at on the exact path.
            ASSERT_EQ(layout.fn(src.data(), size, src.step(), srcRoi, exact.data(), exact.step(), dstRoi, t.angle,
                                t.xShift, t.yShift, 3),
                      StatusOk)
                << t.angle;
            double m[6];
            TurnMatrix(t.turn, t.xShift, t.yShift, m);
            // Nearest mode is the fair counterpart: with whole shifts every position falls exactly
            // on a source pixel, so nothing is interpolated.
            ASSERT_EQ(own::WarpAffineEngine(src.data(), size, src.step(), srcRoi, affine.data(), affine.step(), dstRoi,
                                            layout.kind, m, 1),
                      StatusOk);
            EXPECT_EQ(exact.Pixels(), affine.Pixels()) << layout.kind << " " << t.angle;
            EXPECT_TRUE(exact.GuardsIntact());
        }
    }
}

TEST(ImageRotate, HalfTurnAboutTheCentreAndPlanarAndWideLayouts)
{
    std::mt19937 rng(5);
    const int w = 9, h = 6;
    GuardedImage<Ipp8u> src(w, h, 3), dst(w, h, 3);
    src.FillRandom(rng, 0, 255);
    // Shifts of w - 1 and h - 1 bring the half turn back onto the image: column x lands on w - 1 -
    // x.
    ASSERT_EQ(own::ippiRotate_8u_C3R(src.data(), {w, h}, src.step(), {0, 0, w, h}, dst.data(), dst.step(), {0, 0, w, h},
                                     180, w - 1, h - 1, 1),
              StatusOk);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(dst.at(x, y, c), src.at(w - 1 - x, h - 1 - y, c));

    // P4 and 16u AC4 quarter turns through the engine, against the formula:
    // at 90 degrees destination (X, Y) takes source (ys - Y, X - xs).
    const int xs = 0, ys = w - 1;
    GuardedImage<Ipp8u> planes[4] = {{w, h, 1}, {w, h, 1}, {w, h, 1}, {w, h, 1}};
    // A quarter turn swaps the sides, so the outputs are h wide and w high.
    GuardedImage<Ipp8u> outs[4] = {{h, w, 1}, {h, w, 1}, {h, w, 1}, {h, w, 1}};
    const Ipp8u* srcArray[4];
    Ipp8u* dstArray[4];
    for (int p = 0; p < 4; ++p) {
        planes[p].FillRandom(rng, 0, 255);
        outs[p].Fill(0);
        srcArray[p] = planes[p].data();
        dstArray[p] = outs[p].data();
    }
    // One source step and one destination step serve all four planes, so the planes must share
    // their row layout.
    ASSERT_EQ(own::RotateEngine(srcArray, {w, h}, planes[0].step(), {0, 0, w, h}, dstArray, outs[0].step(),
                                {0, 0, h, w}, 5, 90, xs, ys, 1),
              StatusOk);
    for (int p = 0; p < 4; ++p) {
        // The caller's pointer array must come back unchanged, even if the engine moves from plane
        // to plane or row to row.
        EXPECT_EQ(dstArray[p], outs[p].data());
        for (int Y = 0; Y < w; ++Y)
            for (int X = 0; X < h; ++X)
                ASSERT_EQ(outs[p].at(X, Y), planes[p].at(ys - Y, X - xs)) << p;
    }
    GuardedImage<Ipp16u> wide(w, h, 4), turned(h, w, 4);
    wide.FillRandom(rng, 0, 65535);
    turned.Fill(7);
    // With AC4 the fourth value is not copied, so it must keep the 7 it was filled with.
    ASSERT_EQ(own::RotateEngine(wide.data(), {w, h}, wide.step(), {0, 0, w, h}, turned.data(), turned.step(),
                                {0, 0, h, w}, 16 + 2, 90, xs, ys, 1),
              StatusOk);
    for (int Y = 0; Y < w; ++Y)
        for (int X = 0; X < h; ++X)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(turned.at(X, Y, c), c == 3 ? 7 : wide.at(ys - Y, X - xs, c)) << X << "," << Y;
}

TEST(ImageRotate, PathsAndStatuses)
{
    std::mt19937 rng(9);
    GuardedImage<Ipp8u> src(8, 8, 1);
    src.FillRandom(rng, 0, 255);
    const ImageRect full{0, 0, 8, 8};
    // Fixes the source image and the single-channel call, leaving just the arguments that select a
    // path or a status.
    auto run = [&](GuardedImage<Ipp8u>& dst, ImageRect srcRoi, ImageRect dstRoi, double angle, double xs, double ys,
                   int mode) {
        return own::ippiRotate_8u_C1R(src.data(), {8, 8}, src.step(), srcRoi, dst.data(), dst.step(), dstRoi, angle, xs,
                                      ys, mode);
    };
    GuardedImage<Ipp8u> a(8, 8, 1), b(8, 8, 1);
    // 360 and -360 take the affine path with the identity: a copy.
    for (double angle : {360.0, -360.0}) {
        a.Fill(0);
        ASSERT_EQ(run(a, full, full, angle, 0, 0, 2), StatusOk);
        EXPECT_EQ(a.Pixels(), src.Pixels());
    }
    // 90 degrees with a half-pixel shift resamples through the affine engine.
    a.Fill(0);
    b.Fill(0);
    ASSERT_EQ(run(a, full, full, 90, 0.5, 7, 2), StatusOk);
    double m[6];
    TurnMatrix(90, 0.5, 7, m);
    ASSERT_EQ(own::WarpAffineEngine(src.data(), {8, 8}, src.step(), full, b.data(), b.step(), full, 0, m, 2), StatusOk);
    EXPECT_EQ(a.Pixels(), b.Pixels());
    // The affine path does check the mode, unlike the exact path, which accepts 3 in the first
    // test.
    EXPECT_EQ(run(a, full, full, 90, 0.5, 7, 3), StatusInterpolationError);
    // A 1 x 1 source ROI: copied exactly, refused by the affine path.
    a.Fill(0);
    ASSERT_EQ(run(a, {2, 3, 1, 1}, full, 180, 7, 7, 1), StatusOk);
    EXPECT_EQ(a.at(5, 4), src.at(2, 3));
    EXPECT_EQ(run(a, {2, 3, 1, 1}, full, 45, 0, 0, 1), StatusRectangleError);
    // Exact path: a destination ROI the turned ROI misses, then the checks in order.
    b.Fill(9);
    // With an x shift of 100 the turned columns are 100 to 107, none of them in the 8-wide
    // destination ROI.
    EXPECT_EQ(run(b, full, full, 90, 100, 0, 1), StatusNoRoiOverlap);
    // A whole shift outside the int32 range takes the affine path (which reports the miss as +30).
    EXPECT_EQ(run(b, full, full, 90, 1e10, 0, 1), StatusNoQuadOverlap);
    // A source ROI starting at column 8 of an 8-wide image is empty after clipping and gives the
    // same status as a missed destination.
    EXPECT_EQ(run(b, {8, 0, 2, 2}, full, 90, 0, 7, 1), StatusNoRoiOverlap);
    EXPECT_EQ(run(b, full, {0, 0, 0, 8}, 90, 0, 7, 1), StatusSizeError);
    EXPECT_EQ(own::ippiRotate_8u_C1R(src.data(), {8, 8}, 0, full, b.data(), b.step(), full, 90, 0, 7, 1),
              StatusStepError);
    // Pointer, source size and source step are all wrong here. The null pointer must be reported
    // first.
    EXPECT_EQ(own::ippiRotate_8u_C1R(nullptr, {0, 8}, 0, full, b.data(), b.step(), full, 90, 0, 7, 1),
              StatusNullPointer);
    // Every refused call above that was given b must have left it as filled.
    EXPECT_EQ(b.Pixels(), std::vector<Ipp8u>(64, 9));
}

TEST(ImageRotate, ShiftsAndBounds)
{
    struct Case {
        double angle, x, y;
    };
    // The shifts that keep the centre (10, 4) in place are whole for quarter turns and must be
    // exact: 90 degrees gives 10 - 4 = 6 and 4 + 10 = 14, and 180 gives 20 and 8. For 720 the
    // result is zero, which is why xs and ys start at 1.
    for (const Case c : {Case{90, 6, 14}, Case{180, 20, 8}, Case{270, 14, -6}, Case{720, 0, 0}}) {
        double xs = 1, ys = 1;
        ASSERT_EQ(own::ippiGetRotateShift(10, 4, c.angle, &xs, &ys), StatusOk);
        EXPECT_EQ(xs, c.x) << c.angle;
        EXPECT_EQ(ys, c.y) << c.angle;
    }
    // Any other angle keeps the centre in place under the rotation matrix.
    double xs = 0, ys = 0;
    ASSERT_EQ(own::ippiGetRotateShift(10, 4, 33, &xs, &ys), StatusOk);
    const double t = 33 * std::acos(-1.0) / 180;
    // Applies the rotation to the centre by hand: after adding the shifts it must land on (10, 4)
    // again.
    EXPECT_NEAR(std::cos(t) * 10 + std::sin(t) * 4 + xs, 10, 1e-12);
    EXPECT_NEAR(-std::sin(t) * 10 + std::cos(t) * 4 + ys, 4, 1e-12);
    EXPECT_EQ(own::ippiGetRotateShift(10, 4, 33, nullptr, &ys), StatusNullPointer);

    double bound[2][2] = {};
    // Bounds run between pixel centres, so a 3 x 2 rectangle spans 0 to 2 and 0 to 1. At 90
    // degrees X = y and Y = -x, giving X from 0 to 1 and Y from -2 to 0. bound[0] holds the minima
    // and bound[1] the maxima.
    ASSERT_EQ(own::ippiGetRotateBound({0, 0, 3, 2}, bound, 90, 0, 0), StatusOk);
    EXPECT_EQ(bound[0][0], 0);
    EXPECT_EQ(bound[0][1], -2);
    EXPECT_EQ(bound[1][0], 1);
    EXPECT_EQ(bound[1][1], 0);
    own::Quadrangle quad;
    ASSERT_EQ(own::RotateBoundQuad(0, 0, 3, 2, quad, 90, 0, 0), StatusOk);
    // Corners keep the order of the source rectangle, not of the turned one: the second is source
    // (2, 0), now at (0, -2).
    const double corners[4][2] = {{0, 0}, {0, -2}, {1, -2}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quad[k].x, corners[k][0]);
        EXPECT_EQ(quad[k].y, corners[k][1]);
    }
    // An empty rectangle is refused before anything is written to the result.
    double untouched[2][2] = {{5, 5}, {5, 5}};
    EXPECT_EQ(own::ippiGetRotateBound({0, 0, 0, 2}, untouched, 90, 0, 0), StatusSizeError);
    EXPECT_EQ(untouched[0][0], 5);
}

TEST(ImageShear, BoundsAndTheEngine)
{
    double bound[2][2] = {};
    // An x shear of 1 adds y to x, so the corner (1, 1) of the 2 x 2 rectangle moves to (2, 1) and
    // the x bound grows to 2 while y stays at 1.
    ASSERT_EQ(own::ippiGetShearBound({0, 0, 2, 2}, bound, 1, 0, 0, 0), StatusOk);
    EXPECT_EQ(bound[0][0], 0);
    EXPECT_EQ(bound[0][1], 0);
    EXPECT_EQ(bound[1][0], 2);
    EXPECT_EQ(bound[1][1], 1);
    own::Quadrangle quad;
    ASSERT_EQ(own::ShearBoundQuad(0, 0, 2, 2, quad, 1, 0, 0, 0), StatusOk);
    const double corners[4][2] = {{0, 0}, {1, 0}, {2, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quad[k].x, corners[k][0]);
        EXPECT_EQ(quad[k].y, corners[k][1]);
    }
    // Shears of 1 and 1 have determinant 1 - 1 * 1 = 0, so the rectangle collapses onto a line.
    // The bound is still filled in alongside the error, with (1, 1) going to (2, 2), whereas the
    // size error below leaves its array alone.
    ASSERT_EQ(own::ippiGetShearBound({0, 0, 2, 2}, bound, 1, 1, 0, 0), StatusCoefficientError);
    EXPECT_EQ(bound[0][0], 0);
    EXPECT_EQ(bound[0][1], 0);
    EXPECT_EQ(bound[1][0], 2);
    EXPECT_EQ(bound[1][1], 2);
    double untouched[2][2] = {{5, 5}, {5, 5}};
    EXPECT_EQ(own::ippiGetShearBound({0, 0, 0, 2}, untouched, 1, 0, 0, 0), StatusSizeError);
    EXPECT_EQ(untouched[0][0], 5);

    std::mt19937 rng(4);
    GuardedImage<Ipp8u> src(7, 6, 3), dst(7, 6, 3);
    src.FillRandom(rng, 0, 255);
    dst.Fill(1);
    // No shear: a translation by the shifts.
    ASSERT_EQ(own::ippiShear_8u_C3R(src.data(), {7, 6}, src.step(), {0, 0, 7, 6}, dst.data(), dst.step(), {0, 0, 7, 6},
                                    0, 0, 2, 1, 1),
              StatusOk);
    // Pixel (x, y) comes from (x - 2, y - 1). The first two columns and the first row have no
    // source and keep the fill value 1.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(dst.at(x, y, c), x >= 2 && y >= 1 ? src.at(x - 2, y - 1, c) : 1) << x << "," << y;
    // A degenerate shear writes nothing.
    GuardedImage<Ipp8u> clean(7, 6, 1);
    clean.Fill(1);
    EXPECT_EQ(own::ippiShear_8u_C1R(src.data(), {7, 6}, src.step(), {0, 0, 7, 6}, clean.data(), clean.step(),
                                    {0, 0, 7, 6}, 1, 1, 0, 0, 1),
              StatusCoefficientError);
    EXPECT_EQ(clean.Pixels(), std::vector<Ipp8u>(42, 1));
    // Spans for more than 2^30 destination rows cannot be had: -9, not +30.
    EXPECT_EQ(own::ippiShear_8u_C1R(src.data(), {7, 6}, src.step(), {0, 0, 7, 6}, clean.data(), clean.step(),
                                    {0, 0, 4, (1 << 30) + 5}, 0, 1e9, 0, 0, 1),
              StatusNoMemory);
    // The y shear of 1e9 stretches the quad over the full height of the ROI, so clipping to it
    // does not reduce the row count. The buffer has only 6 rows, so the call has to fail before
    // its first write.
    EXPECT_EQ(clean.Pixels(), std::vector<Ipp8u>(42, 1));
}
