// test-labels: gui
// test-app: gui
// A custom control on its window, driven by synthetic Qt events: mouse steps
// and click, enter and leave messages, keys and focus, opaque painting
// through the canvas, cursors, alignment of children and size constraints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/controls/popup_menu.h"
#include "platform/controls/win_control.h"
#include "tests/support/pictures.h"

using namespace platform;

namespace {

// Logs what reaches the control as short text, in order of arrival, so a test can compare a whole
// sequence at once. Most overrides do not call the base class, so its own handling is left out
// there.
class TProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<std::string> log;
    int paints = 0;

protected:
    // Messages stop here: nothing is passed to the base class, and those other than enter and
    // leave are dropped without a log entry.
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == CM_MOUSEENTER) log.push_back("enter");
        if (Message.Msg == CM_MOUSELEAVE) log.push_back("leave");
    }
    void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override
    {
        // The button is logged as its number: a left press at 7,8 with Shift held gives "down 0
        // 7,8 shift".
        log.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                      (S.Contains(ssShift) ? " shift" : ""));
        TCustomControl::MouseDown(B, S, X, Y);
    }
    void MouseUp(TMouseButton B, TShiftState, int X, int Y) override
    {
        log.push_back("up " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseMove(TShiftState, int X, int Y) override
    {
        log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    }
    void Click() override { log.push_back("click"); }
    void KeyDown(std::uint16_t& Key, TShiftState) override { log.push_back("key " + std::to_string(Key)); }
    void DoEnter() override { log.push_back("focus"); }
    void Paint() override
    {
        ++paints;
        // The widget is marked as painting opaquely, so Qt does not clear it first. The fill has
        // to cover the whole client area, or old pixels would remain.
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->FillRect(ClientRect());
        Canvas()->Pen()->SetColor(clYellow);
        Canvas()->MoveTo(0, 0);
        Canvas()->LineTo(30, 30);
    }
};

// A window with one probe on it. Members are destroyed in reverse order, so the owner goes while
// the window still exists; the owner must also come before control, whose initializer uses it.
struct Host {
    QWidget window;
    TComponent owner{nullptr};
    TProbe* control = new TProbe(&owner);
    Host()
    {
        window.resize(200, 100);
        control->SetBounds(10, 20, 60, 40);
        control->SetParentWindow(&window);
        EXPECT_TRUE(control->HandleNeeded());
        window.show();
    }
    void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // On a release Qt reports the buttons still held, hence none; on other events the given
        // button is passed as held.
        QMouseEvent e(type, QPointF(p), control->Handle()->mapToGlobal(QPointF(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
        // Delivered before the call returns, so the log can be read at once and the event can live
        // on the stack.
        QApplication::sendEvent(control->Handle(), &e);
    }
};

TEST(CustomControl, MouseStepsClickAndEnterLeave)
{
    Host h;
    QWidget* w = h.control->Handle();
    EXPECT_TRUE(w->hasMouseTracking());
    EXPECT_TRUE(w->testAttribute(Qt::WA_OpaquePaintEvent));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
    h.Mouse(QEvent::MouseMove, Qt::NoButton, {5, 6});
    h.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {7, 8}, Qt::ShiftModifier);
    h.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {7, 8});
    h.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {7, 8});
    h.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {90, 8}); // released outside: no click
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    // Click comes before up. The second release at x 90 is past the control's width of 60, so it
    // gives up but no click.
    const std::vector<std::string> expected{"enter",    "move 5,6",   "down 0 7,8 shift", "click",
                                            "up 0 7,8", "down 0 7,8", "up 0 90,8",        "leave"};
    EXPECT_EQ(h.control->log, expected);
}

TEST(CustomControl, RightClickShowsTheContextMenuAfterMouseUp)
{
    Host h;
    auto* menu = new TPopupMenu(&h.owner);
    int popups = 0;
    menu->OnPopup = [&](TObject*) {
        ++popups;
        h.control->log.push_back("popup");
    };
    h.control->SetPopupMenu(menu);
    h.Mouse(QEvent::MouseButtonPress, Qt::RightButton, {3, 3});
    h.Mouse(QEvent::MouseButtonRelease, Qt::RightButton, {3, 3});
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(h.control->log.back(), "popup");
    EXPECT_EQ(menu->PopupComponent(), h.control);
    // Deleted while still attached, so the control has to drop its pointer or it would be left
    // dangling.
    delete menu;
    EXPECT_EQ(h.control->PopupMenu(), nullptr) << "a freed menu is let go";
}

TEST(CustomControl, KeysAndFocus)
{
    Host h;
    h.control->SetFocus();
    // SetFocus and this event together must give a single "focus" entry.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(h.control->Handle(), &focus);
    // Qt's code for the left arrow does not fit the 16-bit key, so it has to be translated, to 37.
    // Letter A is 65.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(h.control->Handle(), &key);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(h.control->Handle(), &letter);
    const std::vector<std::string> expected{"focus", "key 37", "key 65"};
    EXPECT_EQ(h.control->log, expected);
}

TEST(CustomControl, PaintsOpaquelyThroughItsCanvas)
{
    Host h;
    const QImage picture = h.control->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(60, 40));
    EXPECT_GE(h.control->paints, 1);
    // The point 30,5 lies off the diagonal and shows the fill; 3,3 lies on the line.
    EXPECT_EQ(FromQRgb(picture.pixel(30, 5)), clNavy);
    EXPECT_EQ(FromQRgb(picture.pixel(3, 3)), clYellow);
    testsupport::SavePicture(picture, "custom_control");

    const QImage direct = h.control->PaintToImage();
    EXPECT_EQ(FromQRgb(direct.pixel(29, 29)), clYellow);
    EXPECT_EQ(FromQRgb(direct.pixel(30, 30)), clNavy) << "the line leaves out its last pixel";
}

TEST(CustomControl, BoundsCursorAlignmentAndConstraints)
{
    Host h;
    h.control->SetCursor(crHandPoint);
    EXPECT_EQ(h.control->Handle()->cursor().shape(), Qt::PointingHandCursor);
    int resizes = 0;
    h.control->OnResize = [&](TObject*) { ++resizes; };
    // Takes effect at once: the width falls from 60 to 50, the widget follows, and one resize is
    // reported.
    h.control->Constraints()->SetMaxWidth(50);
    EXPECT_EQ(h.control->Width(), 50);
    EXPECT_EQ(h.control->Handle()->width(), 50);
    EXPECT_EQ(resizes, 1);

    // Declared before its children, so it is destroyed after them.
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 100, 80);
    TControl top(nullptr), client(nullptr), left(nullptr);
    top.SetHeight(10);
    left.SetWidth(15);
    top.SetAlign(alTop);
    left.SetAlign(alLeft);
    client.SetAlign(alClient);
    top.SetParent(&parent);
    // Given its parent before left, yet it gets what the others leave: top takes the first 10
    // rows, left the next 15 columns, and client the rest from 15,10.
    client.SetParent(&parent);
    left.SetParent(&parent);
    EXPECT_EQ(top.BoundsRect(), (TRect{0, 0, 100, 10}));
    EXPECT_EQ(left.BoundsRect(), (TRect{0, 10, 15, 80}));
    EXPECT_EQ(client.BoundsRect(), (TRect{15, 10, 100, 80}));
    // Widening the parent by 20 realigns the children without a further call; client's right edge
    // moves from 100 to 120.
    parent.SetBounds(0, 0, 120, 80);
    EXPECT_EQ(client.BoundsRect(), (TRect{15, 10, 120, 80}));
}

} // namespace
