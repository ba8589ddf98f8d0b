#pragma once
// Shear: source pixel (x, y) goes to (x + xShear y + xShift, yShear x + y +
// yShift). The shear entries only build that matrix and resample through the
// affine warp engine (whose statuses they return); the bound entry gives the
// bounding box of the sheared ROI and reports a degenerate shear.

#include "image/common/image_types.h"
#include "image/geometry/quadrangle.h"

namespace own {

// -6 for a negative origin or a size below 1 (quad untouched); -56 when the
// mapped corners are degenerate or not convex (quad written); else 0.
IppStatus ShearBoundQuad(int x, int y, int width, int height, Quadrangle quad, double xShear, double yShear,
                         double xShift, double yShift);
// -8 first for a nil bound.
IppStatus ippiGetShearBound(ImageRect srcRoi, double bound[2][2], double xShear, double yShear, double xShift,
                            double yShift);

#define SHEAR_ENTRY(name)                                                                                              \
    IppStatus name(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcRoi, Ipp8u* pDst, int dstStep,      \
                   ImageRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation);
SHEAR_ENTRY(ippiShear_8u_C1R)
SHEAR_ENTRY(ippiShear_8u_C3R)
SHEAR_ENTRY(ippiShear_8u_C4R)
#undef SHEAR_ENTRY

} // namespace own

// Registers the shear entry points with FYDispatcher.
void RegisterShear();
