/*
 * Draws marker shapes on a canvas and works out the box in which the mouse can hit them.
 * DrawDisplayMarker exchanges the coordinates and turns the shape for a vertical display, then
 * passes both to DrawMarkerShape, which draws what it is given. Drawing and hit testing take a
 * triangle's corners from the same MarkerTriangle, so they agree on its direction and proportions.
 * Nothing is kept between calls.
 */
#include "data/common/display_marker.h"

#include <algorithm>
#include <utility>

using platform::TPoint;
using platform::TRect;
using S = TNZDisplayMarkerShape;

namespace {

void Line(platform::TCanvas* c, int x1, int y1, int x2, int y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

// Half the side of the box that a thin shape (a line's width, a plus, a cross,
// a point) offers the mouse.
constexpr std::int32_t kThinHit = 3;

} // namespace

TNZDisplayMarkerShape TurnedMarkerShape(TNZDisplayMarkerShape AShape, bool AVertical)
{
    if (!AVertical) return AShape;
    switch (AShape) {
    case S::msTriangleUp: return S::msTriangleLeft;
    case S::msTriangleDown: return S::msTriangleRight;
    case S::msTriangleLeft: return S::msTriangleDown;
    case S::msTriangleRight: return S::msTriangleUp;
    case S::msHLine: return S::msVLine;
    case S::msVLine: return S::msHLine;
    // The remaining shapes have no direction to turn.
    default: return AShape;
    }
}

std::array<TPoint, 3> MarkerTriangle(TNZDisplayMarkerShape AShape, std::int32_t X, std::int32_t Y, std::int32_t R,
                                     std::int32_t Extra, TNZMarkerAnchor AAnchor)
{
    // The apex lies `a` before the point, the base 2R beyond the apex.
    const std::int32_t a = AAnchor == TNZMarkerAnchor::Centre ? R : Extra;
    // For msTriangleUp at (10, 10) with R 4 and Extra 1, Apex puts the tip at (10, 9) and the base
    // at Y 17, from X 6 to 14; Centre ignores Extra and puts them at Y 6 and Y 14.
    switch (AShape) {
    case S::msTriangleDown: return {{{X, Y + a}, {X - R, Y + a - 2 * R}, {X + R, Y + a - 2 * R}}};
    case S::msTriangleLeft: return {{{X - a, Y}, {X - a + 2 * R, Y - R}, {X - a + 2 * R, Y + R}}};
    case S::msTriangleRight: return {{{X + a, Y}, {X + a - 2 * R, Y - R}, {X + a - 2 * R, Y + R}}};
    default: return {{{X, Y - a}, {X - R, Y - a + 2 * R}, {X + R, Y - a + 2 * R}}};
    }
}

void DrawMarkerShape(platform::TCanvas* Canvas, TNZDisplayMarkerShape AShape, std::int32_t X, std::int32_t Y,
                     std::int32_t R, std::int32_t Extra, TNZMarkerAnchor AAnchor)
{
    const int left = X - R, top = Y - R, right = X + R + 1, bottom = Y + R + 1;
    const auto plus = [&] {
        Line(Canvas, X, top, X, bottom - Extra);
        Line(Canvas, left, Y, right - Extra, Y);
    };
    const auto cross = [&] {
        Line(Canvas, left, top, right - Extra, bottom - Extra);
        // Starts one short of right, the box's last column, so this diagonal is as wide as it is
        // high. At (10, 10) with R 3 and Extra 1 the two run from (7, 7) to (13, 13) and from (13,
        // 7) to (7, 13).
        Line(Canvas, right - 1, top, left + Extra - 1, bottom - Extra);
    };
    switch (AShape) {
    case S::msPoint: Canvas->SetPixel(X, Y, Canvas->Pen()->Color()); break;
    case S::msCircle: Canvas->Ellipse(left, top, right, bottom); break;
    case S::msSquare: Canvas->Rectangle(left, top, right, bottom); break;
    // Taking 1 off right and bottom puts all four corners exactly R from the centre.
    case S::msDiamond: Canvas->Polygon({{X, top}, {left, Y}, {X, bottom - 1}, {right - 1, Y}}); break;
    case S::msPlus: plus(); break;
    case S::msCross: cross(); break;
    case S::msStar:
        plus();
        cross();
        break;
    case S::msTriangleUp:
    case S::msTriangleDown:
    case S::msTriangleLeft:
    case S::msTriangleRight: {
        const auto corners = MarkerTriangle(AShape, X, Y, R, Extra, AAnchor);
        Canvas->Polygon({corners.begin(), corners.end()});
        break;
    }
    case S::msHLine: Line(Canvas, left, Y, right - Extra, Y); break;
    case S::msVLine: Line(Canvas, X, top, X, bottom - Extra); break;
    }
}

void DrawDisplayMarker(platform::TCanvas* Canvas, std::int32_t X, std::int32_t Y, TNZDisplayMarkerShape Shape,
                       std::int32_t Size, std::int32_t Extra, bool Vertical)
{
    if (Vertical) std::swap(X, Y);
    // The radius includes Extra, so a line's near end moves out while its far end stays at Size +
    // 1: Size 3 and Extra 1 draw msHLine from X - 4 to X + 4.
    DrawMarkerShape(Canvas, TurnedMarkerShape(Shape, Vertical), X, Y, Size + Extra, Extra, TNZMarkerAnchor::Apex);
}

// Nothing is turned here: for a vertical display the caller must pass the turned shape and the
// exchanged coordinates.
TRect MarkerHitBox(TNZDisplayMarkerShape AShape, std::int32_t X, std::int32_t Y, std::int32_t D)
{
    TRect box{X - kThinHit, Y - kThinHit, X + kThinHit, Y + kThinHit};
    switch (AShape) {
    case S::msTriangleUp:
    case S::msTriangleDown:
    case S::msTriangleLeft:
    case S::msTriangleRight: {
        const auto corners = MarkerTriangle(AShape, X, Y, D, 0, TNZMarkerAnchor::Apex);
        const auto [minX, maxX] = std::minmax({corners[0].X, corners[1].X, corners[2].X});
        const auto [minY, maxY] = std::minmax({corners[0].Y, corners[1].Y, corners[2].Y});
        box = {minX, minY, maxX, maxY};
        break;
    }
    case S::msHLine: box = {X - D, Y - kThinHit, X + D, Y + kThinHit}; break;
    case S::msVLine: box = {X - kThinHit, Y - D, X + kThinHit, Y + D}; break;
    case S::msCircle:
    case S::msSquare:
    case S::msDiamond:
    case S::msStar: box = {X - D, Y - D, X + D, Y + D}; break;
    default: break;
    }
    // Turns the last column and row into exclusive edges: msHLine with D 5 reaches from X - 5 to X
    // + 6, and the default box is 7 pixels wide and high.
    ++box.Right;
    ++box.Bottom;
    return box;
}
