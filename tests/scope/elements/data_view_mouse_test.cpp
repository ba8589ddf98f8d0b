// test-labels: gui
// test-app: gui
// The plot area's mouse: hovering elements, dragging cursors and cursor
// links, clicks with other buttons, and zooming with a selection.
#include <gtest/gtest.h>

#include <cmath>

#include "scope/base/scope_math.h"
#include "scope/display/display_zoom.h"
#include "tests/scope/channels/draw_fixture.h"
#include "tests/scope/elements/element_fixture.h"

using namespace platform;
using elemfix::Chart;

namespace {

using drawfix::SetXWindow;

// Feeds mouse events straight into the data view, without a window or message loop. The chart is
// declared before the view pointer because members are initialised in that order and the pointer
// is read from the chart.
struct Mouse {
    Chart c;
    TNZScopeDataView* view = c.scope->DataView();
    // A window of 0 .. 100 makes one unit 4 pixels wide, which the pixel numbers in the tests
    // below depend on.
    Mouse() { SetXWindow(c.scope->XAxis(), 0, 100); }
    void Move(int X, int Y)
    {
        // Whether the view reports the event as handled is dropped; the tests look at the view's
        // state and at the events fired.
        bool handled = false;
        view->MouseMove({}, X, Y, handled);
    }
    void Down(int X, int Y, TMouseButton B = mbLeft)
    {
        bool handled = false;
        view->MouseDown(B, {}, X, Y, true, handled);
    }
    void Up(int X, int Y, TMouseButton B = mbLeft) { view->MouseUp(B, {}, X, Y, true); }
};

TEST(DataViewMouse, HoverHighlightsAndFiresEnterAndLeave)
{
    Mouse m;
    TNZDisplayCursor* k = m.c.scope->Cursors()->Add();
    k->Position()->SetX(50);
    std::vector<std::string> log;
    k->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
    k->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    // One pixel beside the line is within the 3-pixel tolerance. The move to + 2 stays on the same
    // cursor and must not fire a second enter, while + 30 is well away and fires the leave.
    m.Move(m.c.XPix(50) + 1, 100);
    EXPECT_EQ(m.view->FHighlightedItem, k);
    EXPECT_TRUE(k->GetIsHighlighted());
    m.Move(m.c.XPix(50) + 2, 100);
    m.Move(m.c.XPix(50) + 30, 100);
    EXPECT_EQ(m.view->FHighlightedItem, nullptr);
    const std::vector<std::string> expected{"enter", "leave"};
    EXPECT_EQ(log, expected);
}

TEST(DataViewMouse, ElementsAreTestedInOrder)
{
    Mouse m;
    TNZDisplayZone* zone = m.c.scope->Zones()->Add();
    zone->Points()->AddPoint(40, 40);
    zone->Points()->AddPoint(60, 40);
    zone->Points()->AddPoint(60, 60);
    zone->Points()->AddPoint(40, 60);
    zone->SetMouseCursor(crHandPoint);
    // The point lies on the zone's left edge, which is also the column of the cursor added later
    // at X = 40. Both elements can then claim the same mouse position, and the order of testing
    // decides.
    const int x = m.c.scope->XAxis()->ScaleToPixel(40);
    m.Move(x, m.c.scope->YAxis()->ScaleToPixel(50));
    EXPECT_EQ(m.view->FHighlightedItem, zone);
    EXPECT_EQ(m.c.scope->Cursor(), crHandPoint) << "the zone's mouse cursor";
    TNZDisplayCursor* k = m.c.scope->Cursors()->Add();
    k->Position()->SetX(40);
    m.Move(x, m.c.scope->YAxis()->ScaleToPixel(50) + 1);
    EXPECT_EQ(m.view->FHighlightedItem, k) << "cursors before zones";
    // This point is outside the plot, whose X values end at pixel 440, so neither element is hit
    // and the mouse cursor borrowed from the zone has to be given back.
    m.Move(500, 300);
    EXPECT_EQ(m.view->FHighlightedItem, nullptr);
    EXPECT_EQ(m.c.scope->Cursor(), crDefault) << "the control's own cursor again";
}

TEST(DataViewMouse, DraggingACursor)
{
    Mouse m;
    TNZDisplayCursor* k = m.c.scope->Cursors()->Add();
    k->Position()->SetX(50);
    int changes = 0;
    m.c.scope->Cursors()->OnPositionChange = [&](TObject*, int, const TNZRealPoint&, const TNZRealPoint&) {
        ++changes;
    };
    // Pressing one pixel off the line still picks up the cursor. The press is used up by the drag,
    // which is why FLeftMouseDown, the start of a zoom selection, stays false at the end.
    m.Down(m.c.XPix(50) + 1, 100);
    EXPECT_EQ(m.view->FDraggedCursor, k);
    EXPECT_TRUE(m.view->FVMoveCursor);
    // Moving does not write the position; the release does. That is why a drag over several moves
    // ends in a single OnPositionChange.
    m.Move(300, 100);
    EXPECT_EQ(m.view->FHighlightedItem, nullptr) << "no hover while dragging";
    m.Up(300, 100);
    EXPECT_EQ(m.view->FDraggedCursor, nullptr);
    EXPECT_DOUBLE_EQ(k->Position()->X(), m.c.scope->XAxis()->PixelToAxisValue(300, m.view->ElementRect(), 0, 100));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(m.view->FLeftMouseDown) << "no zoom";
    EXPECT_FALSE(m.c.scope->XAxis()->IsZoomed());
}

TEST(DataViewMouse, DraggingACursorLink)
{
    Mouse m;
    // The two cursors must exist before the link, which measures between them. The line is then
    // grabbed at X = 45, halfway between 20 and 70.
    for (double x : {20.0, 70.0})
        m.c.scope->Cursors()->Add()->Position()->SetX(x);
    TNZDisplayCursorLink* link = m.c.scope->CursorLinks()->Add();
    const TRect r = m.view->ElementRect();
    // The press is aimed at 100/200 of the height, the middle of the plot, where a new link has
    // its line. Releasing at the top edge gives the line the Y value 100.
    const int y = r.Top + elemfix::RoundEven(100.0 / 200.0 * (r.Bottom - r.Top + 1));
    m.Down(m.c.XPix(45), y);
    EXPECT_EQ(m.view->FDraggedLink, link);
    m.Up(m.c.XPix(45), r.Top);
    EXPECT_EQ(link->MeasurementLine()->Y(), 100);
    EXPECT_EQ(m.view->FDraggedLink, nullptr);
}

TEST(DataViewMouse, RightClickOnACursor)
{
    Mouse m;
    TNZDisplayCursor* k = m.c.scope->Cursors()->Add();
    k->Position()->SetX(50);
    std::vector<std::string> log;
    k->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
    k->OnClick = [&](TObject*) { log.push_back("click"); };
    k->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    // The right button reaches the cursor's own events but starts no drag.
    m.Down(m.c.XPix(50), 100, mbRight);
    EXPECT_EQ(m.view->FDraggedCursor, nullptr);
    // The release happens 40 pixels away from the line. The cursor that got the press still gets
    // the up, but no click, since the mouse is no longer over it.
    m.Up(m.c.XPix(50) + 40, 100, mbRight);
    const std::vector<std::string> expected{"down", "up"};
    EXPECT_EQ(log, expected);
    m.Down(300, 100, mbRight);
    EXPECT_FALSE(m.view->FLeftMouseDown) << "a right click elsewhere starts nothing";
}

TEST(DataViewMouse, CursorHighlightingOffStillDrags)
{
    Mouse m;
    TNZDisplayCursor* k = m.c.scope->Cursors()->Add();
    k->Position()->SetX(50);
    // Both ways of highlighting cursors are switched off, so the move leaves FHighlightedItem
    // null. The press must therefore find the cursor by its own hit test; a drag that started from
    // the highlighted item would fail here.
    m.c.scope->Highlighting()->Cursors()->SetHiglightLegendButton(false);
    m.c.scope->Highlighting()->Cursors()->SetHiglightFromMouse(false);
    m.Move(m.c.XPix(50), 100);
    EXPECT_EQ(m.view->FHighlightedItem, nullptr);
    m.Down(m.c.XPix(50), 100);
    EXPECT_EQ(m.view->FDraggedCursor, k);
    m.Up(m.c.XPix(50), 100);
}

TEST(DataViewMouse, AClickWithoutMovingDoesNotZoom)
{
    Mouse m;
    m.Down(100, 100);
    EXPECT_TRUE(m.view->FLeftMouseDown);
    // A shift of 3 and 4 pixels is treated as a shaky click. The press does start a selection, but
    // the release drops it, leaving both the zoom and Hold untouched.
    m.Move(103, 104);
    m.Up(103, 104);
    EXPECT_FALSE(m.c.scope->XAxis()->IsZoomed());
    EXPECT_FALSE(m.c.scope->Hold());
}

TEST(DataViewMouse, ASelectionZoomsBothAxesAndHolds)
{
    Mouse m;
    // The rectangle covers 140 .. 240 across and 70 .. 170 down, and the last pixel belongs to the
    // selection. X therefore runs from 25 to 201 / 4 = 50.25.
    m.Down(140, 70);
    m.Move(240, 170);
    m.Up(240, 170);
    TNZDisplayAxis* x = m.c.scope->XAxis();
    // 400 pixels for 100 units: the value at 140 and at 241.
    EXPECT_TRUE(x->IsZoomed());
    EXPECT_DOUBLE_EQ(x->ZoomMin(), (140 - 40) * 100.0 / 400);
    EXPECT_DOUBLE_EQ(x->ZoomMax(), (241 - 40) * 100.0 / 400);
    TNZDisplayAxis* y = m.c.scope->YAxis();
    // Y counts upwards while pixels count downwards, so the upper edge gives the maximum: 100 - 50
    // / 2 = 75. The lower edge includes its pixel too: (220 - 170 - 1) / 2 = 24.5.
    EXPECT_DOUBLE_EQ(y->ZoomMax(), 100 - (70 - 20) * 100.0 / 200);
    EXPECT_DOUBLE_EQ(y->ZoomMin(), (200 + 20 - 170 - 1) * 100.0 / 200);
    EXPECT_TRUE(m.c.scope->Hold());
}

TEST(DataViewMouse, ZoomModesTakeOneAxis)
{
    Mouse m;
    m.c.scope->Zooming()->SetMode(zmXAxis);
    TNZRealRanges r;
    // The selection is described by its two points alone, so MouseZoomWindow can be asked for its
    // result without a press, and without a zoom being applied.
    m.view->FLeftMouseDownPoint = {140, 70};
    m.view->FCurrentMousePoint = {240, 170};
    ASSERT_TRUE(m.view->MouseZoomWindow(r));
    EXPECT_EQ(r.YMin, 0);
    EXPECT_EQ(r.YMax, 100);
    EXPECT_NE(r.XMax, 100);
    m.c.scope->Zooming()->SetMode(zmYAxis);
    // The same variable is filled again. It still has the narrowed X window of the first call, so
    // X returning to 0 .. 100 shows that the axis left out is written as well, not skipped.
    ASSERT_TRUE(m.view->MouseZoomWindow(r));
    EXPECT_EQ(r.XMin, 0);
    EXPECT_EQ(r.XMax, 100);
    EXPECT_NE(r.YMax, 100);
}

// A logarithmic X axis showing 0 .. 1000 in a view 500 pixels wide (its
// rectangle 501 pixels across, the view width being right - left - 1): a
// selection from the left edge over 250 pixels zooms to 0 .. about 30.64.
TEST(DataViewMouse, TheLogarithmicExample)
{
    Mouse m;
    m.c.scope->DataView()->SetDrawRect({40, 20, 541, 221});
    // The test stops here if the width is different, because the numbers below rest on 541 - 40 -
    // 1 = 500.
    ASSERT_EQ(m.view->Width(), 500);
    SetXWindow(m.c.scope->XAxis(), 0, 1000);
    m.c.scope->XAxis()->SetScaleMode(smLogarithmic);
    m.c.scope->XAxis()->InvalidateCachedValues(true);
    TNZRealRanges r;
    m.view->FLeftMouseDownPoint = {40, 30};
    // The last pixel counts as selected, so 249 makes 250 pixels, half of the view. Half of
    // log10(1001), about 1.5002, gives 10^1.5002 - 1, about 30.64; the 1 that is added before the
    // logarithm keeps 0 on the scale.
    m.view->FCurrentMousePoint = {40 + 249, 120};
    ASSERT_TRUE(m.view->MouseZoomWindow(r));
    EXPECT_NEAR(r.XMin, 0, 1e-12);
    EXPECT_NEAR(r.XMax, std::pow(10.0, std::log10(1001.0) / 2) - 1, 1e-9);
    EXPECT_NEAR(r.XMax, 30.64, 0.005);
}

TEST(DataViewMouse, AMouseZoomCanBeUndoneAndIsReportedTwice)
{
    Mouse m;
    std::vector<TNZZoomOperation> reports;
    m.c.scope->OnZoomChanged = [&](TObject*, TNZZoomOperation op, const TNZRealRanges&) { reports.push_back(op); };
    EXPECT_FALSE(m.c.scope->CanUndoZoom());
    m.Down(140, 70);
    m.Move(240, 170);
    m.Up(240, 170);
    TNZDisplayAxis* x = m.c.scope->XAxis();
    EXPECT_NEAR(x->TickZoomedMin(), 25, 1e-9);
    // One mouse zoom sends two reports with the same operation, so a handler of OnZoomChanged must
    // cope with being called again for a zoom it has already seen.
    const std::vector<TNZZoomOperation> twice{zoZoom, zoZoom};
    EXPECT_EQ(reports, twice);
    ASSERT_TRUE(m.c.scope->CanUndoZoom());
    // In spite of the two reports a single undo brings back the full range of both axes.
    m.c.scope->UndoZoom();
    EXPECT_NEAR(x->TickZoomedMin(), 0, 1e-9);
    EXPECT_NEAR(x->TickZoomedMax(), 100, 1e-9);
    EXPECT_NEAR(m.c.scope->YAxis()->TickZoomedMax(), 100, 1e-9);
}

TEST(DataViewMouse, AnXSelectionZoomsOnlyX)
{
    Mouse m;
    m.c.scope->Zooming()->SetMode(zmXAxis);
    // The drag also covers 100 pixels in height, which the X mode ignores: Y keeps its whole range
    // after the release.
    m.Down(140, 70);
    m.Move(240, 170);
    m.Up(240, 170);
    EXPECT_NEAR(m.c.scope->XAxis()->TickZoomedMin(), 25, 1e-9);
    EXPECT_NEAR(m.c.scope->YAxis()->TickZoomedMin(), 0, 1e-9);
    EXPECT_NEAR(m.c.scope->YAxis()->TickZoomedMax(), 100, 1e-9);
}

TEST(DataViewMouse, PanningShiftsTheZoomedWindowWithoutZooming)
{
    Mouse m;
    // Panning needs a zoomed window to shift: 25 .. 75 leaves 25 units of room on either side.
    m.c.scope->ZoomTo(25, 75, 0, 100, true);
    TNZDisplayAxis* x = m.c.scope->XAxis();
    ASSERT_NEAR(x->TickZoomedMin(), 25, 1e-9);
    m.c.scope->SetNavigateMode(nmPan);
    m.Down(200, 100);
    // The shift is applied during the move, before the button is released. The direction is left
    // open by comparing the absolute difference.
    m.Move(240, 100);
    // 40 of 400 pixels of a window 50 wide: 5 units.
    EXPECT_NEAR(std::abs(x->TickZoomedMin() - 25), 5, 1e-9);
    EXPECT_NEAR(x->TickZoomedMax() - x->TickZoomedMin(), 50, 1e-9);
    const double lo = x->TickZoomedMin();
    // In pan mode the release must not take the 40 pixels dragged as a selection. The comparison
    // with lo is exact, since even a recalculation of the same window would be too much.
    m.Up(240, 100);
    EXPECT_FALSE(m.view->FLeftMouseDown);
    EXPECT_EQ(x->TickZoomedMin(), lo) << "the release applies no zoom";
}

} // namespace
