#pragma once
// The bilinear transform: (x, y) maps to (c00 x y + c01 x + c02 y + c03,
// c10 x y + c11 x + c12 y + c13), which takes every row and column of a
// rectangle to a straight line. The solver fits it to a rectangle and a
// quadrangle (or prepares its inverse for the forward warp); the bound entry
// maps a ROI's corners; the forward engine fills the destination pixels inside
// the image of the source ROI through the inverse, the back engine maps every
// destination ROI pixel into the source. Sources and destinations are image
// origins (planar: plane arrays), ROIs in image coordinates.

#include "image/common/image_types.h"
#include "image/geometry/kernels/bilinear_kernels.h"
#include "image/geometry/quadrangle.h"
#include "image/geometry/warp_frame.h"

namespace own {

// forward != 0: coeffs of the transform carrying rectangle corner k onto quad
// point k (the other outputs but the orientation untouched, and may be nil);
// forward == 0: the inverse record, its case and root selector (coeffs
// untouched, may be nil). The orientation is written either way.
void SolveBilinearCoeffs(double x0, double y0, double x1, double y1, const Quadrangle quad, double coeffs[2][4],
                         BilinearInverse* inverse, int* inverseCase, int* root, int* orientation, int forward);
void BilinearMapRectCorners(const double coeffs[2][4], int x0, int y0, int x1, int y1, Quadrangle quad);
// -6 for a negative origin or a size below 1 (nothing written); -56 for a
// degenerate or non-convex image (quad written); else 0.
IppStatus BilinearRectToQuad(int x, int y, int width, int height, Quadrangle quad, const double coeffs[2][4]);

// Both: -8 first for a nil quadrangle, coefficient or bound pointer.
IppStatus ippiGetBilinearTransform(ImageRect srcRoi, const double quad[4][2], double coeffs[2][4]);
IppStatus ippiGetBilinearBound(ImageRect srcRoi, double bound[2][2], const double coeffs[2][4]);

// kind: 8 x element type (0 8u, 1 32f) + layout. Both: -8, -6, -14, -22 (bit 31
// of interpolation cleared), -8 (plane pointers); forward then +29, -57 (clipped
// source ROI under 2 pixels), -56 (degenerate image), +30, -9 (no row buffer or
// spans); back then -56 (singular linear part), +29, -56 (degenerate image of
// the destination ROI), +30.
IppStatus WarpBilinearEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                             ImageRect dstRoi, int kind, const double coeffs[2][4], int interpolation);
IppStatus WarpBilinearBackEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                 int dstStep, ImageRect dstRoi, int kind, const double coeffs[2][4], int interpolation);

// The six bound 8u entry points (C1, C3, C4 of each engine).
using BilinearCoeffs = const double (*)[4];
inline constexpr auto& ippiWarpBilinear_8u_C1R = WarpEntry<BilinearCoeffs, WarpBilinearEngine, 0>;
inline constexpr auto& ippiWarpBilinear_8u_C3R = WarpEntry<BilinearCoeffs, WarpBilinearEngine, 1>;
inline constexpr auto& ippiWarpBilinear_8u_C4R = WarpEntry<BilinearCoeffs, WarpBilinearEngine, 4>;
inline constexpr auto& ippiWarpBilinearBack_8u_C1R = WarpEntry<BilinearCoeffs, WarpBilinearBackEngine, 0>;
inline constexpr auto& ippiWarpBilinearBack_8u_C3R = WarpEntry<BilinearCoeffs, WarpBilinearBackEngine, 1>;
inline constexpr auto& ippiWarpBilinearBack_8u_C4R = WarpEntry<BilinearCoeffs, WarpBilinearBackEngine, 4>;

} // namespace own

// Registers the bilinear entry points with FYDispatcher.
void RegisterBilinear();
