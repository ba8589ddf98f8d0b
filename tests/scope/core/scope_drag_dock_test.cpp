// test-labels: gui
// test-app: gui
// The scope as the source of a drag and as a dockable control, driven by Qt
// mouse and key events on a shown window: an automatic drag to a panel that
// accepts, one dropped where nothing accepts, one cancelled by Escape; a
// dockable scope docked into a panel that is a dock site and floated on
// empty screen; with DragMode left manual the scope's own zooming is what a
// press and a move do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/widgets/widget_control.h"
#include "scope/core/scope_control.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

using EventLog = std::vector<std::string>;

std::string DragStateName(TDragState State)
{
    // Any state other than enter and leave is logged as a move.
    return State == dsDragEnter ? "enter" : State == dsDragLeave ? "leave" : "move";
}

std::string TargetName(const TObject* Target)
{
    // The cast gives null both for a null target and for an object that is not a component, so
    // either one is logged as "nil".
    auto* component = dynamic_cast<const TComponent*>(Target);
    return component ? component->Name() : "nil";
}

// A scope and two panels side by side on a shown window; the events of the
// scope and of the first panel write to the log.
struct DragScene {
    // Members are destroyed in reverse order, so the owner and the controls it owns go before the
    // window that hosts them. Keep the window declared first.
    QWidget window;
    TComponent owner{nullptr};
    EventLog log;
    TNZScope* scope = new TNZScope(&owner);
    TPanel* panel = new TPanel(&owner);
    TPanel* refusing = new TPanel(&owner);

    DragScene()
    {
        window.resize(700, 260);
        scope->SetName("Scope1");
        scope->SetBounds(10, 10, 300, 200);
        scope->SetParentWindow(&window);
        scope->HandleNeeded();
        // The panels span x 330 to 480 and 500 to 650 in a window 700 wide, so there is a gap
        // between neighbours and room at the right edge. The tests' offsets depend on these
        // numbers.
        for (auto [p, name, left] : {std::tuple{panel, "Panel1", 330}, std::tuple{refusing, "Panel2", 500}}) {
            p->SetName(name);
            p->SetBounds(left, 10, 150, 200);
            p->SetParentWindow(&window);
        }
        window.show();
        scope->OnStartDrag = [this](TObject* Sender, TDragObject*&) { log.push_back(TargetName(Sender) + " start"); };
        scope->OnEndDrag = [this](TObject*, TObject* Target, int X, int Y) {
            log.push_back("end " + TargetName(Target) + " " + std::to_string(X) + "," + std::to_string(Y));
        };
        scope->OnStartDock = [this](TObject*, TDragDockObject*&) { log.push_back("start dock"); };
        scope->OnEndDock = [this](TObject*, TObject* Target, int, int) {
            log.push_back("end dock " + TargetName(Target));
        };
        panel->OnDragOver = [this](TObject*, TObject* Source, int, int, TDragState State, bool& Accept) {
            // Accepting by source makes the panel refuse anything but this scope, so a wrong
            // Source shows up as a refused drop.
            Accept = Source == scope;
            log.push_back("over " + DragStateName(State));
        };
        panel->OnDragDrop = [this](TObject*, TObject* Source, int X, int Y) {
            log.push_back("drop " + TargetName(Source) + " " + std::to_string(X) + "," + std::to_string(Y));
        };
        refusing->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = false; };
    }
    // The override cursor belongs to the whole application. A test that ends early in a drag would
    // otherwise hand its cursor on to the next one.
    ~DragScene() { QApplication::restoreOverrideCursor(); }

    // Takes a point in a control's client coordinates to the global ones that Mouse expects, so
    // that tests can name places relative to any control.
    static QPoint On(TControl* Control, int X, int Y)
    {
        const TPoint p = Control->ClientToScreen({X, Y});
        return {p.X, p.Y};
    }
    // The pressed scope's window has the mouse until the release, as Qt
    // delivers it.
    void Mouse(QEvent::Type Type, QPoint Global)
    {
        // The event goes to the scope's window even when the point lies over a panel; the local
        // position may then be outside the scope. Finding the control under the mouse is left to
        // the drag code, which has the global position for it.
        QWidget* w = scope->Handle();
        // As in Qt, a move names no button that changed but still reports the left one as held,
        // and a release reports none held.
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(Type, QPointF(w->mapFromGlobal(Global)), QPointF(Global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    int Count(const std::string& Entry) const { return static_cast<int>(std::count(log.begin(), log.end(), Entry)); }
};

TEST(ScopeDragDrop, AutomaticDragToAPanelThatAcceptsRunsStartDragDragOverDragDropEndDragInOrder)
{
    DragScene s;
    s.scope->SetDragMode(dmAutomatic);
    s.Mouse(QEvent::MouseButtonPress, DragScene::On(s.scope, 100, 100));
    // An automatic drag starts with the press itself, with no move needed.
    EXPECT_TRUE(s.scope->Dragging());
    s.Mouse(QEvent::MouseMove, DragScene::On(s.panel, 20, 30));
    s.Mouse(QEvent::MouseMove, DragScene::On(s.panel, 40, 50));
    s.Mouse(QEvent::MouseButtonRelease, DragScene::On(s.panel, 40, 50));
    // Two moves and a release give one enter, three moves and one leave. The leave comes before
    // the drop, and the end, which names the panel as target, comes last. Drop and end both carry
    // the release point in the panel's coordinates.
    const EventLog expected{"Scope1 start", "over enter", "over move",         "over move",
                            "over move",    "over leave", "drop Scope1 40,50", "end Panel1 40,50"};
    EXPECT_EQ(s.log, expected);
    EXPECT_FALSE(s.scope->Dragging());
}

TEST(ScopeDragDrop, DroppedWhereNothingAcceptsEndDragHasNoTargetAndNoDragDrop)
{
    for (const char* where : {"refusing panel", "the scope itself", "outside any window"}) {
        DragScene s;
        s.scope->SetDragMode(dmAutomatic);
        const std::string w = where;
        // The third place is 300 right of the second panel's left edge: 500 + 300 = 800, beyond
        // the window's width of 700.
        const QPoint drop = w == "refusing panel"     ? DragScene::On(s.refusing, 10, 10)
                            : w == "the scope itself" ? DragScene::On(s.scope, 150, 20)
                                                      : DragScene::On(s.refusing, 300, 10);
        s.Mouse(QEvent::MouseButtonPress, DragScene::On(s.scope, 100, 100));
        // Passing over the accepting panel first makes sure that its acceptance is not remembered
        // when the drop happens elsewhere.
        s.Mouse(QEvent::MouseMove, DragScene::On(s.panel, 20, 30)); // the accepting panel on the way
        s.Mouse(QEvent::MouseMove, drop);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor) << where;
        s.Mouse(QEvent::MouseButtonRelease, drop);
        // Without a target the end event reports 0,0 and not the release point.
        EXPECT_EQ(s.log.back(), "end nil 0,0") << where;
        EXPECT_EQ(s.Count("over leave"), 1) << where << ": the accepting panel was left";
        // The search at position 0 matches entries that begin with "drop", whatever source and
        // coordinates follow.
        EXPECT_TRUE(std::none_of(s.log.begin(), s.log.end(), [](const std::string& e) {
            return e.rfind("drop", 0) == 0;
        })) << where;
    }
}

TEST(ScopeDragDrop, EscapeCancelsTheDragOverAnAcceptingPanel)
{
    DragScene s;
    s.scope->SetDragMode(dmAutomatic);
    s.Mouse(QEvent::MouseButtonPress, DragScene::On(s.scope, 100, 100));
    s.Mouse(QEvent::MouseMove, DragScene::On(s.panel, 20, 30));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the scope's window, which is also where the mouse events arrive during the
    // drag.
    QApplication::sendEvent(s.scope->Handle(), &escape);
    EXPECT_FALSE(s.scope->Dragging());
    EXPECT_EQ(s.log.back(), "end nil 0,0");
    // This is the exact entry a drop at the current point would have written, so its absence shows
    // that Escape did not end in a drop.
    EXPECT_EQ(s.Count("drop Scope1 20,30"), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The release that follows is the scope's own again and drops nothing.
    s.Mouse(QEvent::MouseButtonRelease, DragScene::On(s.panel, 20, 30));
    EXPECT_EQ(s.log.back(), "end nil 0,0");
}

TEST(ScopeDragDrop, ManualDragModeLeavesThePressAndMoveToTheScopesOwnZooming)
{
    DragScene s;
    // This handler accepts any source and logs each call, so a drag started by mistake could not
    // pass unnoticed.
    s.panel->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& Accept) {
        Accept = true;
        s.log.push_back("over");
    };
    int downs = 0;
    s.scope->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    // Painted first so that the plot rectangle read next comes from a finished layout.
    s.scope->PaintToImage();
    const TRect view = s.scope->DataView()->DrawRect();
    // The press and the move lie 40 pixels across and 30 down on either side of the plot's middle,
    // which draws a box of 80 by 60 pixels inside it.
    const int x = (view.Left + view.Right) / 2, y = (view.Top + view.Bottom) / 2;
    s.Mouse(QEvent::MouseButtonPress, DragScene::On(s.scope, x - 40, y - 30));
    s.Mouse(QEvent::MouseMove, DragScene::On(s.scope, x + 40, y + 30));
    s.Mouse(QEvent::MouseButtonRelease, DragScene::On(s.scope, x + 40, y + 30));
    EXPECT_EQ(downs, 1);
    // gtest evaluates the message only when the check fails, and then the log has a first entry to
    // show.
    EXPECT_TRUE(s.log.empty()) << "no drag: " << s.log.front();
    EXPECT_TRUE(s.scope->XAxis()->IsZoomed()) << "the press and move drew a zoom box";
}

TEST(ScopeDock, DockableScopeDraggedOntoADockSiteBecomesItsChild)
{
    DragScene s;
    s.panel->SetDockSite(true);
    s.scope->SetDragMode(dmAutomatic);
    s.scope->SetDragKind(dkDock);
    // With this alignment the docked scope must fill the panel's client area, whatever size it had
    // before.
    s.scope->SetAlign(alClient);
    s.Mouse(QEvent::MouseButtonPress, DragScene::On(s.scope, 100, 100));
    s.Mouse(QEvent::MouseMove, DragScene::On(s.panel, 20, 30));
    s.Mouse(QEvent::MouseButtonRelease, DragScene::On(s.panel, 20, 30));
    EXPECT_EQ(s.scope->Parent(), s.panel);
    EXPECT_EQ(s.scope->Handle()->parentWidget(), s.panel->Handle());
    EXPECT_EQ(s.scope->BoundsRect(), s.panel->ClientRect()) << "laid out by its alignment";
    // A drag of the dock kind raises the dock events in place of the start and end drag events,
    // and the panel's drag-over handler is not called.
    EXPECT_EQ(s.log, (EventLog{"start dock", "end dock Panel1"}));
    EXPECT_FALSE(s.scope->Floating());
}

TEST(ScopeDock, DockableScopeDroppedOnEmptyScreenFloatsAndDocksBack)
{
    DragScene s;
    s.panel->SetDockSite(true);
    s.scope->SetDragMode(dmAutomatic);
    s.scope->SetDragKind(dkDock);
    const QPoint from = DragScene::On(s.scope, 100, 100);
    const QPoint empty = DragScene::On(s.refusing, 300, 100); // right of the window
    // Guards the test's own premise: with a widget of this application at that point, the drop
    // would not be on empty screen.
    ASSERT_EQ(QApplication::widgetAt(empty), nullptr);
    s.Mouse(QEvent::MouseButtonPress, from);
    s.Mouse(QEvent::MouseMove, empty);
    s.Mouse(QEvent::MouseButtonRelease, empty);
    ASSERT_TRUE(s.scope->Floating());
    EXPECT_EQ(s.log, (EventLog{"start dock", "end dock nil"}));
    // The top-level window around the scope must be a new one, no longer the window it was dragged
    // out of.
    QWidget* tool = s.scope->Handle()->window();
    EXPECT_NE(tool, &s.window);
    EXPECT_TRUE(tool->isVisible());
    // The scope's top-left corner moved with the mouse, from 100,100 away.
    EXPECT_EQ(DragScene::On(s.scope, 0, 0), empty - QPoint(100, 100)) << "where the mouse left it";

    // From its tool window it docks back by dragging onto the site...
    s.log.clear();
    // Computed after the float, since the scope has moved and the old screen point no longer lies
    // on it.
    const QPoint inTool = DragScene::On(s.scope, 50, 50);
    s.Mouse(QEvent::MouseButtonPress, inTool);
    s.Mouse(QEvent::MouseMove, DragScene::On(s.panel, 5, 5));
    s.Mouse(QEvent::MouseButtonRelease, DragScene::On(s.panel, 5, 5));
    EXPECT_EQ(s.scope->Parent(), s.panel);
    EXPECT_FALSE(s.scope->Floating());
    EXPECT_EQ(s.log, (EventLog{"start dock", "end dock Panel1"}));
    // ...and by code.
    s.scope->ManualFloat({600, 400, 700, 480});
    EXPECT_TRUE(s.scope->Floating());
    // Docking by code needs no mouse events and must leave the same parent and floating state as
    // the drag.
    s.scope->ManualDock(s.panel);
    EXPECT_EQ(s.scope->Parent(), s.panel);
    EXPECT_FALSE(s.scope->Floating());
}

} // namespace
