/*
 * Turns shear parameters into a six-value affine matrix and hands it on. The image entries pass it
 * to WarpAffineEngine, and the bound function maps the ROI corners through the same matrix and
 * takes their bounding box. Both places must build the matrix alike, or the reported box would not
 * match the drawn area.
 */
#include "image/geometry/shear.h"

#include "image/binding/fy_dispatcher.h"
#include "image/geometry/perspective.h"
#include "image/geometry/warp_affine.h"

namespace own {

IppStatus ShearBoundQuad(int x, int y, int width, int height, Quadrangle quad, double xShear, double yShear,
                         double xShift, double yShift)
{
    // Two rows of x factor, y factor and shift. With xShear 0.5 and xShift 3, the point (4, 2)
    // gets X = 4 + 1 + 3 = 8.
    const double m[6] = {1.0, xShear, xShift, yShear, 1.0, yShift};
    return AffineRoiQuad(x, y, width, height, quad, m);
}

IppStatus ippiGetShearBound(ImageRect srcRoi, double bound[2][2], double xShear, double yShear, double xShift,
                            double yShift)
{
    if (bound == nullptr) return StatusNullPointer;
    Quadrangle quad;
    const IppStatus status =
        ShearBoundQuad(srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, quad, xShear, yShear, xShift, yShift);
    // A degenerate shear still leaves a written quad, so the box is filled in along with the
    // error; after a size error it is left alone.
    if (status == StatusOk || status == StatusCoefficientError) QuadBoundingBox(quad, bound);
    return status;
}

// The determinant is 1 - xShear * yShear, so shears such as 2 and 0.5 collapse the image to a line
// and the engine answers with StatusCoefficientError.
#define SHEAR_ENTRY(name, kind)                                                                                        \
    IppStatus name(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcRoi, Ipp8u* pDst, int dstStep,      \
                   ImageRect dstRoi, double xShear, double yShear, double xShift, double yShift, int interpolation)    \
    {                                                                                                                  \
        const double m[6] = {1.0, xShear, xShift, yShear, 1.0, yShift};                                                \
        return WarpAffineEngine(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, kind, m, interpolation);        \
    }
SHEAR_ENTRY(ippiShear_8u_C1R, 0)
SHEAR_ENTRY(ippiShear_8u_C3R, 1)
SHEAR_ENTRY(ippiShear_8u_C4R, 4)
#undef SHEAR_ENTRY

} // namespace own

void RegisterShear()
{
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetShearBound, &own::ippiGetShearBound);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiShear_8u_C3R, &own::ippiShear_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiShear_8u_C4R, &own::ippiShear_8u_C4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiShear_8u_C1R, &own::ippiShear_8u_C1R);
}
