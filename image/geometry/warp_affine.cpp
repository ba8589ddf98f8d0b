#include "image/geometry/warp_affine.h"

#include "image/geometry/quadrangle.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace own {
namespace {

// Degenerate when the determinant is negligible against the diagonal product,
// with the tolerances the other coefficient tests of the image library use.
bool Degenerate(const double* c)
{
    constexpr double zeroProduct = 1e-200, relative = 1e-12;
    const double a = c[0] * c[4];
    if (std::fabs(a) > zeroProduct) return !(std::fabs((a - c[1] * c[3]) / a) > relative);
    return !(std::fabs(c[1] * c[3]) > relative);
}

} // namespace

IppStatus WarpAffineEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                           int dstStep, ImageRect dstRoi, int kind, const double* coeffs, int interpolation)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (srcSize.width <= 0 || srcSize.height <= 0 || srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width <= 0 ||
        srcRoi.height <= 0 || dstRoi.x < 0 || dstRoi.y < 0 || dstRoi.width <= 0 || dstRoi.height <= 0)
        return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    const int mode = static_cast<int>(static_cast<std::uint32_t>(interpolation) & ~kSmoothEdgeFlag);
    if (mode != InterpolationNearest && mode != InterpolationLinear && mode != InterpolationCubic)
        return StatusInterpolationError;
    // A kind outside the eighteen would select no kernel.
    if (!IsImageKind(kind)) return StatusInterpolationError;
    const int layout = kind & 7;
    const int planes = LayoutElements(layout);
    const void* srcPlanes[4] = {};
    void* dstPlanes[4] = {};
    if (IsPlanarLayout(layout)) {
        for (int p = 0; p < planes; ++p) {
            srcPlanes[p] = static_cast<const void* const*>(src)[p];
            dstPlanes[p] = static_cast<void* const*>(dst)[p];
            if (srcPlanes[p] == nullptr || dstPlanes[p] == nullptr) return StatusNullPointer;
        }
    }
    if (Degenerate(coeffs)) return StatusCoefficientError;
    int fitted = mode;
    if (fitted == InterpolationCubic && (srcSize.width < 4 || srcSize.height < 4)) fitted = InterpolationLinear;
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRoiOverlap;
    const int w = std::min(srcSize.width - srcRoi.x, srcRoi.width);
    const int h = std::min(srcSize.height - srcRoi.y, srcRoi.height);
    if (w < 2 || h < 2) return StatusRectangleError;

    Quadrangle quad;
    AffineRoiQuad(srcRoi.x, srcRoi.y, w, h, quad, coeffs);
    const int check = CheckQuadrangle(quad);
    if (check == -5 || check == -4) return StatusCoefficientError;
    const int sx0 = srcRoi.x, sy0 = srcRoi.y, sx1 = srcRoi.x + w - 1, sy1 = srcRoi.y + h - 1;
    const int dx0 = dstRoi.x, dy0 = dstRoi.y, dx1 = dstRoi.x + dstRoi.width - 1, dy1 = dstRoi.y + dstRoi.height - 1;
    double backward[6];
    int orientation = 0;
    RectQuadAffineCoeffs(sx0, sy0, sx1, sy1, quad, backward, &orientation, 0);
    int* spans = nullptr;
    int firstRow = 0, lastRow = 0;
    if (QuadRowSpansAlloc(quad, dx0, dy0, dx1, dy1, orientation, &spans, &firstRow, &lastRow) == 0)
        return StatusNoQuadOverlap;

    // The kernel advances planar rows on this copy; the caller's array is never written.
    void* dstRow;
    if (IsPlanarLayout(layout)) {
        for (int p = 0; p < planes; ++p)
            dstPlanes[p] = static_cast<unsigned char*>(dstPlanes[p]) + static_cast<std::ptrdiff_t>(firstRow) * dstStep;
        dstRow = dstPlanes;
    } else {
        dstRow = static_cast<unsigned char*>(dst) + static_cast<std::ptrdiff_t>(firstRow) * dstStep;
    }
    const AffineRowJob job{IsPlanarLayout(layout) ? static_cast<const void*>(srcPlanes) : src,
                           dstRow, srcStep, dstStep, firstRow, lastRow, spans, backward,
                           srcSize.width - 1, srcSize.height - 1};
    WarpAffineKernelTable[3 * (6 * (kind >> 3) + layout) + (fitted >> 1)](job);
    AlignedFree(spans);

    if (static_cast<std::uint32_t>(interpolation) & kSmoothEdgeFlag) {
        if (IsPlanarLayout(layout)) {
            void* original[4] = {};
            for (int p = 0; p < planes; ++p) original[p] = static_cast<void* const*>(dst)[p];
            SmoothQuadEdges(original, dstStep, kind, quad, dx0, dy0, dx1, dy1, orientation);
        } else {
            SmoothQuadEdges(dst, dstStep, kind, quad, dx0, dy0, dx1, dy1, orientation);
        }
    }
    return StatusOk;
}

} // namespace own
