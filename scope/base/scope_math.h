#pragma once
// Geometry for the hit tests (how far a point lies from a segment or an
// ellipse) and the scale functions of logarithmic axes: the signed
// logarithm, which is 0 at 0, odd and continuous, so a logarithmic scale can
// show 0 and negative values.

#include "platform/graphics/geometry.h"

// A.X × B.X + A.Y × B.Y, exact for any pixel coordinates (never in wrapping
// 32-bit arithmetic, so far points stay far).
double DotProduct(const platform::TPoint& A, const platform::TPoint& B);
double VectorLength(const platform::TPoint& V);
double PointDistance(const platform::TPoint& P, const platform::TPoint& Q);
// The distance from P to the segment A..B; Nearest is the segment's point
// nearest to P (rounded halves to even) and Fraction its position 0..1.
double DistanceToSegment(const platform::TPoint& P, const platform::TPoint& A, const platform::TPoint& B,
                         platform::TPoint& Nearest, double& Fraction);
// The distance from P to the ellipse inscribed in ARect, along the ray from
// the ellipse's centre; never negative.
double DistanceToEllipse(const platform::TPoint& P, const platform::TRect& ARect);

// lg x through log2, as the scales have always computed it.
double Log10(double X);
// lg(x + 1) for x >= 0, -lg(1 - x) below (and for a NaN).
double SLog(double X);
double SLogInverse(double X);
// 10^x for x >= 0, -(10^-x) below.
double SignedPower10(double X);

// Half the way from A to B, B / 2 - A / 2: finite for any two finite values,
// where B - A overflows once they lie further apart than the largest double.
// Halving is exact, so a span taken through it rounds as B - A would.
double HalfSpan(double A, double B);
// A × B / C, rounded as that product and quotient; A × (B / C) where the
// product overflows (values near the largest double).
double ProductOver(double A, double B, double C);
