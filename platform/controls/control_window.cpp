/*
 * Translates Qt's events for one widget into calls on the control it holds. The handlers that
 * reach the control test FControl first, since Detach sets it to null, then convert buttons,
 * modifiers, keys and positions with the static helpers and pass them to the control's dispatch
 * methods, Perform or WindowBoundsChanged. Painting runs the other way: the control fills an image
 * that the window copies onto itself. Every event but the deferred delete is counted while it is
 * delivered, which Delivering reports.
 */
#include "platform/controls/control_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/controls/messages.h"
#include "platform/controls/win_control.h"

namespace platform {

namespace {

// Returns false for a button with no counterpart, such as a side button, and leaves Result unset;
// callers must test the return value before reading it.
bool ButtonOf(Qt::MouseButton Button, TMouseButton& Result)
{
    switch (Button) {
    case Qt::LeftButton: Result = mbLeft; return true;
    case Qt::RightButton: Result = mbRight; return true;
    case Qt::MiddleButton: Result = mbMiddle; return true;
    default: return false;
    }
}

} // namespace

ControlWindow::ControlWindow(TWinControl* Control, QWidget* Parent) : QWidget(Parent), FControl(Control)
{
    // The control paints every pixel itself and follows the mouse without a
    // button pressed (its enter, leave and hover handling need the moves).
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt then does not fill the background before paintEvent, so the image has to cover the whole
    // window.
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

TShiftState ControlWindow::ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState shift;
    if (Modifiers & Qt::ShiftModifier) shift.Include(ssShift);
    if (Modifiers & Qt::AltModifier) shift.Include(ssAlt);
    if (Modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
    if (Buttons & Qt::LeftButton) shift.Include(ssLeft);
    if (Buttons & Qt::RightButton) shift.Include(ssRight);
    if (Buttons & Qt::MiddleButton) shift.Include(ssMiddle);
    return shift;
}

// Zero means no mapping, and the key handlers then send no key-down or key-up. Digits and A to Z
// pass unchanged because Qt's codes for them equal the virtual-key codes. Function keys are
// consecutive in both sets, so only the offset is carried over: Key_F5 gives VK_F1 + 4, which is
// VK_F5.
std::uint16_t ControlWindow::VirtualKeyOf(int QtKey)
{
    if ((QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) || (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z))
        return static_cast<std::uint16_t>(QtKey);
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24) return static_cast<std::uint16_t>(VK_F1 + (QtKey - Qt::Key_F1));
    switch (QtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
    }
}

Qt::CursorShape ControlWindow::CursorShapeOf(TCursor Cursor)
{
    switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS:
    case crVSplit: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE:
    case crHSplit: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

bool ControlWindow::event(QEvent* Event)
{
    // The one event that deletes the window itself.
    if (Event->type() == QEvent::DeferredDelete) return QWidget::event(Event);
    // A count rather than a flag, because a handler may run a nested event loop that delivers to
    // this window again: it goes 1, 2, 1, 0, and the inner return must not end the outer delivery.
    // The decrement writes to the window after the handlers have run, so the window has to outlive
    // them.
    ++FDelivering;
    const bool handled = QWidget::event(Event);
    --FDelivering;
    return handled;
}

void ControlWindow::paintEvent(QPaintEvent*)
{
    if (!FControl) return;
    FControl->PaintWindow(FBackImage);
    QPainter painter(this);
    // Source mode replaces the window's pixels, alpha included, instead of blending the image over
    // what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, FBackImage);
}

void ControlWindow::Press(QMouseEvent* Event, bool Double)
{
    TMouseButton button;
    if (!FControl || !ButtonOf(Event->button(), button)) return;
    const QPoint p = Event->position().toPoint();
    FControl->DispatchMouseDown(button, ShiftOf(Event->modifiers(), Event->buttons()), p.x(), p.y(), Double);
}

void ControlWindow::mousePressEvent(QMouseEvent* Event) { Press(Event, false); }

void ControlWindow::mouseDoubleClickEvent(QMouseEvent* Event) { Press(Event, true); }

void ControlWindow::mouseReleaseEvent(QMouseEvent* Event)
{
    TMouseButton button;
    if (!FControl || !ButtonOf(Event->button(), button)) return;
    const QPoint p = Event->position().toPoint();
    // At a release, buttons() no longer contains the released button: letting go of the left one
    // alone passes mbLeft without ssLeft, while its press passes both.
    FControl->DispatchMouseUp(button, ShiftOf(Event->modifiers(), Event->buttons()), p.x(), p.y());
}

void ControlWindow::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FControl) return;
    const QPoint p = Event->position().toPoint();
    FControl->DispatchMouseMove(ShiftOf(Event->modifiers(), Event->buttons()), p.x(), p.y());
}

void ControlWindow::wheelEvent(QWheelEvent* Event)
{
    if (!FControl) return;
    const QPoint p = Event->globalPosition().toPoint();
    // The position is in screen coordinates here, unlike the client ones of the other mouse
    // handlers. The result decides acceptance: Qt offers a wheel event left unaccepted to the
    // parent widget.
    const bool handled = FControl->DispatchMouseWheel(ShiftOf(Event->modifiers(), Event->buttons()),
                                                      Event->angleDelta().y(), {p.x(), p.y()});
    Event->setAccepted(handled);
}

void ControlWindow::keyPressEvent(QKeyEvent* Event)
{
    if (!FControl) return;
    const std::uint16_t key = VirtualKeyOf(Event->key());
    // No mouse buttons are passed with a key, so the state never holds ssLeft, ssRight or ssMiddle
    // here.
    if (key) FControl->DispatchKeyDown(key, ShiftOf(Event->modifiers(), Qt::NoButton));
    const QString text = Event->text();
    if (text.size() == 1 && text.at(0).unicode() < 128) FControl->DispatchKeyPress(text.at(0).toLatin1());
    if (FControl && IsContextMenuKey(Event)) FControl->DispatchContextPopup(std::nullopt);
}

bool ControlWindow::IsContextMenuKey(const QKeyEvent* Event)
{
    // The keypad flag is dropped and the rest compared for equality, so Shift+F10 matches but
    // Ctrl+Shift+F10 does not.
    const Qt::KeyboardModifiers modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    return (Event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (Event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

void ControlWindow::contextMenuEvent(QContextMenuEvent* Event)
{
    // The control makes the gesture itself from the right button's release
    // and the keys, on every platform alike; the window system's own
    // context-menu event (on X11 already at the press) is taken and dropped,
    // so it reaches no parent widget either.
    Event->accept();
}

void ControlWindow::keyReleaseEvent(QKeyEvent* Event)
{
    if (!FControl) return;
    const std::uint16_t key = VirtualKeyOf(Event->key());
    if (key) FControl->DispatchKeyUp(key, ShiftOf(Event->modifiers(), Qt::NoButton));
}

void ControlWindow::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    if (FControl) FControl->DispatchFocus(true);
}

void ControlWindow::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    if (FControl) FControl->DispatchFocus(false);
}

void ControlWindow::enterEvent(QEnterEvent*)
{
    if (FControl) FControl->Perform(CM_MOUSEENTER);
}

void ControlWindow::leaveEvent(QEvent*)
{
    if (FControl) FControl->Perform(CM_MOUSELEAVE);
}

void ControlWindow::resizeEvent(QResizeEvent*)
{
    // Resize and move both report the full rectangle, so the control gets position and size
    // together whichever changed.
    if (FControl) FControl->WindowBoundsChanged(x(), y(), width(), height());
}

void ControlWindow::moveEvent(QMoveEvent*)
{
    if (FControl) FControl->WindowBoundsChanged(x(), y(), width(), height());
}

} // namespace platform
