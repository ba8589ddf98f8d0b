#pragma once
// The projective transform: the 3x3 coefficients that carry a rectangle onto a
// quadrangle, the quadrangle and bounding box a matrix makes of a rectangle,
// and the two warp engines behind the six perspective warp entry points. The
// back engine's matrix maps destination positions to source positions, the
// forward engine's source to destination; both hand the perspective row
// kernels a destination-to-source matrix (the forward one its adjugate).
//
// A matrix maps (x, y) to ((c00 x + c01 y + c02) / w, (c10 x + c11 y + c12) / w)
// with w = c20 x + c21 y + c22; only the ratios matter. Sources and destinations
// are image origins (planar: plane arrays), the ROIs in image coordinates.

#include "image/common/image_types.h"
#include "image/geometry/quadrangle.h"
#include "image/geometry/warp_frame.h"

namespace own {

using PerspectiveMatrix = double[3][3];

// The adjugate of m (its inverse times det m), entry by entry.
void PerspectiveAdjugate(const double m[3][3], double adjugate[3][3]);

// The matrix mapping the rectangle (x0, y0)-(x1, y1) onto quad (forward != 0)
// or its adjugate (forward == 0), and the quadrangle's orientation. Unchecked:
// x1 > x0, y1 > y0 and a convex quadrangle.
void SolvePerspectiveCoeffs(int x0, int y0, int x1, int y1, const Quadrangle quad, double coeffs[3][3],
                            int* orientation, int forward);
void PerspectiveMapRectCorners(const double coeffs[3][3], int x0, int y0, int x1, int y1, Quadrangle quad);
// -6 for a negative origin or a size below 1 (quad untouched); -56 (quad
// written) for a degenerate or non-convex image; else 0.
IppStatus PerspectiveRectToQuad(ImageRect srcRoi, Quadrangle quad, const double coeffs[3][3]);
// {{min x, min y}, {max x, max y}} of the four points.
void QuadBoundingBox(const Quadrangle quad, double bound[2][2]);
// 1 when (X3 - X2)(Y0 - Y3) - (X0 - X3)(Y3 - Y2) > 0 (the turn at P3), else 0.
int QuadOrientation(const Quadrangle quad);

// Both: -8 first for a nil quadrangle, coefficient or bound pointer.
IppStatus ippiGetPerspectiveTransform(ImageRect srcRoi, const double quad[4][2], double coeffs[3][3]);
IppStatus ippiGetPerspectiveBound(ImageRect srcRoi, double bound[2][2], const double coeffs[3][3]);

// kind: 8 x element type (0 8u, 1 32f) + layout. Statuses in order: -8, -6,
// -14, -22 (bit 31 of interpolation cleared), -8 (plane pointers), -56
// (singular linear part or c22 = 0), +29 (source ROI origin outside the image);
// then the back engine +30 (nothing to write), the forward engine -57 (clipped
// source ROI under 2 pixels), -56 (degenerate image of it), +30; -9 when a
// temporary buffer cannot be allocated.
IppStatus WarpPerspectiveBackEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                    int dstStep, ImageRect dstRoi, int kind, const double coeffs[3][3],
                                    int interpolation);
IppStatus WarpPerspectiveEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                int dstStep, ImageRect dstRoi, int kind, const double coeffs[3][3], int interpolation);

// The six bound 8u entry points (C1, C3, C4 of each engine).
using PerspectiveCoeffs = const double (*)[3];
inline constexpr auto& ippiWarpPerspectiveBack_8u_C1R = WarpEntry<PerspectiveCoeffs, WarpPerspectiveBackEngine, 0>;
inline constexpr auto& ippiWarpPerspectiveBack_8u_C3R = WarpEntry<PerspectiveCoeffs, WarpPerspectiveBackEngine, 1>;
inline constexpr auto& ippiWarpPerspectiveBack_8u_C4R = WarpEntry<PerspectiveCoeffs, WarpPerspectiveBackEngine, 4>;
inline constexpr auto& ippiWarpPerspective_8u_C1R = WarpEntry<PerspectiveCoeffs, WarpPerspectiveEngine, 0>;
inline constexpr auto& ippiWarpPerspective_8u_C3R = WarpEntry<PerspectiveCoeffs, WarpPerspectiveEngine, 1>;
inline constexpr auto& ippiWarpPerspective_8u_C4R = WarpEntry<PerspectiveCoeffs, WarpPerspectiveEngine, 4>;

} // namespace own

// Registers the perspective entry points with FYDispatcher.
void RegisterPerspective();
