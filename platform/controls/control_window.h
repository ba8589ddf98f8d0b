#pragma once
// ControlWindow: the QWidget behind a TWinControl. It turns Qt's input,
// focus, enter and leave, resize and paint events into the control's steps
// and messages; it never decides anything itself.

#include <QWidget>

#include "platform/controls/input.h"

namespace platform {

class TWinControl;

class ControlWindow : public QWidget {
public:
    ControlWindow(TWinControl* Control, QWidget* Parent);
    void Detach() { FControl = nullptr; }
    // Whether an event is being delivered to the window: a control freed by
    // a handler meanwhile leaves its window to be deleted once Qt is done
    // with it, since Qt goes on using the window after the handler.
    bool Delivering() const { return FDelivering > 0; }

    static TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
    static std::uint16_t VirtualKeyOf(int QtKey);
    static Qt::CursorShape CursorShapeOf(TCursor Cursor);
    // The Menu key or Shift+F10: the keyboard's context-menu gesture.
    static bool IsContextMenuKey(const QKeyEvent* Event);

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    void Press(QMouseEvent* Event, bool Double);
    TWinControl* FControl;
    int FDelivering = 0;
    QImage FBackImage;
};

} // namespace platform
