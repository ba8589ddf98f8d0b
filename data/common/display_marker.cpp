#include "data/common/display_marker.h"

#include <utility>
#include <vector>

using platform::TPoint;
using S = TNZDisplayMarkerShape;

namespace {

void Line(platform::TCanvas* c, int x1, int y1, int x2, int y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

} // namespace

void DrawDisplayMarker(platform::TCanvas* Canvas, std::int32_t X, std::int32_t Y, TNZDisplayMarkerShape Shape,
                       std::int32_t Size, std::int32_t Extra, bool Vertical)
{
    if (Vertical) std::swap(X, Y);
    const int r = Size + Extra;
    const int left = X - r, top = Y - r, right = X + r + 1, bottom = Y + r + 1;
    // In the vertical orientation triangles and lines turn a quarter.
    if (Vertical) {
        switch (Shape) {
        case S::msTriangleUp: Shape = S::msTriangleLeft; break;
        case S::msTriangleDown: Shape = S::msTriangleRight; break;
        case S::msTriangleLeft: Shape = S::msTriangleDown; break;
        case S::msTriangleRight: Shape = S::msTriangleUp; break;
        case S::msHLine: Shape = S::msVLine; break;
        case S::msVLine: Shape = S::msHLine; break;
        default: break;
        }
    }
    const auto plus = [&] {
        Line(Canvas, X, top, X, bottom - Extra);
        Line(Canvas, left, Y, right - Extra, Y);
    };
    const auto cross = [&] {
        Line(Canvas, left, top, right - Extra, bottom - Extra);
        Line(Canvas, right - 1, top, left + Extra - 1, bottom - Extra);
    };
    switch (Shape) {
    case S::msPoint: Canvas->SetPixel(X, Y, Canvas->Pen()->Color()); break;
    case S::msCircle: Canvas->Ellipse(left, top, right, bottom); break;
    case S::msSquare: Canvas->Rectangle(left, top, right, bottom); break;
    case S::msDiamond: Canvas->Polygon({{X, top}, {left, Y}, {X, bottom - 1}, {right - 1, Y}}); break;
    case S::msPlus: plus(); break;
    case S::msCross: cross(); break;
    case S::msStar:
        plus();
        cross();
        break;
    case S::msTriangleUp:
        Canvas->Polygon({{X, Y - Extra}, {X - r, Y - Extra + 2 * r}, {X + r, Y - Extra + 2 * r}});
        break;
    case S::msTriangleDown:
        Canvas->Polygon({{X, Y + Extra}, {X - r, Y + Extra - 2 * r}, {X + r, Y + Extra - 2 * r}});
        break;
    case S::msTriangleLeft:
        Canvas->Polygon({{X - Extra, Y}, {X - Extra + 2 * r, Y - r}, {X - Extra + 2 * r, Y + r}});
        break;
    case S::msTriangleRight:
        Canvas->Polygon({{X + Extra, Y}, {X + Extra - 2 * r, Y - r}, {X + Extra - 2 * r, Y + r}});
        break;
    case S::msHLine: Line(Canvas, left, Y, right - Extra, Y); break;
    case S::msVLine: Line(Canvas, X, top, X, bottom - Extra); break;
    }
}
