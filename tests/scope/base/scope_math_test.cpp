// test-labels: gui
// test-app: gui
// Geometry of the hit tests and the signed logarithmic scale.
#include <gtest/gtest.h>

#include <cmath>

#include "scope/base/scope_math.h"

using platform::TPoint;

namespace {

// Checks plane geometry and the signed logarithm against values worked out by hand. The tests
// share no state and pass literal points or numbers straight to free functions. Results that may
// carry rounding get an explicit tolerance.
TEST(ScopeMath, DistanceToSegment)
{
    const struct {
        TPoint p, a, b, nearest;
        double fraction, distance;
    } cases[] = {
        {{3, 4}, {0, 0}, {0, 0}, {0, 0}, 0.0, 5.0},                     // A = B
        {{15, 3}, {0, 0}, {10, 0}, {10, 0}, 1.0, std::hypot(5.0, 3.0)}, // beyond B
        {{-2, 0}, {0, 0}, {10, 0}, {0, 0}, 0.0, 2.0},                   // before A
        {{5, 5}, {0, 0}, {10, 0}, {5, 0}, 0.5, 5.0},
        {{1, 3}, {0, 0}, {4, 0}, {1, 0}, 0.25, 3.0},
    };
    for (const auto& c : cases) {
        // Both outputs start at values no case expects, so a path that leaves one unset fails.
        TPoint nearest{-1, -1};
        double fraction = -1;
        EXPECT_DOUBLE_EQ(DistanceToSegment(c.p, c.a, c.b, nearest, fraction), c.distance);
        EXPECT_EQ(nearest, c.nearest);
        EXPECT_DOUBLE_EQ(fraction, c.fraction);
    }
}

TEST(ScopeMath, DistanceToEllipse)
{
    EXPECT_DOUBLE_EQ(DistanceToEllipse({20, 10}, {0, 0, 40, 20}), 10.0) << "the centre: the shorter half axis";
    // The ellipse has centre (20, 10) and half axes 20 and 10, so (40, 10) lies on its outline.
    EXPECT_NEAR(DistanceToEllipse({40, 10}, {0, 0, 40, 20}), 0.0, 1e-12);
    EXPECT_NEAR(DistanceToEllipse({50, 10}, {0, 0, 40, 20}), 10.0, 1e-12);
    EXPECT_NEAR(DistanceToEllipse({20, 25}, {0, 0, 40, 20}), 5.0, 1e-12);
    EXPECT_DOUBLE_EQ(DistanceToEllipse({3, 7}, {5, 5, 5, 5}), 2.0) << "a point ellipse: |max(dx, dy)|";
}

TEST(ScopeMath, FarPointsStayFar)
{
    // Squares beyond the 32-bit range are computed exactly, not wrapped.
    EXPECT_DOUBLE_EQ(VectorLength({47000, 0}), 47000.0);
    // 65536 squared is 2^32, and the sum 2^33 is still exact in a double.
    EXPECT_DOUBLE_EQ(DotProduct({65536, 65536}, {65536, 65536}), 2.0 * 65536.0 * 65536.0);
    EXPECT_DOUBLE_EQ(PointDistance({3, 0}, {0, 4}), 5.0);
}

TEST(ScopeMath, SignedLogarithm)
{
    // The values fit sign(v) * log10(|v| + 1), which passes through zero.
    EXPECT_DOUBLE_EQ(SLog(9), 1.0);
    EXPECT_DOUBLE_EQ(SLog(-9), -1.0);
    EXPECT_DOUBLE_EQ(SLog(0), 0.0);
    EXPECT_NEAR(SLogInverse(1), 9.0, 1e-12);
    EXPECT_NEAR(SLogInverse(-1), -9.0, 1e-12);
    // The sign belongs to the result, not the exponent: -100 rather than 0.01.
    EXPECT_DOUBLE_EQ(SignedPower10(-2), -100.0);
    EXPECT_DOUBLE_EQ(SignedPower10(2), 100.0);
    for (double v : {-1234.5, -0.5, 0.25, 77.0})
        EXPECT_NEAR(SLogInverse(SLog(v)), v, 1e-9 * std::max(1.0, std::fabs(v)));
    EXPECT_NEAR(Log10(1000), 3.0, 1e-15);
}

} // namespace
