// test-labels: gui
// test-app: gui
// Drag and dock handlers that throw, one case for each handler at each
// moment the drag machinery calls it, driven through the top-level window as
// the window system delivers input (and by code for the manual calls): the
// exception reaches the application's handler (input) or the caller (code)
// and never Qt, the drag ends with the mouse, the keys and the cursor given
// back, and the source hears its end unless its start failed or its end
// handler is the one that threw. Then handlers that free a control (the
// source, a target, the dock site) or run a drag of another control
// meanwhile: nothing freed is touched (the address sanitizer's build tells),
// and the same holds after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/controls/drag_drop.h"
#include "platform/controls/win_control.h"
#include "tests/platform/controls/drag_scene.h"
#include "tests/support/handled_exceptions.h"

using namespace platform;

namespace {

using LogEntries = std::vector<std::string>;

// One step of the user's gesture, or a call by code.
enum class Act {
    PressSource,     // left press on the source
    OntoTarget,      // move onto the target (past any threshold)
    WithinTarget,    // move on inside the target
    OntoOther,       // move on to the third control
    Release,         // release where the mouse is
    Escape,          // the Escape key
    EndDragCancel,   // code: source->EndDrag(false)
    EndDragDrop,     // code: source->EndDrag(true)
    BeginDragByCode, // code: source->BeginDrag(true) with the pointer over the target
    EndOtherDrag,    // code: other->EndDrag(true)
};

bool ByCode(Act A)
{
    return A == Act::EndDragCancel || A == Act::EndDragDrop || A == Act::BeginDragByCode || A == Act::EndOtherDrag;
}

// What a handler does once after logging its call, besides throwing.
enum class Deed {
    None,
    FreeSource,
    FreeTarget,
    FreeOther,
    DragOtherThenFreeSource, // BeginDrag(true) and EndDrag(false) of the third control, then free the source
    FreeSourceThenDragOther, // free the source, then BeginDrag(true) of the third control, left running
};

// The source, a target and a third control on a shown window, every drag,
// dock and resize handler of each logging its call; the handlers named in
// failing (by the first words of their entry) throw, each once, with their
// entry; the handler named in deedBy does deed, once.
struct ThrowingScene : drag_scene::TDragScene {
    LogEntries log;
    LogEntries failing;
    LogEntries thrown;
    LogEntries escapedToQt;
    LogEntries caught;
    std::string deedBy;
    Deed deed = Deed::None;
    bool pressed = false;
    QPoint mouse;
    // Where the gestures go in the window, whichever control is freed.
    QPoint onSource, ontoTarget, withinTarget, ontoOther;

    ThrowingScene()
    {
        // Larger than the source, which fills it when docked there.
        target->SetBounds(100, 10, 90, 70);
        for (TControl* c : {source, target, other})
            Log(c);
        onSource = InWindow(source, 5, 5);
        ontoTarget = InWindow(target, 15, 10);
        withinTarget = InWindow(target, 18, 12);
        ontoOther = InWindow(other, 4, 4);
    }

    // The source drags by itself, or docks into the target (a dock site, the
    // source aligned to fill it).
    void DragsAs(TDragKind Kind)
    {
        source->SetDragMode(dmAutomatic);
        source->SetDragKind(Kind);
        if (Kind == dkDock) {
            target->SetDockSite(true);
            source->SetAlign(alClient);
        }
    }

    // Whether a log entry is of the handler named (its first words).
    static bool IsOf(const std::string& Entry, const std::string& Handler)
    {
        return Entry.rfind(Handler, 0) == 0 && (Entry.size() == Handler.size() || Entry[Handler.size()] == ' ');
    }
    // The first entry of Handler in the log (the end when none).
    LogEntries::const_iterator FirstOf(const std::string& Handler) const
    {
        return std::find_if(log.begin(), log.end(), [&](const std::string& e) { return IsOf(e, Handler); });
    }

    void Note(const std::string& Entry)
    {
        log.push_back(Entry);
        if (deed != Deed::None && IsOf(Entry, deedBy)) Perform(std::exchange(deed, Deed::None));
        for (const std::string& f : failing) {
            if (IsOf(Entry, f) && std::find(thrown.begin(), thrown.end(), f) == thrown.end()) {
                thrown.push_back(f);
                throw std::runtime_error(Entry);
            }
        }
    }

    static void Free(TCustomControl*& C)
    {
        delete C;
        C = nullptr;
    }
    void DragOther()
    {
        QCursor::setPos(window.mapToGlobal(ontoOther));
        other->BeginDrag(true);
    }
    void Perform(Deed D)
    {
        switch (D) {
        case Deed::None: break;
        case Deed::FreeSource: Free(source); break;
        case Deed::FreeTarget: Free(target); break;
        case Deed::FreeOther: Free(other); break;
        case Deed::DragOtherThenFreeSource:
            DragOther();
            other->EndDrag(false);
            Free(source);
            break;
        case Deed::FreeSourceThenDragOther:
            Free(source);
            DragOther();
            break;
        }
    }

    void Log(TControl* C)
    {
        const std::string me = C->Name();
        const auto at = [](int X, int Y) { return std::to_string(X) + "," + std::to_string(Y); };
        C->OnStartDrag = [this, me](TObject*, TDragObject*&) { Note(me + " start"); };
        C->OnStartDock = [this, me](TObject*, TDragDockObject*&) { Note(me + " startdock"); };
        C->OnDragOver = [this, me](TObject*, TObject*, int, int, TDragState State, bool& Accept) {
            Accept = true;
            Note(me + " over " + (State == dsDragEnter ? "enter" : State == dsDragLeave ? "leave" : "move"));
        };
        C->OnDragDrop = [this, me, at](TObject*, TObject* Source, int X, int Y) {
            Note(me + " drop " + drag_scene::NameOf(Source) + " " + at(X, Y));
        };
        C->OnEndDrag = [this, me, at](TObject*, TObject* Target, int X, int Y) {
            Note(me + " end " + drag_scene::NameOf(Target) + " " + at(X, Y));
        };
        C->OnEndDock = [this, me](TObject*, TObject* Target, int, int) {
            Note(me + " enddock " + drag_scene::NameOf(Target));
        };
        C->OnResize = [this, me](TObject*) { Note(me + " resize"); };
    }

    // Input goes to the top-level window at a control's client point, as
    // the window system delivers it.
    QPoint InWindow(TControl* C, int X, int Y) const
    {
        const TPoint p = C->ClientToScreen({X, Y});
        return window.mapFromGlobal(QPoint(p.X, p.Y));
    }
    void MoveTo(QPoint At)
    {
        mouse = At;
        QTest::mouseMove(window.windowHandle(), At);
    }
    void Press(QPoint At)
    {
        mouse = At;
        pressed = true;
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, At);
    }
    void Release()
    {
        pressed = false;
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, mouse);
    }
    void Key(Qt::Key K) { QTest::keyClick(window.windowHandle(), K); }

    void Do(Act A)
    {
        switch (A) {
        case Act::PressSource: Press(onSource); break;
        case Act::OntoTarget: MoveTo(ontoTarget); break;
        case Act::WithinTarget: MoveTo(withinTarget); break;
        case Act::OntoOther: MoveTo(ontoOther); break;
        case Act::Release: Release(); break;
        case Act::Escape: Key(Qt::Key_Escape); break;
        case Act::EndDragCancel:
            if (source) source->EndDrag(false);
            break;
        case Act::EndDragDrop:
            if (source) source->EndDrag(true);
            break;
        case Act::BeginDragByCode:
            QCursor::setPos(window.mapToGlobal(ontoTarget));
            QApplication::processEvents();
            source->BeginDrag(true);
            break;
        case Act::EndOtherDrag: other->EndDrag(true); break;
        }
    }

    // Runs A, keeping what it raised: from a call by code that is the
    // caller's; from input it has crossed Qt's event delivery.
    void Run(Act A)
    {
        try {
            Do(A);
        } catch (const std::exception& e) {
            (ByCode(A) ? caught : escapedToQt).push_back(e.what());
        }
    }
};

struct ThrowingCase {
    const char* what; // the handler and the moment
    TDragKind kind;
    LogEntries failing; // entries whose handlers throw
    std::vector<Act> acts;
    LogEntries tail; // the log from the first failing entry on
};

// The gestures: a drag from the source onto the target; a dock of the source
// into the target (a dock site, the source aligned to fill it).
const std::vector<Act> kDragDrop{Act::PressSource, Act::OntoTarget, Act::WithinTarget, Act::Release};
const std::vector<Act> kDragOn{Act::PressSource, Act::OntoTarget, Act::WithinTarget, Act::OntoOther, Act::Release};
const std::vector<Act> kDragEscape{Act::PressSource, Act::OntoTarget, Act::WithinTarget, Act::Escape, Act::Release};
const std::vector<Act> kDragCancelByCode{Act::PressSource, Act::OntoTarget, Act::EndDragCancel, Act::Release};
const std::vector<Act> kDragDropByCode{Act::PressSource, Act::OntoTarget, Act::EndDragDrop, Act::Release};
const std::vector<Act> kDragBegunByCode{Act::BeginDragByCode, Act::EndDragDrop};
const std::vector<Act> kDockDrop{Act::PressSource, Act::OntoTarget, Act::Release};
const std::vector<Act> kDockEscape{Act::PressSource, Act::OntoTarget, Act::Escape, Act::Release};
const std::vector<Act> kDockCancelByCode{Act::PressSource, Act::OntoTarget, Act::EndDragCancel, Act::Release};

const char* const kNoDrop = "source end nil 0,0";

const ThrowingCase kThrowingCases[] = {
    {"OnStartDrag at the press", dkDrag, {"source start"}, kDragDrop, {"source start"}},
    {"OnDragOver enter of the source at the press",
     dkDrag,
     {"source over enter"},
     kDragDrop,
     {"source over enter", kNoDrop}},
    {"OnDragOver enter", dkDrag, {"target over enter"}, kDragDrop, {"target over enter", kNoDrop}},
    {"OnDragOver move", dkDrag, {"target over move"}, kDragDrop, {"target over move", kNoDrop}},
    {"OnDragOver leave, moving on", dkDrag, {"target over leave"}, kDragOn, {"target over leave", kNoDrop}},
    {"OnDragOver leave at the release", dkDrag, {"target over leave"}, kDragDrop, {"target over leave", kNoDrop}},
    {"OnDragOver leave at Escape", dkDrag, {"target over leave"}, kDragEscape, {"target over leave", kNoDrop}},
    {"OnDragOver leave at EndDrag(false)",
     dkDrag,
     {"target over leave"},
     kDragCancelByCode,
     {"target over leave", kNoDrop}},
    {"OnDragDrop at the release", dkDrag, {"target drop"}, kDragDrop, {"target drop source 18,12", kNoDrop}},
    {"OnDragDrop at EndDrag(true)", dkDrag, {"target drop"}, kDragDropByCode, {"target drop source 15,10", kNoDrop}},
    {"OnEndDrag at the release", dkDrag, {"source end"}, kDragDrop, {"source end target 18,12"}},
    {"OnEndDrag at Escape", dkDrag, {"source end"}, kDragEscape, {kNoDrop}},
    {"OnEndDrag at EndDrag(false)", dkDrag, {"source end"}, kDragCancelByCode, {kNoDrop}},
    {"OnDragOver leave and OnEndDrag at the release",
     dkDrag,
     {"target over leave", "source end"},
     kDragDrop,
     {"target over leave", kNoDrop}},
    {"OnStartDrag at BeginDrag", dkDrag, {"source start"}, kDragBegunByCode, {"source start"}},
    {"OnDragOver enter at BeginDrag", dkDrag, {"target over enter"}, kDragBegunByCode, {"target over enter", kNoDrop}},
    {"OnStartDock at the press", dkDock, {"source startdock"}, kDockDrop, {"source startdock"}},
    {"OnResize of the control docking",
     dkDock,
     {"source resize"},
     kDockDrop,
     {"source resize", "source enddock target"}},
    {"OnEndDock at the release", dkDock, {"source enddock"}, kDockDrop, {"source enddock target"}},
    {"OnEndDock at Escape", dkDock, {"source enddock"}, kDockEscape, {"source enddock nil"}},
    {"OnEndDock at EndDrag(false)", dkDock, {"source enddock"}, kDockCancelByCode, {"source enddock nil"}},
};

// No drag is left, nor its cursor or a grab, and later input reaches the
// controls still there: a click, and Escape.
void ExpectNoDragAndInputGivenBack(ThrowingScene& s)
{
    EXPECT_EQ(TDragSession::Active(), nullptr);
    EXPECT_FALSE(s.source && s.source->Dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    if (s.pressed) s.Release();
    TCustomControl* control = s.other ? s.other : s.target;
    ASSERT_NE(control, nullptr);
    int clicks = 0;
    int escapes = 0;
    control->OnClick = [&](TObject*) { ++clicks; };
    control->OnKeyDown = [&](TObject*, std::uint16_t& Key, TShiftState) { escapes += Key == VK_ESCAPE; };
    s.Press(s.InWindow(control, 10, 10));
    s.Release();
    EXPECT_EQ(clicks, 1);
    control->SetFocus();
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

TEST(DragFailure, HandlerThatThrowsEndsTheDragAndLeavesInputToTheControls)
{
    for (const ThrowingCase& c : kThrowingCases) {
        SCOPED_TRACE(c.what);
        testsupport::HandledExceptions handled;
        ThrowingScene s;
        s.DragsAs(c.kind);
        s.failing = c.failing;
        bool failedByCode = false;
        for (Act a : c.acts) {
            const bool before = s.thrown.empty();
            s.Run(a);
            if (before && !s.thrown.empty()) failedByCode = ByCode(a);
        }

        EXPECT_EQ(s.thrown, c.failing) << "each failing handler was called";
        if (s.thrown.empty()) continue;
        EXPECT_EQ(LogEntries(s.FirstOf(c.failing.front()), s.log.cend()), c.tail)
            << "the drag ends at once, the source told";

        // Where the exceptions went: the caller of a call by code, the
        // application's handler for input; never through Qt.
        LogEntries raised;
        for (const std::string& f : c.failing)
            raised.push_back(*s.FirstOf(f));
        EXPECT_EQ(s.escapedToQt, LogEntries{});
        if (failedByCode) {
            EXPECT_EQ(s.caught, LogEntries{raised.front()});
            EXPECT_EQ(handled.Messages(), LogEntries{});
        } else {
            EXPECT_EQ(s.caught, LogEntries{});
            EXPECT_EQ(handled.Messages(), raised);
        }

        ExpectNoDragAndInputGivenBack(s);
    }
}

// A handler that frees a control or runs another drag, at the moment named.
struct FreeingCase {
    const char* what;
    TDragKind kind;
    const char* deedBy; // the entry whose handler does the deed (its first words)
    Deed deed;
    std::vector<Act> acts;
    LogEntries tail; // the log from that entry on
};

const std::vector<Act> kDockFloat{Act::PressSource, Act::OntoOther, Act::Release};
// The third control's drag run by code with the mouse over it, cancelled.
const LogEntries kOtherDragged{"other start", "other over enter", "other over move", "other over leave",
                               "other end nil 0,0"};

LogEntries Then(LogEntries First, const LogEntries& Next)
{
    First.insert(First.end(), Next.begin(), Next.end());
    return First;
}

const FreeingCase kFreeingCases[] = {
    {"OnDragDrop drags another control, then frees the source", dkDrag, "target drop", Deed::DragOtherThenFreeSource,
     kDragDrop, Then({"target drop source 18,12"}, kOtherDragged)},
    {"OnDragDrop at EndDrag(true) drags another control, then frees the source", dkDrag, "target drop",
     Deed::DragOtherThenFreeSource, kDragDropByCode, Then({"target drop source 15,10"}, kOtherDragged)},
    {"OnDragDrop of a drag begun by code drags another control, then frees the source", dkDrag, "target drop",
     Deed::DragOtherThenFreeSource, kDragBegunByCode, Then({"target drop source 15,10"}, kOtherDragged)},
    {"OnDragDrop frees the source", dkDrag, "target drop", Deed::FreeSource, kDragDrop, {"target drop source 18,12"}},
    {"OnDragDrop frees its target",
     dkDrag,
     "target drop",
     Deed::FreeTarget,
     kDragDrop,
     {"target drop source 18,12", "source end nil 18,12"}},
    {"OnDragOver move frees its target",
     dkDrag,
     "target over move",
     Deed::FreeTarget,
     kDragDrop,
     {"target over move", kNoDrop}},
    {"OnDragOver leave, moving on, frees the control the mouse goes to",
     dkDrag,
     "target over leave",
     Deed::FreeOther,
     kDragOn,
     {"target over leave", kNoDrop}},
    {"OnDragOver leave at EndDrag(false) frees the source",
     dkDrag,
     "target over leave",
     Deed::FreeSource,
     kDragCancelByCode,
     {"target over leave"}},
    {"OnStartDrag frees the source", dkDrag, "source start", Deed::FreeSource, kDragDrop, {"source start"}},
    // Begun by code: a window whose pressed widget is freed gets no more
    // widget events until the button is released.
    {"OnStartDrag at BeginDrag frees the source and drags another control",
     dkDrag,
     "source start",
     Deed::FreeSourceThenDragOther,
     {Act::BeginDragByCode, Act::EndDragDrop, Act::EndOtherDrag},
     {"source start", "other start", "other over enter", "other over move", "other over leave", "other drop other 4,4",
      "other end other 4,4"}},
    {"OnStartDock frees the source", dkDock, "source startdock", Deed::FreeSource, kDockDrop, {"source startdock"}},
    {"OnResize of the control docking frees the site",
     dkDock,
     "source resize",
     Deed::FreeTarget,
     kDockDrop,
     {"source resize", "source enddock nil"}},
    {"OnResize of the control docking frees it",
     dkDock,
     "source resize",
     Deed::FreeSource,
     kDockDrop,
     {"source resize"}},
    {"OnEndDock of a float frees the control",
     dkDock,
     "source enddock",
     Deed::FreeSource,
     kDockFloat,
     {"source enddock nil"}},
};

TEST(DragFailure, HandlerThatFreesAControlOrDragsAnotherLeavesNothingDangling)
{
    for (const FreeingCase& c : kFreeingCases) {
        SCOPED_TRACE(c.what);
        testsupport::HandledExceptions handled;
        ThrowingScene s;
        s.DragsAs(c.kind);
        s.deedBy = c.deedBy;
        s.deed = c.deed;
        for (Act a : c.acts)
            s.Run(a);

        EXPECT_EQ(s.deed, Deed::None) << "the handler was called";
        EXPECT_EQ(LogEntries(s.FirstOf(c.deedBy), s.log.cend()), c.tail);
        EXPECT_EQ(s.escapedToQt, LogEntries{});
        EXPECT_EQ(s.caught, LogEntries{});
        EXPECT_EQ(handled.Messages(), LogEntries{});
        ExpectNoDragAndInputGivenBack(s);
    }
}

} // namespace
