#pragma once
// Rotation of a source ROI about the image origin by an angle in degrees, then
// a shift: source pixel (x, y) goes to (c x + s y + xShift, -s x + c y + yShift)
// with c, s the cosine and sine of the angle brought into [0, 360). Quarter and
// half turns with whole-number shifts are exact pixel copies by the kernels of
// RotateExactKernelTable; every other rotation is resampled by the affine warp
// engine. Also the shifts that turn about a centre and the rotated ROI's bound.

#include "image/common/image_types.h"
#include "image/geometry/quadrangle.h"

namespace own {

// An exact copy: rows x columns destination pixels from the source start.
// Half turns: destination (i, j) takes the source pixel j left of and i rows
// above the start. Quarter turns: (i, j) takes the pixel i x advance pixels
// beside and j source steps (signed) away from the start. Planar members take
// plane arrays and copy each plane.
using RotateExactKernel = void (*)(const void* src, void* dst, int rows, int columns, int srcStep, int dstStep,
                                   int advance);
// 6 x type (0 8u, 1 32f, 2 16u) + layout: half turns; 18 + the same: quarter turns.
extern const RotateExactKernel RotateExactKernelTable[36];

// The angle brought into [0, 360) from the whole turns its quotient `turns`
// (the angle over 360) holds; a quotient outside the int32 range counts as -2^31.
double ReduceAngle(double angle, double turns);

// kind: 8 x element type (0 8u, 1 32f, 2 16u) + layout.
IppStatus RotateEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                       ImageRect dstRoi, int kind, double angle, double xShift, double yShift, int interpolation);

IppStatus RotateBoundQuad(int x, int y, int width, int height, Quadrangle quad, double angle, double xShift,
                          double yShift);

IppStatus ippiGetRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift);
// -8 first for a nil bound.
IppStatus ippiGetRotateBound(ImageRect srcRoi, double bound[2][2], double angle, double xShift, double yShift);

#define ROTATE_ENTRY(name)                                                                                             \
    IppStatus name(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcRoi, Ipp8u* pDst, int dstStep,      \
                   ImageRect dstRoi, double angle, double xShift, double yShift, int interpolation);
ROTATE_ENTRY(ippiRotate_8u_C1R)
ROTATE_ENTRY(ippiRotate_8u_C3R)
ROTATE_ENTRY(ippiRotate_8u_C4R)
#undef ROTATE_ENTRY

} // namespace own

// Registers the rotation entry points (the three rotations behind the
// floating-point reset) with FYDispatcher.
void RegisterRotate();
