/*
 * Tests how the bound, transform and warp functions treat extreme or missing arguments. Tables of
 * named calls check that a null bound, quadrangle or coefficient array is reported as a null
 * pointer, even when the ROI is bad too. Further tests place rectangles at the end of the int
 * range, where the last pixel wraps to a negative coordinate, and compare the bounds with the same
 * arithmetic done here. The perspective transform is checked separately, because it keeps the true
 * width of such a rectangle.
 */
#include <gtest/gtest.h>

#include "image/geometry/bilinear.h"
#include "image/geometry/perspective.h"
#include "image/geometry/rotate.h"
#include "image/geometry/shear.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace bound_arguments_test {

using namespace own;

namespace {

const ImageRect kRoi{1, 2, 5, 4};
const double kQuad[4][2] = {{0, 0}, {10, 1}, {11, 9}, {-1, 8}};
const double kIdentity3[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const double kIdentityBilinear[2][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}};

// Pairs a label for failure messages with a call to run later. The lambdas capture the test's
// local arrays by reference, so they must be run before that test returns.
struct NilCase {
    std::string what;
    std::function<IppStatus()> call;
};

TEST(ImageBoundArguments, NilBoundQuadrangleOrCoefficientsGiveNullPointer)
{
    double bound[2][2] = {};
    double coeffs3[3][3] = {};
    double coeffs2[2][4] = {};
    // Both the negative x and the zero size are invalid, so the last two cases could report a size
    // error if the ROI were examined before the pointers.
    const ImageRect badRoi{-1, 0, 0, 0}; // the pointer test comes first
    const NilCase cases[] = {
        {"rotate bound", [&] { return ippiGetRotateBound(kRoi, nullptr, 30.0, 1.0, 2.0); }},
        {"shear bound", [&] { return ippiGetShearBound(kRoi, nullptr, 0.5, 0.0, 1.0, 2.0); }},
        {"perspective bound, bound", [&] { return ippiGetPerspectiveBound(kRoi, nullptr, kIdentity3); }},
        {"perspective bound, coefficients", [&] { return ippiGetPerspectiveBound(kRoi, bound, nullptr); }},
        {"perspective transform, quadrangle", [&] { return ippiGetPerspectiveTransform(kRoi, nullptr, coeffs3); }},
        {"perspective transform, coefficients", [&] { return ippiGetPerspectiveTransform(kRoi, kQuad, nullptr); }},
        {"bilinear bound, bound", [&] { return ippiGetBilinearBound(kRoi, nullptr, kIdentityBilinear); }},
        {"bilinear bound, coefficients", [&] { return ippiGetBilinearBound(kRoi, bound, nullptr); }},
        {"bilinear transform, quadrangle", [&] { return ippiGetBilinearTransform(kRoi, nullptr, coeffs2); }},
        {"bilinear transform, coefficients", [&] { return ippiGetBilinearTransform(kRoi, kQuad, nullptr); }},
        {"rotate bound, bad ROI", [&] { return ippiGetRotateBound(badRoi, nullptr, 30.0, 0, 0); }},
        {"perspective transform, bad ROI", [&] { return ippiGetPerspectiveTransform(badRoi, kQuad, nullptr); }},
    };
    for (const NilCase& c : cases)
        EXPECT_EQ(c.call(), StatusNullPointer) << c.what;
}

TEST(ImageBoundArguments, WarpsGivenNilCoefficientsGiveNullPointer)
{
    const ImageSize size{8, 6};
    const ImageRect roi{0, 0, 8, 6};
    // Sized for the widest case, four channels at 8 x 6 pixels, so the same buffers serve the
    // calls with one and three channels through their smaller steps.
    Ipp8u src[4 * 8 * 6] = {};
    Ipp8u dst[4 * 8 * 6] = {};
    const int step1 = 8, step3 = 3 * 8, step4 = 4 * 8;
    const NilCase cases[] = {
        {"perspective C1",
         [&] { return ippiWarpPerspective_8u_C1R(src, size, step1, roi, dst, step1, roi, nullptr, 1); }},
        {"perspective C3",
         [&] { return ippiWarpPerspective_8u_C3R(src, size, step3, roi, dst, step3, roi, nullptr, 2); }},
        {"perspective back C4",
         [&] { return ippiWarpPerspectiveBack_8u_C4R(src, size, step4, roi, dst, step4, roi, nullptr, 1); }},
        {"bilinear C1", [&] { return ippiWarpBilinear_8u_C1R(src, size, step1, roi, dst, step1, roi, nullptr, 1); }},
        {"bilinear back C3",
         [&] { return ippiWarpBilinearBack_8u_C3R(src, size, step3, roi, dst, step3, roi, nullptr, 4); }},
    };
    for (const NilCase& c : cases) {
        EXPECT_EQ(c.call(), StatusNullPointer) << c.what;
        // The destination starts as zeros, and a refused call must leave it so. It is checked
        // after each case, which ties a stray write to the call that made it.
        EXPECT_TRUE(std::all_of(std::begin(dst), std::end(dst), [](Ipp8u v) { return v == 0; })) << c.what;
    }
}

// first + count - 1 reduced to 32 bits, as the rectangles' last pixel is.
int WrappedLast(int first, int count)
{
    // The sum is formed in 64 bits because it could overflow an int, then cut to 32 bits. For
    // example, INT_MAX with a count of 2 gives 2^31, which becomes INT_MIN, while a count of 1
    // gives INT_MAX unchanged.
    return static_cast<int>(static_cast<std::uint32_t>(std::int64_t{first} + count - 1));
}

using BoundCall = std::function<IppStatus(ImageRect, double[2][2])>;

TEST(ImageBoundArguments, RectanglesAtTheEndOfTheIntRangeWrapTheirLastPixel)
{
    // Each map is the identity in effect, so the expected bound is simply the rectangle's own
    // corners and any difference comes from handling the coordinates.
    const struct {
        std::string what;
        BoundCall call;
    } maps[] = {
        {"rotate by 0", [](ImageRect r, double b[2][2]) { return ippiGetRotateBound(r, b, 0.0, 0.0, 0.0); }},
        {"shear by 0", [](ImageRect r, double b[2][2]) { return ippiGetShearBound(r, b, 0.0, 0.0, 0.0, 0.0); }},
        {"identity perspective", [](ImageRect r, double b[2][2]) { return ippiGetPerspectiveBound(r, b, kIdentity3); }},
        {"identity bilinear",
         [](ImageRect r, double b[2][2]) { return ippiGetBilinearBound(r, b, kIdentityBilinear); }},
    };
    // The first three rectangles wrap on x, on y and on both axes. In the third, INT_MAX + INT_MAX
    // - 1 wraps to -3. The last two end exactly at INT_MAX without wrapping, but have a single row
    // or a single pixel.
    const ImageRect rects[] = {{INT_MAX, 0, 2, 3},
                               {0, INT_MAX, 4, 5},
                               {INT_MAX, INT_MAX, INT_MAX, 2},
                               {INT_MAX - 1, 7, 2, 1},
                               {INT_MAX, INT_MAX, 1, 1}};
    for (const auto& m : maps)
        for (const ImageRect& r : rects) {
            const double x0 = r.x, y0 = r.y, x1 = WrappedLast(r.x, r.width), y1 = WrappedLast(r.y, r.height);
            double bound[2][2] = {};
            const IppStatus status = m.call(r, bound);
            // A rectangle of one column or row maps to a degenerate quadrangle.
            if (r.width > 1 && r.height > 1) {
                EXPECT_EQ(status, StatusOk) << m.what;
            }
            // The bound is written with either status, so it is checked for both. Exact comparison
            // works because a double holds each 32-bit integer exactly.
            if (status == StatusOk || status == StatusCoefficientError) {
                // After wrapping, the last pixel can be smaller than the first. For x = INT_MAX
                // and width 2 the lower bound is INT_MIN and the upper one INT_MAX, so the
                // expected values are sorted rather than taken as first and last.
                EXPECT_EQ(bound[0][0], std::min(x0, x1)) << m.what << " x " << r.x << " width " << r.width;
                EXPECT_EQ(bound[0][1], std::min(y0, y1)) << m.what << " y " << r.y << " height " << r.height;
                EXPECT_EQ(bound[1][0], std::max(x0, x1)) << m.what;
                EXPECT_EQ(bound[1][1], std::max(y0, y1)) << m.what;
            } else {
                ADD_FAILURE() << m.what << ": status " << status;
            }
        }
}

TEST(ImageBoundArguments, PerspectiveTransformOfARectangleAtTheEndOfTheIntRange)
{
    // Two columns from INT_MAX: the last one wraps, and the width between them stays 1.
    const ImageRect roi{INT_MAX, 3, 2, 2};
    const double quad[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    double c[3][3] = {};
    ASSERT_EQ(ippiGetPerspectiveTransform(roi, quad, c), StatusOk);
    auto map = [&c](double x, double y, double* X, double* Y) {
        // A perspective map divides both coordinates by this common term, so the coefficients are
        // checked through the points they produce and not by their own scale.
        const double w = c[2][0] * x + c[2][1] * y + c[2][2];
        *X = (c[0][0] * x + c[0][1] * y + c[0][2]) / w;
        *Y = (c[1][0] * x + c[1][1] * y + c[1][2]) / w;
    };
    // The right edge is computed as a double, so it is INT_MAX + 1 and does not wrap. The
    // transform is expected to send this unit-wide rectangle to the 4 x 4 square.
    const double x0 = INT_MAX, x1 = x0 + 1, y0 = 3, y1 = 4;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int k = 0; k < 4; ++k) {
        double X = 0, Y = 0;
        map(corners[k][0], corners[k][1], &X, &Y);
        // The mapping amounts to 4·(x - x0), and 4x is near 2^33, where neighbouring doubles are
        // about 1e-6 apart. The cancellation leaves errors of that size, so a tighter tolerance
        // could fail on rounding alone.
        EXPECT_NEAR(X, quad[k][0], 1e-5) << k;
        EXPECT_NEAR(Y, quad[k][1], 1e-5) << k;
    }
    // The bilinear transform of the same rectangle has no such difference: too narrow.
    double b[2][4] = {};
    EXPECT_EQ(ippiGetBilinearTransform(roi, quad, b), StatusRectangleError);
}

} // namespace
} // namespace bound_arguments_test
