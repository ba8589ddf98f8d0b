/*
 * Warps images between a rectangle and a quadrangle with equations of the form c0 x y + c1 x + c2
 * y + c3, one for each coordinate. SolveBilinearCoeffs finds either these coefficients or the
 * inverse equations. The forward warp maps the corners of the clipped source rectangle, solves the
 * inverse for that quadrangle, finds the destination rows it covers and runs a kernel over them.
 * The back warp takes coefficients that already lead from destination to source, so it needs no
 * inverse.
 */
#include "image/geometry/bilinear.h"

#include "image/binding/fy_dispatcher.h"
#include "image/geometry/perspective.h"
#include "image/geometry/warp_frame.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cstdint>

namespace own {
namespace {

// Finds how a point (U, V) of the quadrangle leads back to (x, y) in the rectangle. With p = (U,
// V) - q[0] and S = a + c, the map is p = a u - d t - S u t, where u and t run from 0 to 1 across
// the rectangle. Whether D1 and D2 vanish decides if solving this needs a quadratic. W and H must
// not be 0.
void Solve(double x0, double y0, double x1, double y1, const Quadrangle q, BilinearInverse& v, int& inverseCase,
           int& root)
{
    const double X0 = q[0].x, Y0 = q[0].y;
    const QuadPoint a{q[1].x - q[0].x, q[1].y - q[0].y}, b{q[2].x - q[1].x, q[2].y - q[1].y},
        c{q[3].x - q[2].x, q[3].y - q[2].y}, d{q[0].x - q[3].x, q[0].y - q[3].y};
    const double W = x1 - x0, H = y1 - y0;
    // Opposite edges count as parallel when their products agree to 12 digits.
    const double D1 = ProductsAgree(a.x * c.y, c.x * a.y) ? 0.0 : c.x * a.y - a.x * c.y;
    const double D2 = ProductsAgree(d.x * b.y, b.x * d.y) ? 0.0 : b.x * d.y - d.x * b.y;
    const double kA = D1 / W, kB = D2 / H, Sx = a.x + c.x, Sy = a.y + c.y, K = d.x * a.y - a.x * d.y;
    v = {};
    if (D1 != 0.0 && D2 != 0.0) {
        // No opposite edges are parallel: X = x - x0 satisfies X * X - 2 A X + B = 0, where A = aU
        // U + aV V + aC and B is formed likewise from the b terms. Then y = slope * X + cU U + cV
        // V + cC, so a root is needed for x alone.
        inverseCase = 0;
        v.aU = -Sy / (2 * kA);
        v.aV = Sx / (2 * kA);
        v.aC = -K / (2 * kA) - v.aV * Y0 - v.aU * X0;
        v.slope = -kA / kB;
        v.bU = d.y * W / kA;
        v.bV = -d.x * W / kA;
        v.bC = -v.bU * X0 - v.bV * Y0;
        v.cU = -Sy / kB;
        v.cV = Sx / kB;
        v.cC = y0 - v.cU * X0 - v.cV * Y0;
        v.offset = x0;
    } else if (D1 == 0.0 && D2 != 0.0) {
        // Edges a and c are parallel, so the squared term vanishes: x = x0 + B / A, and y is
        // linear in U and V.
        inverseCase = 1;
        v.aU = Sy;
        v.aV = -Sx;
        v.aC = K + Sx * Y0 - Sy * X0;
        v.bU = -d.y * W;
        v.bV = d.x * W;
        v.bC = -v.bU * X0 - v.bV * Y0;
        v.cU = -Sy / kB;
        v.cV = Sx / kB;
        v.cC = y0 - v.cU * X0 - v.cV * Y0;
        v.offset = x0;
    } else if (D1 != 0.0) {
        // Edges b and d are parallel: x is linear, and y = y0 + C / A with C formed from the c
        // terms.
        inverseCase = 2;
        v.aU = Sy;
        v.aV = -Sx;
        v.aC = -K + Sx * Y0 - Sy * X0;
        v.bU = -Sy / kA;
        v.bV = Sx / kA;
        v.bC = x0 - v.bU * X0 - v.bV * Y0;
        v.cU = a.y * H;
        v.cV = -a.x * H;
        v.cC = -v.cU * X0 - v.cV * Y0;
        v.offset = y0;
    } else {
        // A parallelogram: S is zero, so both coordinates are linear, and K is the determinant of
        // the two equations for u and t.
        inverseCase = 3;
        v.bU = -d.y * W / K;
        v.bV = d.x * W / K;
        v.bC = x0 - v.bU * X0 - v.bV * Y0;
        v.cU = -a.y * H / K;
        v.cV = a.x * H / K;
        v.cC = y0 - v.cU * X0 - v.cV * Y0;
    }
    root = 0;
    // Which root lies in the quadrangle depends on the sign of D1 and on the winding. Without a
    // squared term root stays 0.
    if (D1 != 0.0) root = QuadOrientation(q) == 1 ? (D1 > 0 ? 1 : 0) : (D1 < 0 ? 1 : 0);
}

} // namespace

// With forward 0 the inverse outputs are filled and coeffs may be null; otherwise coeffs is filled
// and the three inverse pointers may be null. The orientation is written in both modes, so its
// pointer must be valid.
void SolveBilinearCoeffs(double x0, double y0, double x1, double y1, const Quadrangle q, double coeffs[2][4],
                         BilinearInverse* inverse, int* inverseCase, int* root, int* orientation, int forward)
{
    *orientation = QuadOrientation(q);
    if (forward == 0) {
        Solve(x0, y0, x1, y1, q, *inverse, *inverseCase, *root);
        return;
    }
    const double r = 1.0 / ((x1 - x0) * (y1 - y0));
    const double P[2][4] = {{q[0].x, q[1].x, q[2].x, q[3].x}, {q[0].y, q[1].y, q[2].y, q[3].y}};
    for (int k = 0; k < 2; ++k) {
        const double* p = P[k];
        double* c = coeffs[k];
        // For a rectangle from 0 to 9 on both axes and corner x values 0, 18, 18, 0, r is 1 / 81
        // and the four coefficients become 0, 2, 0, 0, which doubles x.
        c[0] = (p[0] - p[1] + p[2] - p[3]) * r;
        c[1] = ((p[1] - p[0]) * y1 + (p[3] - p[2]) * y0) * r;
        c[2] = (-(p[0] - p[3]) * x1 - (p[2] - p[1]) * x0) * r;
        c[3] = p[0] - c[1] * x0 - c[2] * y0 - c[0] * x0 * y0;
    }
}

void BilinearMapRectCorners(const double c[2][4], int x0, int y0, int x1, int y1, Quadrangle quad)
{
    auto map = [c](double x, double y) {
        return QuadPoint{c[0][0] * x * y + c[0][1] * x + c[0][2] * y + c[0][3],
                         c[1][0] * x * y + c[1][1] * x + c[1][2] * y + c[1][3]};
    };
    // The corners go round the rectangle, because the solver takes the differences of successive
    // ones as edges.
    quad[0] = map(x0, y0);
    quad[1] = map(x1, y0);
    quad[2] = map(x1, y1);
    quad[3] = map(x0, y1);
}

IppStatus BilinearRectToQuad(int x, int y, int width, int height, Quadrangle quad, const double coeffs[2][4])
{
    if (x < 0 || y < 0 || width < 1 || height < 1) return StatusSizeError;
    BilinearMapRectCorners(coeffs, x, y, LastOf(x, width), LastOf(y, height), quad);
    return QuadDegenerate(quad) ? StatusCoefficientError : StatusOk;
}

IppStatus ippiGetBilinearTransform(ImageRect srcRoi, const double quad[4][2], double coeffs[2][4])
{
    if (quad == nullptr || coeffs == nullptr) return StatusNullPointer;
    if (srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width < 1 || srcRoi.height < 1) return StatusSizeError;
    Quadrangle q;
    for (int k = 0; k < 4; ++k)
        q[k] = {quad[k][0], quad[k][1]};
    if (QuadDegenerate(q)) return StatusQuadrangleError;
    const double x0 = srcRoi.x, y0 = srcRoi.y, x1 = LastOf(srcRoi.x, srcRoi.width),
                 y1 = LastOf(srcRoi.y, srcRoi.height);
    // A rectangle without extent on either axis would make the solver divide by zero.
    if (x1 - x0 < 1.0 || y1 - y0 < 1.0) return StatusRectangleError;
    int orientation = 0;
    SolveBilinearCoeffs(x0, y0, x1, y1, q, coeffs, nullptr, nullptr, nullptr, &orientation, 1);
    return StatusOk;
}

IppStatus ippiGetBilinearBound(ImageRect srcRoi, double bound[2][2], const double coeffs[2][4])
{
    if (bound == nullptr || coeffs == nullptr) return StatusNullPointer;
    Quadrangle q;
    const IppStatus status = BilinearRectToQuad(srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, q, coeffs);
    // The quadrangle has been filled in both cases, so a degenerate one still gets its bound along
    // with the error. After a size error q holds nothing, and bound is left as it was.
    if (status == StatusOk || status == StatusCoefficientError) QuadBoundingBox(q, bound);
    return status;
}

IppStatus WarpBilinearEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                             ImageRect dstRoi, int kind, const double coeffs[2][4], int interpolation)
{
    if (coeffs == nullptr) return StatusNullPointer;
    const IppStatus checked =
        CheckWarpArguments(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, interpolation, 1);
    if (checked != StatusOk) return checked;
    const int modeIndex = WarpModeIndex(interpolation, srcSize);
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRoiOverlap;
    // Clips the source rectangle to the image: with an image 100 wide, x = 90 and width 20, w is
    // 10.
    const int w = std::min(srcSize.width - srcRoi.x, srcRoi.width);
    const int h = std::min(srcSize.height - srcRoi.y, srcRoi.height);
    // A single row or column would leave x1 - x0 or y1 - y0 at 0, and Solve divides by both.
    if (w < 2 || h < 2) return StatusRectangleError;
    const int x0 = srcRoi.x, y0 = srcRoi.y, x1 = x0 + w - 1, y1 = y0 + h - 1;
    Quadrangle quad;
    // The coefficients serve only to place these corners; the inverse is then derived from the
    // quadrangle.
    BilinearMapRectCorners(coeffs, x0, y0, x1, y1, quad);
    if (QuadDegenerate(quad)) return StatusCoefficientError;
    BilinearInverse inverse;
    int inverseCase = 0, root = 0, orientation = 0;
    SolveBilinearCoeffs(x0, y0, x1, y1, quad, nullptr, &inverse, &inverseCase, &root, &orientation, 0);
    const int xd0 = dstRoi.x, yd0 = dstRoi.y, xd1 = LastOf(dstRoi.x, dstRoi.width),
              yd1 = LastOf(dstRoi.y, dstRoi.height);
    WarpBlocks blocks;
    int firstRow = 0, lastRow = 0;
    // A negative result is reported as lack of memory, and 0 means that the quadrangle misses the
    // destination rectangle.
    const int made = QuadRowSpansTry(quad, xd0, yd0, xd1, yd1, orientation, &blocks.spans, &firstRow, &lastRow);
    if (made < 0) return StatusNoMemory;
    if (made == 0) return StatusNoQuadOverlap;
    blocks.rows = RowBufferAlloc(dstRoi.width);
    if (blocks.rows == nullptr) return StatusNoMemory;
    void* planes[4] = {};
    // Offsets by rows only; the horizontal extent reaches the kernel through the spans. The cast
    // comes before the product so that it is formed in ptrdiff_t, not int.
    void* band = OffsetDestination(dst, kind, static_cast<std::ptrdiff_t>(firstRow) * dstStep, planes);
    // The last two arguments are the limits of the whole source image, not of the clipped
    // rectangle.
    BilinearKernelTable[WarpKernelIndex(kind, modeIndex)](src, band, srcStep, dstStep, firstRow, lastRow, blocks.spans,
                                                          &inverse, inverseCase, root, blocks.rows, srcSize.width - 1,
                                                          srcSize.height - 1);
    if (static_cast<std::uint32_t>(interpolation) & kSmoothEdgeFlag)
        QuadEdgeSmooth(dst, dstStep, kind, quad, xd0, yd0, xd1, yd1, orientation);
    return StatusOk;
}

IppStatus WarpBilinearBackEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                 int dstStep, ImageRect dstRoi, int kind, const double coeffs[2][4], int interpolation)
{
    if (coeffs == nullptr) return StatusNullPointer;
    const IppStatus checked =
        CheckWarpArguments(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, interpolation, 1);
    if (checked != StatusOk) return checked;
    // The linear part alone; the x y terms take no part.
    if (ProductsAgree(coeffs[0][1] * coeffs[1][2], coeffs[0][2] * coeffs[1][1])) return StatusCoefficientError;
    const int modeIndex = WarpModeIndex(interpolation, srcSize);
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRoiOverlap;
    const int xs0 = srcRoi.x, ys0 = srcRoi.y;
    // Both ends are inclusive, hence the - 1: x = 90 and width 20 in an image 100 wide give xs1 =
    // 99.
    const int xs1 = xs0 + std::min(srcSize.width - xs0, srcRoi.width) - 1;
    const int ys1 = ys0 + std::min(srcSize.height - ys0, srcRoi.height) - 1;
    const int dx = dstRoi.x, dy = dstRoi.y, dw = dstRoi.width, dh = dstRoi.height;
    Quadrangle quad;
    BilinearMapRectCorners(coeffs, dx, dy, LastOf(dx, dw), LastOf(dy, dh), quad);
    if (QuadDegenerate(quad)) return StatusCoefficientError;
    double bound[2][2];
    QuadBoundingBox(quad, bound);
    // bound[0] holds the smallest x and y and bound[1] the largest. A box that just touches the
    // border pixels of the source rectangle still counts as overlapping.
    if (bound[0][0] > xs1 || bound[0][1] > ys1 || bound[1][0] < xs0 || bound[1][1] < ys0) return StatusNoQuadOverlap;

    const int layout = kind & 7;
    const int elementSize = (kind >> 3) == 0 ? 1 : 4;
    // Planar layouts advance one element per pixel in each plane. An interleaved layout of three
    // 4-byte elements advances 12 bytes.
    const int pixelBytes = IsPlanarLayout(layout) ? elementSize : elementSize * LayoutElements(layout);
    void* planes[4] = {};
    void* first = OffsetDestination(dst, kind, static_cast<std::ptrdiff_t>(dy) * dstStep + dx * pixelBytes, planes);
    // The image of the destination ROI lies in the hull of its corners' images:
    // with every corner inside, so is every pixel.
    const bool allInside = std::all_of(
        quad, quad + 4, [&](const QuadPoint& p) { return p.x >= xs0 && p.x <= xs1 && p.y >= ys0 && p.y <= ys1; });
    const int index = WarpKernelIndex(kind, modeIndex);
    // The unchecked kernels receive no source rectangle, so they are chosen only when no
    // destination pixel can map outside it. The checked ones also get its inclusive corners.
    if (allInside)
        BilinearBackKernelTables.unchecked[index](src, first, srcStep, dstStep, dx, dy, dw, dh, &coeffs[0][0],
                                                  srcSize.width - 1, srcSize.height - 1);
    else
        BilinearBackKernelTables.checked[index](src, first, srcStep, dstStep, dx, dy, dw, dh, &coeffs[0][0], xs0, ys0,
                                                xs1, ys1, srcSize.width - 1, srcSize.height - 1);
    return StatusOk;
}

} // namespace own

// Pairs each dispatcher slot with the function of the same name in own; a mismatched pair would
// route calls to another layout or direction.
void RegisterBilinear()
{
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetBilinearBound, &own::ippiGetBilinearBound);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetBilinearTransform, &own::ippiGetBilinearTransform);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpBilinearBack_8u_C3R, &own::ippiWarpBilinearBack_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpBilinearBack_8u_C4R, &own::ippiWarpBilinearBack_8u_C4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpBilinearBack_8u_C1R, &own::ippiWarpBilinearBack_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpBilinear_8u_C3R, &own::ippiWarpBilinear_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpBilinear_8u_C4R, &own::ippiWarpBilinear_8u_C4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiWarpBilinear_8u_C1R, &own::ippiWarpBilinear_8u_C1R);
}
