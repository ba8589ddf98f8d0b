/*
 * Checks the quadrangle helpers against hand-worked values and a brute-force reference: corner
 * mapping, orientation codes, affine coefficients, clipping, row spans and edge smoothing. The
 * tests share a convention: corners run top-left, top-right, bottom-right, bottom-left of the
 * source rectangle, and its limits are inclusive. The span test chains most helpers: it maps a
 * rectangle, takes the orientation code, asks for row spans, then clips the same quad separately
 * and compares every returned row with RefSpan.
 */
#include <gtest/gtest.h>

#include "image/geometry/quadrangle.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace quadrangle_test {

using namespace own;

namespace {

const double kIdentity[6] = {1, 0, 0, 0, 1, 0};

// Columns whose centre lies inside the convex polygon or on its border, by
// brute-force half-plane tests on a fine sample of the row.
std::pair<int, int> RefSpan(const QuadPoint* p, int n, double y)
{
    // A row with no matching column returns {1, 0}, first beyond last, and the caller compares
    // that pair directly with the stored span.
    int first = 1, last = 0;
    bool any = false;
    // Only whole columns are tested. The range has to cover the clip rectangle used by the caller,
    // there columns 5 to 90.
    for (int x = -50; x <= 150; ++x) {
        int pos = 0, neg = 0;
        for (int i = 0; i < n; ++i) {
            const QuadPoint a = p[i], b = p[(i + 1) % n];
            // The cross product's sign tells the side of edge a-b. A point is outside only when
            // signs mix, so either winding works, and values within 1e-9 count as on the border.
            // For the square (0,0), (5,0), (5,5), (0,5) at y = 0, x = 2 gives 0, 15, 25, 10 and is
            // inside; x = 7 gives -10 on the second edge and 25 on the third, so it is outside. n
            // must be at least 3, since without edges every column would pass.
            const double c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            if (c > 1e-9) ++pos;
            if (c < -1e-9) ++neg;
        }
        if (pos == 0 || neg == 0) {
            if (!any) first = x;
            last = x;
            any = true;
        }
    }
    return {first, last};
}

} // namespace

TEST(Quadrangle, RectangleCornersAndOrientation)
{
    Quadrangle q;
    AffineMapRectCorners(kIdentity, 0, 0, 9, 9, q);
    const QuadPoint expected[4] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].x, expected[i].x);
        EXPECT_EQ(q[i].y, expected[i].y);
    }
    EXPECT_EQ(CheckQuadrangle(q), 1);
    // Negating x reverses the winding, so the same rectangle must now give 0 instead of 1.
    // Negative results, as below, are errors: -5 for coinciding corners, -4 for crossing edges.
    const double mirror[6] = {-1, 0, 0, 0, 1, 0};
    AffineMapRectCorners(mirror, 0, 0, 9, 9, q);
    EXPECT_EQ(CheckQuadrangle(q), 0);

    Quadrangle repeated = {{0, 0}, {0, 0}, {5, 5}, {0, 5}};
    EXPECT_EQ(CheckQuadrangle(repeated), -5);
    Quadrangle bowTie = {{0, 0}, {5, 5}, {5, 0}, {0, 5}};
    EXPECT_EQ(CheckQuadrangle(bowTie), -4);

    EXPECT_EQ(AffineRoiQuad(-1, 0, 3, 3, q, kIdentity), -6);
    EXPECT_EQ(AffineRoiQuad(0, 0, 0, 3, q, kIdentity), -6);
    // Takes x, y, width and height, unlike the corner pairs above: corner 2 is (2 + 4 - 1, 3 + 5 -
    // 1) = (5, 7).
    EXPECT_EQ(AffineRoiQuad(2, 3, 4, 5, q, kIdentity), 0);
    EXPECT_EQ(q[2].x, 5.0);
    EXPECT_EQ(q[2].y, 7.0);
    // Determinant 1 * 4 - 2 * 2 = 0, so the ROI would collapse onto a line.
    const double singular[6] = {1, 2, 0, 2, 4, 0};
    EXPECT_EQ(AffineRoiQuad(0, 0, 4, 4, q, singular), -56);
}

TEST(Quadrangle, RectQuadCoefficientsRoundTrip)
{
    const double a[6] = {0.8, -0.5, 20, 0.45, 0.9, 3};
    Quadrangle q;
    AffineMapRectCorners(a, 2, 3, 12, 9, q);
    double back[6], fwd[6];
    // Starts at -1 so that the expected 1 proves the call wrote the orientation.
    int ob = -1, of = -1;
    // The last argument picks the direction: 0 gives quad to rectangle, 1 gives rectangle to quad,
    // which must reproduce a.
    RectQuadAffineCoeffs(2, 3, 12, 9, q, back, &ob, 0);
    RectQuadAffineCoeffs(2, 3, 12, 9, q, fwd, &of, 1);
    EXPECT_EQ(ob, 1);
    EXPECT_EQ(of, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(fwd[i], a[i], 1e-12) << i;
    for (double x : {2.0, 7.5, 12.0})
        for (double y : {3.0, 9.0}) {
            // Maps a rectangle point forward by hand and expects back to undo it: (2, 3) goes to
            // (20.1, 6.6) and must return to (2, 3).
            const double dx = a[0] * x + a[1] * y + a[2], dy = a[3] * x + a[4] * y + a[5];
            EXPECT_NEAR(back[0] * dx + back[1] * dy + back[2], x, 1e-12);
            EXPECT_NEAR(back[3] * dx + back[4] * dy + back[5], y, 1e-12);
        }
}

TEST(Quadrangle, Clipping)
{
    PolygonBuffer poly = {{1, 1}, {8, 2}, {7, 7}, {2, 8}}, work;
    // count is both input and output: the corners passed in, then the corners left in poly. It is
    // set again before each call because the previous clip may have changed it.
    int count = 4;
    ClipPolygonToRect(poly, work, count, 0, 0, 10, 10);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(poly[1].x, 8.0);

    PolygonBuffer away = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
    count = 4;
    ClipPolygonToRect(away, work, count, 0, 0, 10, 10);
    EXPECT_EQ(count, 0);

    PolygonBuffer square = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    count = 4;
    ClipPolygonToRect(square, work, count, 0, 0, 10, 10);
    ASSERT_EQ(count, 4);
    // A set leaves open at which corner the clipped polygon starts. Together with the count of 4
    // it also rules out repeated corners.
    std::set<std::pair<double, double>> got;
    for (int i = 0; i < count; ++i)
        got.insert({square[i].x, square[i].y});
    EXPECT_EQ(got, (std::set<std::pair<double, double>>{{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
}

TEST(Quadrangle, RowSpansMatchBruteForce)
{
    const double transforms[][6] = {
        {1, 0, 0, 0, 1, 0}, {0.8, -0.6, 40, 0.6, 0.8, 5}, {0.7, 0.7, 3, -0.7, 0.7, 60}, {1.3, 0.4, 10, 0.1, 0.9, 2}};
    for (const auto& t : transforms) {
        Quadrangle q;
        AffineMapRectCorners(t, 0, 0, 60, 45, q);
        const int orientation = CheckQuadrangle(q);
        // Negative codes are errors, and only 0 or 1 may be passed on as an orientation.
        ASSERT_GE(orientation, 0);
        int* spans = nullptr;
        int first = 0, last = 0;
        ASSERT_EQ(QuadRowSpansAlloc(q, 5, 4, 90, 70, orientation, &spans, &first, &last), 1);
        PolygonBuffer poly, work;
        std::copy(q, q + 4, poly);
        int count = 4;
        ClipPolygonToRect(poly, work, count, 5, 4, 90, 70);
        // Spans holds a pair of inclusive columns per row, indexed from first and not from row 0.
        // With the identity the clipped quad covers columns 5 to 60, so its rows expect {5, 60}.
        for (int y = first; y <= last; ++y) {
            const auto [f, l] = RefSpan(poly, count, y);
            EXPECT_EQ(spans[2 * (y - first)], f) << y;
            EXPECT_EQ(spans[2 * (y - first) + 1], l) << y;
        }
        // The span table is allocated by the call but owned by the caller, who releases it with
        // AlignedFree.
        AlignedFree(spans);
    }
}

TEST(Quadrangle, SpanToleranceAndMisses)
{
    // The left edge passes 1e-15 right of column 3: column 3 still belongs to the row.
    Quadrangle q = {{3 + 1e-15, 0}, {8, 0}, {8, 4}, {3 + 1e-15, 4}};
    int* spans = nullptr;
    int first = 0, last = 0;
    ASSERT_EQ(QuadRowSpansAlloc(q, 0, 0, 20, 20, 1, &spans, &first, &last), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    for (int y = 0; y <= 4; ++y) {
        // Doubles near 3 are about 4.4e-16 apart, so 3 + 1e-15 really differs from 3 and a plain
        // ceiling would start the row at column 4.
        EXPECT_EQ(spans[2 * y], 3);
        EXPECT_EQ(spans[2 * y + 1], 8);
    }
    AlignedFree(spans);
    Quadrangle far = {{30, 30}, {40, 30}, {40, 40}, {30, 40}};
    // A quad that misses the rectangle returns 0 and leaves the pointer null, so there is nothing
    // to free.
    spans = nullptr;
    EXPECT_EQ(QuadRowSpansAlloc(far, 0, 0, 20, 20, 1, &spans, &first, &last), 0);
    EXPECT_EQ(spans, nullptr);
}

TEST(Quadrangle, EdgeSmoothing)
{
    // Axis-parallel edges, and edges through whole coordinates only, change nothing.
    std::vector<Ipp8u> img(20 * 20, 50);
    Quadrangle square = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    SmoothQuadEdges(img.data(), 20, 0, square, 0, 0, 19, 19, 1);
    EXPECT_TRUE(std::all_of(img.begin(), img.end(), [](Ipp8u v) { return v == 50; }));
    Quadrangle diamond = {{10, 2}, {18, 10}, {10, 18}, {2, 10}};
    SmoothQuadEdges(img.data(), 20, 0, diamond, 0, 0, 19, 19, 1);
    EXPECT_TRUE(std::all_of(img.begin(), img.end(), [](Ipp8u v) { return v == 50; }));

    // A shallow edge running right at y = 3.25 (orientation 1, image inside below):
    // pixel (c, 3) above takes 0.25 of itself and 0.75 of (c, 4).
    std::vector<Ipp8u> two(20 * 20, 0);
    for (int y = 4; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            two[y * 20 + x] = 200;
    // The tiny rise of 1.9e-8 keeps the upper edge from being axis-parallel, which would exclude
    // it from smoothing, while y stays 3.25 for the expected weights.
    Quadrangle slab = {{0, 3.25}, {19, 3.25 + 19 * 1e-9}, {19, 15}, {0, 15}};
    ASSERT_EQ(CheckQuadrangle(slab), 1);
    SmoothQuadEdges(two.data(), 20, 0, slab, 0, 0, 19, 19, 1);
    // 0.75 * 200 + 0.5 = 150.5, truncated to 150. Row 4 lies inside the quad and row 2 is more
    // than one pixel away from the edge, so both keep their values.
    EXPECT_EQ(two[3 * 20 + 5], static_cast<Ipp8u>(0.25 * 0 + 0.75 * 200 + 0.5));
    EXPECT_EQ(two[4 * 20 + 5], 200);
    EXPECT_EQ(two[2 * 20 + 5], 0);
}

} // namespace quadrangle_test
