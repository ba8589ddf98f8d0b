// test-labels: gui
// test-app: gui
// Zoom undo and redo with exact windows, Hold from ZoomTo, keys and wheel reaching the display through Qt
// events, and additional axes with their captions and places.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "scope/axes/scope_axes.h"
#include "tests/scope/core/scope_fixtures.h"

using namespace platform;
using namespace scopefix;

namespace {

// Works a painted scope through direct zoom calls and through events sent to its widget, then
// reads the outcome back from the axes. Each test builds its own PlacedScope, so no zoom history
// or axis carries over from one to the next. Painting comes before anything that needs a layout,
// such as the data view's rectangle or the places of the axes.
TEST(ScopeZoom, UndoAndRedoRestoreTheExactWindows)
{
    PlacedScope s(300, 200);
    s.Paint();
    TNZScopeYAxis* y = s.scope->YAxis();
    s.scope->ZoomBy(0.5);
    // Kept as read, because the undo and redo below are compared without a tolerance: a window
    // worked out again by inverse scaling could differ in its last bits.
    const double min1 = y->ZoomMin(), max1 = y->ZoomMax();
    s.scope->ZoomBy(0.5);
    EXPECT_NE(y->ZoomMin(), min1);
    s.scope->UndoZoom();
    EXPECT_EQ(y->ZoomMin(), min1);
    EXPECT_EQ(y->ZoomMax(), max1);
    s.scope->UndoZoom();
    EXPECT_FALSE(y->IsZoomed());
    EXPECT_FALSE(s.scope->CanUndoZoom());
    // One redo goes from the full window to the first zoom, not on to the second.
    s.scope->RedoZoom();
    EXPECT_EQ(y->ZoomMin(), min1);
    EXPECT_EQ(y->ZoomMax(), max1);
    EXPECT_FALSE(s.scope->Hold()) << "ZoomBy never holds";
    s.scope->ZoomTo(100, 200, -5, 5);
    EXPECT_TRUE(s.scope->Hold()) << "ZoomTo holds the display";
    s.scope->SetHold(false);
    EXPECT_FALSE(s.scope->Hold());
}

TEST(ScopeDispatch, KeysAndWheelReachTheDisplay)
{
    PlacedScope s(300, 200);
    s.Paint();
    QWidget* window = s.scope->Handle();
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    QApplication::sendEvent(window, &plus);
    EXPECT_TRUE(s.scope->YAxis()->IsZoomed()) << "'+' zooms in";
    EXPECT_TRUE(s.scope->CanUndoZoom());
    s.scope->ZoomOff();
    // With the '+' zoom gone from the history too, the undo at the end can only belong to the
    // wheel run.
    s.scope->ClearZoomUndo();

    const TRect view = s.scope->DataView()->DrawRect();
    // The centre of the data view, so that the wheel lands over the plot and not over an axis.
    const QPoint local((view.Left + view.Right) / 2, (view.Top + view.Bottom) / 2);
    const double w0 = s.scope->XAxis()->TickZoomedMax() - s.scope->XAxis()->TickZoomedMin();
    for (int i = 0; i < 5; ++i) {
        QWheelEvent wheel(QPointF(local), QPointF(window->mapToGlobal(local)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window, &wheel);
    }
    EXPECT_TRUE(s.scope->XAxis()->IsZoomed()) << "the wheel over the data view zooms the display";
    EXPECT_LT(s.scope->XAxis()->ZoomMax() - s.scope->XAxis()->ZoomMin(), w0);
    s.scope->UndoZoom();
    EXPECT_FALSE(s.scope->XAxis()->IsZoomed()) << "five wheel steps are one undo step";
}

TEST(ScopeAxes, AdditionalAxesAreNamedAndStackOutwards)
{
    PlacedScope s(300, 200);
    TNZScopeYAxis* main = s.scope->YAxis();
    auto* first = main->AdditionalAxes()->Add();
    auto* second = main->AdditionalAxes()->Add();
    EXPECT_EQ(first->Axis()->GetAxisLabelText(), "Y Axis 1");
    EXPECT_EQ(second->Axis()->GetAxisLabelText(), "Y Axis 2");
    TNZDisplayViews& views = s.scope->Views();
    // A lower view index lies further out: second, first, main.
    EXPECT_LT(views.IndexOf(second->Axis()), views.IndexOf(first->Axis()));
    EXPECT_LT(views.IndexOf(first->Axis()), views.IndexOf(main));
    EXPECT_EQ(s.scope->GetYAxisIndex(second->Axis()), 2);
    s.Paint();
    EXPECT_LT(second->Axis()->DrawRect().Left, first->Axis()->DrawRect().Left) << "further from the plot";
    // Deleting the item also takes it out of its collection, and the second axis moves from index
    // 2 to 1.
    delete first;
    EXPECT_EQ(main->AdditionalAxes()->Count(), 1);
    EXPECT_EQ(s.scope->GetYAxisIndex(second->Axis()), 1);
}

} // namespace
