// test-labels: gui
// test-app: gui
// The scope on its window with real Qt events: a right click first does what
// the scope does with the right button (a cursor under the mouse hears its
// press and release), then raises OnContextPopup in client coordinates before
// the scope's popup menu; Handled keeps the menu shut; the Menu key raises it
// with -1, -1. Tab moves between three scopes in their renumbered TabOrder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/controls/popup_menu.h"
#include "tests/platform/controls/recording_menu.h"
#include "scope/axes/scope_axes.h"
#include "scope/elements/cursors/display_cursor.h"
#include "tests/scope/core/scope_fixtures.h"

namespace scope_context_popup_test {

using namespace platform;
using namespace scopefix;

using namespace recording_menu;

// sendEvent delivers the event at once, so every handler has run and written to the log when this
// returns. Qt reports the buttons as they stand after the event, so a press carries the right
// button as held and a release carries none.
void SendMouse(QWidget* AWindow, QEvent::Type AType, QPoint APoint)
{
    QMouseEvent e(AType, QPointF(APoint), AWindow->mapToGlobal(QPointF(APoint)), Qt::RightButton,
                  AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::RightButton),
                  Qt::NoModifier);
    QApplication::sendEvent(AWindow, &e);
}

TEST(ScopeContextPopup, RightClickAfterTheScopesOwnUseThenMenuKey)
{
    // Each pass builds its own scope, log and menu, so nothing the first pass did to the cursor or
    // the focus reaches the second.
    for (bool handled : {false, true}) {
        SCOPED_TRACE(handled ? "handled" : "not handled");
        PlacedScope s(300, 200);
        s.Paint();
        Log log;
        s.scope->SetPopupMenu(new TRecordingMenu(&s.owner, &log));
        TNZDisplayCursor* cursor = s.scope->Cursors()->Add();
        TNZScopeXAxis* xAxis = s.scope->XAxis();
        TNZScopeYAxis* yAxis = s.scope->YAxis();
        // Halfway between the zoomed limits of both axes the cursor lies inside the plot: limits
        // of 0 and 10, for instance, would put it at 5.
        cursor->Position()->SetX((xAxis->TickZoomedMin() + xAxis->TickZoomedMax()) / 2);
        cursor->Position()->SetY((yAxis->TickZoomedMin() + yAxis->TickZoomedMax()) / 2);
        cursor->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("cursor down"); };
        cursor->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("cursor up"); };
        s.scope->OnContextPopup = [&](TObject* Sender, TPoint MousePos, bool& Handled) {
            EXPECT_EQ(Sender, s.scope);
            log.push_back(At("context", MousePos.X, MousePos.Y));
            Handled = handled;
        };
        // Painted again once the cursor has its position, so that the pixel computed next belongs
        // to a picture that already shows it.
        s.Paint();
        // The click point is derived from the cursor's own position, so the press hits the cursor
        // and its handlers must be heard before the context event.
        const QPoint p(xAxis->ScaleToPixel(cursor->Position()->X()), yAxis->ScaleToPixel(cursor->Position()->Y()));
        QWidget* window = s.scope->Handle();
        SendMouse(window, QEvent::MouseButtonPress, p);
        SendMouse(window, QEvent::MouseButtonRelease, p);
        QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
        QApplication::sendEvent(window, &menuKey);

        // OnContextPopup gets client coordinates but the menu logs screen ones, so the click point
        // is converted here. The menu key reports -1,-1 to the handler, yet its menu opens at the
        // scope's top left corner.
        const TPoint at = s.scope->ClientToScreen({p.x(), p.y()});
        const TPoint corner = s.scope->ClientToScreen({0, 0});
        // Handled leaves four entries: down, up and the two context calls. Not handled gives six,
        // with a menu entry straight after each context call.
        Log expected{"cursor down", "cursor up", At("context", p.x(), p.y())};
        if (!handled) expected.push_back(At("menu", at.X, at.Y));
        expected.push_back("context -1,-1");
        if (!handled) expected.push_back(At("menu", corner.X, corner.Y));
        EXPECT_EQ(log, expected);
    }
}

TEST(ScopeTabOrder, TabFollowsTheRenumberedOrderOfThreeScopes)
{
    QWidget host;
    host.resize(640, 120);
    TComponent owner(nullptr);
    auto* parent = new TCustomControl(&owner);
    parent->SetBounds(0, 0, 640, 120);
    std::vector<TNZScope*> scopes;
    for (int i = 0; i < 3; ++i) {
        auto* scope = new TNZScope(&owner);
        scope->SetName("Scope" + std::to_string(i + 1));
        scope->SetBounds(210 * i, 0, 200, 100);
        scope->SetParent(parent);
        scopes.push_back(scope);
    }
    // Giving the first scope place 1 moves the second down to 0 and leaves the third at 2. It is
    // done before the parent has a window, so the order must carry over when the windows are
    // created.
    scopes[0]->SetTabOrder(1); // Scope2, Scope1, Scope3
    parent->SetParentWindow(&host);
    ASSERT_TRUE(parent->HandleNeeded());
    host.show();
    // Qt gives the keyboard focus to widgets of the active window, so the host is activated before
    // SetFocus.
    QApplication::setActiveWindow(&host);
    scopes[1]->SetFocus();
    std::string visited;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The receiver is looked up anew for each key, because the previous Tab moved the focus to
        // another widget.
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        // All three scopes are asked after each key, so a focus that is lost or reported by two
        // scopes changes the string too.
        for (TNZScope* scope : scopes)
            if (scope->Focused()) visited += scope->Name() + " ";
    }
    // The start is Scope2 at place 0. Three Tabs lead to place 1 (Scope1), place 2 (Scope3) and
    // round again to place 0 (Scope2).
    EXPECT_EQ(visited, "Scope1 Scope3 Scope2 ");
    EXPECT_EQ(scopes[0]->TabOrder(), 1);
    EXPECT_EQ(scopes[1]->TabOrder(), 0);
    EXPECT_EQ(scopes[2]->TabOrder(), 2);
}

} // namespace scope_context_popup_test
