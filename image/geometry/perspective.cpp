/*
 * Solves for perspective matrices, measures what they make of a rectangle, and warps images
 * through them. Both warp engines run one routine, which checks the arguments, derives the
 * opposite mapping from the caller's matrix and projects the clipped source ROI into the
 * destination. If the result is a proper quadrangle, its row spans go to an unchecked kernel. If
 * not, the back warp sends the whole destination ROI through a checked kernel, while the forward
 * warp returns an error. Calls share no state, and RegisterPerspective hands the public functions
 * to the dispatcher.
 */
#include "image/geometry/perspective.h"

#include "image/binding/fy_dispatcher.h"
#include "image/geometry/kernels/perspective_kernels.h"
#include "image/geometry/warp_frame.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace own {
namespace {

// Does not test w: a point on the singular line comes out infinite or NaN, so callers have to
// judge the result.
QuadPoint MapPoint(const double c[3][3], double x, double y)
{
    const double w = (c[2][0] * x + c[2][1] * y) + c[2][2];
    return {((c[0][0] * x + c[0][1] * y) + c[0][2]) / w, ((c[1][0] * x + c[1][1] * y) + c[1][2]) / w};
}

// The denominator of the map at (x, y).
double Denominator(const double c[3][3], double x, double y) { return (c[2][0] * x + c[2][1] * y) + c[2][2]; }

// The map's singular line (zero denominator) stays off the rectangle: the
// denominators at its corners are all of one sign. Only then is the image of
// the rectangle the quadrangle of its mapped corners.
bool RegularOver(const double c[3][3], int x0, int y0, int x1, int y1)
{
    // The denominator is linear in x and y, so its extremes over the rectangle lie at the corners
    // and four values settle the whole area. With c20 = -0.01, c21 = 0, c22 = 1 and x from 0 to
    // 200 it runs from 1 to -1, vanishing at x = 100, and the rectangle is refused.
    const double d[4] = {Denominator(c, x0, y0), Denominator(c, x1, y0), Denominator(c, x1, y1),
                         Denominator(c, x0, y1)};
    const bool positive = d[0] > 0 && d[1] > 0 && d[2] > 0 && d[3] > 0;
    // All negative is as good as all positive: an adjugate carries the sign of its determinant,
    // which cancels in the division by w. A zero or NaN corner fails both tests.
    const bool negative = d[0] < 0 && d[1] < 0 && d[2] < 0 && d[3] < 0;
    return positive || negative;
}

bool Degenerate(const double c[3][3])
{
    // The first test concerns the determinant of the linear part, which is also the adjugate's
    // [2][2] entry. The second is written negated so that a NaN c22 counts as degenerate too.
    return ProductsAgree(c[0][0] * c[1][1], c[0][1] * c[1][0]) || !(std::fabs(c[2][2]) > 1e-200);
}

enum class Direction { Back, Forward };

IppStatus WarpPerspective(Direction direction, const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi,
                          void* dst, int dstStep, ImageRect dstRoi, int kind, const double c[3][3], int interpolation)
{
    if (c == nullptr) return StatusNullPointer;
    const IppStatus checked =
        CheckWarpArguments(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, interpolation, 1);
    if (checked != StatusOk) return checked;
    if (Degenerate(c)) return StatusCoefficientError;
    const int modeIndex = WarpModeIndex(interpolation, srcSize);
    // Must come before the clipping below, which would otherwise give a width or height of zero or
    // less.
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRoiOverlap;
    // Clips without forming x + width, which could overflow. In an image 100 wide, an ROI at x =
    // 90 with width 20 keeps w = 10, so xs1 is 99.
    const int w = std::min(srcSize.width - srcRoi.x, srcRoi.width);
    const int h = std::min(srcSize.height - srcRoi.y, srcRoi.height);
    if (direction == Direction::Forward && (w <= 1 || h <= 1)) return StatusRectangleError;
    const int xs0 = srcRoi.x, ys0 = srcRoi.y, xs1 = xs0 + w - 1, ys1 = ys0 + h - 1;
    const int xd0 = dstRoi.x, yd0 = dstRoi.y, xd1 = LastOf(dstRoi.x, dstRoi.width),
              yd1 = LastOf(dstRoi.y, dstRoi.height);

    // toDst maps the source into the destination, toSrc back; the kernels get toSrc.
    PerspectiveMatrix adjugate;
    // The adjugate serves as the inverse without dividing by the determinant, since a common
    // factor drops out of the ratios.
    PerspectiveAdjugate(c, adjugate);
    const double(*toDst)[3] = direction == Direction::Back ? adjugate : c;
    const double(*toSrc)[3] = direction == Direction::Back ? c : adjugate;
    Quadrangle quad;
    PerspectiveMapRectCorners(toDst, xs0, ys0, xs1, ys1, quad);
    const bool singular = QuadDegenerate(quad) || !RegularOver(toDst, xs0, ys0, xs1, ys1);
    // kind steps by 8 per element type but the tables by 18, so the two must not be mixed: 32f
    // with layout code 4 is kind 12, and in linear mode its entry is 18 + 12 + 1 = 31.
    const int index = WarpKernelIndex(kind, modeIndex);
    // Holds both temporary buffers; the early returns below do not release them by hand.
    WarpBlocks blocks;
    void* planes[4] = {};

    if (singular) {
        // The forward warp has no pixel-by-pixel fallback: its source ROI has no
        // quadrangle for an image.
        if (direction == Direction::Forward) return StatusCoefficientError;
        // The destination ROI is walked whole and every pixel tested: an unchecked
        // kernel could read outside the source wherever the singular line crosses.
        Quadrangle corners;
        // Only the back warp gets here, so c itself maps destination to source and the box is in
        // source coordinates.
        PerspectiveMapRectCorners(c, xd0, yd0, xd1, yd1, corners);
        double bound[2][2];
        QuadBoundingBox(corners, bound);
        if (bound[0][0] > xs1 || bound[0][1] > ys1 || bound[1][0] < xs0 || bound[1][1] < ys0)
            return StatusNoQuadOverlap;
        // Widened before adding 1, so the row count itself cannot overflow an int.
        blocks.spans = SpanPairsAlloc(static_cast<long long>(yd1) - yd0 + 1);
        if (blocks.spans == nullptr) return StatusNoMemory;
        for (int i = 0; i <= yd1 - yd0; ++i) {
            blocks.spans[2 * i] = xd0;
            blocks.spans[2 * i + 1] = xd1;
        }
        blocks.rows = RowBufferAlloc(dstRoi.width);
        if (blocks.rows == nullptr) return StatusNoMemory;
        // Kernels take dst as the band's first row but count columns from the image origin, so
        // only the rows are offset. The product is formed in ptrdiff_t because row times step can
        // exceed an int.
        void* band = OffsetDestination(dst, kind, static_cast<std::ptrdiff_t>(yd0) * dstStep, planes);
        // The ROI limits decide which pixels are written, while the last column and row of the
        // whole image bound the sampling, so interpolation may read neighbours outside the ROI.
        PerspectiveBackKernelTable[index](src, band, srcStep, dstStep, yd0, yd1, blocks.spans, &c[0][0], blocks.rows,
                                          xs0, ys0, xs1, ys1, srcSize.width - 1, srcSize.height - 1);
        return StatusOk;
    }

    const int orientation = QuadOrientation(quad);
    int firstRow = 0, lastRow = 0;
    // Yields inclusive column pairs for rows firstRow to lastRow, the pair for firstRow coming
    // first, which is how the kernel indexes them.
    const int made = QuadRowSpansTry(quad, xd0, yd0, xd1, yd1, orientation, &blocks.spans, &firstRow, &lastRow);
    if (made < 0) return StatusNoMemory;
    if (made == 0) return StatusNoQuadOverlap;
    blocks.rows = RowBufferAlloc(dstRoi.width);
    if (blocks.rows == nullptr) return StatusNoMemory;
    void* band = OffsetDestination(dst, kind, static_cast<std::ptrdiff_t>(firstRow) * dstStep, planes);
    // This kernel has no source ROI test, so the spans alone keep positions within the source;
    // they must come from the same quadrangle as toSrc.
    PerspectiveKernelTable[index](src, band, srcStep, dstStep, firstRow, lastRow, blocks.spans, &toSrc[0][0],
                                  blocks.rows, srcSize.width - 1, srcSize.height - 1);
    // Takes the unshifted dst, because the quadrangle and ROI are in image coordinates. The back
    // warp ignores the flag.
    if (direction == Direction::Forward && (static_cast<std::uint32_t>(interpolation) & kSmoothEdgeFlag))
        QuadEdgeSmooth(dst, dstStep, kind, quad, xd0, yd0, xd1, yd1, orientation);
    return StatusOk;
}

void CopyQuad(const double in[4][2], Quadrangle out)
{
    for (int k = 0; k < 4; ++k)
        out[k] = {in[k][0], in[k][1]};
}

} // namespace

void PerspectiveAdjugate(const double m[3][3], double a[3][3])
{
    // Entries of m are still read after the first writes to a, so the two must not be the same
    // array.
    a[0][0] = m[1][1] * m[2][2] - m[2][1] * m[1][2];
    a[0][1] = m[2][1] * m[0][2] - m[0][1] * m[2][2];
    a[0][2] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    a[1][0] = m[2][0] * m[1][2] - m[1][0] * m[2][2];
    a[1][1] = m[0][0] * m[2][2] - m[2][0] * m[0][2];
    a[1][2] = m[1][0] * m[0][2] - m[0][0] * m[1][2];
    a[2][0] = m[1][0] * m[2][1] - m[2][0] * m[1][1];
    a[2][1] = m[2][0] * m[0][1] - m[0][0] * m[2][1];
    a[2][2] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
}

int QuadOrientation(const Quadrangle q)
{
    // Corners (0,0), (1,0), (1,1), (0,1) give (-1)(-1) - 0 = 1, hence 1; the mirrored order (1,0),
    // (0,0), (0,1), (1,1) gives -1, hence 0.
    return (q[3].x - q[2].x) * (q[0].y - q[3].y) - (q[0].x - q[3].x) * (q[3].y - q[2].y) > 0.0 ? 1 : 0;
}

void SolvePerspectiveCoeffs(int x0, int y0, int x1, int y1, const Quadrangle q, double c[3][3], int* orientation,
                            int forward)
{
    // Scales that bring the rectangle to the unit square, on which g and h are solved; equal
    // coordinates would divide by zero.
    const double W = 1.0 / WrappedDifference(x1, x0), H = 1.0 / WrappedDifference(y1, y0);
    const double X0 = q[0].x, Y0 = q[0].y, X1 = q[1].x, Y1 = q[1].y, X2 = q[2].x, Y2 = q[2].y, X3 = q[3].x, Y3 = q[3].y;
    // Both sums vanish for a parallelogram, making g and h zero and the map affine. For (0,0),
    // (4,0), (3,2), (1,2), Sx = -2, Sy = 0 and D = -4, so g = 0 and h = 1: the denominator grows
    // from 1 on the top edge to 2 on the bottom one.
    const double Sx = (X0 - X3) + (X2 - X1), Sy = (Y0 - Y3) + (Y2 - Y1);
    const double D = (X3 - X2) * (Y2 - Y1) - (X2 - X1) * (Y3 - Y2);
    const double rD = 1.0 / D;
    const double g = ((Y3 - Y2) * Sx - (X3 - X2) * Sy) * rD;
    const double h = ((Y2 - Y1) * Sx - (X2 - X1) * Sy) * rD;
    double m[3][3];
    m[0][0] = (X1 * g + (X1 - X0)) * W;
    m[1][0] = ((Y1 - Y0) + Y1 * g) * W;
    m[2][0] = g * W;
    m[0][1] = (X3 * h - (X0 - X3)) * H;
    m[1][1] = (Y3 * h - (Y0 - Y3)) * H;
    m[2][1] = h * H;
    // Moves the origin to (x0, y0): there the numerators come to X0 and Y0 and the denominator to
    // 1, so that corner lands on q[0].
    m[0][2] = X0 - x0 * m[0][0] - y0 * m[0][1];
    m[1][2] = Y0 - x0 * m[1][0] - y0 * m[1][1];
    m[2][2] = 1.0 - x0 * m[2][0] - y0 * m[2][1];
    if (forward != 0)
        std::copy(&m[0][0], &m[0][0] + 9, &c[0][0]);
    else
        PerspectiveAdjugate(m, c);
    *orientation = QuadOrientation(q);
}

void PerspectiveMapRectCorners(const double c[3][3], int x0, int y0, int x1, int y1, Quadrangle quad)
{
    // Corners go round the rectangle, not row by row; the orientation and solver formulas depend
    // on this order.
    quad[0] = MapPoint(c, x0, y0);
    quad[1] = MapPoint(c, x1, y0);
    quad[2] = MapPoint(c, x1, y1);
    quad[3] = MapPoint(c, x0, y1);
}

IppStatus PerspectiveRectToQuad(ImageRect r, Quadrangle quad, const double coeffs[3][3])
{
    if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1) return StatusSizeError;
    // The corners are written before the degeneracy test, so a caller can still use them after a
    // coefficient error.
    PerspectiveMapRectCorners(coeffs, r.x, r.y, LastOf(r.x, r.width), LastOf(r.y, r.height), quad);
    return QuadDegenerate(quad) ? StatusCoefficientError : StatusOk;
}

void QuadBoundingBox(const Quadrangle q, double bound[2][2])
{
    bound[0][0] = std::min(std::min(q[0].x, q[1].x), std::min(q[2].x, q[3].x));
    bound[0][1] = std::min(std::min(q[0].y, q[1].y), std::min(q[2].y, q[3].y));
    bound[1][0] = std::max(std::max(q[0].x, q[1].x), std::max(q[2].x, q[3].x));
    bound[1][1] = std::max(std::max(q[0].y, q[1].y), std::max(q[2].y, q[3].y));
}

IppStatus ippiGetPerspectiveTransform(ImageRect srcRoi, const double quad[4][2], double coeffs[3][3])
{
    if (quad == nullptr || coeffs == nullptr) return StatusNullPointer;
    if (srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width < 1 || srcRoi.height < 1) return StatusSizeError;
    Quadrangle q;
    CopyQuad(quad, q);
    if (QuadDegenerate(q)) return StatusQuadrangleError;
    // The solver divides by last minus first coordinate, so a side of one pixel is refused here,
    // after the quadrangle has been judged.
    if (srcRoi.width - 1 < 1 || srcRoi.height - 1 < 1) return StatusRectangleError;
    int orientation = 0;
    SolvePerspectiveCoeffs(srcRoi.x, srcRoi.y, LastOf(srcRoi.x, srcRoi.width), LastOf(srcRoi.y, srcRoi.height), q,
                           coeffs, &orientation, 1);
    return StatusOk;
}

IppStatus ippiGetPerspectiveBound(ImageRect srcRoi, double bound[2][2], const double coeffs[3][3])
{
    if (bound == nullptr || coeffs == nullptr) return StatusNullPointer;
    Quadrangle q;
    const IppStatus status = PerspectiveRectToQuad(srcRoi, q, coeffs);
    // A coefficient error still fills bound from the mapped corners; a size error leaves it
    // untouched, as q was never set.
    if (status == StatusOk || status == StatusCoefficientError) QuadBoundingBox(q, bound);
    return status;
}

IppStatus WarpPerspectiveBackEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                    int dstStep, ImageRect dstRoi, int kind, const double coeffs[3][3],
                                    int interpolation)
{
    return WarpPerspective(Direction::Back, src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, coeffs,
                           interpolation);
}

IppStatus WarpPerspectiveEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                int dstStep, ImageRect dstRoi, int kind, const double coeffs[3][3], int interpolation)
{
    return WarpPerspective(Direction::Forward, src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, coeffs,
                           interpolation);
}

} // namespace own

void RegisterPerspective()
{
    // Only the 8u C1, C3 and C4 warps are registered, with layout codes 0, 1 and 4, though the
    // engines take other kinds as well.
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetPerspectiveTransform, &own::ippiGetPerspectiveTransform);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetPerspectiveBound, &own::ippiGetPerspectiveBound);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpPerspectiveBack_8u_C1R, &own::ippiWarpPerspectiveBack_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpPerspectiveBack_8u_C3R, &own::ippiWarpPerspectiveBack_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpPerspectiveBack_8u_C4R, &own::ippiWarpPerspectiveBack_8u_C4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpPerspective_8u_C1R, &own::ippiWarpPerspective_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpPerspective_8u_C3R, &own::ippiWarpPerspective_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpPerspective_8u_C4R, &own::ippiWarpPerspective_8u_C4R);
}
