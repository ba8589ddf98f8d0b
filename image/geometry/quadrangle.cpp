/*
 * Works on quadrangles in destination coordinates: maps rectangles to them, tests their convexity,
 * derives affine coefficients, clips them and turns them into column spans per row.
 * QuadRowSpansTry runs the main path: it clips the quadrangle to a rectangle, allocates one pair
 * per row and lets PolygonRowSpans walk both sides down from the top vertex. SmoothQuadEdges
 * repeats the clip and blends pixels along the slanted edges that remain. Both need the
 * orientation that matches the vertex order, since it tells which side of an edge is inside.
 */
#include "image/geometry/quadrangle.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cmath>

namespace own {
namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

struct Extent {
    double minX, maxX, minY, maxY;
};

Extent ExtentOf(const QuadPoint* p, int count)
{
    Extent e{p[0].x, p[0].x, p[0].y, p[0].y};
    for (int i = 1; i < count; ++i) {
        e.minX = std::min(e.minX, p[i].x);
        e.maxX = std::max(e.maxX, p[i].x);
        e.minY = std::min(e.minY, p[i].y);
        e.maxY = std::max(e.maxY, p[i].y);
    }
    return e;
}

// One Sutherland-Hodgman pass against a single bound. Vertical picks the y
// coordinate; KeepAbove keeps the side at or above the bound.
template <bool Vertical, bool KeepAbove>
void ClipPass(QuadPoint* in, QuadPoint* out, int& count, double extreme, int boundInt)
{
    const double bound = boundInt;
    auto clipped = [](const QuadPoint& p) { return Vertical ? p.y : p.x; };
    auto other = [](const QuadPoint& p) { return Vertical ? p.x : p.y; };
    auto inside = [&](const QuadPoint& p) { return KeepAbove ? clipped(p) >= bound : clipped(p) <= bound; };
    auto strictlyInside = [&](const QuadPoint& p) { return KeepAbove ? clipped(p) > bound : clipped(p) < bound; };
    const bool crosses = KeepAbove ? bound > extreme : bound < extreme;
    if (!crosses) {
        std::copy(in, in + count, out);
        return;
    }
    // The closing copy makes the last edge, from vertex count - 1 back to vertex 0, an ordinary
    // step of the loop.
    in[count] = in[0];
    int n = 0;
    for (int j = 1; j <= count; ++j) {
        const QuadPoint& prev = in[j - 1];
        const QuadPoint& cur = in[j];
        const bool prevOutOrOn = !strictlyInside(prev);
        const bool curOut = !inside(cur);
        // A previous vertex on the bound was already written when it was the current one, so an
        // edge leaving from there adds nothing.
        if (prevOutOrOn && curOut) continue;
        if (clipped(cur) == bound || (inside(prev) && inside(cur))) {
            out[n++] = cur;
            continue;
        }
        // Only an edge with its ends strictly on opposite sides of the bound gets here, so the
        // divisor is not zero. In a top pass with bound 0, prev (0, -2) and cur (4, 2) give t = 0
        // + 2 * 4 / 4 = 2: (2, 0) is written, then (4, 2).
        const double t =
            other(prev) + (bound - clipped(prev)) * (other(cur) - other(prev)) / (clipped(cur) - clipped(prev));
        out[n++] = Vertical ? QuadPoint{t, bound} : QuadPoint{bound, t};
        if (strictlyInside(cur)) out[n++] = cur;
    }
    count = n;
}

// First column of a span: the left crossing rounded up, unless it misses the
// column below by less than the tolerance. Last column likewise rounded down.
constexpr double kSpanTolerance = 1e-14;

// A start of 5.25 gives 6. A start about 9e-16 above 5 also has ceiling 6, but start + 1 - 6 is
// below the tolerance, so column 5 is kept instead of being lost to rounding error.
int SpanFirst(double start)
{
    const double c = std::ceil(start);
    return static_cast<int>(start + 1.0 - c < kSpanTolerance ? c - 1.0 : c);
}
int SpanLast(double end)
{
    const double f = std::floor(end);
    return static_cast<int>(f + 1.0 - end < kSpanTolerance ? f + 1.0 : f);
}

struct Chain {
    int lower;     // index of the current edge's lower vertex
    double xUpper; // x at the upper vertex
    double yUpper;
    double slope; // dx / dy
    double XAt(double row) const { return xUpper + (row - yUpper) * slope; }
};

// Moves a chain to its next edge in direction dir, skipping edges of zero height.
// False when the skipping reaches the other chain's lower vertex.
bool Advance(Chain& chain, int dir, int otherLower, const QuadPoint* p, int count)
{
    int upper = chain.lower;
    int next = (upper + dir + count) % count;
    // A horizontal edge would make the slope divide by zero, so it is passed over. Reaching the
    // other chain's lower vertex this way means that only a flat bottom, or a flat polygon, is
    // left. The chain is written only after the loop, so a failed call leaves it unchanged.
    for (int guard = 0; p[next].y == p[upper].y; ++guard) {
        if (next == otherLower || guard > count) return false;
        upper = next;
        next = (upper + dir + count) % count;
    }
    chain.lower = next;
    chain.xUpper = p[upper].x;
    chain.yUpper = p[upper].y;
    chain.slope = (p[next].x - p[upper].x) / (p[next].y - p[upper].y);
    return true;
}

template <class T>
void BlendElements(unsigned char* a, const unsigned char* b, int channels, double wa, double wb)
{
    T* pa = reinterpret_cast<T*>(a);
    const T* pb = reinterpret_cast<const T*>(b);
    for (int c = 0; c < channels; ++c) {
        // Weights that are not negative and add up to 1 keep the result within the range of T. For
        // integers, 0.25 * 100 + 0.75 * 201 = 175.75 is stored as 176.
        const double v = wa * pa[c] + wb * pb[c];
        if constexpr (std::is_integral_v<T>)
            pa[c] = static_cast<T>(v + 0.5);
        else
            pa[c] = static_cast<T>(v);
    }
}

} // namespace

bool QuadDegenerate(const Quadrangle quad)
{
    const int check = CheckQuadrangle(quad);
    return check == -5 || check == -4;
}

bool ProductsAgree(double p, double q)
{
    const double r = std::fabs(p) > 1e-200 ? (p - q) / p : q;
    return !(std::fabs(r) > 1e-12);
}

void AffineMapRectCorners(const double* c, int x0, int y0, int x1, int y1, Quadrangle quad)
{
    auto map = [c](double x, double y) {
        return QuadPoint{(c[0] * x + c[1] * y) + c[2], (c[3] * x + c[4] * y) + c[5]};
    };
    quad[0] = map(x0, y0);
    quad[1] = map(x1, y0);
    quad[2] = map(x1, y1);
    quad[3] = map(x0, y1);
}

IppStatus AffineRoiQuad(int x, int y, int width, int height, Quadrangle quad, const double* coeffs)
{
    if (x < 0 || y < 0 || width < 1 || height < 1) return StatusSizeError;
    AffineMapRectCorners(coeffs, x, y, LastOf(x, width), LastOf(y, height), quad);
    const int check = CheckQuadrangle(quad);
    return check == -5 || check == -4 ? StatusCoefficientError : StatusOk;
}

int CheckQuadrangle(const Quadrangle q)
{
    double turns[4];
    for (int k = 0; k < 4; ++k) {
        const QuadPoint& prev = q[(k + 3) % 4];
        const QuadPoint& cur = q[k];
        const QuadPoint& next = q[(k + 1) % 4];
        // The cross product of the edges into and out of vertex k. For (0, 0), (1, 0), (1, 1), (0,
        // 1) the turn at vertex 0 is 0 * 0 - (-1) * 1 = 1; the same square listed the other way
        // round gives negative turns.
        turns[k] = Cross(cur.x - prev.x, cur.y - prev.y, next.x - cur.x, next.y - cur.y);
    }
    for (double t : turns)
        if (t == 0.0 || std::isnan(t)) return -5;
    if (turns[0] > 0 && turns[1] > 0 && turns[2] > 0 && turns[3] > 0) return 1;
    if (turns[0] < 0 && turns[1] < 0 && turns[2] < 0 && turns[3] < 0) return 0;
    return -4;
}

void RectQuadAffineCoeffs(int x0, int y0, int x1, int y1, const Quadrangle q, double* c, int* orientation, int forward)
{
    // The vectors a = P1 - P0 and b = P2 - P1 are the images of the rectangle's width and height;
    // P3 is not read. For (0, 0)-(4, 2) with P0 (10, 10), P1 (18, 10), P2 (18, 14), D is 32:
    // forward gives 2x + 10 for x, and backward gives c[0] = 4 * 4 / 32 = 0.5 and c[2] = 4 * -40 /
    // 32 = -5. Backward needs a nonzero D, forward a nonzero W and H.
    const double W = x1 - x0, H = y1 - y0;
    const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y;
    const double bx = q[2].x - q[1].x, by = q[2].y - q[1].y;
    const double D = ax * by - bx * ay;
    if (forward == 0) {
        c[0] = W * by / D;
        c[1] = -W * bx / D;
        c[2] = x0 + W * (bx * q[0].y - by * q[0].x) / D;
        c[3] = -H * ay / D;
        c[4] = H * ax / D;
        c[5] = y0 + H * (ay * q[0].x - ax * q[0].y) / D;
        *orientation = 1.0 / D > 0 ? 1 : 0;
    } else {
        c[0] = ax / W;
        c[1] = bx / H;
        c[2] = q[0].x - x0 * ax / W - y0 * bx / H;
        c[3] = ay / W;
        c[4] = by / H;
        c[5] = q[0].y - x0 * ay / W - y0 * by / H;
        *orientation = D > 0 ? 1 : 0;
    }
}

void ClipPolygonTop(QuadPoint* in, QuadPoint* out, int& count, double minY, int bound)
{
    ClipPass<true, true>(in, out, count, minY, bound);
}
void ClipPolygonBottom(QuadPoint* in, QuadPoint* out, int& count, double maxY, int bound)
{
    ClipPass<true, false>(in, out, count, maxY, bound);
}
void ClipPolygonLeft(QuadPoint* in, QuadPoint* out, int& count, double minX, int bound)
{
    ClipPass<false, true>(in, out, count, minX, bound);
}
void ClipPolygonRight(QuadPoint* in, QuadPoint* out, int& count, double maxX, int bound)
{
    ClipPass<false, false>(in, out, count, maxX, bound);
}

void ClipPolygonToRect(QuadPoint* polygon, QuadPoint* work, int& count, int x0, int y0, int x1, int y1)
{
    if (count <= 0) return;
    const Extent e = ExtentOf(polygon, count);
    if (e.maxY < y0 || e.minY > y1 || e.maxX < x0 || e.minX > x1) {
        count = 0;
        return;
    }
    if (y0 > e.minY || y1 < e.maxY || x0 > e.minX || x1 < e.maxX) {
        // Each pass narrows the polygon, so its extreme on a later side is taken
        // from the original extent: a pass that does not cross its bound only copies.
        ClipPolygonTop(polygon, work, count, e.minY, y0);
        ClipPolygonBottom(work, polygon, count, e.maxY, y1);
        ClipPolygonLeft(polygon, work, count, e.minX, x0);
        ClipPolygonRight(work, polygon, count, e.maxX, x1);
        // Four passes swap the buffers an even number of times, so the result is back in polygon.
        // Neighbouring vertices that coincide are now merged.
        int j = 1;
        while (j < count) {
            if (polygon[j].x == polygon[j - 1].x && polygon[j].y == polygon[j - 1].y) {
                std::copy(polygon + j + 1, polygon + count, polygon + j);
                --count;
            } else {
                ++j;
            }
        }
    } else {
        std::copy(polygon, polygon + count, work);
    }
}

void PolygonRowSpans(const QuadPoint* p, int count, int orientation, int* spans)
{
    int top = 0;
    for (int i = 1; i < count; ++i)
        if (p[i].y < p[top].y) top = i;
    const double firstRow = std::ceil(p[top].y);
    if (count == 1) {
        spans[0] = spans[1] = static_cast<int>(std::floor(p[0].x));
        return;
    }
    // Serves a polygon of no height, where the walk below ends before it writes a pair: (2.5, 4)
    // to (6.2, 4) gets columns 3 to 6. In a taller polygon the walk overwrites this pair when it
    // reaches the first row.
    spans[0] = static_cast<int>(std::ceil(std::min(p[0].x, p[1].x)));
    spans[1] = static_cast<int>(std::floor(std::max(p[0].x, p[1].x)));

    Chain back{top, p[top].x, p[top].y, 0.0};
    Chain fwd{top, p[top].x, p[top].y, 0.0};
    double row = firstRow;
    // Each step moves at least one chain on by a vertex; the guard only stops a
    // walk over a polygon that is not convex.
    for (int step = 0; step <= 2 * count; ++step) {
        // Taken before back moves, because the test for fwd must compare the vertices as they
        // stood at the start of the step. On a tie both chains move.
        const double backLowerY = p[back.lower].y;
        const bool advanceBack = p[back.lower].y <= p[fwd.lower].y;
        const bool advanceFwd = p[fwd.lower].y <= backLowerY;
        if (advanceBack && !Advance(back, -1, fwd.lower, p, count)) return;
        if (advanceFwd && !Advance(fwd, +1, back.lower, p, count)) return;
        // Rows are filled down to the nearer of the two lower ends: ends at 7.4 and 9 give rows up
        // to 7, and the next step starts at 8.
        const double bottom = std::floor(std::min(p[back.lower].y, p[fwd.lower].y));
        for (double r = row; r <= bottom; r += 1.0) {
            const double xb = back.XAt(r), xf = fwd.XAt(r);
            // With orientation 1 the chain of falling indices is the left side.
            const double start = orientation == 1 ? xb : xf;
            const double end = orientation == 1 ? xf : xb;
            int* pair = spans + 2 * static_cast<int>(r - firstRow);
            pair[0] = SpanFirst(start);
            pair[1] = SpanLast(end);
        }
        row = std::max(row, bottom + 1.0);
        if (back.lower == fwd.lower) return;
    }
}

int* SpanPairsAlloc(long long pairs)
{
    // The largest accepted count doubles to 2 * 0x3FFFFFFF = 2147483646, which still fits a 32-bit
    // int, so the cast below loses nothing.
    if (pairs < 1 || pairs > 0x3FFFFFFF) return nullptr;
    return AlignedMalloc_32s(static_cast<int>(2 * pairs));
}

int QuadRowSpansAlloc(const Quadrangle quad, int x0, int y0, int x1, int y1, int orientation, int** spans,
                      int* firstRow, int* lastRow)
{
    return QuadRowSpansTry(quad, x0, y0, x1, y1, orientation, spans, firstRow, lastRow) == 1 ? 1 : 0;
}

int QuadRowSpansTry(const Quadrangle quad, int x0, int y0, int x1, int y1, int orientation, int** spans, int* firstRow,
                    int* lastRow)
{
    PolygonBuffer polygon, work;
    std::copy(quad, quad + 4, polygon);
    int count = 4;
    ClipPolygonToRect(polygon, work, count, x0, y0, x1, y1);
    if (count == 0) return 0;
    const Extent e = ExtentOf(polygon, count);
    const int first = static_cast<int>(std::ceil(e.minY));
    const int last = static_cast<int>(std::floor(e.maxY));
    *firstRow = first;
    *lastRow = last;
    // A sliver between two rows covers no pixel: y from 3.2 to 3.8 gives first 4 and last 3. The
    // row numbers are already stored by then, but spans is left untouched, so the caller has
    // nothing to free.
    if (last - first + 1 <= 0 || std::floor(e.maxX) < std::ceil(e.minX)) return 0;
    const long long pairs = static_cast<long long>(last) - first + 1;
    int* block = SpanPairsAlloc(pairs);
    *spans = block;
    if (block == nullptr) return -1;
    // Rows the walk does not reach stay empty rather than undefined.
    for (int i = 0; i < pairs; ++i) {
        block[2 * i] = 1;
        block[2 * i + 1] = 0;
    }
    PolygonRowSpans(polygon, count, orientation, block);
    return 1;
}

void BlendEdgePixel(void* image, int step, int kind, int xa, int ya, int xb, int yb, double wa, double wb)
{
    // kind holds the layout in its low three bits and selects the element size by the range it
    // falls in: 17 gives layout 1, 3 channels and 2-byte elements.
    const int layout = kind & 7;
    const int elementSize = kind < 8 ? 1 : (kind < 16 ? 4 : 2);
    const int channels = layout == 0 ? 1 : (layout == 1 || layout == 3 ? 3 : 4);
    auto blend = [&](unsigned char* a, const unsigned char* b, int n) {
        if (elementSize == 1)
            BlendElements<Ipp8u>(a, b, n, wa, wb);
        else if (elementSize == 4)
            BlendElements<Ipp32f>(a, b, n, wa, wb);
        else
            BlendElements<Ipp16u>(a, b, n, wa, wb);
    };
    if (IsPlanarLayout(layout)) {
        auto** planes = static_cast<unsigned char**>(image);
        for (int p = 0; p < channels; ++p) {
            unsigned char* a = RowAt(planes[p], step, ya) + static_cast<std::ptrdiff_t>(xa) * elementSize;
            const unsigned char* b = RowAt(planes[p], step, yb) + static_cast<std::ptrdiff_t>(xb) * elementSize;
            blend(a, b, 1);
        }
    } else {
        auto* base = static_cast<unsigned char*>(image);
        const std::ptrdiff_t pixel = static_cast<std::ptrdiff_t>(channels) * elementSize;
        blend(RowAt(base, step, ya) + xa * pixel, RowAt(base, step, yb) + xb * pixel, channels);
    }
}

void SmoothQuadEdges(void* image, int step, int kind, const Quadrangle quad, int x0, int y0, int x1, int y1,
                     int orientation)
{
    PolygonBuffer polygon, work;
    std::copy(quad, quad + 4, polygon);
    int count = 4;
    ClipPolygonToRect(polygon, work, count, x0, y0, x1, y1);
    if (count <= 2) return;
    for (int i = 0; i < count; ++i) {
        const QuadPoint& a = polygon[i];
        const QuadPoint& b = polygon[(i + 1) % count];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Horizontal and vertical edges get no blending, which also leaves out the edges that the
        // clip lays along the rectangle's sides.
        if (dx == 0.0 || dy == 0.0) continue;
        if (std::fabs(dy) <= std::fabs(dx)) {
            // With orientation 1 an edge running towards larger x has the inside below it, so the
            // pixel above is the one to change. At y = 10.25, row 10 becomes 0.25 of itself plus
            // 0.75 of row 11.
            const bool updateAbove = (orientation == 1) == (dx > 0);
            for (double c = std::ceil(std::min(a.x, b.x)); c <= std::floor(std::max(a.x, b.x)); c += 1.0) {
                const double y = a.y + (c - a.x) * dy / dx;
                const double lo = std::floor(y), hi = std::ceil(y);
                const double ya = updateAbove ? lo : hi, yb = updateAbove ? hi : lo;
                // On an exact hit lo equals hi and both weights are 0, so blending would overwrite
                // the pixel with zero.
                if (y == lo || ya < 0 || yb < 0) continue;
                BlendEdgePixel(image, step, kind, static_cast<int>(c), static_cast<int>(ya), static_cast<int>(c),
                               static_cast<int>(yb), std::fabs(y - ya), std::fabs(y - yb));
            }
        } else {
            // Steep edges are stepped by row so that no row is passed over. With orientation 1 an
            // edge running down has the inside on its left, so the right pixel changes.
            const bool updateRight = (orientation == 1) == (dy > 0);
            for (double r = std::ceil(std::min(a.y, b.y)); r <= std::floor(std::max(a.y, b.y)); r += 1.0) {
                const double x = a.x + (r - a.y) * dx / dy;
                const double lo = std::floor(x), hi = std::ceil(x);
                const double xa = updateRight ? hi : lo, xb = updateRight ? lo : hi;
                if (x == lo || xa < 0 || xb < 0) continue;
                BlendEdgePixel(image, step, kind, static_cast<int>(xa), static_cast<int>(r), static_cast<int>(xb),
                               static_cast<int>(r), std::fabs(x - xa), std::fabs(x - xb));
            }
        }
    }
}

} // namespace own
