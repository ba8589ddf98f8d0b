/*
 * Computes distances from a point to segments and ellipses, and the signed logarithm and
 * overflow-proof arithmetic for scales. The functions keep no state; the segment test builds on
 * DotProduct and PointDistance, and SLog and SLogInverse undo each other.
 */
#include "scope/base/scope_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using platform::TPoint;
using platform::TRect;

double DotProduct(const TPoint& A, const TPoint& B)
{
    // Each product fits in 63 bits; their sum is exact in the extended type.
    const long double sum =
        static_cast<long double>(std::int64_t{A.X} * B.X) + static_cast<long double>(std::int64_t{A.Y} * B.Y);
    return static_cast<double>(sum);
}

double VectorLength(const TPoint& V) { return std::sqrt(DotProduct(V, V)); }

double PointDistance(const TPoint& P, const TPoint& Q)
{
    // Converted before subtracting, so the difference cannot wrap in 32 bits.
    const double dx = static_cast<double>(P.X) - Q.X;
    const double dy = static_cast<double>(P.Y) - Q.Y;
    return std::sqrt(dx * dx + dy * dy);
}

double DistanceToSegment(const TPoint& P, const TPoint& A, const TPoint& B, TPoint& Nearest, double& Fraction)
{
    const TPoint d{P.X - A.X, P.Y - A.Y};
    const TPoint u{B.X - A.X, B.Y - A.Y};
    const double e = DotProduct(d, u);
    // P lies behind A, or A and B coincide and e is 0; the division below therefore never sees g
    // as 0.
    if (e <= 0) {
        Nearest = A;
        Fraction = 0.0;
        return PointDistance(P, A);
    }
    const double g = DotProduct(u, u);
    if (e < g) {
        // For A (0,0), B (10,0) and P (4,3), e is 40 and g is 100: Fraction 0.4, Nearest (4,0),
        // distance 3. The distance is taken to the rounded point, so on slanted segments it can
        // differ slightly from the true one.
        Fraction = e / g;
        Nearest = {A.X + static_cast<std::int32_t>(std::nearbyint(Fraction * u.X)),
                   A.Y + static_cast<std::int32_t>(std::nearbyint(Fraction * u.Y))};
        return PointDistance(P, Nearest);
    }
    Nearest = B;
    Fraction = 1.0;
    return PointDistance(P, B);
}

double DistanceToEllipse(const TPoint& P, const TRect& ARect)
{
    const std::int64_t a = (std::int64_t{ARect.Right} - ARect.Left) / 2;
    const std::int64_t b = (std::int64_t{ARect.Bottom} - ARect.Top) / 2;
    const std::int64_t vx = P.X - (ARect.Left + a);
    const std::int64_t vy = P.Y - (ARect.Top + b);
    if (vx == 0 && vy == 0) return static_cast<double>(std::min(a, b));
    if (a == 0 && b == 0) return static_cast<double>(std::llabs(std::max(vx, vy)));
    const double f = std::sqrt(std::pow(static_cast<double>(b * vx), 2) + std::pow(static_cast<double>(a * vy), 2));
    if (f != 0) {
        // The ray from the centre meets the ellipse at k times the vector to P. With half axes 10
        // and 5 and P 15 to the right of the centre, f is 75, k is 2/3 and the distance is 5.
        const double k = static_cast<double>(a * b) / f;
        const double rx = static_cast<double>(vx) - static_cast<double>(vx) * k;
        const double ry = static_cast<double>(vy) - static_cast<double>(vy) * k;
        return std::fabs(std::sqrt(rx * rx + ry * ry));
    }
    // A degenerate ellipse: a line along one axis.
    if (b != 0 || std::llabs(vx) >= a) {
        if (std::llabs(vy) < b) return static_cast<double>(std::llabs(vx));
        return static_cast<double>(std::max(std::llabs(vx - a), std::llabs(vy - b)));
    }
    return static_cast<double>(std::llabs(vy));
}

double Log10(double X) { return std::log2(X) * std::log10(2.0); }

double SLog(double X)
{
    // 99 gives 2 and -99 gives -2.
    if (X >= 0) return Log10(X + 1);
    return -Log10(1 - X);
}

double SLogInverse(double X)
{
    if (X >= 0) return std::pow(10.0, X) - 1;
    return -(std::pow(10.0, -X) - 1);
}

double SignedPower10(double X)
{
    // Not the inverse of SLog: the result jumps at 0, from nearly -1 just below to 1.
    if (X >= 0) return std::pow(10.0, X);
    return -std::pow(10.0, -X);
}

double HalfSpan(double A, double B) { return B / 2 - A / 2; }

double ProductOver(double A, double B, double C)
{
    const double result = A * B / C;
    // With all three at 1e200 the product is infinite, and the second form gives 1e200.
    return std::isfinite(result) ? result : A * (B / C);
}
