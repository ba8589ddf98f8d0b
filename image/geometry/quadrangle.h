#pragma once
// The geometric toolkit of the warp engines, in destination image coordinates
// and 64-bit floats: a rectangle mapped through an affine transform into a
// quadrangle, the convexity test, the transform between a rectangle and a
// quadrangle, clipping to the destination rectangle, one span of columns per
// destination row, and the blending of the pixels along the quadrangle's edges.
// Nothing here checks its arguments beyond what each function states: callers
// pass rectangles inside their images with non-negative coordinates.

#include "image/common/image_types.h"

namespace own {

struct QuadPoint {
    double x;
    double y;
};

// Four vertices P0..P3. The quadrangle of a rectangle (x0, y0)-(x1, y1) lists its
// corners (x0, y0), (x1, y0), (x1, y1), (x0, y1).
using Quadrangle = QuadPoint[4];

// Room for a quadrangle clipped by a rectangle (at most 8 vertices) plus the
// closing copy of the first vertex that every clip pass writes.
inline constexpr int kPolygonCapacity = 9;
using PolygonBuffer = QuadPoint[kPolygonCapacity];

// Affine coefficients c00 c01 c02 / c10 c11 c12 in row order: (x, y) maps to
// (c00 x + c01 y + c02, c10 x + c11 y + c12).
using AffineCoeffs = double[6];

// The degeneracy test of the engines' coefficients: two products p and q count
// as equal when they agree to 12 digits (|(p - q) / p| <= 1e-12), or, when p is
// negligible (|p| <= 1e-200), when |q| <= 1e-12. A product that is not a number
// counts as equal, so such coefficients are refused.
bool ProductsAgree(double p, double q);

void AffineMapRectCorners(const double* coeffs, int x0, int y0, int x1, int y1, Quadrangle quad);

// -6 for x or y negative or a size below 1; -56 when the mapped quadrangle is
// degenerate or not convex; else 0.
IppStatus AffineRoiQuad(int x, int y, int width, int height, Quadrangle quad, const double* coeffs);

// 1 or 0 (the orientation: 1 when the turns are positive, which is the case for
// the quadrangle of a rectangle under a transform that does not mirror) for a
// convex quadrangle; -5 when a turn is zero (or not a number); -4 when the turns
// differ in sign.
int CheckQuadrangle(const Quadrangle quad);
// CheckQuadrangle gives -5 or -4: no convex quadrangle.
bool QuadDegenerate(const Quadrangle quad);

// The transform between the rectangle and the quadrangle (from P0, P1, P2):
// backward (quadrangle to rectangle) when forward is 0, else forward. The
// orientation comes from the sign of the edges' cross product.
void RectQuadAffineCoeffs(int x0, int y0, int x1, int y1, const Quadrangle quad, double* coeffs, int* orientation,
                          int forward);

// Clips the polygon (count vertices) to [x0, x1] x [y0, y1] in place; work is a
// second buffer; count 0 when nothing is left.
void ClipPolygonToRect(QuadPoint* polygon, QuadPoint* work, int& count, int x0, int y0, int x1, int y1);
// One clip pass from in (which gets the closing copy in slot count) to out,
// given the polygon's extreme coordinate on that side and the bound.
void ClipPolygonTop(QuadPoint* in, QuadPoint* out, int& count, double minY, int bound);
void ClipPolygonBottom(QuadPoint* in, QuadPoint* out, int& count, double maxY, int bound);
void ClipPolygonLeft(QuadPoint* in, QuadPoint* out, int& count, double minX, int bound);
void ClipPolygonRight(QuadPoint* in, QuadPoint* out, int& count, double maxX, int bound);

// Fills one (first column, last column) pair per row of a convex polygon,
// starting at the ceiling of its least y.
void PolygonRowSpans(const QuadPoint* polygon, int count, int orientation, int* spans);

// 1 when the quadrangle meets the rectangle and the spans were built in an
// aligned block (released by the caller with AlignedFree); 0 otherwise.
// QuadRowSpansTry is the same with -1 (nothing allocated) when the block cannot
// be had, so that an engine can tell a lack of memory from a miss.
// A block of `pairs` span pairs (AlignedFree releases it); nil when it cannot be
// had, also when its element count exceeds what an allocation can ask for.
int* SpanPairsAlloc(long long pairs);
int QuadRowSpansTry(const Quadrangle quad, int x0, int y0, int x1, int y1, int orientation, int** spans, int* firstRow,
                    int* lastRow);
int QuadRowSpansAlloc(const Quadrangle quad, int x0, int y0, int x1, int y1, int orientation, int** spans,
                      int* firstRow, int* lastRow);

// After a forward warp, blends each pixel just outside the quadrangle's edges
// (clipped to the rectangle) with its inside neighbour by their distances from
// the edge. image is the origin, or for the planar kinds the plane array.
void SmoothQuadEdges(void* image, int step, int kind, const Quadrangle quad, int x0, int y0, int x1, int y1,
                     int orientation);
// The same function under the name the other half of the library calls it by.
inline constexpr auto& QuadEdgeSmooth = SmoothQuadEdges;

// Pixel (xa, ya) := wa x pixel (xa, ya) + wb x pixel (xb, yb), channel by channel
// (the alpha element of AC4 too); 8u and 16u rounded.
void BlendEdgePixel(void* image, int step, int kind, int xa, int ya, int xb, int yb, double wa, double wb);

} // namespace own
