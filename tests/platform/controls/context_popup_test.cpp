// test-labels: gui
// test-app: gui
// OnContextPopup: raised by the right button's release (after MouseUp), the
// Menu key and Shift+F10 (real Qt events), with client coordinates or -1, -1,
// before the popup menu shows; Handled keeps the menu shut; a gesture no one
// answers, or one released outside the control, goes on to the parent. A
// native form control takes the window system's own context-menu event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/controls/popup_menu.h"
#include "tests/platform/controls/recording_menu.h"
#include "platform/controls/win_control.h"
#include "platform/widgets/widget_control.h"

namespace context_popup_test {

using namespace platform;

using namespace recording_menu;

// A parent control on a window with one child; both log their gestures.
struct Placed {
    QWidget window;
    TComponent owner{nullptr};
    Log log;
    TCustomControl* parent = new TCustomControl(&owner);
    TCustomControl* child = new TCustomControl(&owner);

    Placed()
    {
        window.resize(200, 120);
        parent->SetName("Parent");
        parent->SetBounds(0, 0, 200, 120);
        child->SetName("Child");
        child->SetBounds(20, 30, 60, 40);
        child->SetTabStop(true);
        child->SetParent(parent);
        parent->SetParentWindow(&window);
        EXPECT_TRUE(parent->HandleNeeded());
        window.show();
        for (TCustomControl* c : {parent, child})
            c->OnContextPopup = [this](TObject* Sender, TPoint MousePos, bool&) {
                log.push_back(At(static_cast<TComponent*>(Sender)->Name(), MousePos.X, MousePos.Y));
            };
        child->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    }
    TRecordingMenu* MenuOf(TControl* AControl)
    {
        auto* menu = new TRecordingMenu(&owner, &log, TRecordingMenu::Naming::PopupComponent);
        AControl->SetPopupMenu(menu);
        return menu;
    }
    TPoint Screen(int X, int Y) const { return child->ClientToScreen({X, Y}); }
    void Mouse(QEvent::Type Type, Qt::MouseButton Button, QPoint P)
    {
        QWidget* w = child->Handle();
        QMouseEvent e(Type, QPointF(P), w->mapToGlobal(QPointF(P)), Button,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button), Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void Click(Qt::MouseButton Button, QPoint Down, QPoint Up)
    {
        Mouse(QEvent::MouseButtonPress, Button, Down);
        Mouse(QEvent::MouseButtonRelease, Button, Up);
    }
    void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, K, Modifiers);
        QApplication::sendEvent(child->Handle(), &press);
        QKeyEvent release(QEvent::KeyRelease, K, Modifiers);
        QApplication::sendEvent(child->Handle(), &release);
    }
};

TEST(ContextPopup, RightReleaseMenuKeyAndShiftF10FireBeforeTheMenu)
{
    Placed p;
    p.MenuOf(p.child);
    const TPoint corner = p.Screen(0, 0);
    const TPoint release = p.Screen(9, 12);
    p.Click(Qt::RightButton, {7, 8}, {9, 12});
    p.Key(Qt::Key_Menu);
    p.Key(Qt::Key_F10, Qt::ShiftModifier);
    const Log expected{"up",
                       "Child 9,12",
                       At("menu of Child", release.X, release.Y),
                       "Child -1,-1",
                       At("menu of Child", corner.X, corner.Y),
                       "Child -1,-1",
                       At("menu of Child", corner.X, corner.Y)};
    EXPECT_EQ(p.log, expected);
}

TEST(ContextPopup, OtherInputIsNoGesture)
{
    Placed p;
    p.MenuOf(p.child);
    p.Click(Qt::LeftButton, {7, 8}, {7, 8});
    p.Click(Qt::MiddleButton, {7, 8}, {7, 8});
    p.Key(Qt::Key_F10);
    p.Key(Qt::Key_Menu, Qt::ControlModifier);
    p.Key(Qt::Key_A);
    // The window system's own context-menu event (X11 sends one at the
    // press) is dropped: the release makes the gesture.
    QContextMenuEvent system(QContextMenuEvent::Mouse, QPoint(7, 8), p.child->Handle()->mapToGlobal(QPoint(7, 8)));
    QApplication::sendEvent(p.child->Handle(), &system);
    EXPECT_TRUE(system.isAccepted()) << "not passed on to the parent widget";
    const Log expected{"up", "up"};
    EXPECT_EQ(p.log, expected);
}

TEST(ContextPopup, HandledKeepsTheMenuShut)
{
    for (bool handled : {false, true}) {
        SCOPED_TRACE(handled ? "handled" : "not handled");
        Placed p;
        p.MenuOf(p.child);
        p.MenuOf(p.parent);
        p.child->OnContextPopup = [&](TObject*, TPoint, bool& Handled) {
            p.log.push_back("child");
            Handled = handled;
        };
        p.Key(Qt::Key_Menu);
        p.Click(Qt::RightButton, {5, 5}, {5, 5});
        const TPoint at = p.Screen(5, 5), corner = p.Screen(0, 0);
        const Log expected = handled ? Log{"child", "up", "child"}
                                     : Log{"child", At("menu of Child", corner.X, corner.Y), "up", "child",
                                           At("menu of Child", at.X, at.Y)};
        EXPECT_EQ(p.log, expected);
    }
}

TEST(ContextPopup, UnansweredOrOutsideGoesToTheParent)
{
    Placed p;
    p.MenuOf(p.parent);
    // The child neither handles it nor has a menu: the parent hears of it
    // in its own client coordinates, and its menu shows for it.
    p.Click(Qt::RightButton, {5, 6}, {5, 6});
    const TPoint at = p.Screen(5, 6);
    // Released outside the child (the child holds the mouse).
    p.Click(Qt::RightButton, {5, 6}, {100, 6});
    const TPoint outside = p.Screen(100, 6);
    p.Key(Qt::Key_Menu);
    const TPoint parentCorner = p.parent->ClientToScreen({0, 0});
    const Log expected{"up",
                       "Child 5,6",
                       "Parent 25,36",
                       At("menu of Parent", at.X, at.Y),
                       "up",
                       "Parent 120,36",
                       At("menu of Parent", outside.X, outside.Y),
                       "Child -1,-1",
                       "Parent -1,-1",
                       At("menu of Parent", parentCorner.X, parentCorner.Y)};
    EXPECT_EQ(p.log, expected);

    // Handled by the parent's handler: no menu at all.
    p.log.clear();
    p.parent->OnContextPopup = [&](TObject*, TPoint, bool& Handled) { Handled = true; };
    p.Key(Qt::Key_Menu);
    EXPECT_EQ(p.log, Log{"Child -1,-1"});
}

// A native form control hears of the window system's context-menu event (a
// mouse one at its point, a keyboard one as -1, -1); what it leaves goes on
// to the parent widget's control.
TEST(ContextPopup, NativeWidgetControlsTakeTheWindowSystemsEvent)
{
    TComponent owner(nullptr);
    Log log;
    auto* outer = new TPanel(&owner);
    auto* inner = new TPanel(&owner);
    outer->SetName("Outer");
    inner->SetName("Inner");
    outer->SetBounds(0, 0, 200, 120);
    inner->SetBounds(20, 30, 60, 40);
    inner->SetParent(outer);
    outer->Widget()->show();
    bool innerHandles = false;
    for (TPanel* c : {outer, inner})
        c->OnContextPopup = [&](TObject* Sender, TPoint MousePos, bool& Handled) {
            log.push_back(At(static_cast<TComponent*>(Sender)->Name(), MousePos.X, MousePos.Y));
            Handled = Sender == inner && innerHandles;
        };
    outer->SetPopupMenu(new TRecordingMenu(&owner, &log, TRecordingMenu::Naming::PopupComponent));
    const auto send = [&](QContextMenuEvent::Reason Reason) {
        QContextMenuEvent e(Reason, QPoint(5, 6), inner->Widget()->mapToGlobal(QPoint(5, 6)));
        QApplication::sendEvent(inner->Widget(), &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(send(QContextMenuEvent::Mouse));
    EXPECT_TRUE(send(QContextMenuEvent::Keyboard));
    const TPoint at = inner->ClientToScreen({5, 6}), corner = outer->ClientToScreen({0, 0});
    const Log passedOn{"Inner 5,6",   "Outer 25,36", At("menu of Outer", at.X, at.Y),
                       "Inner -1,-1", "Outer -1,-1", At("menu of Outer", corner.X, corner.Y)};
    EXPECT_EQ(log, passedOn);

    log.clear();
    innerHandles = true;
    EXPECT_TRUE(send(QContextMenuEvent::Mouse));
    EXPECT_EQ(log, Log{"Inner 5,6"});

    // Taken by no one: each control hears of it once.
    log.clear();
    innerHandles = false;
    outer->SetPopupMenu(nullptr);
    EXPECT_FALSE(send(QContextMenuEvent::Mouse));
    EXPECT_EQ(log, (Log{"Inner 5,6", "Outer 25,36"}));
}

} // namespace context_popup_test
