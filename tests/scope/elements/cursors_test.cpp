// test-labels: gui
// test-app: gui
// Cursors: colours and names, drawing of their lines (clamped and dotted
// outside the window, highlighted while hovered or dragged), the drag
// preview, hit tests with their 3-pixel tolerance, moving on release with
// OnPositionChange, and what their links hear when a cursor goes.
#include <gtest/gtest.h>

#include "scope/axes/display_axis.h"
#include "scope/elements/cursors/cursor_link.h"
#include "tests/scope/elements/element_fixture.h"

namespace cursors_test {

using namespace platform;
using elemfix::Chart;

namespace {

// X is stored as given, without a check against the axis, so tests may place a cursor outside the
// zoomed window (90 while 0 .. 80 shows) or beyond the data (250).
TNZDisplayCursor* AddCursor(Chart& c, double x, double y, TNZDisplayCursorKind kind = ckVertical)
{
    TNZDisplayCursor* k = c.scope->Cursors()->Add();
    k->Position()->SetX(x);
    k->Position()->SetY(y);
    k->SetKind(kind);
    return k;
}

// How many pixels of column X (rows Top .. Bottom - 1) have the colour.
int ColumnCount(Chart& c, int X, TColor Color)
{
    // Colours are compared exactly, so highlight pixels beside a line or a trail in another colour
    // do not add to the count.
    int n = 0;
    for (int y = c.disp.Top; y < c.disp.Bottom; ++y)
        if (c.Pixel(X, y) == Color) ++n;
    return n;
}

TEST(Cursors, NamesAndColours)
{
    Chart c;
    // A TColor keeps red in its low byte: 0x0000FF is red and 0xFF0000 is blue. The table holds 13
    // different colours, red standing both first and last, and its order is the order in which new
    // cursors receive them.
    const TColor expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xF0FBFF, 0x008080,
                               0xFFFFFF, 0xC0C0C0, 0x800080, 0xFF00FF, 0x808000, 0x800000, 0x0000FF};
    for (int i = 0; i < 14; ++i) {
        TNZDisplayCursor* k = c.scope->Cursors()->Add();
        EXPECT_EQ(k->Name(), "Cursor" + std::to_string(i + 1));
        EXPECT_EQ(k->Color(), expected[i]) << "cursor " << i + 1;
        EXPECT_EQ(k->GetLegendColor(), k->Color());
    }
    // After 14 cursors red has two users and the other 12 colours have one. The next cursor gets
    // the earliest of the least used colours, not simply the one after the last, so deleting or
    // recolouring cursors can change the choice.
    EXPECT_EQ(c.scope->Cursors()->Add()->Color(), 0x00FF00) << "the 15th: lime, red being used twice now";
}

TEST(Cursors, ALineAcrossThePlot)
{
    Chart c;
    TNZDisplayCursor* k = AddCursor(c, 50, 50);
    // The drawing goes on top of what the canvas already holds, so it is cleared before each
    // picture that is examined; otherwise the vertical line would still be counted after the
    // switch to a horizontal cursor.
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    const int x = c.XPix(50);
    EXPECT_EQ(ColumnCount(c, x, 0x0000FF), c.disp.Bottom - c.disp.Top - 1) << "top + 1 .. bottom";
    EXPECT_EQ(c.Pixel(x, c.disp.Top), clBlack);
    // The neighbouring column stays black: without a highlight the line is one pixel wide. The
    // highlight test below relies on the same column to see the extra colour.
    EXPECT_EQ(c.Pixel(x + 1, 100), clBlack);
    k->SetKind(ckHorizontal);
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    const int y = c.YPix(50);
    EXPECT_EQ(c.Pixel(c.disp.Left + 1, y), 0x0000FF);
    EXPECT_EQ(c.Pixel(c.disp.Right - 2, y), 0x0000FF);
    EXPECT_EQ(c.Pixel(c.disp.Left, y), clBlack);
    // The one pixel counted is where the horizontal line crosses this column.
    EXPECT_EQ(ColumnCount(c, x, 0x0000FF), 1) << "no vertical line for a horizontal cursor";
}

TEST(Cursors, OutsideTheWindowTheLineIsClampedAndDotted)
{
    Chart c;
    // The window becomes 0 .. 80 while the cursor is put at 90, so its real place lies to the
    // right of the plot.
    c.scope->XAxis()->IntZoomTo(0, 80, zoZoom, false);
    // The axis keeps cached scale values; they are dropped here so that the following Draw maps
    // with the new window.
    c.scope->XAxis()->InvalidateCachedValues(true);
    TNZDisplayCursor* k = AddCursor(c, 90, 0);
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    // The clamped line sits on the last column inside the rectangle, Right - 1. The exact dot
    // pattern is left open: more than 20 pixels show that a line is there, fewer than a full
    // column that it has gaps.
    const int lines = ColumnCount(c, c.disp.Right - 1, 0x0000FF);
    EXPECT_GT(lines, 20);
    EXPECT_LT(lines, c.disp.Bottom - c.disp.Top - 1) << "dotted";
    c.scope->SetCursorsStayInView(false);
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    // With 400 pixels for 80 units the value 90 falls on 40 + 450 = 490, beyond the pixel 440 of
    // the window's maximum. Draw does not clip to the rectangle it is given, so the recorded
    // canvas shows the full line there.
    EXPECT_EQ(ColumnCount(c, 40 + 90 * 400 / 80, 0x0000FF), c.disp.Bottom - c.disp.Top - 1) << "solid at its own pixel";
    EXPECT_EQ(ColumnCount(c, c.disp.Right - 1, 0x0000FF), 0);
}

TEST(Cursors, InvisibleOrFixedCursors)
{
    Chart c;
    TNZDisplayCursor* k = AddCursor(c, 50, 50, ckBoth);
    bool v = false, h = false;
    EXPECT_TRUE(k->HitTest(v, h, c.disp, c.XPix(50), c.YPix(50)));
    EXPECT_TRUE(v && h);
    // A cursor that cannot be dragged fails the hit test although it is still visible, and so does
    // an invisible one that could be dragged. Both properties are needed for a hit, so CanDrag is
    // restored before Visible is switched off.
    k->SetCanDrag(false);
    EXPECT_FALSE(k->HitTest(v, h, c.disp, c.XPix(50), c.YPix(50)));
    k->SetCanDrag(true);
    k->SetVisible(false);
    EXPECT_FALSE(k->HitTest(v, h, c.disp, c.XPix(50), c.YPix(50)));
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    // Looking at the recorded calls is stricter than looking at pixels: an invisible cursor must
    // not even issue drawing calls that leave no mark.
    EXPECT_TRUE(c.calls.empty());
}

TEST(Cursors, TheHitToleranceIsThreePixelsExclusive)
{
    Chart c;
    TNZDisplayCursor* k = AddCursor(c, 50, 50, ckBoth);
    const int x = c.XPix(50), y = c.YPix(50);
    // The offsets are taken from the crossing of both lines. With {2, 40} the distance to the
    // vertical line is 2, below 3, and to the horizontal one 40, so just v is set; {3, 40} is
    // exactly 3 away and misses; {1, -1} is near both.
    struct Case {
        int dx, dy;
        bool v, h;
    } cases[] = {{2, 40, true, false}, {-2, 40, true, false},  {3, 40, false, false}, {-3, 40, false, false},
                 {60, 2, false, true}, {60, -3, false, false}, {1, -1, true, true}};
    for (const Case& t : cases) {
        // The flags start as false for each case, so a true left over from an earlier hit cannot
        // pass for a new one.
        bool v = false, h = false;
        EXPECT_EQ(k->HitTest(v, h, c.disp, x + t.dx, y + t.dy), t.v || t.h) << t.dx << "," << t.dy;
        EXPECT_EQ(v, t.v) << t.dx << "," << t.dy;
        EXPECT_EQ(h, t.h) << t.dx << "," << t.dy;
    }
}

TEST(Cursors, MovingOnRelease)
{
    Chart c;
    TNZDisplayCursor* k = AddCursor(c, 50, 50, ckBoth);
    std::vector<std::string> log;
    // The handler gets the scope as sender, not the cursor; the cursor is told by its index, 0
    // here. Old and new points are logged in the order of the parameters.
    c.scope->Cursors()->OnPositionChange = [&](TObject* sender, int index, const TNZRealPoint& o,
                                               const TNZRealPoint& n) {
        EXPECT_EQ(sender, c.scope);
        log.push_back(std::to_string(index) + " " + std::to_string(o.X) + "," + std::to_string(o.Y) + " -> " +
                      std::to_string(n.X) + "," + std::to_string(n.Y));
    };
    TNZDisplayAxis* xAxis = c.scope->XAxis();
    TNZDisplayAxis* yAxis = c.scope->YAxis();
    // The expected values come from the axes' own conversion with the range 0 .. 100, so they can
    // be compared as doubles without repeating the rounding of the pixel arithmetic.
    const double x = xAxis->PixelToAxisValue(100, c.disp, 0, 100);
    const double y = yAxis->PixelToAxisValue(60, c.disp, 0, 100);
    // The first flag moves the horizontal line and with it Y, the second the vertical line and
    // with it X. A cursor showing both lines can therefore be moved along one axis while the other
    // value stays.
    k->MoveTo(false, true, c.disp, 100, 60);
    EXPECT_DOUBLE_EQ(k->Position()->X(), x);
    EXPECT_EQ(k->Position()->Y(), 50) << "a pure vertical drag keeps Y";
    // X already has the value for pixel 100, so this call changes Y alone, yet it still counts as
    // one change and fires one event.
    k->MoveTo(true, true, c.disp, 100, 60);
    EXPECT_DOUBLE_EQ(k->Position()->Y(), y);
    ASSERT_EQ(log.size(), 2u);
    // std::to_string prints six decimals, hence 50.000000; Y appears unchanged on both sides
    // because the first move was along X.
    EXPECT_EQ(log[0], "0 50.000000,50.000000 -> " + std::to_string(x) + ",50.000000") << "old first, new second";
    k->MoveTo(true, true, c.disp, 100, 60);
    EXPECT_EQ(log.size(), 2u) << "no change, no event";
}

TEST(Cursors, PositionXStaysInTheAxisDataRange)
{
    Chart c;
    // Clamping happens on reading, not on writing: X() returns 100, the end of the data range,
    // while StoredX() still has 250. Code that copies a position should know which of the two it
    // wants.
    TNZDisplayCursor* k = AddCursor(c, 250, 0);
    EXPECT_EQ(k->Position()->X(), 100);
    EXPECT_EQ(k->Position()->StoredX(), 250);
    k->Position()->SetX(-5);
    EXPECT_EQ(k->Position()->X(), 0);
}

TEST(Cursors, HighlightWhileHoveredAndDragged)
{
    Chart c;
    TNZDisplayCursor* k = AddCursor(c, 50, 50);
    TNZScopeDataView* view = c.scope->DataView();
    const int x = c.XPix(50);
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    EXPECT_EQ(c.Pixel(x + 1, 100), clBlack);
    // The view's fields are set by hand in place of mouse events, which keeps the colours apart
    // from the hit testing that would normally choose the item.
    view->FHighlightedItem = k;
    EXPECT_TRUE(k->GetIsHighlighted());
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    EXPECT_EQ(c.Pixel(x + 1, 100), 0x8000) << "green beside the line while hovered";
    EXPECT_EQ(c.Pixel(x, 100), 0x0000FF);
    // FVMoveCursor marks the vertical line as the part under the mouse. That line then changes
    // from the plain hover green to the colour set in the display's highlighting options.
    view->FVMoveCursor = true;
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    EXPECT_EQ(c.Pixel(x + 1, 100), c.scope->Highlighting()->Cursors()->Color()) << "the part under the mouse";
    // The hover state has to go before the drag state is set, otherwise the colour read below
    // could still come from the hover.
    view->FHighlightedItem = nullptr;
    view->FVMoveCursor = false;
    view->FDraggedCursor = k;
    EXPECT_TRUE(k->GetIsDragged());
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    EXPECT_EQ(c.Pixel(x + 1, 100), 0x8080) << "olive while dragged";
    view->FDraggedCursor = nullptr;
    c.scope->Highlighting()->Cursors()->SetHiglightLegendButton(false);
    // The cursor's legend highlight counts towards GetIsHighlighted only while the legend option
    // for cursors is on; with the option off the flag is set but has no effect.
    k->SetLegendHighlight(true);
    EXPECT_FALSE(k->GetIsHighlighted());
    k->SetLegendHighlight(false);
}

TEST(Cursors, TheDragPreviewShowsTheNewPlace)
{
    Chart c;
    TNZDisplayCursor* k = AddCursor(c, 20, 50);
    TNZScopeDataView* view = c.scope->DataView();
    view->FDraggedCursor = k;
    view->FVMoveCursor = true;
    // Pixel 300 is 260 of 400 pixels from the left edge at 40, so the candidate is about 65, a
    // distance of about 45 from the cursor at 20. Draw reads this point and leaves the stored
    // position alone.
    view->FCurrentMousePoint = {300, 120};
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    const double candidate = c.scope->XAxis()->PixelToAxisValue(300, c.disp, 0, 100);
    // The candidate is turned back into a pixel instead of assuming 300, because the way through
    // the axis value may round.
    const int cp = c.XPix(candidate);
    const int trail = ColumnCount(c, cp, c.scope->Trails()->Color());
    EXPECT_GT(trail, 20) << "a dotted trail line";
    EXPECT_LT(trail, c.disp.Bottom - c.disp.Top - 1);
    std::string text;
    c.scope->XAxis()->FormatTickLabel(text, candidate - 20);
    // The exact text position is checked inside a condition within the loop, so without this flag
    // the test would pass if no matching TextOut had been recorded.
    bool written = false;
    for (const std::string& call : c.calls)
        if (call.rfind("TextOut", 0) == 0 && call.find(" " + text) != std::string::npos) {
            written = true;
            // A character is 6 pixels wide on the test canvas. The text is centred between both
            // lines: with 120 and 300 the middle is 210, so two characters, 12 wide, start at 204.
            // The height 110 is the mouse's 120 less 10.
            const int w = static_cast<int>(6 * text.size());
            EXPECT_EQ(call, "TextOut " + std::to_string((c.XPix(20) + cp) / 2 - w / 2) + ",110 " + text);
        }
    EXPECT_TRUE(written) << "the distance is written above the mouse";
    // The release stores what the preview showed.
    k->MoveTo(false, true, c.disp, 300, 120);
    EXPECT_DOUBLE_EQ(k->Position()->X(), candidate);
    view->FDraggedCursor = nullptr;
    view->FVMoveCursor = false;
}

TEST(Cursors, VerticalDisplaySwapsTheLines)
{
    Chart c;
    c.scope->SetVertical(true);
    TNZDisplayCursor* k = AddCursor(c, 0, 50);
    c.Clear();
    k->Draw(c.Canvas(), c.disp, false);
    EXPECT_EQ(c.Pixel(200, c.disp.Top), 0x0000FF) << "X = 0 at the top, across the plot";
    bool v = false, h = false;
    // X = 0 lies on the top edge, and 2 pixels below it is still within the tolerance.
    EXPECT_TRUE(k->HitTest(v, h, c.disp, 200, c.disp.Top + 2));
    // v names the line that belongs to the X value, not its direction on the screen: it is set
    // although the line now runs across the plot.
    EXPECT_TRUE(v);
}

} // namespace

} // namespace cursors_test
