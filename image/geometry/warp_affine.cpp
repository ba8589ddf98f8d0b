/*
 * Prepares one affine warp and runs one row kernel over it. The clipped source ROI is mapped
 * forward to a quadrangle, which yields both the backward coefficients for sampling and the column
 * span of each destination row. The kernel then fills those spans, and edge smoothing, if asked
 * for, runs last because it works on the finished pixels.
 */
#include "image/geometry/warp_affine.h"

#include "image/geometry/quadrangle.h"
#include "image/geometry/warp_frame.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace own {

IppStatus WarpAffineEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                           ImageRect dstRoi, int kind, const double* coeffs, int interpolation)
{
    const IppStatus checked =
        CheckWarpArguments(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, interpolation, 2);
    if (checked != StatusOk) return checked;
    const int layout = kind & 7;
    const int planes = LayoutElements(layout);
    const void* srcPlanes[4] = {};
    void* dstPlanes[4] = {};
    if (IsPlanarLayout(layout)) {
        for (int p = 0; p < planes; ++p)
            srcPlanes[p] = static_cast<const void* const*>(src)[p];
    }
    // Degenerate when the determinant is negligible against the diagonal product.
    if (ProductsAgree(coeffs[0] * coeffs[4], coeffs[1] * coeffs[3])) return StatusCoefficientError;
    const int modeIndex = WarpModeIndex(interpolation, srcSize);
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRoiOverlap;
    const int w = std::min(srcSize.width - srcRoi.x, srcRoi.width);
    const int h = std::min(srcSize.height - srcRoi.y, srcRoi.height);
    // Two pixels each way also guarantee that the linear kernel's neighbour at xmax - 1 or ymax -
    // 1 exists.
    if (w < 2 || h < 2) return StatusRectangleError;

    Quadrangle quad;
    AffineRoiQuad(srcRoi.x, srcRoi.y, w, h, quad, coeffs);
    if (QuadDegenerate(quad)) return StatusCoefficientError;
    const int sx0 = srcRoi.x, sy0 = srcRoi.y, sx1 = srcRoi.x + w - 1, sy1 = srcRoi.y + h - 1;
    const int dx0 = dstRoi.x, dy0 = dstRoi.y, dx1 = LastOf(dstRoi.x, dstRoi.width),
              dy1 = LastOf(dstRoi.y, dstRoi.height);
    double backward[6];
    int orientation = 0;
    RectQuadAffineCoeffs(sx0, sy0, sx1, sy1, quad, backward, &orientation, 0);
    int* spans = nullptr;
    int firstRow = 0, lastRow = 0;
    // Negative means the allocation failed and zero that no row meets the destination ROI;
    // otherwise this function owns spans and must release them.
    const int made = QuadRowSpansTry(quad, dx0, dy0, dx1, dy1, orientation, &spans, &firstRow, &lastRow);
    if (made < 0) return StatusNoMemory;
    if (made == 0) return StatusNoQuadOverlap;

    // The kernel advances planar rows on this copy; the caller's array is never written.
    void* dstRow = OffsetDestination(dst, kind, static_cast<std::ptrdiff_t>(firstRow) * dstStep, dstPlanes);
    // The source limits are those of the whole image, not of the ROI, so linear and cubic sampling
    // near a ROI edge can read image pixels just outside it.
    const AffineRowJob job{IsPlanarLayout(layout) ? static_cast<const void*>(srcPlanes) : src,
                           dstRow,
                           srcStep,
                           dstStep,
                           firstRow,
                           lastRow,
                           spans,
                           backward,
                           srcSize.width - 1,
                           srcSize.height - 1};
    // For kind 9 (type 1, layout 1) and linear mode the index is 3 * (6 * 1 + 1) + 1 = 22.
    WarpAffineKernelTable[3 * (6 * (kind >> 3) + layout) + modeIndex](job);
    AlignedFree(spans);

    // The flag is the sign bit of the int, so it is tested on the unsigned value.
    if (static_cast<std::uint32_t>(interpolation) & kSmoothEdgeFlag) {
        if (IsPlanarLayout(layout)) {
            // Smoothing takes plane pointers at the image origin, so they are copied afresh from
            // the caller's array instead of reusing dstPlanes, which was set up for firstRow.
            void* original[4] = {};
            for (int p = 0; p < planes; ++p)
                original[p] = static_cast<void* const*>(dst)[p];
            SmoothQuadEdges(original, dstStep, kind, quad, dx0, dy0, dx1, dy1, orientation);
        } else {
            SmoothQuadEdges(dst, dstStep, kind, quad, dx0, dy0, dx1, dy1, orientation);
        }
    }
    return StatusOk;
}

} // namespace own
