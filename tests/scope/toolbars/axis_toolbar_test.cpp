// test-labels: gui
// test-app: gui
// The axis toolbar: a row of four under a horizontal axis, a column beside
// a vertical one, the buttons enabled from the axis's zoom state, the
// one-direction glyph and mode, and the commands handed to the axis.
#include <gtest/gtest.h>

#include "scope/axes/scope_axes.h"
#include "scope/display/display_zoom.h"
#include "scope/toolbars/axis_toolbar.h"
#include "scope/views/data_view.h"
#include "tests/scope/toolbars/bar_scope.h"

using namespace platform;
using namespace barfix;

namespace {

// Two axis toolbars on one placed scope, with the axes set around a data view at fixed rectangles
// so the expected positions can be worked out by hand. The scope and the log are declared before
// the toolbars and so outlive them, which matters because the commands write to the log.
struct AxisBars {
    PlacedBarScope s{450, 280};
    std::vector<std::string> calls;
    std::unique_ptr<TNZAxisToolBar> x, y;
    AxisBars()
    {
        s.scope->DataView()->SetDrawRect({60, 30, 400, 230});
        s.scope->XAxis()->SetAlign(vaBottom);
        s.scope->XAxis()->SetDrawRect({60, 230, 400, 260});
        s.scope->YAxis()->SetAlign(vaLeft);
        s.scope->YAxis()->SetDrawRect({10, 30, 60, 230});
        x = Make(s.scope->XAxis(), "x");
        y = Make(s.scope->YAxis(), "y");
    }
    std::unique_ptr<TNZAxisToolBar> Make(TNZDisplayAxis* axis, std::string name)
    {
        // Each command only logs the axis name and its own word, as in "x in"; the axis itself is
        // not zoomed by a click.
        auto note = [this, name](const char* what) { return [this, name, what] { calls.push_back(name + what); }; };
        return std::make_unique<TNZAxisToolBar>(axis,
                                                TNZAxisToolBar::TCommands{note(" in"), note(" out"), note(" off")});
    }
    // Refreshes the buttons first, so the press meets the axis's current state. The indexes are 0
    // in, 1 out, 2 off and 3 one direction. The result is the handled flag of the press, which
    // stays false on a disabled button.
    static bool Click(TNZAxisToolBar* bar, int index)
    {
        bar->UpdateButtons();
        const auto placed = bar->PlacedButtons();
        const TRect cell = placed.at(static_cast<std::size_t>(index)).Cell;
        bool handled = false;
        bar->MouseDown(mbLeft, {}, cell.Left + 8, cell.Top + 8, false, handled);
        bar->MouseUp(mbLeft, {}, cell.Left + 8, cell.Top + 8, false);
        return handled;
    }
};

TEST(AxisToolBar, ARowUnderAHorizontalAxisAColumnBesideAVerticalOne)
{
    AxisBars b;
    ASSERT_FALSE(b.s.scope->XAxis()->GetIsVerticalAxis());
    ASSERT_TRUE(b.s.scope->YAxis()->GetIsVerticalAxis());
    // The row is 4 * 17 = 68 wide and 18 high, from 241 to 259, against the lower edge of the axis
    // at 260. The column starts 3 pixels in from the axis's left edge at 10 and is 4 * 17 + 1 = 69
    // high.
    EXPECT_EQ(b.x->DrawRect(), (TRect{60, 260 - 16 - 3, 60 + 68, 260 - 19 + 18}));
    EXPECT_EQ(b.y->DrawRect(), (TRect{13, 30, 13 + 17, 30 + 69}));
    const auto row = b.x->PlacedButtons();
    const auto column = b.y->PlacedButtons();
    ASSERT_EQ(row.size(), 4u);
    ASSERT_EQ(column.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row[static_cast<std::size_t>(i)].Cell.Left, 60 + 17 * i);
        EXPECT_EQ(column[static_cast<std::size_t>(i)].Cell.Top, 30 + 17 * i);
    }
    b.x->UpdateButtons();
    b.y->UpdateButtons();
    // The one-direction glyph depends on the axis's orientation: 16 for horizontal, 17 for
    // vertical.
    EXPECT_EQ(b.x->FZoomOneDirButton->FImageIndex, 16);
    EXPECT_EQ(b.y->FZoomOneDirButton->FImageIndex, 17);
    // On the right of the plot and above it.
    b.s.scope->YAxis()->SetAlign(vaRight);
    b.s.scope->YAxis()->SetDrawRect({400, 30, 440, 230});
    // The column keeps to the outer edge, now the right one: 440 - 16 - 3 = 421.
    EXPECT_EQ(b.y->GetToolBarLeft(), 440 - 16 - 3);
    b.s.scope->XAxis()->SetAlign(vaTop);
    b.s.scope->XAxis()->SetDrawRect({60, 0, 400, 30});
    EXPECT_EQ(b.x->GetToolBarTop(), 3);
}

TEST(AxisToolBar, ZoomOffFollowsTheAxisAndTheCommandsReachIt)
{
    AxisBars b;
    EXPECT_FALSE(AxisBars::Click(b.x.get(), 2)) << "zoom off is disabled on an unzoomed axis";
    // Zoom in and out are enabled exactly as the axis allows.
    EXPECT_EQ(AxisBars::Click(b.x.get(), 0), b.s.scope->XAxis()->GetCanZoomIn());
    EXPECT_EQ(b.x->FZoomOutButton->FEnabled, b.s.scope->XAxis()->GetCanZoomOut());
    // Read before IntZoom changes the axis, because it decides whether the click on index 0 has
    // left "x in" in the log.
    const bool canIn = b.s.scope->XAxis()->GetCanZoomIn();
    EXPECT_TRUE(AxisBars::Click(b.x.get(), 1));
    // The logged commands do not zoom, so the test zooms the axis itself to get zoom off enabled.
    b.s.scope->XAxis()->IntZoom(zoZoom, 0.5);
    ASSERT_TRUE(b.s.scope->XAxis()->IsZoomed());
    EXPECT_TRUE(AxisBars::Click(b.x.get(), 2));
    EXPECT_TRUE(AxisBars::Click(b.y.get(), 1));
    // The first press on zoom off is missing here because the button was disabled then.
    std::vector<std::string> want{"x out", "x off", "y out"};
    if (canIn) want.insert(want.begin(), "x in");
    EXPECT_EQ(b.calls, want);
}

TEST(AxisToolBar, OneDirectionZoomTurnsTheDisplaysModeToTheAxis)
{
    AxisBars b;
    // Index 3 has no command in TCommands; it sets the mode of the display's own zooming object,
    // which both toolbars share.
    EXPECT_TRUE(AxisBars::Click(b.y.get(), 3));
    EXPECT_EQ(b.s.scope->Zooming()->Mode(), zmYAxis);
    EXPECT_FALSE(AxisBars::Click(b.y.get(), 3)) << "disabled while the mode is its own";
    EXPECT_TRUE(AxisBars::Click(b.x.get(), 3));
    EXPECT_EQ(b.s.scope->Zooming()->Mode(), zmXAxis);
}

TEST(AxisToolBar, AHiddenAxisHidesItsToolbar)
{
    AxisBars b;
    EXPECT_TRUE(b.x->IsVisible());
    b.s.scope->XAxis()->SetVisible(false);
    // No UpdateButtons runs in between, so the toolbar has to follow the axis by itself.
    EXPECT_FALSE(b.x->IsVisible());
}

} // namespace
