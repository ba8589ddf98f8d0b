// test-labels: gui
// test-app: gui
// Zoom on a painted scope: the report of every change (the main axes'
// windows before and after, in the record's order), the undo history (one
// step per run of wheel steps, at most 100 steps, no step equal to the
// newest), the wheel in one direction only, the additional axes following a
// zoom to a window in proportion, and Hold from zooming to a window.
#include <gtest/gtest.h>

#include <cstddef>

#include <QApplication>
#include <QWheelEvent>

#include "scope/axes/scope_axes.h"
#include "scope/display/display_zoom.h"
#include "tests/scope/core/scope_fixtures.h"

namespace zoom_history_test {

using namespace platform;
using namespace scopefix;

namespace {

void SendWheel(QWidget* Window, QPoint At, int Notches)
{
    QWheelEvent event(QPointF(At), QPointF(Window->mapToGlobal(At)), QPoint(), QPoint(0, 120 * Notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window, &event);
}

struct Window {
    double min, max;
};

// A painted 300 × 200 scope whose Y axis shows exactly -1000 .. 1000.
struct Zoomed {
    PlacedScope s{300, 200};
    TNZScopeXAxis* x = s.scope->XAxis();
    TNZScopeYAxis* y = s.scope->YAxis();
    QPoint mid;
    Zoomed()
    {
        y->AutoScaling()->SetEnabled(false);
        s.Paint();
        const TRect view = s.scope->DataView()->DrawRect();
        mid = {(view.Left + view.Right) / 2, (view.Top + view.Bottom) / 2};
    }
    Window X() { return {x->TickZoomedMin(), x->TickZoomedMax()}; }
    Window Y() { return {y->TickZoomedMin(), y->TickZoomedMax()}; }
    void Wheel(int Notches = 1) { SendWheel(s.scope->Handle(), mid, Notches); }
};

struct Report {
    TNZZoomOperation operation;
    TNZRealRanges ranges;
};

TEST(ZoomHistory, EveryChangeReportsTheMainWindowsBeforeAndAfter)
{
    // The record's fields lie in this order.
    static_assert(offsetof(TNZRealRanges, XOldMin) < offsetof(TNZRealRanges, YOldMin));
    static_assert(offsetof(TNZRealRanges, YOldMin) < offsetof(TNZRealRanges, XOldMax));
    static_assert(offsetof(TNZRealRanges, XOldMax) < offsetof(TNZRealRanges, YOldMax));
    static_assert(offsetof(TNZRealRanges, YOldMax) < offsetof(TNZRealRanges, XMin));
    static_assert(offsetof(TNZRealRanges, XMin) < offsetof(TNZRealRanges, YMin));
    static_assert(offsetof(TNZRealRanges, YMin) < offsetof(TNZRealRanges, XMax));
    static_assert(offsetof(TNZRealRanges, XMax) < offsetof(TNZRealRanges, YMax));
    Zoomed z;
    std::vector<Report> reports;
    z.s.scope->OnZoomChanged = TNZZoomChangedEvent([&](TObject* sender, TNZZoomOperation op, const TNZRealRanges& r) {
        EXPECT_EQ(sender, z.s.scope);
        reports.push_back({op, r});
    });
    const Window x0 = z.X(), y0 = z.Y();
    ASSERT_EQ(y0.min, -1000);
    ASSERT_EQ(y0.max, 1000);
    z.s.scope->ZoomBy(0.5);
    ASSERT_EQ(reports.size(), 1u);
    const TNZRealRanges& r = reports[0].ranges;
    EXPECT_EQ(reports[0].operation, zoZoom);
    EXPECT_EQ(r.XOldMin, x0.min);
    EXPECT_EQ(r.XOldMax, x0.max);
    EXPECT_EQ(r.YOldMin, -1000);
    EXPECT_EQ(r.YOldMax, 1000);
    // Half the width about the same centre.
    const double xc = (x0.min + x0.max) / 2, xw = x0.max - x0.min;
    EXPECT_NEAR(r.XMin, xc - xw / 4, 1e-9 * xw);
    EXPECT_NEAR(r.XMax, xc + xw / 4, 1e-9 * xw);
    EXPECT_NEAR(r.YMin, -500, 1e-9);
    EXPECT_NEAR(r.YMax, 500, 1e-9);

    z.s.scope->UndoZoom();
    z.s.scope->RedoZoom();
    z.Wheel();
    z.s.scope->ZoomOff();
    ASSERT_EQ(reports.size(), 5u);
    const std::vector<TNZZoomOperation> ops{zoZoom, zoUndo, zoRedo, zoMouseWheel, zoZoomOff};
    for (std::size_t i = 0; i < ops.size(); ++i)
        EXPECT_EQ(reports[i].operation, ops[i]) << i;
    EXPECT_NEAR(reports[1].ranges.YOldMin, -500, 1e-9) << "undo starts from the zoomed window";
    EXPECT_EQ(reports[1].ranges.YMin, -1000) << "and returns to the full one";
    EXPECT_EQ(reports[4].ranges.YMax, 1000) << "zoom off shows the full range";
    // Undo with nothing to undo and redo with nothing to redo report nothing.
    z.s.scope->ClearZoomUndo();
    z.s.scope->UndoZoom();
    z.s.scope->RedoZoom();
    EXPECT_EQ(reports.size(), 5u);
}

TEST(ZoomHistory, AtMostAHundredStepsTheOldestDroppedFirst)
{
    Zoomed z;
    // 101 zooms, each to its own window, save 101 steps: the state before
    // the first is dropped.
    for (int i = 1; i <= 101; ++i)
        z.s.scope->ZoomToData(i, i + 100, -500 + i, 500 + i);
    EXPECT_TRUE(z.s.scope->CanUndoZoom());
    EXPECT_NEAR(z.Y().min, -500 + 101, 1e-9);
    z.s.scope->UndoZoom();
    EXPECT_NEAR(z.Y().min, -500 + 100, 1e-9) << "the newest step is the window before the last zoom";
    for (int i = 0; i < 99; ++i)
        z.s.scope->UndoZoom();
    EXPECT_FALSE(z.s.scope->CanUndoZoom()) << "100 steps held";
    EXPECT_NEAR(z.Y().min, -500 + 1, 1e-9) << "the oldest kept step is the first zoom's window";
    EXPECT_NEAR(z.Y().max, 500 + 1, 1e-9);
    EXPECT_NEAR(z.X().min, 1, 1e-9);
    EXPECT_TRUE(z.y->IsZoomed());
    z.s.scope->UndoZoom();
    EXPECT_NEAR(z.Y().min, -500 + 1, 1e-9) << "an undo with nothing left changes nothing";
    // Everything undone can be redone.
    int redone = 0;
    while (z.s.scope->CanRedoZoom() && redone < 200) {
        z.s.scope->RedoZoom();
        ++redone;
    }
    EXPECT_EQ(redone, 100);
    EXPECT_NEAR(z.Y().min, -500 + 101, 1e-9);
}

TEST(ZoomHistory, AStateEqualToTheNewestStepIsNotSavedAgain)
{
    Zoomed z;
    z.s.scope->ZoomOff();
    z.s.scope->ZoomOff();
    ASSERT_TRUE(z.s.scope->CanUndoZoom());
    z.s.scope->UndoZoom();
    EXPECT_FALSE(z.s.scope->CanUndoZoom()) << "two equal states make one step";
}

TEST(ZoomHistory, WheelRunsAreOneStepAndAnUndoEndsTheRun)
{
    Zoomed z;
    const Window y0 = z.Y();
    z.Wheel();
    z.Wheel();
    const Window y2 = z.Y();
    z.s.scope->UndoZoom();
    EXPECT_EQ(z.Y().min, y0.min);
    EXPECT_FALSE(z.s.scope->CanUndoZoom());
    // A wheel step after an undo starts a new step.
    z.Wheel();
    z.Wheel();
    EXPECT_EQ(z.Y().min, y2.min);
    ASSERT_TRUE(z.s.scope->CanUndoZoom());
    z.s.scope->UndoZoom();
    EXPECT_EQ(z.Y().min, y0.min);
    // A zoom of another kind ends a run: wheel, ZoomBy, wheel are three steps.
    z.Wheel();
    z.s.scope->ZoomBy(0.5);
    z.Wheel();
    int steps = 0;
    while (z.s.scope->CanUndoZoom() && steps < 10) {
        z.s.scope->UndoZoom();
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(z.Y().min, y0.min);
    EXPECT_FALSE(z.s.scope->Hold()) << "neither the wheel nor ZoomBy holds the display";
}

TEST(ZoomHistory, TheWheelInOneDirectionLeavesTheOtherAxes)
{
    Zoomed z;
    const Window x0 = z.X(), y0 = z.Y();
    z.s.scope->Zooming()->SetMode(zmXAxis);
    z.Wheel(1);
    EXPECT_TRUE(z.x->IsZoomed());
    EXPECT_NEAR(z.X().max - z.X().min, 0.9 * (x0.max - x0.min), 1e-9 * (x0.max - x0.min)) << "a step up zooms in";
    EXPECT_EQ(z.Y().min, y0.min) << "the Y window stays";
    EXPECT_EQ(z.Y().max, y0.max);
    z.s.scope->ZoomOff();
    z.s.scope->Zooming()->SetMode(zmYAxis);
    z.Wheel(1);
    EXPECT_NEAR(z.Y().max - z.Y().min, 0.9 * (y0.max - y0.min), 1e-9);
    EXPECT_EQ(z.X().min, x0.min);
    EXPECT_EQ(z.X().max, x0.max);
    // With the display's wheel off nothing zooms.
    z.s.scope->ZoomOff();
    z.s.scope->Zooming()->SetMode(zmBoth);
    z.s.scope->Zooming()->SetMouseWheelEnabled(false);
    z.Wheel(1);
    EXPECT_FALSE(z.x->IsZoomed());
    EXPECT_FALSE(z.y->IsZoomed());
}

TEST(ZoomHistory, AdditionalAxesFollowAZoomToAWindowInProportion)
{
    Zoomed z;
    auto* item = z.y->AdditionalAxes()->Add();
    TNZAdditionalScopeYAxis* extra = item->Axis();
    extra->AutoScaling()->SetEnabled(false);
    extra->Min()->SetValue(0);
    extra->Max()->SetValue(10);
    ASSERT_EQ(extra->DataZoomedMax(), 10);
    // The main Y window -1000 .. 1000 becomes -500 .. 0: a quarter of its
    // width cut at the bottom, a half at the top; so 0 .. 10 becomes 2.5 .. 5.
    z.s.scope->ZoomToData(0, 100, -500, 0);
    EXPECT_NEAR(z.Y().min, -500, 1e-9);
    EXPECT_NEAR(z.Y().max, 0, 1e-9);
    EXPECT_NEAR(extra->DataZoomedMin(), 2.5, 1e-9);
    EXPECT_NEAR(extra->DataZoomedMax(), 5, 1e-9);
    // Undo restores every axis's window.
    z.s.scope->UndoZoom();
    EXPECT_FALSE(extra->IsZoomed());
    EXPECT_EQ(extra->DataZoomedMax(), 10);
    delete item;
}

TEST(ZoomHistory, ZoomingToAWindowHoldsTheDisplayWhenAsked)
{
    Zoomed z;
    z.s.scope->Zooming()->SetHoldOnZoom(false);
    z.s.scope->ZoomTo(10, 20, -5, 5);
    EXPECT_FALSE(z.s.scope->Hold());
    z.s.scope->Zooming()->SetHoldOnZoom(true);
    z.s.scope->ZoomToData(10, 20, -5, 5);
    EXPECT_TRUE(z.s.scope->Hold());
    z.s.scope->ZoomOff();
    EXPECT_TRUE(z.s.scope->Hold()) << "zoom off leaves Hold alone";
}

} // namespace

} // namespace zoom_history_test
