#pragma once
// The affine warp engine behind rotation and shear: resamples a source ROI into
// a destination ROI through an affine transform, for 8u, 16u and 32f images in
// the six layouts of the image kind code, by nearest, linear or cubic sampling,
// optionally smoothing the edges of the warped area (bit 31 of interpolation).
// Only destination pixels inside the transformed source ROI are written.
//
// src and dst are image origins (pixel (0, 0)), or for P3 and P4 arrays of plane
// pointers sharing one step; the ROIs are in image coordinates. The engine
// works on its own copy of the plane pointers and never writes the caller's array.
//
// Statuses, checked in this order: -8 nil image or plane pointer, -6 bad size
// or ROI, -14 bad step, -22 bad interpolation (or an undefined kind), -56
// degenerate coefficients, 29 source ROI origin outside the source image, -57
// source ROI cut to the image under 2 pixels, -56 a non-convex quadrangle, 30
// the quadrangle misses the destination ROI; -9 when the spans cannot be allocated.

#include "image/common/image_types.h"

namespace own {

// Row kernel contract: rows first..last of dst (already advanced to row first),
// spans one (first, last) column pair per row, backward coefficients
// (destination to source), xmax/ymax the source image's last column and row.
struct AffineRowJob {
    const void* src;
    void* dstRow;
    int srcStep;
    int dstStep;
    int firstRow;
    int lastRow;
    const int* spans;
    const double* coeffs;
    int xmax;
    int ymax;
};
using WarpAffineKernel = void (*)(const AffineRowJob& job);

// 54 entries: 3 x (6 x type + layout) + mode (0 nearest, 1 linear, 2 cubic).
extern const WarpAffineKernel (&WarpAffineKernelTable)[54];

IppStatus WarpAffineEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                           ImageRect dstRoi, int kind, const double* coeffs, int interpolation);

} // namespace own
