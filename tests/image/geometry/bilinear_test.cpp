/*
 * Tests bilinear image warping: solving for coefficients, bounds, inverse records, the back kernel
 * tables, and the statuses and pixels of the forward and back warp engines. Small helpers evaluate
 * a transform and undo it, either by Newton's method or through the solver's inverse record, so
 * warped pixels can be compared with positions reached by a separate route. Pixel tests fill the
 * destination with a marker first, then check both what must be written and what must keep the
 * marker. The forward warp takes coefficients that map source to destination, the back warp takes
 * them as destination to source.
 */
#include <gtest/gtest.h>

#include "image/geometry/bilinear.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <random>
#include <vector>

namespace bilinear_test {

using image_test::GuardedImage;

namespace {

struct Point {
    double x, y;
};

// Each output coordinate is k0·x·y + k1·x + k2·y + k3, with row 0 of c giving x and row 1 giving
// y. The product term is what lets a rectangle map to a quadrangle that is not a parallelogram.
Point Forward(const double c[2][4], double x, double y)
{
    return {c[0][0] * x * y + c[0][1] * x + c[0][2] * y + c[0][3],
            c[1][0] * x * y + c[1][1] * x + c[1][2] * y + c[1][3]};
}

// The source position of destination (u, v) under forward coefficients, by
// Newton's method from the rectangle's centre; false when it does not settle.
bool InvertByNewton(const double c[2][4], double u, double v, Point start, Point& p)
{
    // A bilinear map can send two source points to the same destination. Starting from the middle
    // of the rectangle favours the solution inside it, which is the one the warp samples.
    p = start;
    for (int i = 0; i < 60; ++i) {
        const Point f = Forward(c, p.x, p.y);
        const double ex = f.x - u, ey = f.y - v;
        // These four values are the Jacobian at p: a and b are the x and y derivatives of the
        // first output, d and e those of the second. They change with p because of the x·y term,
        // so each round computes them again.
        const double a = c[0][0] * p.y + c[0][1], b = c[0][0] * p.x + c[0][2];
        const double d = c[1][0] * p.y + c[1][1], e = c[1][0] * p.x + c[1][2];
        const double det = a * e - b * d;
        // A zero determinant leaves no Newton step to take. The caller treats this as having no
        // source position, and p keeps the last estimate.
        if (det == 0) return false;
        p.x -= (e * ex - b * ey) / det;
        p.y -= (a * ey - d * ex) / det;
        // The error tested here was measured before the step just applied, so the returned p has
        // had one more refinement than the test requires.
        if (std::fabs(ex) + std::fabs(ey) < 1e-12) return true;
    }
    // After 60 rounds rounding noise may still keep the error above 1e-12, so the final point is
    // measured once more and accepted at the looser limit of 1e-9.
    const Point f = Forward(c, p.x, p.y);
    return std::fabs(f.x - u) + std::fabs(f.y - v) < 1e-9;
}

// The source position of one destination position through an inverse record.
Point Inverse(const BilinearInverse& v, int inverseCase, int root, double u, double w)
{
    // Asks the row routine for a single position, so two doubles are enough: x first, then y. The
    // linear forms c, b and a are evaluated at (u, w) here, because the routine takes their value
    // at the row's first position together with their increment along u.
    double buffer[2];
    BilinearInverseRow(buffer, 1, v.cU * u + v.cV * w + v.cC, v.cU, v.bU * u + v.bV * w + v.bC, v.bU,
                       v.aU * u + v.aV * w + v.aC, v.aU, v.slope, v.offset, inverseCase, root);
    return {buffer[0], buffer[1]};
}

struct Solved {
    BilinearInverse v;
    // The -1 values are not among the results the tests expect, so a field the solver failed to
    // set would show up in the comparisons.
    int inverseCase = -1, root = -1, orientation = -1;
};

// Requests only the inverse side: the forward coefficients are passed as null and the last
// argument is 0. Tests that want the forward coefficients do the reverse, passing null for the
// record and 1 at the end. The rectangle is given by its first and last coordinates, not by a
// width and height.
Solved SolveInverse(double x0, double y0, double x1, double y1, const own::Quadrangle quad)
{
    Solved s;
    own::SolveBilinearCoeffs(x0, y0, x1, y1, quad, nullptr, &s.v, &s.inverseCase, &s.root, &s.orientation, 0);
    return s;
}

// True when s lies within 1e-6 of a half, such as 3.5. Nearest sampling changes pixel there, so a
// tiny difference between two ways of computing s could pick a different neighbour.
bool NearHalf(double s) { return std::fabs(s - std::floor(s) - 0.5) < 1e-6; }

const double kIdentity[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};

} // namespace

TEST(ImageBilinear, TransformExamplesAndStatuses)
{
    const double trapezoid[4][2] = {{0, 0}, {10, 0}, {8, 10}, {2, 10}};
    double c[2][4] = {};
    ASSERT_EQ(own::ippiGetBilinearTransform({0, 0, 11, 11}, trapezoid, c), StatusOk);
    // The 11 x 11 ROI spans 0 to 10. With x' = -0.04xy + x + 0.2y, the corner (10, 10) gives -4 +
    // 10 + 2 = 8 and the corner (0, 10) gives 2, as the trapezoid asks.
    const double expected[2][4] = {{-0.04, 1, 0.2, 0}, {0, 0, 1, 0}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(c[r][k], expected[r][k], 1e-14) << r << k;
    // The ROI starts at (3, 2) with size 7 x 6, so its last pixel is (3 + 7 - 1, 2 + 6 - 1) = (9,
    // 7). These are exactly the quadrangle's corners, hence the identity.
    const double rectangle[4][2] = {{3, 2}, {9, 2}, {9, 7}, {3, 7}};
    ASSERT_EQ(own::ippiGetBilinearTransform({3, 2, 7, 6}, rectangle, c), StatusOk);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(c[r][k], kIdentity[r][k], 1e-14) << r << k;

    // Three of these corners lie on one line. The one-column ROI below gives a rectangle error
    // with the trapezoid but a quadrangle error with these corners, which shows that the
    // quadrangle is judged before the narrow rectangle.
    const double collinear[4][2] = {{0, 0}, {5, 0}, {10, 0}, {0, 10}};
    double untouched[2][4] = {{7, 7, 7, 7}, {7, 7, 7, 7}};
    EXPECT_EQ(own::ippiGetBilinearTransform({0, 0, 1, 11}, trapezoid, untouched), StatusRectangleError);
    EXPECT_EQ(own::ippiGetBilinearTransform({0, 0, 0, 11}, trapezoid, untouched), StatusSizeError);
    EXPECT_EQ(own::ippiGetBilinearTransform({0, 0, 1, 11}, collinear, untouched), StatusQuadrangleError);
    EXPECT_EQ(untouched[0][0], 7);

    // Bounds: a non-convex image and a one-pixel-wide ROI still give the bound with -56.
    const double folded[2][4] = {{0.5, 1, 0, 0}, {0, 0, 1, 0}}; // x' = x + x y / 2
    double bound[2][2] = {};
    ASSERT_EQ(own::ippiGetBilinearBound({1, 1, 3, 2}, bound, kIdentity), StatusOk);
    EXPECT_EQ(bound[0][0], 1);
    EXPECT_EQ(bound[0][1], 1);
    EXPECT_EQ(bound[1][0], 3);
    EXPECT_EQ(bound[1][1], 2);
    // With x' = -0.5xy + x + 5y, the row y = 0 runs from 0 to 10 while the row y = 10 runs
    // backwards from 50 to 10, so the side edges cross. The bound must still be that of the four
    // mapped corners.
    const double bowtie[2][4] = {{-0.5, 1, 5, 0}, {0, 0, 1, 0}};
    own::Quadrangle q;
    ASSERT_EQ(own::BilinearRectToQuad(0, 0, 11, 11, q, bowtie), StatusCoefficientError);
    ASSERT_EQ(own::ippiGetBilinearBound({0, 0, 11, 11}, bound, bowtie), StatusCoefficientError);
    EXPECT_EQ(bound[0][0], std::min(std::min(q[0].x, q[1].x), std::min(q[2].x, q[3].x)));
    EXPECT_EQ(bound[1][1], std::max(std::max(q[0].y, q[1].y), std::max(q[2].y, q[3].y)));
    // The ROI is the single column x = 4 with y from 2 to 6, so x' runs from 4 + 0.5·4·2 = 8 to 4
    // + 0.5·4·6 = 16. The error status reports the collapsed image, yet the bound is filled in.
    ASSERT_EQ(own::ippiGetBilinearBound({4, 2, 1, 5}, bound, folded), StatusCoefficientError);
    EXPECT_EQ(bound[0][0], 4 + 0.5 * 4 * 2);
    EXPECT_EQ(bound[1][0], 4 + 0.5 * 4 * 6);
    // A negative origin is refused before anything is stored, unlike the coefficient error above,
    // so the caller's bound keeps its values.
    double kept[2][2] = {{5, 5}, {5, 5}};
    EXPECT_EQ(own::ippiGetBilinearBound({-1, 0, 3, 3}, kept, kIdentity), StatusSizeError);
    EXPECT_EQ(kept[0][0], 5);
}

TEST(ImageBilinear, InverseRecordsAndRoundTrips)
{
    // Case 1: only P0P1 parallel to P3P2.
    const own::Quadrangle trapezoid = {{0, 0}, {10, 0}, {8, 10}, {2, 10}};
    const Solved one = SolveInverse(0, 0, 10, 10, trapezoid);
    EXPECT_EQ(one.inverseCase, 1);
    EXPECT_EQ(one.root, 0);
    EXPECT_EQ(one.orientation, 1);
    const double oneFields[11] = {0, -4, 100, 0, 100, 0, -20, 1, 0, 0, 0};
    // Reads the record as eleven consecutive doubles beginning at aU. The expected lists therefore
    // follow the declaration order of the fields, and reordering or inserting a field breaks these
    // comparisons.
    const double* got = &one.v.aU;
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(got[k], oneFields[k], 1e-12) << k;
    // This trapezoid leaves y unchanged, so undoing it gives x = (100u - 20v) / (100 - 4v). At (8,
    // 10) that is 600 / 60 = 10, and at (5, 5) it is 400 / 80 = 5.
    Point p = Inverse(one.v, 1, 0, 8, 10);
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 10, 1e-12);
    p = Inverse(one.v, 1, 0, 5, 5);
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);

    // Case 0: no two opposite edges parallel.
    const own::Quadrangle general = {{0, 0}, {10, 0}, {12, 10}, {-1, 8}};
    const Solved zero = SolveInverse(0, 0, 10, 10, general);
    EXPECT_EQ(zero.inverseCase, 0);
    EXPECT_EQ(zero.root, 1);
    EXPECT_EQ(zero.orientation, 1);
    const double zeroFields[11] = {0.5, -0.75, -20, 10.0 / 13, -40, -10.0 / 13, -5, 15.0 / 13, 0, 0, 0};
    got = &zero.v.aU;
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(got[k], zeroFields[k], 1e-12) << k;
    p = Inverse(zero.v, 0, zero.root, 12, 10);
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);

    // Every case: source points through the forward transform and back.
    struct Quad {
        own::Quadrangle q;
        int inverseCase;
    };
    // Case 2 has only its left and right edges parallel, and case 3 is a parallelogram, where both
    // pairs are. The last entry is the first quadrangle with its corners walked the other way
    // round, which reverses the orientation.
    const Quad quads[] = {
        {{{0, 0}, {10, 0}, {12, 10}, {-1, 8}}, 0}, {{{0, 0}, {10, 0}, {8, 10}, {2, 10}}, 1},
        {{{0, 0}, {10, 2}, {10, 9}, {0, 12}}, 2},  {{{1, 1}, {11, 3}, {13, 13}, {3, 11}}, 3},
        {{{2, 3}, {9, 3}, {9, 8}, {2, 8}}, 3},     // the rectangle itself: the identity
        {{{0, 0}, {-1, 8}, {12, 10}, {10, 0}}, 0}, // the other orientation
    };
    std::mt19937 rng(60);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const Quad& k : quads) {
        const double x0 = 2, y0 = 3, x1 = 9, y1 = 8;
        double c[2][4];
        int orientation = -1;
        // The forward coefficients and the inverse record come from separate calls, so the
        // orientation is compared between them as well. The round trip also tests the chosen root,
        // since the wrong one would lead back to a different source point.
        own::SolveBilinearCoeffs(x0, y0, x1, y1, k.q, c, nullptr, nullptr, nullptr, &orientation, 1);
        const Solved s = SolveInverse(x0, y0, x1, y1, k.q);
        EXPECT_EQ(s.inverseCase, k.inverseCase);
        EXPECT_EQ(s.orientation, orientation);
        for (int t = 0; t < 50; ++t) {
            const double x = x0 + unit(rng) * (x1 - x0), y = y0 + unit(rng) * (y1 - y0);
            const Point f = Forward(c, x, y);
            const Point back = Inverse(s.v, s.inverseCase, s.root, f.x, f.y);
            ASSERT_NEAR(back.x, x, 1e-9) << k.inverseCase;
            ASSERT_NEAR(back.y, y, 1e-9) << k.inverseCase;
        }
    }
}

TEST(ImageBilinear, ForwardWarpMatchesTheInverseMapPerPixel)
{
    std::mt19937 rng(17);
    const ImageSize size{16, 14};
    GuardedImage<Ipp8u> src(size.width, size.height, 3);
    src.FillRandom(rng, 0, 255);
    const ImageRect srcRoi{1, 1, 14, 12};
    // Corners are listed in the order of the source corners: top left, top right, bottom right,
    // bottom left. The ROI covers x from 1 to 14 and y from 1 to 12, which is why the solver gets
    // (1, 1, 14, 12) and Newton starts from (7.5, 6.5).
    const own::Quadrangle images[] = {{{2, 1}, {14, 3}, {12, 13}, {0, 10}},
                                      {{1, 1}, {13, 1}, {10, 12}, {4, 12}},
                                      {{1, 0}, {14, 0}, {14, 13}, {1, 13}}};
    for (const own::Quadrangle& quad : images) {
        double c[2][4];
        int orientation = 0;
        own::SolveBilinearCoeffs(1, 1, 14, 12, quad, c, nullptr, nullptr, nullptr, &orientation, 1);
        GuardedImage<Ipp8u> dst(size.width, size.height, 3);
        dst.Fill(201);
        ASSERT_EQ(own::ippiWarpBilinear_8u_C3R(src.data(), size, src.step(), srcRoi, dst.data(), dst.step(),
                                               {0, 0, 16, 14}, c, 1),
                  StatusOk);
        int written = 0;
        for (int v = 0; v < size.height; ++v)
            for (int u = 0; u < size.width; ++u) {
                Point s;
                const bool solved = InvertByNewton(c, u, v, {7.5, 6.5}, s);
                const double eps = 1e-6;
                // Positions within eps of the ROI border are neither inside nor outside and are
                // left unchecked, because rounding decides whether the warp writes them. A
                // position without a solution counts as outside and must keep the marker.
                const bool inside = solved && s.x > 1 + eps && s.x < 14 - eps && s.y > 1 + eps && s.y < 12 - eps;
                const bool outside = !solved || s.x < 1 - eps || s.x > 14 + eps || s.y < 1 - eps || s.y > 12 + eps;
                for (int e = 0; e < 3; ++e) {
                    if (inside && !NearHalf(s.x) && !NearHalf(s.y)) {
                        ++written;
                        // Nearest sampling rounds to the closest pixel, so s.x = 3.7 reads column
                        // int(4.2) = 4. Inside positions are above 1, so the cast rounds down.
                        ASSERT_EQ(dst.at(u, v, e), src.at(static_cast<int>(s.x + 0.5), static_cast<int>(s.y + 0.5), e))
                            << u << "," << v;
                    } else if (outside) {
                        ASSERT_EQ(dst.at(u, v, e), 201) << u << "," << v;
                    }
                }
            }
        // The counter goes up once per channel, so this demands at least 60 compared pixels.
        // Without it the test could pass with nothing written.
        EXPECT_GE(written, 3 * 60);
        EXPECT_TRUE(dst.GuardsIntact());
    }
}

TEST(ImageBilinear, IdentityCopiesInEveryModeThroughBothEngines)
{
    std::mt19937 rng(2);
    GuardedImage<Ipp8u> src(10, 8, 4);
    src.FillRandom(rng, 0, 255);
    using Fn = IppStatus (*)(const Ipp8u*, ImageSize, int, ImageRect, Ipp8u*, int, ImageRect, const double[2][4], int);
    for (Fn warp : {own::ippiWarpBilinear_8u_C4R, own::ippiWarpBilinearBack_8u_C4R})
        for (int mode : {1, 2, 4}) {
            GuardedImage<Ipp8u> dst(10, 8, 4);
            dst.Fill(201);
            // The source ROI reaches past the 10-pixel row and is clipped to columns 2 to 9, rows
            // 1 to 5. The destination ROI covers columns 1 to 8, so only columns 2 to 8 of those
            // rows are written. Modes 1, 2 and 4 are nearest, linear and cubic, which agree at
            // whole positions.
            ASSERT_EQ(warp(src.data(), {10, 8}, src.step(), {2, 1, 20, 5}, dst.data(), dst.step(), {1, 0, 8, 8},
                           kIdentity, mode),
                      StatusOk);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x)
                    for (int e = 0; e < 4; ++e) {
                        const bool written = x >= 2 && x <= 8 && y >= 1 && y <= 5;
                        ASSERT_EQ(dst.at(x, y, e), written ? src.at(x, y, e) : 201) << mode << " " << x << "," << y;
                    }
        }
}

TEST(ImageBilinear, FirstAndSecondBackTables)
{
    std::mt19937 rng(6);
    const int w = 12, h = 10;
    // Mild transform keeping the 8 x 6 destination ROI inside the source.
    const double c[8] = {0.01, 0.9, 0.1, 1.2, -0.005, 0.05, 1.0, 1.5};
    // Representative members: every mode of 8u C1 and C3, AC4 linear, P3 cubic, 32f C1 linear and cubic.
    for (int index : {0, 1, 2, 3, 4, 5, 7, 11, 19, 20}) {
        // Each layout takes three consecutive entries, one per mode, and the 32f entries start at
        // 18. Index 11 gives 11 / 3 = 3, the planar layout, with mode 11 % 3 = 2, cubic; index 19
        // gives 19 % 18 = 1, single-channel linear.
        const int layout = index % 18 / 3;
        const bool planar = layout == 3;
        const int elements = planar ? 1 : LayoutElements(layout);
        const int planes = planar ? 3 : 1;
        const bool f32 = index >= 18;
        const int size = f32 ? 4 : 1;
        std::vector<std::vector<unsigned char>> src(planes), first(planes), second(planes);
        for (int p = 0; p < planes; ++p) {
            src[p].resize(static_cast<std::size_t>(w * h * elements * size));
            for (auto& b : src[p])
                b = static_cast<unsigned char>(rng() % (f32 ? 64 : 256));
            first[p].assign(src[p].size(), 0x33);
            second[p].assign(src[p].size(), 0x33);
        }
        const void* srcPlanes[3] = {src[0].data(), planes > 1 ? src[1].data() : nullptr,
                                    planes > 2 ? src[2].data() : nullptr};
        const int step = w * elements * size;
        const int dx = 1, dy = 2, dw = 8, dh = 6;
        // The kernels take a destination pointer to the first ROI pixel, whereas the source
        // pointer stays at the image origin. For planar data the array of plane pointers is passed
        // instead, so it has to outlive the call.
        auto origin = [&](std::vector<std::vector<unsigned char>>& image, void** array) -> void* {
            for (int p = 0; p < planes; ++p)
                array[p] = image[p].data() + dy * step + dx * elements * size;
            return planar ? static_cast<void*>(array) : array[0];
        };
        void* a[3] = {};
        void* b[3] = {};
        const void* s = planar ? static_cast<const void*>(srcPlanes) : src[0].data();
        BilinearBackKernelTables.unchecked[index](s, origin(first, a), step, step, dx, dy, dw, dh, c, w - 1, h - 1);
        BilinearBackKernelTables.checked[index](s, origin(second, b), step, step, dx, dy, dw, dh, c, 0, 0, w - 1, h - 1,
                                                w - 1, h - 1);
        EXPECT_EQ(first, second) << index;
        // Both outputs would also be equal if neither kernel wrote anything, so the first plane
        // must differ from its 0x33 filling.
        EXPECT_NE(first[0], std::vector<unsigned char>(first[0].size(), 0x33)) << index;
    }

    // The bounds are inclusive and exact; a skipped pixel still advances the position.
    GuardedImage<Ipp8u> src(8, 4, 1);
    src.FillRandom(rng, 0, 255);
    for (const double shift : {0.0, 1e-9}) {
        const double move[8] = {0, 1, 0, shift, 0, 0, 1, 0}; // sx = u + shift
        GuardedImage<Ipp8u> dst(8, 4, 1);
        dst.Fill(201);
        BilinearBackKernelTables.checked[0](src.data(), dst.data(), src.step(), dst.step(), 0, 0, 8, 4, move, 2, 1, 5,
                                            2, 7, 3);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // The bounds passed above are x from 2 to 5 and y from 1 to 2. With a shift of
                // 1e-9, column 5 maps to just beyond 5 and is dropped, while column 2 stays in and
                // still reads pixel 2.
                const bool inside = x >= 2 && y >= 1 && y <= 2 && (shift == 0.0 ? x <= 5 : x <= 4);
                ASSERT_EQ(dst.at(x, y), inside ? src.at(x, y) : 201) << shift << " " << x << "," << y;
            }
    }
}

TEST(ImageBilinear, EngineStatusesAndSmallSources)
{
    std::mt19937 rng(8);
    GuardedImage<Ipp8u> src(8, 6, 1), dst(8, 6, 1);
    src.FillRandom(rng, 0, 255);
    dst.Fill(201);
    const ImageRect full{0, 0, 8, 6};
    // Both rows are x + 2y, so the plane collapses onto a line and no inverse exists.
    const double singular[2][4] = {{0, 1, 2, 0}, {0, 1, 2, 0}};
    using Fn = IppStatus (*)(const Ipp8u*, ImageSize, int, ImageRect, Ipp8u*, int, ImageRect, const double[2][4], int);
    const Fn forward = own::ippiWarpBilinear_8u_C1R, back = own::ippiWarpBilinearBack_8u_C1R;
    // The back engine's coefficient test comes before the ROI tests.
    EXPECT_EQ(back(src.data(), {8, 6}, src.step(), {8, 0, 2, 2}, dst.data(), dst.step(), full, singular, 1),
              StatusCoefficientError);
    EXPECT_EQ(forward(src.data(), {8, 6}, src.step(), {8, 0, 2, 2}, dst.data(), dst.step(), full, singular, 1),
              StatusNoRoiOverlap);
    // The ROI starts in the last column and is clipped to one pixel of width, which is too narrow
    // for the forward warp.
    EXPECT_EQ(forward(src.data(), {8, 6}, src.step(), {7, 0, 2, 6}, dst.data(), dst.step(), full, kIdentity, 1),
              StatusRectangleError);
    const double away[2][4] = {{0, 1, 0, 50}, {0, 0, 1, 0}};
    EXPECT_EQ(forward(src.data(), {8, 6}, src.step(), full, dst.data(), dst.step(), full, away, 1),
              StatusNoQuadOverlap);
    EXPECT_EQ(back(src.data(), {8, 6}, src.step(), full, dst.data(), dst.step(), full, away, 1), StatusNoQuadOverlap);
    for (Fn warp : {forward, back}) {
        // Each of these calls breaks more than one rule, which fixes the order of the tests: null
        // pointer, then size, then step, then interpolation mode.
        EXPECT_EQ(warp(nullptr, {0, 6}, src.step(), full, dst.data(), dst.step(), full, kIdentity, 1),
                  StatusNullPointer);
        EXPECT_EQ(warp(src.data(), {0, 6}, 0, full, dst.data(), dst.step(), full, kIdentity, 1), StatusSizeError);
        EXPECT_EQ(warp(src.data(), {8, 6}, 0, full, dst.data(), dst.step(), full, kIdentity, 3), StatusStepError);
    }
    // The failed calls so far must not have touched the destination: 8 x 6 = 48 pixels still hold
    // the marker.
    EXPECT_EQ(dst.Pixels(), std::vector<Ipp8u>(48, 201));
    // Interpolation 3 wins over a nil plane pointer of a P3 destination.
    const Ipp8u* srcPlanes[3] = {src.data(), src.data(), src.data()};
    Ipp8u* dstPlanes[3] = {dst.data(), nullptr, dst.data()};
    EXPECT_EQ(
        own::WarpBilinearEngine(srcPlanes, {8, 6}, src.step(), full, dstPlanes, dst.step(), full, 3, kIdentity, 3),
        StatusInterpolationError);
    EXPECT_EQ(
        own::WarpBilinearBackEngine(srcPlanes, {8, 6}, src.step(), full, dstPlanes, dst.step(), full, 3, kIdentity, 3),
        StatusInterpolationError);
    EXPECT_EQ(
        own::WarpBilinearBackEngine(srcPlanes, {8, 6}, src.step(), full, dstPlanes, dst.step(), full, 3, kIdentity, 1),
        StatusNullPointer);

    // A 1 x 1 source ROI: the back warp writes exactly that pixel.
    dst.Fill(201);
    ASSERT_EQ(back(src.data(), {8, 6}, src.step(), {3, 2, 1, 1}, dst.data(), dst.step(), full, kIdentity, 4), StatusOk);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(dst.at(x, y), x == 3 && y == 2 ? src.at(3, 2) : 201);

    // A source one pixel high: nearest whatever the mode (the forward warp refuses
    // it). The destination ROI has two rows, so that its image is a quadrangle.
    GuardedImage<Ipp8u> row(8, 1, 1), nearest(8, 2, 1), cubic(8, 2, 1);
    row.FillRandom(rng, 0, 255);
    nearest.Fill(0);
    cubic.Fill(0);
    // The back warp reads this as source x = u + 0.4, so column 6 samples 6.4, still inside the
    // row, and rounds to pixel 6. Column 7 is outside the destination ROI and keeps its 0.
    const double half[2][4] = {{0, 1, 0, 0.4}, {0, 0, 1, 0}};
    ASSERT_EQ(back(row.data(), {8, 1}, row.step(), {0, 0, 8, 1}, nearest.data(), nearest.step(), {0, 0, 7, 2}, half, 1),
              StatusOk);
    ASSERT_EQ(back(row.data(), {8, 1}, row.step(), {0, 0, 8, 1}, cubic.data(), cubic.step(), {0, 0, 7, 2}, half, 4),
              StatusOk);
    EXPECT_EQ(nearest.Pixels(), cubic.Pixels());
    // Row 1 maps below the source: with a corner outside, the tested kernels skip it.
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(nearest.at(x, 0), x < 7 ? row.at(static_cast<int>(x + 0.4 + 0.5), 0) : 0) << x;
        EXPECT_EQ(nearest.at(x, 1), 0) << x;
    }
    EXPECT_EQ(
        forward(row.data(), {8, 1}, row.step(), {0, 0, 8, 1}, cubic.data(), cubic.step(), {0, 0, 8, 1}, kIdentity, 1),
        StatusRectangleError);
    // Three pixels wide: cubic samples as linear in both engines.
    GuardedImage<Ipp8u> narrow(3, 6, 1);
    narrow.FillRandom(rng, 0, 255);
    const double shift[2][4] = {{0, 1, 0, 0.3}, {0, 0, 1, 0.2}};
    for (Fn warp : {forward, back}) {
        GuardedImage<Ipp8u> linear(3, 6, 1), asCubic(3, 6, 1);
        linear.Fill(0);
        asCubic.Fill(0);
        // Cubic sampling needs four columns and this source has three. The fractional shifts
        // matter here: at whole positions linear and cubic would agree anyway.
        ASSERT_EQ(warp(narrow.data(), {3, 6}, narrow.step(), {0, 0, 3, 6}, linear.data(), linear.step(), {0, 0, 3, 6},
                       shift, 2),
                  StatusOk);
        ASSERT_EQ(warp(narrow.data(), {3, 6}, narrow.step(), {0, 0, 3, 6}, asCubic.data(), asCubic.step(), {0, 0, 3, 6},
                       shift, 4),
                  StatusOk);
        EXPECT_EQ(linear.Pixels(), asCubic.Pixels());
    }
}

TEST(ImageBilinear, EdgeSmoothingOnlyInTheForwardWarp)
{
    std::mt19937 rng(12);
    GuardedImage<Ipp8u> src(12, 12, 1);
    // Source values of at least 100 stand out from the 0 background, so pixels blended along the
    // slanted edges differ clearly from unblended ones.
    src.FillRandom(rng, 100, 255);
    const own::Quadrangle quad = {{1.3, 0.7}, {10.6, 2.2}, {9.4, 11.1}, {0.8, 9.3}};
    double c[2][4];
    int orientation = 0;
    own::SolveBilinearCoeffs(0, 0, 11, 11, quad, c, nullptr, nullptr, nullptr, &orientation, 1);
    // Mode 1, nearest, with the top bit set as the request for edge smoothing. The forward warp
    // must act on that bit, while the back warp must accept it and produce the same pixels as
    // without it.
    const int smooth = static_cast<int>(0x80000001u);
    GuardedImage<Ipp8u> plain(12, 12, 1), smoothed(12, 12, 1);
    plain.Fill(0);
    smoothed.Fill(0);
    const ImageRect full{0, 0, 12, 12};
    ASSERT_EQ(
        own::ippiWarpBilinear_8u_C1R(src.data(), {12, 12}, src.step(), full, plain.data(), plain.step(), full, c, 1),
        StatusOk);
    ASSERT_EQ(own::ippiWarpBilinear_8u_C1R(src.data(), {12, 12}, src.step(), full, smoothed.data(), smoothed.step(),
                                           full, c, smooth),
              StatusOk);
    EXPECT_NE(plain.Pixels(), smoothed.Pixels());
    plain.Fill(0);
    smoothed.Fill(0);
    ASSERT_EQ(own::ippiWarpBilinearBack_8u_C1R(src.data(), {12, 12}, src.step(), full, plain.data(), plain.step(), full,
                                               c, 1),
              StatusOk);
    ASSERT_EQ(own::ippiWarpBilinearBack_8u_C1R(src.data(), {12, 12}, src.step(), full, smoothed.data(), smoothed.step(),
                                               full, c, smooth),
              StatusOk);
    EXPECT_EQ(plain.Pixels(), smoothed.Pixels());
}

} // namespace bilinear_test
