/*
 * Checks the perspective warps against small models written out in plain double arithmetic. Apply
 * maps a point through a 3x3 matrix and Inverse builds the opposite map, and from these the tests
 * derive corners, bounds and the source position of each destination pixel. Back warps take a
 * matrix from destination to source, forward warps one from source to destination, and both
 * address pixels by absolute image coordinates, not relative to the ROI. Destinations are filled
 * with a known value before a warp whose pixels are checked, so a pixel that had to stay untouched
 * can be told from a written one. The remaining tests pin the returned statuses, which check wins
 * when several would fail, and that refused calls leave the output alone.
 */
#include <gtest/gtest.h>

#include "image/geometry/perspective.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace perspective_test {

using image_test::GuardedImage;

namespace {

struct Point {
    double x, y;
};

// The projective map of a 3x3 matrix, written out.
Point Apply(const double m[3][3], double x, double y)
{
    // There is no guard against w being 0: the division then gives an infinity or a NaN, and
    // ExpectNearestBackWarp relies on that to class the pixel as outside.
    const double w = m[2][0] * x + m[2][1] * y + m[2][2];
    return {(m[0][0] * x + m[0][1] * y + m[0][2]) / w, (m[1][0] * x + m[1][1] * y + m[1][2]) / w};
}

// The inverse up to a factor, by cofactors.
void Inverse(const double m[3][3], double a[3][3])
{
    // The determinant is never divided out. A common factor multiplies numerators and w alike and
    // cancels in Apply, so the result serves as an inverse map but not as an inverse matrix.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Rows are picked by c and columns by r, which transposes the cofactors. Taking the
            // indices cyclically also supplies the alternating sign: for r = 0, c = 1 the rows are
            // 2, 0 and the columns 1, 2, giving m[2][1] * m[0][2] - m[2][2] * m[0][1], already
            // negated.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            a[r][c] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
        }
}

using WarpFn = IppStatus (*)(const Ipp8u*, ImageSize, int, ImageRect, Ipp8u*, int, ImageRect, const double[3][3], int);

const double kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Per-pixel check of a nearest back warp: every destination ROI pixel whose
// source position (m applied to it) lies clearly inside the clipped source ROI
// holds the rounded source pixel, every one clearly outside keeps `fill`;
// pixels within a hair of the border or of a rounding half may go either way.
void ExpectNearestBackWarp(const GuardedImage<Ipp8u>& src, ImageRect clipped, const GuardedImage<Ipp8u>& dst,
                           ImageRect dstRoi, const double m[3][3], Ipp8u fill, int* written = nullptr)
{
    const double eps = 1e-6;
    // Counts compared elements, not pixels, so a three-channel image adds 3 for each pixel.
    // Callers use it to make sure the check did not pass merely because nothing was inside.
    int count = 0;
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            const bool inRoi =
                x >= dstRoi.x && x < dstRoi.x + dstRoi.width && y >= dstRoi.y && y < dstRoi.y + dstRoi.height;
            const Point s = Apply(m, x, y);
            // The last column and row are inclusive: ten columns from 0 end at 9. For a ROI one
            // column wide x0 equals x1, so no position counts as inside and this helper cannot
            // confirm any written pixel.
            const double x0 = clipped.x, y0 = clipped.y, x1 = clipped.x + clipped.width - 1,
                         y1 = clipped.y + clipped.height - 1;
            const bool inside = std::isfinite(s.x) && std::isfinite(s.y) && s.x > x0 + eps && s.x < x1 - eps &&
                                s.y > y0 + eps && s.y < y1 - eps;
            // Written as a negated conjunction so that a NaN position, for which every comparison
            // is false, comes out as outside and must keep the fill.
            const bool outside = !(s.x >= x0 - eps && s.x <= x1 + eps && s.y >= y0 - eps && s.y <= y1 + eps);
            // A position a hair from a half may round either way.
            const bool tie =
                std::fabs(s.x - std::floor(s.x) - 0.5) < eps || std::fabs(s.y - std::floor(s.y) - 0.5) < eps;
            for (int e = 0; e < dst.elements(); ++e) {
                // Pixels in the ROI that are neither inside nor outside, those within eps of the
                // border, match no branch below and are not checked either.
                if (inRoi && inside && tie) {
                    continue;
                } else if (inRoi && inside) {
                    ++count;
                    // The cast truncates, which equals rounding half up because inside positions
                    // are positive: 2.3 becomes 2 and 2.7 becomes 3. A failed assertion leaves the
                    // helper before *written is set, so the caller's count stays at 0.
                    ASSERT_EQ(dst.at(x, y, e), src.at(static_cast<int>(s.x + 0.5), static_cast<int>(s.y + 0.5), e))
                        << x << "," << y;
                } else if (!inRoi || outside) {
                    ASSERT_EQ(dst.at(x, y, e), fill) << x << "," << y;
                }
            }
        }
    if (written != nullptr) *written = count;
}

} // namespace

TEST(ImagePerspective, SolverMapsTheRectangleOntoTheQuadrangle)
{
    const double quad[4][2] = {{10, 5}, {120, 20}, {100, 90}, {5, 70}};
    double c[3][3] = {};
    ASSERT_EQ(own::ippiGetPerspectiveTransform({2, 3, 100, 50}, quad, c), StatusOk);
    // The rectangle's corners are its first and last pixels, so x runs from 2 to 2 + 100 - 1 = 101
    // and y from 3 to 3 + 50 - 1 = 52.
    const Point corners[4] = {{2, 3}, {101, 3}, {101, 52}, {2, 52}};
    for (int k = 0; k < 4; ++k) {
        const Point p = Apply(c, corners[k].x, corners[k].y);
        EXPECT_NEAR(p.x, quad[k][0], 1e-9) << k;
        EXPECT_NEAR(p.y, quad[k][1], 1e-9) << k;
    }
    // The solver does not scale its result to make the last coefficient 1, so code that uses the
    // matrix has to divide by w.
    EXPECT_NE(c[2][2], 1.0);

    // The backward solution is the inverse map (up to its factor).
    own::Quadrangle q = {{10, 5}, {120, 20}, {100, 90}, {5, 70}};
    double back[3][3];
    // Starts at a value the test does not expect, so the 1 below has to come from the solver.
    // Unlike the rectangle above, the solver takes the first and last corner, 101 and 52, instead
    // of a width and height.
    int orientation = -1;
    own::SolvePerspectiveCoeffs(2, 3, 101, 52, q, back, &orientation, 0);
    EXPECT_EQ(orientation, 1);
    for (int k = 0; k < 4; ++k) {
        const Point p = Apply(back, quad[k][0], quad[k][1]);
        EXPECT_NEAR(p.x, corners[k].x, 1e-9) << k;
        EXPECT_NEAR(p.y, corners[k].y, 1e-9) << k;
    }
}

TEST(ImagePerspective, TransformAndBoundStatuses)
{
    const double convex[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The second and fourth corners of a convex outline are reordered so that the edges (0,
    // 0)-(10, 10) and (10, 0)-(0, 10) cross at (5, 5).
    const double bowtie[4][2] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    // The sevens are a marker: the loop after the three failing calls shows that none of them
    // touched the coefficients.
    double c[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    EXPECT_EQ(own::ippiGetPerspectiveTransform({0, 0, 1, 5}, convex, c), StatusRectangleError);
    // The same one-column rectangle as in the call before, yet the quadrangle is what gets
    // reported, so the quadrangle is judged before the rectangle's width.
    EXPECT_EQ(own::ippiGetPerspectiveTransform({0, 0, 1, 5}, bowtie, c), StatusQuadrangleError);
    EXPECT_EQ(own::ippiGetPerspectiveTransform({-1, 0, 5, 5}, convex, c), StatusSizeError);
    for (auto& row : c)
        for (double v : row)
            EXPECT_EQ(v, 7.0);

    // The bound of a convex image: the extremes of the four mapped corners.
    const double m[3][3] = {{1.5, 0.2, 3}, {-0.1, 1.2, 4}, {0.001, 0.002, 1}};
    double bound[2][2] = {};
    ASSERT_EQ(own::ippiGetPerspectiveBound({1, 2, 30, 20}, bound, m), StatusOk);
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    // The four corners are enough because w stays positive over the ROI, from 1 + 0.001 + 0.004 =
    // 1.005 to 1 + 0.030 + 0.042 = 1.072. If w changed sign inside, the image would no longer be
    // bounded by its corners.
    for (const Point corner : {Point{1, 2}, Point{30, 2}, Point{30, 21}, Point{1, 21}}) {
        const Point p = Apply(m, corner.x, corner.y);
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y), hi[0] = std::max(hi[0], p.x),
        hi[1] = std::max(hi[1], p.y);
    }
    EXPECT_DOUBLE_EQ(bound[0][0], lo[0]);
    EXPECT_DOUBLE_EQ(bound[0][1], lo[1]);
    EXPECT_DOUBLE_EQ(bound[1][0], hi[0]);
    EXPECT_DOUBLE_EQ(bound[1][1], hi[1]);
    // A one-column ROI has a degenerate image: -56 with the bound written; -6 leaves it.
    double degenerate[2][2] = {{9, 9}, {9, 9}};
    EXPECT_EQ(own::ippiGetPerspectiveBound({4, 0, 1, 5}, degenerate, kIdentity), StatusCoefficientError);
    // The two fours are different things: the smallest x is column 4, and the largest y is row 0 +
    // 5 - 1 = 4.
    EXPECT_EQ(degenerate[0][0], 4.0);
    EXPECT_EQ(degenerate[1][1], 4.0);
    double untouched[2][2] = {{9, 9}, {9, 9}};
    EXPECT_EQ(own::ippiGetPerspectiveBound({-1, 0, 5, 5}, untouched, kIdentity), StatusSizeError);
    EXPECT_EQ(untouched[0][0], 9.0);
}

// Several cases break more than one rule at once, so their expected status fixes the order of the
// checks. Reordering the checks in the engine changes results here even if each check stays
// correct.
TEST(ImagePerspective, EngineStatusesInOrder)
{
    GuardedImage<Ipp8u> src(8, 6, 1), dst(8, 6, 1);
    src.Fill(5);
    dst.Fill(200);
    const ImageSize size{8, 6};
    const ImageRect roi{0, 0, 8, 6};
    const double zeroC22[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    // The first two rows are equal, so the determinant is 0 although no row is zero.
    const double dependent[3][3] = {{1, 2, 0}, {1, 2, 0}, {0, 0, 1}};
    const double swap[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    // This determinant is 1e-14 and that of tinyCross is -1e-14, yet only this one is accepted.
    // Neither the size alone nor the sign alone decides, since swap has determinant -1 and passes.
    const double tinyDiagonal[3][3] = {{1e-7, 0, 0}, {0, 1e-7, 0}, {0, 0, 1}};
    const double tinyCross[3][3] = {{0, 1e-7, 0}, {1e-7, 0, 0}, {0, 0, 1}};
    // Columns 0..7 land at -100..-93, clear of the image whichever way the matrix is applied.
    const double away[3][3] = {{1, 0, -100}, {0, 1, 0}, {0, 0, 1}};
    struct Case {
        ImageRect srcRoi;
        const double (*c)[3];
        int interpolation;
        const Ipp8u* source;
        int back, forward;
    };
    // Mode 3 with a singular matrix reports the mode, and a null source with an empty ROI reports
    // the pointer. A ROI starting at column 8 of 8 misses the image, while one starting at 7 is
    // clipped to a single column, which the back warp accepts and the forward warp refuses.
    const Case cases[] = {
        {roi, zeroC22, 1, src.data(), StatusCoefficientError, StatusCoefficientError},
        {roi, dependent, 1, src.data(), StatusCoefficientError, StatusCoefficientError},
        {roi, swap, 1, src.data(), StatusOk, StatusOk},
        {roi, tinyDiagonal, 1, src.data(), StatusOk, StatusOk},
        {roi, tinyCross, 1, src.data(), StatusCoefficientError, StatusCoefficientError},
        {roi, zeroC22, 3, src.data(), StatusInterpolationError, StatusInterpolationError},
        {{0, 0, 0, 6}, kIdentity, 1, nullptr, StatusNullPointer, StatusNullPointer},
        {roi, kIdentity, static_cast<int>(0x80000004u), src.data(), StatusOk, StatusOk},
        {{8, 0, 4, 6}, kIdentity, 1, src.data(), StatusNoRoiOverlap, StatusNoRoiOverlap},
        {{7, 0, 4, 6}, kIdentity, 1, src.data(), StatusOk, StatusRectangleError},
        {roi, away, 1, src.data(), StatusNoQuadOverlap, StatusNoQuadOverlap},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(k.source, size, src.step(), k.srcRoi, dst.data(), dst.step(), roi,
                                                      k.c, k.interpolation),
                  k.back);
        EXPECT_EQ(own::ippiWarpPerspective_8u_C1R(k.source, size, src.step(), k.srcRoi, dst.data(), dst.step(), roi,
                                                  k.c, k.interpolation),
                  k.forward);
    }
    // The failures and warnings wrote nothing.
    GuardedImage<Ipp8u> clean(8, 6, 1);
    clean.Fill(200);
    // The loop above also ran the successful cases into dst, so its contents prove nothing. Only
    // the back calls with a nonzero status, errors and warnings alike, are repeated here on a
    // fresh image.
    for (const Case& k : cases) {
        if (k.back > 0 || k.back < 0) {
            EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(k.source, size, src.step(), k.srcRoi, clean.data(),
                                                          clean.step(), roi, k.c, k.interpolation),
                      k.back);
        }
    }
    EXPECT_EQ(clean.Pixels(), std::vector<Ipp8u>(48, 200));
    // A zero step, a negative ROI origin.
    EXPECT_EQ(own::ippiWarpPerspective_8u_C1R(src.data(), size, 0, roi, dst.data(), dst.step(), roi, kIdentity, 3),
              StatusStepError);
    // Mode 3 would be refused by itself, so this call and the one before it also show that the ROI
    // origin and the step are judged before the mode.
    EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), size, src.step(), {-1, 0, 4, 4}, dst.data(), dst.step(),
                                                  roi, kIdentity, 3),
              StatusSizeError);
}

TEST(ImagePerspective, IdentityCopiesInsideTheClippedRoiInEveryMode)
{
    std::mt19937 rng(59);
    GuardedImage<Ipp8u> src(12, 9, 1);
    src.FillRandom(rng, 0, 255);
    const ImageRect srcRoi{2, 1, 30, 5}; // clipped to columns 2..11, rows 1..5
    const ImageRect dstRoi{1, 0, 9, 8};
    // The identity is its own inverse, so both directions have to give the same picture.
    for (WarpFn warp : {own::ippiWarpPerspectiveBack_8u_C1R, own::ippiWarpPerspective_8u_C1R})
        for (int mode : {1, 2, 4}) {
            GuardedImage<Ipp8u> dst(12, 9, 1);
            dst.Fill(201);
            ASSERT_EQ(warp(src.data(), {12, 9}, src.step(), srcRoi, dst.data(), dst.step(), dstRoi, kIdentity, mode),
                      StatusOk);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 12; ++x) {
                    // The destination ROI covers columns 1..9 and rows 0..7; cut with the clipped
                    // source ROI this leaves columns 2..9 and rows 1..5. Positions exactly on the
                    // source border, such as column 2 or row 5, are written.
                    const bool written = x >= 2 && x <= 9 && y >= 1 && y <= 5;
                    ASSERT_EQ(dst.at(x, y), written ? src.at(x, y) : 201) << mode << " " << x << "," << y;
                }
            EXPECT_TRUE(dst.GuardsIntact());
        }
}

TEST(ImagePerspective, ForwardEqualsBackThroughTheAdjugate)
{
    std::mt19937 rng(7);
    const ImageSize size{23, 17};
    GuardedImage<Ipp8u> src(size.width, size.height, 3);
    src.FillRandom(rng, 0, 255);
    const double forward[3][3] = {{0.9, 0.15, 2.5}, {-0.1, 1.05, 1.5}, {0.004, -0.006, 1.0}};
    double back[3][3];
    // The forward matrix has determinant 0.96, so back is 0.96 times the true inverse. The
    // byte-for-byte comparison therefore also demands that a common factor in the matrix does not
    // change the output.
    Inverse(forward, back);
    const ImageRect srcRoi{1, 2, 20, 14}, dstRoi{0, 1, 22, 15};
    for (int mode : {1, 2, 4}) {
        GuardedImage<Ipp8u> a(size.width, size.height, 3), b(size.width, size.height, 3);
        a.Fill(9);
        b.Fill(9);
        ASSERT_EQ(own::ippiWarpPerspective_8u_C3R(src.data(), size, src.step(), srcRoi, a.data(), a.step(), dstRoi,
                                                  forward, mode),
                  StatusOk);
        ASSERT_EQ(own::ippiWarpPerspectiveBack_8u_C3R(src.data(), size, src.step(), srcRoi, b.data(), b.step(), dstRoi,
                                                      back, mode),
                  StatusOk);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << mode;
        if (mode == 1) {
            int written = 0;
            // The helper expects a ROI already clipped to the image; srcRoi can be passed as it is
            // because columns 1..20 and rows 2..15 lie inside 23 by 17.
            ExpectNearestBackWarp(src, srcRoi, a, dstRoi, back, 9, &written);
            // The count is in elements, three per pixel, so more than 150 of the 330 destination
            // ROI pixels must really have been compared.
            EXPECT_GT(written, 3 * 150);
        }
        EXPECT_TRUE(a.GuardsIntact());
        EXPECT_TRUE(b.GuardsIntact());
    }
}

TEST(ImagePerspective, BackWarpSingularCases)
{
    std::mt19937 rng(3);
    // A source ROI one column wide: the identity fills exactly that column.
    GuardedImage<Ipp8u> src(10, 6, 1);
    src.FillRandom(rng, 0, 255);
    GuardedImage<Ipp8u> dst(10, 6, 1);
    dst.Fill(201);
    ASSERT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {10, 6}, src.step(), {5, 0, 1, 6}, dst.data(), dst.step(),
                                                  {0, 0, 10, 6}, kIdentity, 2),
              StatusOk);
    // Compared directly because a one-column ROI has no interior for ExpectNearestBackWarp to
    // confirm.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(dst.at(x, y), x == 5 ? src.at(x, y) : 201) << x << "," << y;

    // The source-to-destination map is singular at source column 10, inside the
    // ROI; the destination-to-source map's singular line (x = 10) crosses the
    // destination ROI. Pixels are tested one by one; the source sits against
    // guard pages on both sides, so a read outside it would fault.
    const double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0.1, 0, -1}};
    for (bool atEnd : {true, false}) {
        GuardedImage<Ipp8u> guarded(20, 10, 1, 3, atEnd);
        guarded.FillRandom(rng, 0, 255);
        GuardedImage<Ipp8u> out(40, 10, 1);
        out.Fill(201);
        // These three runs share one output and are there for their status and for the guard pages
        // around the source.
        for (int mode : {1, 2, 4})
            ASSERT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(guarded.data(), {20, 10}, guarded.step(), {0, 0, 20, 10},
                                                          out.data(), out.step(), {0, 0, 40, 10}, m, mode),
                      StatusOk);
        // Cleared again because the last run above was mode 4, and the per-pixel check below holds
        // only for nearest sampling.
        out.Fill(201);
        ASSERT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(guarded.data(), {20, 10}, guarded.step(), {0, 0, 20, 10},
                                                      out.data(), out.step(), {0, 0, 40, 10}, m, 1),
                  StatusOk);
        int written = 0;
        ExpectNearestBackWarp(guarded, {0, 0, 20, 10}, out, {0, 0, 40, 10}, m, 201, &written);
        EXPECT_GT(written, 100);
        EXPECT_TRUE(out.GuardsIntact());
    }
    // Every destination ROI corner beyond the same side of the source ROI: +30.
    dst.Fill(201);
    EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {10, 6}, src.step(), {5, 0, 1, 6}, dst.data(), dst.step(),
                                                  {7, 0, 3, 6}, kIdentity, 1),
              StatusNoQuadOverlap);
    EXPECT_EQ(dst.Pixels(), std::vector<Ipp8u>(60, 201));
}

TEST(ImagePerspective, ForwardRefusesARoiWhoseImagePassesThroughInfinity)
{
    // Source column 10 goes to infinity: the ROI's image is no quadrangle.
    const double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {-0.1, 0, 1}};
    // With w = 1 - 0.1 * x, column 9 goes to 90 and column 11 to -110, so the two halves of the
    // ROI land on opposite sides of infinity.
    GuardedImage<Ipp8u> src(20, 10, 1), dst(40, 10, 1);
    src.Fill(1);
    dst.Fill(201);
    EXPECT_EQ(own::ippiWarpPerspective_8u_C1R(src.data(), {20, 10}, src.step(), {0, 0, 20, 10}, dst.data(), dst.step(),
                                              {0, 0, 40, 10}, m, 1),
              StatusCoefficientError);
    EXPECT_EQ(dst.Pixels(), std::vector<Ipp8u>(400, 201));
}

TEST(ImagePerspective, TemporaryBuffersThatCannotBeHadGiveNoMemory)
{
    // Sixteen bytes per destination ROI column: 2^27 columns ask for 2^31 bytes.
    GuardedImage<Ipp8u> src(8, 4, 1), dst(8, 4, 1);
    src.Fill(1);
    dst.Fill(201);
    // The ROI is far larger than the 8 by 4 destination, so the call has to give up before writing
    // any pixel. The same holds for the tall ROI further down.
    const ImageRect wide{0, 0, 1 << 27, 2};
    EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {8, 4}, src.step(), {0, 0, 8, 4}, dst.data(), dst.step(),
                                                  wide, kIdentity, 1),
              StatusNoMemory);
    EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {8, 4}, src.step(), {3, 0, 1, 4}, dst.data(), dst.step(),
                                                  wide, kIdentity, 1),
              StatusNoMemory);
    EXPECT_EQ(own::ippiWarpPerspective_8u_C1R(src.data(), {8, 4}, src.step(), {0, 0, 8, 4}, dst.data(), dst.step(),
                                              wide, kIdentity, 1),
              StatusNoMemory);
    // Spans for more than 2^30 rows: the source rows stretched a billion times,
    // and the singular case over a destination ROI that high.
    const ImageRect tall{0, 0, 1, (1 << 30) + 5};
    // Destination row 2^30 + 4 maps to about source row 1.07, still within rows 0..3, so clipping
    // against the source removes no rows and the span count stays above 2^30.
    const double stretch[3][3] = {{1, 0, 0}, {0, 1e-9, 0}, {0, 0, 1}};
    EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {8, 4}, src.step(), {0, 0, 8, 4}, dst.data(), dst.step(),
                                                  tall, stretch, 1),
              StatusNoMemory);
    // The identity would hit only four rows, but the one-column source ROI takes the singular
    // path, where the storage follows the height of the destination ROI.
    EXPECT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {8, 4}, src.step(), {0, 0, 1, 4}, dst.data(), dst.step(),
                                                  tall, kIdentity, 1),
              StatusNoMemory);
    EXPECT_EQ(dst.Pixels(), std::vector<Ipp8u>(32, 201));
}

TEST(ImagePerspective, SmallSourcesLowerTheModeAndPlanarArraysStay)
{
    std::mt19937 rng(11);
    // 3 pixels wide: cubic samples as linear.
    GuardedImage<Ipp8u> src(3, 5, 1);
    src.FillRandom(rng, 0, 255);
    // The offsets are fractional on purpose: at whole positions linear and cubic both return the
    // source pixel, and equal results would not show that the mode was lowered.
    const double shift[3][3] = {{1, 0, 0.4}, {0, 1, 0.3}, {0, 0, 1}};
    GuardedImage<Ipp8u> linear(3, 5, 1), cubic(3, 5, 1);
    // Both images get the same fill because column 2 maps to 2.4, past the last source column, and
    // stays unwritten; differing fills would break the comparison.
    linear.Fill(0);
    cubic.Fill(0);
    ASSERT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {3, 5}, src.step(), {0, 0, 3, 5}, linear.data(),
                                                  linear.step(), {0, 0, 3, 5}, shift, 2),
              StatusOk);
    ASSERT_EQ(own::ippiWarpPerspectiveBack_8u_C1R(src.data(), {3, 5}, src.step(), {0, 0, 3, 5}, cubic.data(),
                                                  cubic.step(), {0, 0, 3, 5}, shift, 4),
              StatusOk);
    EXPECT_EQ(linear.Pixels(), cubic.Pixels());

    // P3 through the engine: each plane warps like a C1 image; the plane arrays stay.
    const int kindP3 = 3;
    GuardedImage<Ipp8u> planes[3] = {{9, 7, 1}, {9, 7, 1}, {9, 7, 1}};
    GuardedImage<Ipp8u> outs[3] = {{9, 7, 1}, {9, 7, 1}, {9, 7, 1}};
    // A planar call receives arrays of plane pointers but only one step for each side, so all
    // planes of a side must share it, as these equally sized images do.
    const Ipp8u* srcArray[3];
    Ipp8u* dstArray[3];
    for (int p = 0; p < 3; ++p) {
        planes[p].FillRandom(rng, 0, 255);
        outs[p].Fill(17);
        srcArray[p] = planes[p].data();
        dstArray[p] = outs[p].data();
    }
    const double m[3][3] = {{0.95, 0.1, 0.5}, {-0.05, 1.0, 0.25}, {0.002, 0.001, 1}};
    ASSERT_EQ(own::WarpPerspectiveEngine(srcArray, {9, 7}, planes[0].step(), {0, 0, 9, 7}, dstArray, outs[0].step(),
                                         {0, 0, 9, 7}, kindP3, m, 2),
              StatusOk);
    for (int p = 0; p < 3; ++p) {
        // The engine must not advance the caller's pointers while it walks the rows.
        EXPECT_EQ(dstArray[p], outs[p].data());
        GuardedImage<Ipp8u> single(9, 7, 1);
        single.Fill(17);
        // The reference is the forward entry, so the engine also takes m as the map from source to
        // destination.
        ASSERT_EQ(own::ippiWarpPerspective_8u_C1R(planes[p].data(), {9, 7}, planes[p].step(), {0, 0, 9, 7},
                                                  single.data(), single.step(), {0, 0, 9, 7}, m, 2),
                  StatusOk);
        EXPECT_EQ(outs[p].Pixels(), single.Pixels()) << p;
    }
}

} // namespace perspective_test
