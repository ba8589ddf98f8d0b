// test-labels: gui
// test-app: gui
// Drag and dock handlers that throw, one case for each handler at each
// moment the drag machinery calls it, driven through the top-level window as
// the window system delivers input (and by code for the manual calls): the
// exception reaches the application's handler (input) or the caller (code)
// and never Qt, the drag ends with the mouse, the keys and the cursor given
// back, and the source hears its end unless its start failed or its end
// handler is the one that threw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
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
};

bool ByCode(Act A) { return A == Act::EndDragCancel || A == Act::EndDragDrop || A == Act::BeginDragByCode; }

// The source, a target and a third control on a shown window, every drag,
// dock and resize handler of each logging its call; the handlers named in
// failing (by the first words of their entry) throw, each once, with their
// entry.
struct ThrowingScene : drag_scene::TDragScene {
    LogEntries log;
    LogEntries failing;
    LogEntries thrown;
    LogEntries escapedToQt;
    LogEntries caught;
    bool pressed = false;
    QPoint mouse;

    ThrowingScene()
    {
        // Larger than the source, which fills it when docked there.
        target->SetBounds(100, 10, 90, 70);
        for (TControl* c : {source, target, other})
            Log(c);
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
        for (const std::string& f : failing) {
            if (IsOf(Entry, f) && std::find(thrown.begin(), thrown.end(), f) == thrown.end()) {
                thrown.push_back(f);
                throw std::runtime_error(Entry);
            }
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
        case Act::PressSource: Press(InWindow(source, 5, 5)); break;
        case Act::OntoTarget: MoveTo(InWindow(target, 15, 10)); break;
        case Act::WithinTarget: MoveTo(InWindow(target, 18, 12)); break;
        case Act::OntoOther: MoveTo(InWindow(other, 4, 4)); break;
        case Act::Release: Release(); break;
        case Act::Escape: Key(Qt::Key_Escape); break;
        case Act::EndDragCancel: source->EndDrag(false); break;
        case Act::EndDragDrop: source->EndDrag(true); break;
        case Act::BeginDragByCode:
            QCursor::setPos(window.mapToGlobal(InWindow(target, 15, 10)));
            QApplication::processEvents();
            source->BeginDrag(true);
            break;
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

TEST(DragFailure, HandlerThatThrowsEndsTheDragAndLeavesInputToTheControls)
{
    for (const ThrowingCase& c : kThrowingCases) {
        SCOPED_TRACE(c.what);
        testsupport::HandledExceptions handled;
        ThrowingScene s;
        s.source->SetDragMode(dmAutomatic);
        s.source->SetDragKind(c.kind);
        if (c.kind == dkDock) {
            s.target->SetDockSite(true);
            s.source->SetAlign(alClient);
        }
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

        EXPECT_EQ(TDragSession::Active(), nullptr);
        EXPECT_FALSE(s.source->Dragging());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

        // Later input reaches the controls: a click, and Escape.
        if (s.pressed) s.Release();
        int clicks = 0;
        int escapes = 0;
        s.other->OnClick = [&](TObject*) { ++clicks; };
        s.other->OnKeyDown = [&](TObject*, std::uint16_t& Key, TShiftState) { escapes += Key == VK_ESCAPE; };
        s.Press(s.InWindow(s.other, 10, 10));
        s.Release();
        EXPECT_EQ(clicks, 1);
        s.other->SetFocus();
        s.Key(Qt::Key_Escape);
        EXPECT_EQ(escapes, 1);
    }
}

} // namespace
