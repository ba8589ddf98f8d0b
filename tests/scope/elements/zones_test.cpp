// test-labels: gui
// test-app: gui
// Polygon and elliptic zones: colours and names of new zones, drawing with
// and without highlight, hit distances, which points lie inside, and which
// zone the mouse finds.
#include <gtest/gtest.h>

#include "scope/elements/zones/display_zone.h"
#include "tests/scope/elements/element_fixture.h"
#include "tests/support/pictures.h"

namespace zones_test {

using namespace platform;
using elemfix::Chart;

namespace {

// Builds zones in axis units, converts chosen points to pixels and checks what the zones paint
// there, how far away they report the mouse and which index a search returns. Painting is judged
// by single pixels or by the recorded calls, so Clear has to run before each drawing that is
// checked. Containment takes axis values, while hit tests and searches take pixels. Highlights
// involve state outside the zone: the legend's choice and the data view's hovered item.
TPoint Pix(Chart& c, double x, double y)
{
    // ZoneHitTest and FindZoneAt get no plot rectangle, so the pixels are taken from the scope's
    // own axes. The Chart gives its data view the same rectangle that the tests pass to DrawPart.
    return {c.scope->XAxis()->ScaleToPixel(x), c.scope->YAxis()->ScaleToPixel(y)};
}

// Adds a rectangle zone to the chart, its corners in order round the outline. The first corner is
// not repeated, so the left edge, where many tests sample, is the one that closes the polygon from
// the last point to the first.
TNZDisplayZone* Square(Chart& c, double x1, double y1, double x2, double y2)
{
    TNZDisplayZone* z = c.scope->Zones()->Add();
    z->Points()->AddPoint(x1, y1);
    z->Points()->AddPoint(x2, y1);
    z->Points()->AddPoint(x2, y2);
    z->Points()->AddPoint(x1, y2);
    return z;
}

TEST(Zones, NewZonesTakeNamesAndTheLeastUsedPenColour)
{
    Chart c;
    TNZDisplayZone* first = c.scope->Zones()->Add();
    EXPECT_EQ(first->Name(), "Zone1");
    EXPECT_EQ(first->Pen()->Color(), 0xFFFF00) << "aqua";
    EXPECT_EQ(first->Brush()->Style(), bsClear);
    EXPECT_EQ(first->Brush()->Color(), clGray);
    EXPECT_EQ(first->MouseCursor(), 0);
    EXPECT_EQ(c.scope->Zones()->Add()->Pen()->Color(), 0xF0FBFF) << "cream";
    // Moves the first zone off aqua. Cream is still used by the second zone and aqua by none, so
    // the third zone gets aqua.
    first->Pen()->SetColor(0x008080);
    EXPECT_EQ(c.scope->Zones()->Add()->Pen()->Color(), 0xFFFF00) << "aqua is free again";
    TNZDisplayEllipticZone* ellipse = c.scope->Ellipses()->Add();
    EXPECT_EQ(ellipse->Name(), "Ellipse1");
    EXPECT_EQ(ellipse->Pen()->Color(), 0xFFFF00) << "ellipses count their own collection";
}

TEST(Zones, BackgroundFillsAndOutlines)
{
    Chart c;
    TNZDisplayZone* z = Square(c, 20, 20, 60, 60);
    z->Brush()->SetStyle(bsSolid);
    z->Brush()->SetColor(0xFF0000);
    z->Pen()->SetColor(0x0000FF);
    c.Clear();
    z->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    // Pixel rows grow downwards, so a, with the larger Y value, is the top left corner and b the
    // bottom right.
    const TPoint a = Pix(c, 20, 60), b = Pix(c, 60, 20);
    EXPECT_EQ(c.Pixel((a.X + b.X) / 2, (a.Y + b.Y) / 2), 0xFF0000) << "filled with the brush";
    EXPECT_EQ(c.Pixel(a.X, (a.Y + b.Y) / 2), 0x0000FF) << "outlined with the pen";
    EXPECT_EQ(c.Pixel(a.X - 3, (a.Y + b.Y) / 2), clBlack);
    c.Clear();
    z->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    EXPECT_EQ(c.Pixel((a.X + b.X) / 2, (a.Y + b.Y) / 2), clBlack) << "features: outline only";
    EXPECT_EQ(c.Pixel(a.X, (a.Y + b.Y) / 2), 0x0000FF);
    c.Clear();
    z->DrawPart(ddpForeground, c.Canvas(), false, c.disp);
    EXPECT_TRUE(c.calls.empty()) << "no channel links: nothing repainted";
}

TEST(Zones, TheLegendHighlightWinsOverTheHoveredZone)
{
    Chart c;
    TNZDisplayZone* first = Square(c, 20, 20, 60, 60);
    TNZDisplayZone* second = Square(c, 70, 20, 90, 60);
    TNZScopeDataView* view = c.scope->DataView();
    // Stands in for the mouse hovering over the second zone.
    view->FHighlightedItem = second;
    first->SetLegendHighlight(true);
    EXPECT_TRUE(first->GetIsHighlighted());
    EXPECT_TRUE(second->GetIsHighlighted()) << "hovered";
    const TPoint a = Pix(c, 20, 40), b = Pix(c, 70, 40);
    c.Clear();
    first->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    second->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    const TColor lime = c.scope->Highlighting()->Zones()->Color();
    // The highlight is 3 pixels wide and centred on the edge, so it shows one pixel to either side
    // of the pen's line, which ends up on top. Hence the sample at a.X - 1 is lime and the one at
    // a.X has the pen colour.
    EXPECT_EQ(c.Pixel(a.X - 1, a.Y), lime) << "the legend's zone carries the 3-pixel highlight";
    EXPECT_EQ(c.Pixel(a.X, a.Y), first->Pen()->Color());
    // GetIsHighlighted is true for both zones, yet only the legend's one is painted so. The flag
    // alone does not tell what DrawPart will show.
    EXPECT_NE(c.Pixel(b.X - 1, b.Y), lime) << "the hovered zone does not while the legend points elsewhere";
    first->SetLegendHighlight(false);
    c.Clear();
    second->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    EXPECT_EQ(c.Pixel(b.X - 1, b.Y), lime);
    // The hovered item was set by hand, so it is also taken back by hand before the chart goes
    // away.
    view->FHighlightedItem = nullptr;
}

TEST(Zones, EachLegendGroupClearsOnlyItsOwnHighlight)
{
    // Zones and ellipses share the legend's highlight: the ellipses' group,
    // finding no hit, leaves the zone the zones' group lit, and the other
    // way round.
    Chart c;
    TNZDisplayZone* zone = Square(c, 20, 20, 60, 60);
    TNZDisplayEllipticZone* ellipse = c.scope->Ellipses()->Add();
    ellipse->Point1()->SetX(70);
    ellipse->Point1()->SetY(20);
    ellipse->Point2()->SetX(90);
    ellipse->Point2()->SetY(60);
    const TColor lime = c.scope->Highlighting()->Zones()->Color();
    const TPoint a = Pix(c, 20, 40);
    zone->SetLegendHighlight(true);
    // The ellipse was not lit, so this call must change nothing for the zone.
    ellipse->SetLegendHighlight(false);
    EXPECT_TRUE(zone->GetIsHighlighted());
    c.Clear();
    zone->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    EXPECT_EQ(c.Pixel(a.X - 1, a.Y), lime) << "the zone keeps its highlight";
    testsupport::SavePicture(c.target.Image(), "zone_legend_highlight_beside_ellipses");
    zone->SetLegendHighlight(false);
    EXPECT_FALSE(zone->GetIsHighlighted()) << "its own group clears it";
    c.Clear();
    zone->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    EXPECT_NE(c.Pixel(a.X - 1, a.Y), lime);

    // Now the roles are swapped: the zone clears while the ellipse is the lit one.
    ellipse->SetLegendHighlight(true);
    zone->SetLegendHighlight(false);
    EXPECT_TRUE(ellipse->GetIsHighlighted());
    ellipse->SetLegendHighlight(false);
    EXPECT_FALSE(ellipse->GetIsHighlighted());
}

TEST(Zones, InvisibleZonesAreNeitherDrawnNorHit)
{
    Chart c;
    TNZDisplayZone* z = Square(c, 20, 20, 60, 60);
    z->SetVisible(false);
    c.Clear();
    for (TNZDisplayDrawPart part : {ddpBackground, ddpForeground, ddpFeatures})
        z->DrawPart(part, c.Canvas(), false, c.disp);
    EXPECT_TRUE(c.calls.empty());
    const TPoint p = Pix(c, 20, 40);
    // 10000 is the distance reported for a miss. The point lies on the left edge, so a visible
    // square would be hit here.
    EXPECT_EQ(z->ZoneHitTest(p.X, p.Y), 10000.0);
    TNZDisplayZone* empty = c.scope->Zones()->Add();
    EXPECT_EQ(empty->ZoneHitTest(p.X, p.Y), 10000.0) << "no points";
    EXPECT_FALSE(empty->ContainsPoint(0, 0));
}

TEST(Zones, ASinglePointIsHitWithinTwoPixels)
{
    Chart c;
    TNZDisplayZone* z = c.scope->Zones()->Add();
    z->Points()->AddPoint(50, 50);
    const TPoint p = Pix(c, 50, 50);
    struct Case {
        int dx, dy;
        // Each axis is checked by itself: (2, 2) counts as distance 0 although it is about 2.8
        // pixels away, while (3, 0) is a miss.
        double distance;
    } cases[] = {{0, 0, 0}, {2, 2, 0}, {-2, 1, 0}, {3, 0, 10000}, {0, -3, 10000}};
    for (const Case& k : cases)
        EXPECT_EQ(z->ZoneHitTest(p.X + k.dx, p.Y + k.dy), k.distance) << k.dx << "," << k.dy;
}

TEST(Zones, EdgeDistances)
{
    Chart c;
    TNZDisplayZone* z = Square(c, 20, 20, 60, 60);
    const TPoint left = Pix(c, 20, 40);
    EXPECT_DOUBLE_EQ(z->ZoneHitTest(left.X - 2, left.Y), 2.0);
    // One pixel inside the zone still gives the distance to the edge, not 0.
    EXPECT_DOUBLE_EQ(z->ZoneHitTest(left.X + 1, left.Y), 1.0);
    EXPECT_EQ(z->ZoneHitTest(left.X - 4, left.Y), 10000.0) << "beyond 3 pixels the edge is not measured";
}

TEST(Zones, TwoPointsMakeASegmentWithoutInside)
{
    Chart c;
    TNZDisplayZone* z = c.scope->Zones()->Add();
    z->Points()->AddPoint(10, 10);
    z->Points()->AddPoint(90, 90);
    // The point lies exactly on the segment, but two points enclose no area.
    EXPECT_FALSE(z->ContainsPoint(50, 50));
    EXPECT_FALSE(z->ContainsPoint(50, 49));
    const TPoint mid = Pix(c, 50, 50);
    // The middle is rounded to whole pixels and may fall slightly off the line, so the distance is
    // only bounded.
    EXPECT_LT(z->ZoneHitTest(mid.X, mid.Y), 1.0);
    c.Clear();
    z->DrawPart(ddpFeatures, c.Canvas(), false, c.disp);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0], "Polygon 2");
}

TEST(Zones, EvenOddWithHalfOpenEdges)
{
    Chart c;
    TNZDisplayZone* z = Square(c, 10, 10, 50, 50);
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {{30, 30, true},  {5, 30, false},  {55, 30, false},   {30, 50, true},
                 {30, 10, false}, {30, 60, false}, {49.9, 10.1, true}};
    for (const Case& k : cases)
        EXPECT_EQ(z->ContainsPoint(k.x, k.y), k.inside) << k.x << "," << k.y;
    // A bow tie: the crossing middle counts twice.
    TNZDisplayZone* bow = c.scope->Zones()->Add();
    // The first entry spells out std::pair because the plain braces after it carry no type to
    // deduce.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 40.0}, {40.0, 0.0}, {0.0, 40.0}})
        bow->Points()->AddPoint(x, y);
    // Going right from (5, 20), the outline is met at X 20 by both diagonals and at 40 by the
    // right side: three crossings, an odd number, so the point is inside.
    EXPECT_TRUE(bow->ContainsPoint(5, 20));
    // Going right from (20, 5), one diagonal is met at 35 and the right side at 40: two crossings,
    // so the point is outside.
    EXPECT_FALSE(bow->ContainsPoint(20, 5));
}

TEST(Zones, FindZoneAtPrefersTheLaterZone)
{
    Chart c;
    int index = -1;
    EXPECT_FALSE(c.scope->Zones()->FindZoneAt(100, 100, index));
    // The index is overwritten even when nothing is found, so only the return value tells a hit
    // from a miss.
    EXPECT_EQ(index, 0);
    Square(c, 20, 20, 60, 60);
    Square(c, 20, 20, 60, 60);
    Square(c, 80, 80, 90, 90);
    const TPoint edge = Pix(c, 20, 40);
    EXPECT_TRUE(c.scope->Zones()->FindZoneAt(edge.X, edge.Y, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(c.scope->Zones()->FindZoneAt(edge.X - 2, edge.Y, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(c.scope->Zones()->FindZoneAt(edge.X - 3, edge.Y, index)) << "3 pixels away is not a hit";
}

TEST(Zones, EllipsesContainAndHit)
{
    Chart c;
    TNZDisplayEllipticZone* e = c.scope->Ellipses()->Add();
    // The corners are given upper right first, so the test also covers an ellipse whose points are
    // not in ascending order.
    e->Point1()->SetX(40);
    e->Point1()->SetY(20);
    e->Point2()->SetX(0);
    e->Point2()->SetY(0);
    struct Case {
        double x, y;
        // The centre is (20, 10) with radii 20 and 10, and the boundary counts as inside. For (1,
        // 1) the sum is 0.9025 + 0.81 = 1.7125, above 1 and so outside; (20, 21) gives 1.21.
        bool inside;
    } cases[] = {{20, 10, true}, {0, 10, true}, {40, 10, true}, {20, 20, true}, {1, 1, false}, {20, 21, false}};
    for (const Case& k : cases)
        EXPECT_EQ(e->ContainsPoint(k.x, k.y), k.inside) << k.x << "," << k.y;
    const TPoint top = Pix(c, 20, 20);
    EXPECT_LT(e->ZoneHitTest(top.X, top.Y), 1.0);
    EXPECT_GT(e->ZoneHitTest(top.X, top.Y - 10), 5.0);
    int index = -1;
    EXPECT_TRUE(c.scope->Ellipses()->FindZoneAt(top.X, top.Y, index));
}

TEST(Zones, AnEllipseWithEqualCornersContainsNothingButIsDrawn)
{
    Chart c;
    TNZDisplayEllipticZone* e = c.scope->Ellipses()->Add();
    e->Point1()->SetX(30);
    e->Point2()->SetX(30);
    e->Point2()->SetY(50);
    // Both X values are 30, so the width is 0 and even points on the remaining line are outside.
    EXPECT_FALSE(e->ContainsPoint(30, 25));
    EXPECT_FALSE(e->ContainsPoint(30, 0));
    e->Point2()->SetX(60);
    // Now the height is 0 instead, which relies on Point1's Y still having its starting value of
    // 0.
    e->Point2()->SetY(0);
    EXPECT_FALSE(e->ContainsPoint(40, 0));
    c.Clear();
    e->DrawPart(ddpBackground, c.Canvas(), false, c.disp);
    ASSERT_EQ(c.calls.size(), 1u);
    // Searching backwards from position 0 makes this a test for the prefix; the coordinates are
    // left open.
    EXPECT_EQ(c.calls[0].rfind("Ellipse", 0), 0u);
}

TEST(Zones, LegendSymbols)
{
    Chart c;
    TNZDisplayZone* z = c.scope->Zones()->Add();
    TNZDisplayEllipticZone* e = c.scope->Ellipses()->Add();
    c.Clear();
    EXPECT_TRUE(z->DrawLegendSymbol(c.Canvas(), 10, 100));
    EXPECT_TRUE(e->DrawLegendSymbol(c.Canvas(), 10, 100));
    // The symbol is 13 wide and 9 high, starts at the given X and is centred on the given Y: 100 -
    // 4 to 100 + 5. A zone without points still gets its symbol.
    const std::vector<std::string> expected{"Rectangle 10,96,23,105", "Ellipse 10,96,23,105"};
    EXPECT_EQ(c.calls, expected);
}

} // namespace

} // namespace zones_test
