// Channel hit testing over the pixel buffers the last drawing left, and the
// mouse-hit point of the channel that holds it. A hit is within a square
// around a point: k below to k above, left and top edges included.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/channels/channel_scope.h"
#include "scope/channels/scope_channel.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// Returned when nothing is hit. The searches also start from it, so that a distance found in
// pixels replaces it.
constexpr double NoHit = 10000.0;

// P inside the box (ALeft .. ARight, ATop .. ABottom) grown by K.
bool Within(const TPoint& P, int ALeft, int ATop, int ARight, int ABottom, int K)
{
    return P.X >= ALeft - K && P.X < ARight + K && P.Y >= ATop - K && P.Y < ABottom + K;
}

// The box shrinks to the single point Q, which leaves a square of 2K by 2K pixels: with Q.X = 10
// and K = 2, P.X from 8 to 11 hits and 12 does not.
bool Near(const TPoint& P, const TPoint& Q, int K) { return Within(P, Q.X, Q.Y, Q.X, Q.Y, K); }

// Inside a rectangle given with its corners in either order.
bool InRect(const TPoint& P, int X1, int Y1, int X2, int Y2)
{
    // The right and bottom edges are outside, so corners with an equal X or an equal Y enclose no
    // point.
    return P.X >= std::min(X1, X2) && P.X < std::max(X1, X2) && P.Y >= std::min(Y1, Y2) && P.Y < std::max(Y1, Y2);
}

} // namespace

// Point marks and samples are tried first, then the shape the channel's mode draws. The result is
// a distance in pixels: 0 at once for a mark, a step's corner or a bar, else the one the search
// kept. The indexes include FScreenStartIndex; they are equal when one sample is hit and
// neighbours when a segment is. AKind stays 2 except in step mode, which sets 0 for the jump, 1
// for the flat run and 3 for the corner. Without a hit APoint is not written.
double TNZScopeChannel::ChannelHitTest(int X, int Y, int& AEndIndex, int& ABeginIndex, double& AFraction,
                                       std::uint8_t& AKind, TPoint& APoint)
{
    double result = NoHit;
    AEndIndex = ABeginIndex = 0;
    AFraction = 0;
    AKind = 2;
    if (!FYScreenDataBuffer || FYScreenDataBuffer->GetSize() == 0) return result;
    MapScreenSamples();
    // Both buffers are read with the same index below, so the shorter one sets the limit.
    const int pixels = static_cast<int>(std::min(FScaledIntDrawBufferX->GetSize(), FScaledIntDrawBufferY->GetSize()));
    if (pixels == 0) return result;
    const bool vertical = IsVertical();
    const TPoint p{X, Y};
    const std::int32_t* xs = FScaledIntDrawBufferX->Read();
    const std::int32_t* ys = FScaledIntDrawBufferY->Read();
    // xs runs along the X axis and ys across it. On a vertical channel the X axis runs down the
    // screen, so the two change places.
    auto pixel = [&](int i) { return vertical ? TPoint{ys[i], xs[i]} : TPoint{xs[i], ys[i]}; };
    // The drawn extremes, in screen coordinates.
    const int boxLeft = vertical ? FYDrawMinValue : FXDrawMinValue;
    const int boxRight = vertical ? FYDrawMaxValue : FXDrawMaxValue;
    const int boxTop = vertical ? FXDrawMinValue : FYDrawMinValue;
    const int boxBottom = vertical ? FXDrawMaxValue : FYDrawMaxValue;

    int first = 0, last = pixels - 1;
    const int n = static_cast<int>(FYScreenDataBuffer->GetSize());
    const int w = FScreenUsedWidth;
    // Data covering less than one column cannot be narrowed: no window.
    if (!GetXAxis()->GetLogScale() && FIsRamp && 2 * w < n - 8 && w > 0) {
        const std::int64_t margin = std::max(2, 2 * w / (n - 8));
        // 64-bit operands keep the products below from overflowing: 3000 pixels times a million
        // samples is already beyond an int.
        const std::int64_t a = vertical ? Y : X;
        const std::int64_t b = GetPlotBegin();
        const std::int64_t offset = FCurrentXDataOffset;
        // Turns pixels into sample indexes at about n / w samples a column, widened by the margin,
        // the 8 and the 4 against rounding. With w = 500, n = 10008, margin 2, offset 0 and the
        // pointer 100 pixels into the plot, the range is 1956 .. 2047 if the buffers reach that
        // far. It can come out empty; the loops then do not run.
        first = static_cast<int>(std::max<std::int64_t>(0, ((offset + a - b - margin) * (n - 8)) / w - 4));
        last = static_cast<int>(std::min<std::int64_t>(last, ((offset + a + margin - b) * (n + 8)) / w + 4));
    }

    // Point marks, and the samples of step and point modes.
    if (FChannelMode == cmPoint || FChannelMode == cmStep || FPoints->Visible()) {
        // The reach grows with visible marks from size 3 up; smaller or hidden ones are hit within
        // 2 pixels.
        const int u = FPoints->Visible() && FPoints->Size() >= 3 ? static_cast<int>(FPoints->Size()) : 2;
        if (Within(p, boxLeft, boxTop, boxRight, boxBottom, u)) {
            for (int i = first; i <= last; ++i) {
                // The first sample in index order wins, not the nearest, so of overlapping marks
                // the lowest index is reported.
                if (!Near(p, pixel(i), u)) continue;
                APoint = pixel(i);
                ABeginIndex = AEndIndex = FScreenStartIndex + i;
                AFraction = 0;
                return 0;
            }
        }
    }

    const std::int32_t* gaps = FDrawGapsBuffer->Read();
    const int gapCount = static_cast<int>(FDrawGapsBuffer->GetSize());
    // This cursor only moves forward, so the gaps have to be ascending and the searches have to
    // ask with rising indexes.
    int g = 0;
    auto skipGapsBefore = [&](std::int64_t AIndex) {
        while (g < gapCount && gaps[g] < AIndex)
            ++g;
    };
    // The segment i .. i + 1 starts a new block (the gap is consumed).
    auto startsBlock = [&](int i) {
        // A gap holds the index of the first sample after the break. With FScreenStartIndex = 100
        // and i = 4, a gap of 105 means that samples 104 and 105 are not joined, and the searches
        // pass over that segment.
        const std::int64_t next = std::int64_t{FScreenStartIndex} + i + 1;
        skipGapsBefore(next);
        if (g < gapCount && gaps[g] == next) {
            ++g;
            return true;
        }
        return false;
    };

    switch (FChannelMode) {
    case cmStep:
        if (!Within(p, boxLeft, boxTop, boxRight, boxBottom, 3) || pixels < 2) break;
        skipGapsBefore(std::int64_t{FScreenStartIndex} + first + 1);
        for (int i = first; i < last; ++i) {
            if (startsBlock(i)) continue;
            // On a horizontal channel, A = (10, 50) and B = (20, 30) give a run along Y = 50 to
            // the corner (20, 50), then a jump to Y = 30.
            const TPoint a = pixel(i), b = pixel(i + 1);
            // Along X, then across at the new value.
            const TPoint c = vertical ? TPoint{a.X, b.Y} : TPoint{b.X, a.Y};
            const int begin = FScreenStartIndex + i;
            if (Near(p, c, 2)) {
                APoint = c;
                AKind = 3;
                ABeginIndex = begin;
                AEndIndex = begin + 1;
                return 0;
            }
            // Coordinates along X (ax) and across (ay) of P, A and B.
            auto along = [&](const TPoint& q) { return vertical ? q.Y : q.X; };
            auto across = [&](const TPoint& q) { return vertical ? q.X : q.Y; };
            auto make = [&](int AAlong, int AAcross) {
                return vertical ? TPoint{AAcross, AAlong} : TPoint{AAlong, AAcross};
            };
            const int pAlong = along(p), pAcross = across(p);
            const int lo = std::min(across(a), across(b)), hi = std::max(across(a), across(b));
            // The jump goes before the run, and a pointer on it does not try the run of the same
            // segment. In the example above, P = (21, 45) has distance 1 and fraction (45 - 50) /
            // (30 - 50) = 0.25.
            if (pAlong >= along(b) - 2 && pAlong < along(b) + 2 && pAcross >= lo && pAcross < hi) {
                const double dist = std::abs(pAlong - along(b));
                // On equal distances the earlier segment stays.
                if (dist < result) {
                    result = dist;
                    APoint = make(along(b), pAcross);
                    AFraction = across(b) != across(a) ? double(pAcross - across(a)) / (across(b) - across(a)) : 0.0;
                    AKind = 0;
                    ABeginIndex = begin;
                    AEndIndex = begin + 1;
                }
                continue;
            }
            const int left = std::min(along(a), along(b)), right = std::max(along(a), along(b));
            // The flat run at A's value: P = (13, 51) in the same example gives distance 1,
            // fraction 0.3 and the point (13, 50).
            if (pAcross >= across(a) - 2 && pAcross < across(a) + 2 && pAlong >= left && pAlong < right) {
                const double dist = std::abs(pAcross - across(a));
                if (dist < result) {
                    result = dist;
                    APoint = make(pAlong, across(a));
                    AFraction = along(b) != along(a) ? double(pAlong - along(a)) / (along(b) - along(a)) : 0.0;
                    AKind = 1;
                    ABeginIndex = begin;
                    AEndIndex = begin + 1;
                }
            }
        }
        break;
    case cmBar: {
        double oy = 0, sy = 0;
        TNZDisplayAxis* yAxis = GetYAxis();
        yAxis->GetValueRange(oy, sy, yAxis->DataZoomedMin(), yAxis->DataZoomedMax());
        const int z = static_cast<int>(std::nearbyint(oy));
        const TRect r = FOwner->GetDataView()->DrawRect();
        const int bottom = r.Bottom - 1, right = r.Right;
        // The offset counts back from the last row or column: with r.Bottom = 200 and z = 50, zero
        // is row 149.
        const int zero = vertical ? right - z - 1 : bottom - z;
        const int v = FWidth;
        const bool reversed = yAxis->Reversed();
        // Used in the top and bottom shade modes only. A reversed axis exchanges the two edges.
        int baseline = 0;
        if (FShadeMode == csmTop)
            baseline = vertical ? (reversed ? right : r.Left) : (reversed ? bottom + 1 : r.Top);
        else if (FShadeMode == csmBottom)
            baseline = vertical ? (reversed ? r.Left : right) : (reversed ? r.Top : bottom + 1);
        for (int i = first; i <= last; ++i) {
            const int x = xs[i], y = ys[i];
            // An odd width keeps all its pixels: v = 5 covers x - 2 to x + 2, as the far edge is
            // outside.
            const int lo = x - v / 2, hi = x + v - v / 2;
            // The 1 added to the far edge makes both zero's row and the sample's row count, so a
            // bar of value zero can still be hit on one row.
            const int a = FShadeMode != csmZero ? baseline : (y < zero ? zero + 1 : zero);
            const int b = FShadeMode != csmZero ? y : (y < zero ? y : y + 1);
            const bool hit = vertical ? InRect(p, a, lo, b, hi) : InRect(p, lo, a, hi, b);
            if (!hit) continue;
            const int pAcross = vertical ? p.X : p.Y;
            APoint = vertical ? TPoint{p.X, x} : TPoint{x, p.Y};
            // Runs from 0 at the bar's end to 1 at zero: y = 100, zero = 150 and the pointer at
            // 125 give 0.5.
            AFraction = y != zero ? double(y - pAcross) / (y - zero) : 0.0;
            ABeginIndex = AEndIndex = FScreenStartIndex + i;
            return 0;
        }
        break;
    }
    case cmLine: {
        // A wide line is hit within 3 pixels of its edge, so the box and the
        // segment pre-test reach half the width further.
        const int h = (FWidth + 1) / 2;
        const int reach = 3 + h;
        if (!Within(p, boxLeft, boxTop, boxRight, boxBottom, reach) || pixels < 2) break;
        skipGapsBefore(std::int64_t{FScreenStartIndex} + first + 1);
        for (int i = first; i < last; ++i) {
            if (startsBlock(i)) continue;
            const TPoint a = pixel(i), b = pixel(i + 1);
            double dist = NoHit;
            TPoint nearest;
            double fraction = 0;
            // Both ends lie further than the reach on the same side, so the segment cannot be hit
            // and its distance is not computed.
            const bool beyondX = (p.X > a.X + reach && p.X > b.X + reach) || (p.X < a.X - reach && p.X < b.X - reach);
            const bool beyondY = (p.Y > a.Y + reach && p.Y > b.Y + reach) || (p.Y < a.Y - reach && p.Y < b.Y - reach);
            if (!beyondX && !beyondY) {
                dist = DistanceToSegment(p, a, b, nearest, fraction);
                if (!std::isfinite(dist)) dist = NoHit;
            }
            if (dist - h < 3 && dist < result) {
                AFraction = fraction;
                APoint = nearest;
                // Counted from the line's edge: with h = 2, a centre distance of 4.5 gives 2.5,
                // and a pointer on the line gives 0.
                result = std::max(0.0, dist - h);
                ABeginIndex = FScreenStartIndex + i;
                AEndIndex = ABeginIndex + 1;
            }
        }
        break;
    }
    // The samples were already tested above, and this mode draws nothing between them.
    case cmPoint: break;
    }
    return result;
}

// Leaves its pen and brush settings on the canvas; the solid pen style is set even when no mark is
// drawn.
void TNZScopeChannel::DrawMouseHitPoint(TCanvas* ACanvas)
{
    ACanvas->Pen()->SetStyle(psSolid);
    const TNZScopeDataView* view = DataView();
    if (!view || !FScope) return;
    if (view->FHighlightedItem != this && view->FHighlightedChannel != this) return;
    TNZChannelMouseHitPoint* settings = FScope->Highlighting()->MouseHitPoint();
    if (!settings->Enabled()) return;
    // The mark is open on the plot's background, outlined in the channel's
    // or the settings' colour; the label box takes the same pen and brush.
    ACanvas->Brush()->SetColor(FOwner->Color());
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Pen()->SetColor(settings->UseChannelColor() ? FColor : settings->Color());
    TNZOptionalLabel* label = settings->PointLabel();
    FOwner->DrawMouseHitLabel(ACanvas, view->FHighlightedChannelPoint, label->Visible(), label->Font());
}
