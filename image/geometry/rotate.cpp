/*
 * Chooses for each rotation between a plain pixel copy and a resampling. RotateEngine reduces the
 * angle first; a quarter or half turn with whole shifts goes to RotateExactly, which clips in
 * integer arithmetic and calls a copy kernel, while every other case becomes a six-value matrix
 * for WarpAffineEngine. The bound functions build their quadrangle from the same reduction and
 * matrix, so they follow the same mapping. The shift function solves that mapping for the shifts
 * that keep a centre fixed. The only shared data is the constant kernel table, whose order must
 * agree with the index arithmetic in RotateExactly.
 */
#include "image/geometry/rotate.h"

#include "image/binding/fy_dispatcher.h"
#include "image/common/math_helpers.h"
#include "image/geometry/perspective.h"
#include "image/geometry/warp_affine.h"
#include "image/geometry/warp_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>

namespace own {
namespace {

using Byte = unsigned char;

// Offsets are in bytes and may be negative, because turned copies walk backward through the
// source.
const Byte* Advance(const void* p, std::ptrdiff_t bytes) { return static_cast<const Byte*>(p) + bytes; }
Byte* Advance(void* p, std::ptrdiff_t bytes) { return static_cast<Byte*>(p) + bytes; }

// Copies whole pixels of Copied elements out of Stride (bytes ElementSize each).
template <int ElementSize, int Stride, int Copied, bool Quarter>
void CopyTurned(const void* src, void* dst, int rows, int columns, int srcStep, int dstStep, int advance)
{
    // The stride spans the whole pixel but only Copied elements move, so when Copied is below
    // Stride the remaining elements of each destination pixel keep their old values.
    constexpr int pixel = ElementSize * Stride;
    constexpr int bytes = ElementSize * Copied;
    if constexpr (!Quarter) {
        for (int i = 0; i < rows; ++i) {
            // Both source axes run backward from the start pixel: destination columns 0, 1, 2 read
            // 0, 1, 2 pixels to its left, and each further row reads one source row higher.
            const Byte* s = Advance(src, -static_cast<std::ptrdiff_t>(i) * srcStep);
            Byte* d = Advance(dst, static_cast<std::ptrdiff_t>(i) * dstStep);
            for (int j = 0; j < columns; ++j)
                std::memcpy(d + j * pixel, s - static_cast<std::ptrdiff_t>(j) * pixel, bytes);
        }
    } else {
        // Column blocks keep the source rows one block touches in cache.
        constexpr int block = Stride == 1 ? 32 : 16;
        // A destination row walks along a source column, so an unblocked row would touch as many
        // source rows as it has columns. With Stride 1 and 40 columns the blocks are 0 to 31 and
        // 32 to 39.
        for (int j0 = 0; j0 < columns; j0 += block) {
            const int j1 = std::min(columns, j0 + block);
            for (int i = 0; i < rows; ++i) {
                // Starts at source row j0 and moves sideways by i pixels in the direction of
                // advance; the inner loop then adds srcStep per column, which walks upward when
                // the step is negative.
                const Byte* s = Advance(src, static_cast<std::ptrdiff_t>(j0) * srcStep +
                                                 static_cast<std::ptrdiff_t>(i) * advance * pixel);
                Byte* d = Advance(dst, static_cast<std::ptrdiff_t>(i) * dstStep);
                for (int j = j0; j < j1; ++j, s += srcStep)
                    std::memcpy(d + j * pixel, s, bytes);
            }
        }
    }
}

template <int ElementSize, int Layout, bool Quarter>
void RotateExact(const void* src, void* dst, int rows, int columns, int srcStep, int dstStep, int advance)
{
    if constexpr (IsPlanarLayout(Layout)) {
        for (int p = 0; p < LayoutElements(Layout); ++p)
            CopyTurned<ElementSize, 1, 1, Quarter>(static_cast<const void* const*>(src)[p],
                                                   static_cast<void* const*>(dst)[p], rows, columns, srcStep, dstStep,
                                                   advance);
    } else {
        CopyTurned<ElementSize, LayoutElements(Layout), LayoutWrittenChannels(Layout), Quarter>(
            src, dst, rows, columns, srcStep, dstStep, advance);
    }
}

// Indexed by the type part of the kind code, so the order is that of the codes and not of the
// sizes.
constexpr int kElementSizes[3] = {1, 4, 2}; // 8u, 32f, 16u

template <std::size_t... I>
constexpr std::array<RotateExactKernel, 36> MakeTable(std::index_sequence<I...>)
{
    return {&RotateExact<kElementSizes[I % 18 / 6], I % 6, (I >= 18)>...};
}
constexpr auto kExact = MakeTable(std::make_index_sequence<36>());

// The rotation matrix of a reduced angle: exact entries for the quarter and half
// turns (and the identity for 0), the sine and cosine otherwise.
void RotationMatrix(double r, double xShift, double yShift, double m[6])
{
    double c, s;
    // The exact entries also serve quarter turns with fractional shifts, which are resampled: a
    // rounding error in place of 0 would tilt the sampling grid slightly.
    if (r == 0.0)
        c = 1.0, s = 0.0;
    else if (r == 90.0)
        c = 0.0, s = 1.0;
    else if (r == 180.0)
        c = -1.0, s = 0.0;
    else if (r == 270.0)
        c = 0.0, s = -1.0;
    else
        c = CosDegrees(r), s = SinDegrees(r);
    m[0] = c;
    m[1] = s;
    m[2] = xShift;
    m[3] = -s;
    m[4] = c;
    m[5] = yShift;
}

IppStatus RotateExactly(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                        ImageRect dstRoi, int kind, int turn, double xShift, double yShift)
{
    const IppStatus images = CheckWarpImages(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi);
    if (images != StatusOk) return images;
    // An undefined kind selects no kernel.
    if (!IsImageKind(kind)) return StatusInterpolationError;
    // The kind has to be accepted before this call and before the table index is formed from it.
    const IppStatus planeStatus = CheckWarpPlanes(src, dst, kind);
    if (planeStatus != StatusOk) return planeStatus;
    const int layout = kind & 7;
    const bool planar = IsPlanarLayout(layout);
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRoiOverlap;

    using Wide = std::int64_t;
    // The source rectangle is cut to the image and held as inclusive first and last pixels: an
    // image 100 wide with a ROI at x = 90 of width 20 gives 90 to 99. The 64-bit type keeps the
    // sums with the shifts below from overflowing.
    const Wide sx0 = srcRoi.x, sy0 = srcRoi.y;
    const Wide sx1 = sx0 + std::min(srcSize.width - srcRoi.x, srcRoi.width) - 1;
    const Wide sy1 = sy0 + std::min(srcSize.height - srcRoi.y, srcRoi.height) - 1;
    // The casts lose no fraction because RotateEngine comes here only when both shifts are whole.
    const Wide xs = static_cast<std::int32_t>(xShift), ys = static_cast<std::int32_t>(yShift);
    Wide X0, X1, Y0, Y1;
    // Maps the source rectangle forward. Where an axis is negated, the source's last pixel gives
    // the destination's first. Turn 90 with source columns 0 to 3, rows 0 to 1, xs = 0 and ys = 3
    // gives X 0 to 1 and Y 0 to 3.
    if (turn == 90)
        X0 = sy0 + xs, X1 = sy1 + xs, Y0 = ys - sx1, Y1 = ys - sx0;
    else if (turn == 180)
        X0 = xs - sx1, X1 = xs - sx0, Y0 = ys - sy1, Y1 = ys - sy0;
    else
        X0 = xs - sy1, X1 = xs - sy0, Y0 = sx0 + ys, Y1 = sx1 + ys;
    X0 = std::max<Wide>(X0, dstRoi.x);
    X1 = std::min<Wide>(X1, Wide{dstRoi.x} + dstRoi.width - 1);
    Y0 = std::max<Wide>(Y0, dstRoi.y);
    Y1 = std::min<Wide>(Y1, Wide{dstRoi.y} + dstRoi.height - 1);
    // An empty intersection ends here, so the kernels get at least one row and one column.
    if (X0 > X1 || Y0 > Y1) return StatusNoRoiOverlap;

    Wide x0, y0; // the source pixel of (X0, Y0)
    // Inverts the mapping for the first pixel left after clipping, so this must follow the clip.
    // In the example above (0, 0) reads source (3, 0); if the destination ROI began at Y = 1, the
    // start would be source (2, 0).
    if (turn == 90)
        x0 = ys - Y0, y0 = X0 - xs;
    else if (turn == 180)
        x0 = xs - X0, y0 = ys - Y0;
    else
        x0 = Y0 - ys, y0 = xs - X0;
    const int type = kind >> 3;
    const int elementSize = kElementSizes[type];
    const int pixelBytes = planar ? elementSize : elementSize * LayoutElements(layout);
    // In planar kinds a pixel is one element within its plane, so a single pair of byte offsets
    // serves all planes.
    const std::ptrdiff_t srcOffset = y0 * srcStep + x0 * pixelBytes, dstOffset = Y0 * dstStep + X0 * pixelBytes;
    // The kernels get moved copies of the plane arrays; the caller's stay as they are.
    const void* srcPlanes[4] = {};
    void* dstPlanes[4] = {};
    const void* srcStart = Advance(src, srcOffset);
    void* dstStart = Advance(dst, dstOffset);
    if (planar) {
        for (int p = 0; p < LayoutElements(layout); ++p) {
            srcPlanes[p] = Advance(static_cast<const void* const*>(src)[p], srcOffset);
            dstPlanes[p] = Advance(static_cast<void* const*>(dst)[p], dstOffset);
        }
        srcStart = srcPlanes;
        dstStart = dstPlanes;
    }
    // The clip keeps both counts within the destination ROI's int width and height, so narrowing
    // loses nothing.
    const int rows = static_cast<int>(Y1 - Y0 + 1), columns = static_cast<int>(X1 - X0 + 1);
    // Going down a destination row moves the source column by -1 for 90 and +1 for 270; going
    // right moves the source row down for 90 and up for 270, hence the negated step. The half-turn
    // kernel ignores advance.
    if (turn == 180)
        RotateExactKernelTable[6 * type + layout](srcStart, dstStart, rows, columns, srcStep, dstStep, 0);
    else if (turn == 90)
        RotateExactKernelTable[18 + 6 * type + layout](srcStart, dstStart, rows, columns, srcStep, dstStep, -1);
    else
        RotateExactKernelTable[18 + 6 * type + layout](srcStart, dstStart, rows, columns, -srcStep, dstStep, 1);
    return StatusOk;
}

} // namespace

// A C array cannot be initialized from a std::array, so the entries are listed singly. They are
// constant expressions, so the table is filled before any dynamic initializer runs.
const RotateExactKernel RotateExactKernelTable[36] = {
    kExact[0],  kExact[1],  kExact[2],  kExact[3],  kExact[4],  kExact[5],  kExact[6],  kExact[7],  kExact[8],
    kExact[9],  kExact[10], kExact[11], kExact[12], kExact[13], kExact[14], kExact[15], kExact[16], kExact[17],
    kExact[18], kExact[19], kExact[20], kExact[21], kExact[22], kExact[23], kExact[24], kExact[25], kExact[26],
    kExact[27], kExact[28], kExact[29], kExact[30], kExact[31], kExact[32], kExact[33], kExact[34], kExact[35]};

// The quotient is a parameter because callers form it differently: by division in RotateEngine and
// RotateBoundQuad, by a reciprocal in ippiGetRotateShift. The two can round differently, so
// unifying them could change the number of turns removed near a whole turn.
double ReduceAngle(double angle, double turns)
{
    // Whole turns as an int32, truncated toward zero; out of range (or not a
    // number) the conversion gives the indefinite value -2^31.
    const std::int32_t q = turns > -2147483649.0 && turns < 2147483648.0 ? static_cast<std::int32_t>(turns) : INT32_MIN;
    // Truncation leaves a negative remainder for negative angles: -450 gives q = -1 and r = -90,
    // which becomes 270. For 450, q = 1 and r = 90 at once.
    double r = angle - 360.0 * q;
    if (r < 0) r += 360.0;
    return r;
}

IppStatus RotateEngine(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst, int dstStep,
                       ImageRect dstRoi, int kind, double angle, double xShift, double yShift, int interpolation)
{
    const double r = ReduceAngle(angle, angle / 360.0);
    const bool quarterOrHalf = r == 90.0 || r == 180.0 || r == 270.0;
    // A shift of 0.5 sends even a 90 degree turn to the resampler, and so does a reduced angle of
    // 0. On the exact path the interpolation argument is not used.
    if (quarterOrHalf && FloorToDouble(xShift) == xShift && FloorToDouble(yShift) == yShift)
        return RotateExactly(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, static_cast<int>(r), xShift,
                             yShift);
    double m[6];
    RotationMatrix(r, xShift, yShift, m);
    return WarpAffineEngine(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, kind, m, interpolation);
}

IppStatus RotateBoundQuad(int x, int y, int width, int height, Quadrangle quad, double angle, double xShift,
                          double yShift)
{
    // Tested before anything is written, so quad stays untouched on this error.
    if (x < 0 || y < 0 || width < 1 || height < 1) return StatusSizeError;
    double m[6];
    RotationMatrix(ReduceAngle(angle, angle / 360.0), xShift, yShift, m);
    AffineMapRectCorners(m, x, y, LastOf(x, width), LastOf(y, height), quad);
    return StatusOk;
}

// Solves centre = rotated centre + shift. For centre (10, 4) and 90 degrees the shifts are 6 and
// 14, and the mapping sends (10, 4) to (4 + 6, -10 + 14), which is (10, 4) again.
IppStatus ippiGetRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift)
{
    if (xShift == nullptr || yShift == nullptr) return StatusNullPointer;
    const double r = ReduceAngle(angle, angle * (1.0 / 360.0));
    // These branches avoid trigonometric rounding, so a whole-number centre yields whole shifts
    // and RotateEngine can then take the exact copy.
    if (r == 0.0) {
        *xShift = 0.0;
        *yShift = 0.0;
    } else if (r == 90.0) {
        *xShift = xCenter - yCenter;
        *yShift = xCenter + yCenter;
    } else if (r == 180.0) {
        *xShift = 2.0 * xCenter;
        *yShift = 2.0 * yCenter;
    } else if (r == 270.0) {
        *xShift = xCenter + yCenter;
        *yShift = yCenter - xCenter;
    } else {
        const double theta = r * (1.0 / 180.0) * std::numbers::pi;
        const double c = std::cos(theta), s = std::sin(theta);
        *xShift = xCenter - xCenter * c - yCenter * s;
        *yShift = yCenter - yCenter * c + xCenter * s;
    }
    return StatusOk;
}

IppStatus ippiGetRotateBound(ImageRect srcRoi, double bound[2][2], double angle, double xShift, double yShift)
{
    if (bound == nullptr) return StatusNullPointer;
    Quadrangle quad;
    const IppStatus status =
        RotateBoundQuad(srcRoi.x, srcRoi.y, srcRoi.width, srcRoi.height, quad, angle, xShift, yShift);
    // On a size error bound keeps its previous contents.
    if (status == StatusOk) QuadBoundingBox(quad, bound);
    return status;
}

// The entries differ only in the kind they pass; with 8u as type 0 the kind equals the layout
// number.
#define ROTATE_ENTRY(name, kind)                                                                                       \
    IppStatus name(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcRoi, Ipp8u* pDst, int dstStep,      \
                   ImageRect dstRoi, double angle, double xShift, double yShift, int interpolation)                    \
    {                                                                                                                  \
        return RotateEngine(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, kind, angle, xShift, yShift,        \
                            interpolation);                                                                            \
    }
ROTATE_ENTRY(ippiRotate_8u_C1R, 0)
ROTATE_ENTRY(ippiRotate_8u_C3R, 1)
ROTATE_ENTRY(ippiRotate_8u_C4R, 4)
#undef ROTATE_ENTRY

} // namespace own

void RegisterRotate()
{
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetRotateShift, &own::ippiGetRotateShift);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiGetRotateBound, &own::ippiGetRotateBound);
    // The function is a template argument here, so the wrapper is bound to its target at compile
    // time.
    FYDispatcher::RegisterOwnWithReset<&own::ippiRotate_8u_C3R>(FYDispatcher::ippiRotate_8u_C3R);
    FYDispatcher::RegisterOwnWithReset<&own::ippiRotate_8u_C4R>(FYDispatcher::ippiRotate_8u_C4R);
    FYDispatcher::RegisterOwnWithReset<&own::ippiRotate_8u_C1R>(FYDispatcher::ippiRotate_8u_C1R);
}
