// test-labels: gui
// test-app: gui
// Dragging and docking between controls on a shown window, driven by Qt
// mouse and key events as the window system delivers them (the pressed
// window keeps the mouse until the release): the threshold of a drag begun
// by code, the targets' enter, move and leave with their answers, the drag
// cursor, drags ended by code, a drag object of the application's own,
// controls freed in the middle of a drag, floating and docking back, and
// handlers that free a control while it floats, docks or is laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/controls/drag_drop.h"
#include "platform/controls/win_control.h"
#include "tests/platform/controls/drag_scene.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

const char* StateName(TDragState State)
{
    switch (State) {
    case dsDragEnter: return "enter";
    case dsDragLeave: return "leave";
    default: return "move";
    }
}

std::string At(int X, int Y) { return std::to_string(X) + "," + std::to_string(Y); }

using drag_scene::NameOf;

// Frees a control from one of its own handlers, which goes with it: the
// handler uses nothing of itself after this call.
void FreeInHandler(TCustomControl*& C)
{
    delete C;
    C = nullptr;
}

// Logs every drag and dock event of Control.
void Record(TControl* Control, Log& L)
{
    const std::string me = Control->Name();
    Control->OnStartDrag = [&L, me](TObject*, TDragObject*&) { L.push_back(me + " start"); };
    Control->OnEndDrag = [&L, me](TObject*, TObject* Target, int X, int Y) {
        L.push_back(me + " end " + NameOf(Target) + " " + At(X, Y));
    };
    Control->OnDragDrop = [&L, me](TObject*, TObject* Source, int X, int Y) {
        L.push_back(me + " drop " + NameOf(Source) + " " + At(X, Y));
    };
    Control->OnStartDock = [&L, me](TObject*, TDragDockObject*&) { L.push_back(me + " startdock"); };
    Control->OnEndDock = [&L, me](TObject*, TObject* Target, int, int) {
        L.push_back(me + " enddock " + NameOf(Target));
    };
}

// Target answers: accepts everywhere, or where X >= AcceptFromX, and on the
// leave that a drop asks when AcceptOnLeave.
void Accepting(TControl* Control, Log& L, int AcceptFromX = 0, bool AcceptOnLeave = true)
{
    const std::string me = Control->Name();
    Control->OnDragOver = [&L, me, AcceptFromX, AcceptOnLeave](TObject*, TObject* Source, int X, int Y,
                                                               TDragState State, bool& Accept) {
        Accept = State == dsDragLeave ? AcceptOnLeave : X >= AcceptFromX;
        L.push_back(me + " over " + StateName(State) + " " + NameOf(Source) + " " + At(X, Y));
    };
    Control->OnDragDrop = [&L, me](TObject*, TObject* Source, int X, int Y) {
        L.push_back(me + " drop " + NameOf(Source) + " " + At(X, Y));
    };
}

struct Scene : drag_scene::TDragScene {
    Log log;
    Scene() { Record(source, log); }

    // Screen point of a control's client point.
    static QPoint Screen(TControl* C, int X, int Y)
    {
        const TPoint p = C->ClientToScreen({X, Y});
        return {p.X, p.Y};
    }
    // A mouse event for the window that has the mouse (the pressed one).
    void Mouse(TWinControl* Receiver, QEvent::Type Type, QPoint Global, Qt::MouseButtons Buttons = Qt::LeftButton)
    {
        QWidget* w = Receiver->Handle();
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(Type, QPointF(w->mapFromGlobal(Global)), QPointF(Global), button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void Press(TWinControl* C, QPoint G) { Mouse(C, QEvent::MouseButtonPress, G); }
    void Move(TWinControl* C, QPoint G) { Mouse(C, QEvent::MouseMove, G); }
    void Release(TWinControl* C, QPoint G) { Mouse(C, QEvent::MouseButtonRelease, G, Qt::NoButton); }
};

Qt::CursorShape OverrideShape()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor; // BitmapCursor: none set
}

} // namespace

namespace {

TEST(DragDrop, AutomaticDragAsksEachTargetItEntersAndDropsWhereTheLeaveAccepts)
{
    Scene s;
    s.source->SetDragMode(dmAutomatic);
    int ownSteps = 0;
    s.source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ownSteps; };
    s.source->OnClick = [&](TObject*) { ++ownSteps; };
    Accepting(s.target, s.log);
    Accepting(s.other, s.log);
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    EXPECT_TRUE(s.source->Dragging());
    s.Move(s.source, Scene::Screen(s.target, 3, 4));
    s.Move(s.source, Scene::Screen(s.target, 6, 4));
    s.Move(s.source, Scene::Screen(s.other, 1, 2));
    s.Release(s.source, Scene::Screen(s.other, 2, 2));
    const Log expected{"source start",
                       "target over enter source 3,4",
                       "target over move source 3,4",
                       "target over move source 6,4",
                       "target over leave source 6,4",
                       "other over enter source 1,2",
                       "other over move source 1,2",
                       "other over move source 2,2",
                       "other over leave source 2,2",
                       "other drop source 2,2",
                       "source end other 2,2"};
    EXPECT_EQ(s.log, expected);
    EXPECT_EQ(ownSteps, 0) << "an automatic drag takes the press from the control";
    EXPECT_FALSE(s.source->Dragging());
}

TEST(DragDrop, TargetRefusingOnTheDropLeaveGetsNoDropAndEndDragHasNoTarget)
{
    Scene s;
    s.source->SetDragMode(dmAutomatic);
    Accepting(s.target, s.log, 0, /*AcceptOnLeave=*/false);
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    s.Move(s.source, Scene::Screen(s.target, 3, 4));
    s.Release(s.source, Scene::Screen(s.target, 3, 4));
    const Log expected{"source start",
                       "target over enter source 3,4",
                       "target over move source 3,4",
                       "target over move source 3,4",
                       "target over leave source 3,4",
                       "source end nil 0,0"};
    EXPECT_EQ(s.log, expected);
}

TEST(DragDrop, CursorShowsTheDragCursorOnlyOverATargetThatAccepts)
{
    Scene s;
    s.source->SetDragMode(dmAutomatic);
    Accepting(s.target, s.log, /*AcceptFromX=*/30);
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    struct Case {
        TControl* over;
        int x;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {s.source, 20, Qt::ForbiddenCursor}, // no handler: refuses
        {s.target, 10, Qt::ForbiddenCursor}, // refuses left of 30
        {s.target, 40, Qt::DragMoveCursor},
        {s.other, 10, Qt::ForbiddenCursor},
    };
    for (const Case& c : cases) {
        s.Move(s.source, Scene::Screen(c.over, c.x, 5));
        EXPECT_EQ(OverrideShape(), c.shape) << NameOf(c.over) << " " << c.x;
    }
    s.source->SetDragCursor(crHandPoint);
    s.Move(s.source, Scene::Screen(s.target, 45, 5));
    EXPECT_EQ(OverrideShape(), Qt::PointingHandCursor) << "the source's DragCursor";
    s.Release(s.source, Scene::Screen(s.target, 45, 5));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the drop gives the cursor back";
}

TEST(DragDrop, EscapeAndEndDragFromCodeEndTheDrag)
{
    struct Case {
        const char* how;
        std::string lastEvent;
    };
    for (const Case& c : {Case{"escape", "source end nil 0,0"}, Case{"EndDrag(false)", "source end nil 0,0"},
                          Case{"EndDrag(true)", "source end target 8,9"}}) {
        Scene s;
        s.source->SetDragMode(dmAutomatic);
        Accepting(s.target, s.log);
        s.Press(s.source, Scene::Screen(s.source, 5, 5));
        s.Move(s.source, Scene::Screen(s.target, 8, 9));
        const std::string how = c.how;
        if (how == "escape") {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(s.other->Handle(), &escape);
        } else {
            s.source->EndDrag(how == "EndDrag(true)");
        }
        EXPECT_FALSE(s.source->Dragging()) << how;
        EXPECT_EQ(s.log.back(), c.lastEvent) << how;
        const bool dropped = std::find(s.log.begin(), s.log.end(), "target drop source 8,9") != s.log.end();
        EXPECT_EQ(dropped, how == "EndDrag(true)") << how;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << how;
        // The mouse is the controls' own again.
        int downs = 0;
        s.target->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        s.Press(s.target, Scene::Screen(s.target, 8, 9));
        EXPECT_EQ(downs, 1) << how;
    }
}

TEST(DragDrop, StartDragHandlerThatEndsOrFailsLeavesNoDragBehind)
{
    for (const bool throws : {false, true}) {
        Scene s;
        s.source->SetDragMode(dmAutomatic);
        Accepting(s.target, s.log);
        s.source->OnStartDrag = [&](TObject*, TDragObject*&) {
            s.log.push_back("source start");
            if (throws) throw std::runtime_error("refused");
            s.source->EndDrag(true);
        };
        // (Begun by code when it throws: an exception must not cross Qt's
        // event delivery.)
        if (throws)
            EXPECT_THROW(s.source->BeginDrag(true), std::runtime_error);
        else
            s.Press(s.source, Scene::Screen(s.source, 5, 5));
        EXPECT_FALSE(s.source->Dragging());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        const Log expected = throws ? Log{"source start"} : Log{"source start", "source end nil 0,0"};
        EXPECT_EQ(s.log, expected);
        // The next drag runs as usual.
        s.source->OnStartDrag = nullptr;
        s.Press(s.source, Scene::Screen(s.source, 5, 5));
        s.Move(s.source, Scene::Screen(s.target, 1, 1));
        s.Release(s.source, Scene::Screen(s.target, 1, 1));
        EXPECT_EQ(s.log.back(), "source end target 1,1") << throws;
    }
}

// BeginDrag from a press handler releases the press with its click first;
// a click handler that frees the control leaves no drag and nothing of it
// touched.
TEST(DragDrop, ClickHandlerThatFreesTheControlBeforeItsDragStartsLeavesNoDrag)
{
    Scene s;
    s.source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { s.source->BeginDrag(false); };
    s.source->OnClick = [&](TObject*) { FreeInHandler(s.source); };
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    EXPECT_EQ(s.source, nullptr) << "the click came";
    EXPECT_EQ(TDragSession::Active(), nullptr);
    int downs = 0;
    s.other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    s.Press(s.other, Scene::Screen(s.other, 1, 1));
    EXPECT_EQ(downs, 1);
}

TEST(DragDrop, BeginDragWithThresholdStartsOnlyWhenTheMouseHasMovedThatFar)
{
    Scene s;
    Accepting(s.source, s.log);
    s.source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        s.log.push_back("source down");
        s.source->BeginDrag(false, 10);
    };
    s.source->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        s.log.push_back("source up " + At(X, Y));
    };
    s.source->OnClick = [&](TObject*) { s.log.push_back("source click"); };
    // The press ends at BeginDrag; a release before the threshold ends the
    // drag that never started.
    s.Press(s.source, Scene::Screen(s.source, 20, 20));
    s.Move(s.source, Scene::Screen(s.source, 29, 11));
    s.Release(s.source, Scene::Screen(s.source, 29, 11));
    const Log clickOnly{"source down", "source click", "source up 20,20", "source start", "source end nil 0,0"};
    EXPECT_EQ(s.log, clickOnly);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a drag that never started shows no cursor";

    s.log.clear();
    s.Press(s.source, Scene::Screen(s.source, 20, 20));
    s.Move(s.source, Scene::Screen(s.source, 20, 30));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    s.Release(s.source, Scene::Screen(s.source, 21, 30));
    const Log dragged{"source down",
                      "source click",
                      "source up 20,20",
                      "source start",
                      "source over enter source 20,30",
                      "source over move source 20,30",
                      "source over move source 21,30",
                      "source over leave source 21,30",
                      "source drop source 21,30",
                      "source end source 21,30"};
    EXPECT_EQ(s.log, dragged);
}

// A drag object of the application's own is what targets see as Source.
class TNamedDragObject : public TDragObject {};

TEST(DragDrop, StartDragObjectFromTheHandlerIsTheSourceTargetsSee)
{
    Scene s;
    TNamedDragObject carried;
    s.source->SetDragMode(dmAutomatic);
    s.source->OnStartDrag = [&](TObject*, TDragObject*& Object) { Object = &carried; };
    TObject* seenOver = nullptr;
    TObject* seenDrop = nullptr;
    s.target->OnDragOver = [&](TObject*, TObject* Source, int, int, TDragState, bool&) { seenOver = Source; };
    s.target->OnDragDrop = [&](TObject*, TObject* Source, int, int) { seenDrop = Source; };
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    s.Move(s.source, Scene::Screen(s.target, 5, 5));
    s.Release(s.source, Scene::Screen(s.target, 5, 5));
    EXPECT_EQ(seenOver, &carried);
    EXPECT_EQ(seenDrop, &carried);
}

TEST(DragDrop, ChildWithoutAWindowIsATargetInItsOwnCoordinates)
{
    Scene s;
    auto* mark = new TControl(&s.owner);
    mark->SetName("mark");
    mark->SetBounds(20, 10, 20, 20);
    mark->SetParent(s.target);
    Accepting(mark, s.log);
    s.source->SetDragMode(dmAutomatic);
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    s.Move(s.source, Scene::Screen(s.target, 25, 12));
    s.Release(s.source, Scene::Screen(s.target, 25, 12));
    EXPECT_EQ(s.log.back(), "source end mark 5,2");
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "mark drop source 5,2"), s.log.end());
}

TEST(DragDrop, SourceOrTargetFreedDuringTheDragEndsItSafely)
{
    {
        // The target's handler frees the source: the drag ends without a
        // word and gives the mouse and the cursor back.
        Scene s;
        s.source->SetDragMode(dmAutomatic);
        s.target->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& Accept) {
            Accept = true;
            delete s.source;
            s.source = nullptr;
        };
        s.Press(s.source, Scene::Screen(s.source, 5, 5));
        const QPoint over = Scene::Screen(s.target, 5, 5);
        s.Move(s.target, over);
        EXPECT_EQ(s.source, nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        int downs = 0;
        s.other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        s.Press(s.other, Scene::Screen(s.other, 1, 1));
        EXPECT_EQ(downs, 1);
    }
    {
        // The target goes while the mouse is over it: the drop finds none.
        Scene s;
        s.source->SetDragMode(dmAutomatic);
        Accepting(s.target, s.log);
        s.Press(s.source, Scene::Screen(s.source, 5, 5));
        const QPoint over = Scene::Screen(s.target, 5, 5);
        s.Move(s.source, over);
        delete s.target;
        s.Release(s.source, Scene::Screen(s.source, 5, 5) + QPoint(95, 0));
        EXPECT_EQ(s.log.back(), "source end nil 0,0");
    }
}

TEST(Dock, FloatsInAToolWindowOfItsOwnAndDocksBackLaidOutByItsAlignment)
{
    Scene s;
    s.target->SetDockSite(true);
    s.source->ManualFloat({400, 300, 480, 350});
    ASSERT_TRUE(s.source->Floating());
    QWidget* tool = s.source->Handle()->window();
    EXPECT_NE(tool, &s.window);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(tool->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(tool->geometry(), QRect(400, 300, 80, 50));
    EXPECT_EQ(s.source->ClientToScreen({0, 0}), (TPoint{400, 300}));

    const int windowsFloating = QApplication::topLevelWidgets().size();
    s.source->ManualDock(s.target, nullptr, alClient);
    EXPECT_FALSE(s.source->Floating());
    EXPECT_EQ(s.source->Parent(), s.target);
    EXPECT_EQ(s.source->BoundsRect(), s.target->ClientRect());
    EXPECT_EQ(s.source->Handle()->parentWidget(), s.target->Handle());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsFloating - 1) << "the tool window is freed";
}

TEST(Dock, DraggedOntoASiteItDocksThereAndElsewhereItFloats)
{
    Scene s;
    s.target->SetDockSite(true);
    s.source->SetDragMode(dmAutomatic);
    s.source->SetDragKind(dkDock);
    Record(s.source, s.log);
    // A click without a move does not undock anything.
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    s.Release(s.source, Scene::Screen(s.source, 5, 5));
    EXPECT_FALSE(s.source->Floating());
    EXPECT_EQ(s.source->Parent(), nullptr);

    s.log.clear();
    s.Press(s.source, Scene::Screen(s.source, 5, 5));
    s.Move(s.source, Scene::Screen(s.target, 15, 10));
    EXPECT_EQ(OverrideShape(), Qt::DragMoveCursor) << "over a site";
    s.Release(s.source, Scene::Screen(s.target, 15, 10));
    EXPECT_EQ(s.source->Parent(), s.target);
    EXPECT_EQ(s.source->BoundsRect(), (TRect{10, 5, 70, 55})) << "where the mouse left it";
    EXPECT_EQ(s.log, (Log{"source startdock", "source enddock target"}));

    // Dragged from the site onto the window's empty part: no site there.
    s.log.clear();
    const QPoint from = Scene::Screen(s.source, 1, 1);
    s.Press(s.source, from);
    const QPoint empty = Scene::Screen(s.target, 20, 55); // below the site, in the window
    s.Move(s.source, empty);
    EXPECT_EQ(OverrideShape(), Qt::ArrowCursor) << "floating is no refusal";
    s.Release(s.source, empty);
    EXPECT_TRUE(s.source->Floating());
    EXPECT_EQ(s.log, (Log{"source startdock", "source enddock nil"}));
    const QPoint moved = empty - from;
    const TPoint origin = s.source->ClientToScreen({0, 0});
    EXPECT_EQ(QPoint(origin.X, origin.Y), Scene::Screen(s.target, 10, 5) + moved);
}

// Floating and docking by code lay the control out, and so does a site that
// is resized; the control's resize handler may free it, the site it docks
// into, or another control the site lays out after it: nothing freed is
// touched after that (the address sanitizer's build tells), and no tool
// window is left behind.
TEST(Dock, ResizeHandlerThatFreesAControlLeavesNothingDangling)
{
    enum class Step { Float, Dock, DockFilling, ResizeSite };
    enum class Frees { Control, Site, Next };
    struct Case {
        const char* what;
        TAlign align;
        bool floatingFirst;
        Step step;
        Frees frees;
    };
    const Case cases[] = {
        {"floating frees the control", alNone, false, Step::Float, Frees::Control},
        {"floating, laid out by its alignment, frees the control", alClient, false, Step::Float, Frees::Control},
        {"floating again, laid out by its alignment, frees the control", alClient, true, Step::Float, Frees::Control},
        {"docking frees the control", alClient, false, Step::Dock, Frees::Control},
        {"docking frees the site", alClient, false, Step::Dock, Frees::Site},
        {"docking frees the site, which lays out another control after it", alTop, false, Step::Dock, Frees::Site},
        {"docking from its tool window frees the control", alClient, true, Step::Dock, Frees::Control},
        {"docking from its tool window frees the site", alClient, true, Step::Dock, Frees::Site},
        // Aligned first, in the tool window: the site goes before the dock.
        {"docking from its tool window to fill the site frees the site", alNone, true, Step::DockFilling, Frees::Site},
        {"the site resized frees the control it lays out next", alTop, false, Step::ResizeSite, Frees::Next},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        const auto windows = QApplication::topLevelWidgets().size();
        s.source->SetBounds(10, 10, 30, 20);
        s.source->SetAlign(c.align);
        if (c.floatingFirst) {
            s.source->ManualFloat({400, 300, 440, 320});
            s.source->SetBounds(0, 0, 10, 10); // smaller than its tool window
        }
        // Another control in the site, laid out after an aligned source.
        TCustomControl* next = nullptr;
        if (c.align == alTop) {
            if (c.step == Step::ResizeSite) s.source->ManualDock(s.target);
            next = new TCustomControl(&s.owner);
            next->SetAlign(alClient);
            next->SetParent(s.target);
        }
        int resizes = 0;
        // The handler goes with the control: nothing of it is used after
        // the one call that frees.
        s.source->OnResize = [&](TObject*) {
            if (resizes++ == 0)
                FreeInHandler(c.frees == Frees::Site ? s.target : c.frees == Frees::Next ? next : s.source);
        };
        switch (c.step) {
        case Step::Float: s.source->ManualFloat({400, 300, 480, 350}); break;
        case Step::Dock: s.source->ManualDock(s.target); break;
        case Step::DockFilling: s.source->ManualDock(s.target, nullptr, alClient); break;
        case Step::ResizeSite: s.target->SetBounds(100, 10, 90, 60); break;
        }
        EXPECT_GT(resizes, 0) << "the handler was called";
        if (s.source) {
            // Docked into the site while it is there, else where it was.
            EXPECT_EQ(s.source->Floating(), c.step == Step::DockFilling);
            EXPECT_EQ(s.source->Floating() ? s.target : s.source->Parent(), s.target);
            delete s.source;
        }
        delete next;
        // A window freed while Qt delivers it an event goes once that is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "a tool window is left";
    }
}

TEST(Dock, SiteNeverTakesItselfOrAControlInsideIt)
{
    Scene s;
    s.source->SetDockSite(true);
    auto* inner = new TCustomControl(&s.owner);
    inner->SetBounds(5, 5, 20, 20);
    inner->SetParent(s.source);
    s.source->SetDragMode(dmAutomatic);
    s.source->SetDragKind(dkDock);
    s.Press(s.source, Scene::Screen(s.source, 2, 2));
    s.Move(s.source, Scene::Screen(s.source, 12, 12)); // over its own child, inside itself
    s.Release(s.source, Scene::Screen(s.source, 12, 12));
    EXPECT_TRUE(s.source->Floating()) << "a site under the mouse that is the dragged control itself floats it";
    EXPECT_EQ(inner->Parent(), s.source);
}

} // namespace
