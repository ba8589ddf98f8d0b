/*
 * Keeps a control and its Qt window in step. HandleNeeded makes the window on demand through
 * CreateWnd, or AdoptWindow takes an existing widget; state set before then is held in the fields,
 * and later changes are passed on to the window. In the other direction the window reports through
 * the Dispatch methods and WindowBoundsChanged, with FFromWindow stopping a reported size from
 * being sent back. FWindow is a QPointer, so it reads as null once Qt has destroyed the widget.
 * TCustomControl paints through a canvas that is given its image just for the length of
 * PaintWindow.
 */
#include "platform/controls/win_control.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>

#include "platform/classes/typinfo.h"
#include "platform/controls/align_controls.h"
#include "platform/controls/control_window.h"

namespace platform {

const TClassInfo& TWinControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TWinControl>("TWinControl").Build();
    return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // The loop ends because SetParent(nullptr) takes the child out of FControls. Children leave
    // before the window goes, so that their own windows are not destroyed along with it.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    if (QWidget* window = FWindow.data()) {
        // Cleared before the widget is destroyed, so that code reached meanwhile finds no window
        // to use.
        FWindow = nullptr;
        auto* own = dynamic_cast<ControlWindow*>(window);
        if (own) own->Detach();
        if (own && own->Delivering()) {
            // Freed by a handler of one of its window's own events (a
            // resize, say), which Qt goes on delivering to the window.
            window->hide();
            window->deleteLater();
        } else {
            delete window;
        }
    }
}

void TWinControl::AdoptWindow(QWidget* Window)
{
    FWindow = Window;
    MarkWindow();
    // The fields are set directly and not through SetBounds, so adopting a widget runs neither
    // BoundsChanged nor a realign.
    FLeft = Window->x();
    FTop = Window->y();
    FWidth = Window->width();
    FHeight = Window->height();
}

bool TWinControl::HandleNeeded()
{
    if (FWindow) return true;
    // Under a core application, or none at all, the cast gives null: no widget can exist then, and
    // the control goes on without a window.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (auto* parent = dynamic_cast<TWinControl*>(Parent())) {
        if (!parent->HandleNeeded()) return false;
    }
    CreateWnd();
    return FWindow != nullptr;
}

QWidget* TWinControl::Handle()
{
    HandleNeeded();
    return FWindow;
}

void TWinControl::CreateWnd()
{
    QWidget* parentWindow = Parent() ? Parent()->FWindow.data() : FParentWindow;
    FWindow = new ControlWindow(this, parentWindow);
    MarkWindow();
    FWindow->setGeometry(FLeft, FTop, FWidth, FHeight);
    FWindow->setEnabled(Enabled());
    FWindow->setCursor(ControlWindow::CursorShapeOf(Cursor()));
    FWindow->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // A window without a parent would appear on the desktop as a window of its own, so it is left
    // hidden.
    if (parentWindow) FWindow->setVisible(Visible());
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->HandleNeeded();
    ApplyTabOrderToWindows();
}

namespace {
constexpr char kControlOfWindow[] = "platform.control";
}

// The window names its control, so that a drag can find the control under
// the mouse from the widget Qt finds there.
void TWinControl::MarkWindow()
{
    FWindow->setProperty(kControlOfWindow, QVariant::fromValue(static_cast<void*>(this)));
}

TWinControl* TWinControl::FromWindow(const QWidget* Window)
{
    if (!Window) return nullptr;
    // A widget without the property yields an invalid QVariant, whose value is null. The cast
    // needs MarkWindow to store exactly a TWinControl pointer, not one of a derived or base type.
    return static_cast<TWinControl*>(Window->property(kControlOfWindow).value<void*>());
}

void TWinControl::SetParentWindow(QWidget* Window)
{
    FParentWindow = Window;
    if (FWindow) {
        // Qt hides a widget when its parent changes and moves it to the new parent's origin, so
        // bounds and visibility are set again afterwards.
        FWindow->setParent(Window);
        FWindow->setGeometry(FLeft, FTop, FWidth, FHeight);
        FWindow->setVisible(Visible());
    }
}

void TWinControl::InsertControl(TControl* AControl)
{
    if (std::find(FControls.begin(), FControls.end(), AControl) != FControls.end()) return;
    FControls.push_back(AControl);
    auto* win = dynamic_cast<TWinControl*>(AControl);
    if (win) JoinTabList(win);
    if (win && FWindow) {
        if (win->FWindow) {
            win->FWindow->setParent(FWindow);
            win->FWindow->setGeometry(win->FLeft, win->FTop, win->FWidth, win->FHeight);
            win->FWindow->setVisible(win->Visible());
        } else {
            win->HandleNeeded();
        }
    }
    if (win) win->TakeStoredTabOrder();
    ApplyTabOrderToWindows();
    Realign();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    const auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it == FControls.end()) return;
    FControls.erase(it);
    LeaveTabList(AControl);
    // Otherwise the child's window would stay owned by this one and be destroyed with it. Qt
    // leaves it hidden.
    if (auto* win = dynamic_cast<TWinControl*>(AControl); win && win->FWindow) win->FWindow->setParent(nullptr);
    Realign();
}

void TWinControl::Realign() { AlignControls(FControls, ClientRect()); }

void TWinControl::SetTabStop(bool Value)
{
    FTabStop = Value;
    // Only a painted window follows it: a native widget keeps the focus
    // policy of its kind.
    if (auto* window = dynamic_cast<ControlWindow*>(FWindow.data()))
        window->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::Focused() const { return FWindow && FWindow->hasFocus(); }

void TWinControl::SetFocus()
{
    if (HandleNeeded()) FWindow->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetMouseCapture(bool Value)
{
    if (Value == FMouseCapture) return;
    FMouseCapture = Value;
    if (!FWindow || !FWindow->isVisible()) return;
    if (Value)
        FWindow->grabMouse();
    else
        FWindow->releaseMouse();
}

void TWinControl::Invalidate()
{
    if (FWindow) FWindow->update();
}

void TWinControl::Repaint()
{
    if (FWindow) FWindow->repaint();
}

void TWinControl::SetCursor(TCursor Value)
{
    TControl::SetCursor(Value);
    if (FWindow) FWindow->setCursor(ControlWindow::CursorShapeOf(Value));
}

TPoint TWinControl::ClientToScreen(const TPoint& P) const
{
    if (FWindow) {
        const QPoint p = FWindow->mapToGlobal(QPoint(P.X, P.Y));
        return {p.x(), p.y()};
    }
    return TControl::ClientToScreen(P);
}

// Key is this call's own copy: KeyDown and its handler may change it by reference, but the caller
// does not see the change.
void TWinControl::DispatchKeyDown(std::uint16_t Key, TShiftState Shift) { KeyDown(Key, Shift); }

void TWinControl::DispatchKeyUp(std::uint16_t Key, TShiftState Shift) { KeyUp(Key, Shift); }

void TWinControl::DispatchKeyPress(char Key) { KeyPress(Key); }

void TWinControl::DispatchFocus(bool Gained)
{
    if (Gained)
        DoEnter();
    else
        DoExit();
}

void TWinControl::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::WindowBoundsChanged(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The resize handlers may free the control.
    const TWatched<TControl> self(this);
    // Tells BoundsChanged that the window already has these bounds. When it is dragged to 300 by
    // 200, the control's size and its children follow, but setGeometry is not called again.
    FFromWindow = true;
    SetBounds(ALeft, ATop, AWidth, AHeight);
    if (self) FFromWindow = false;
}

void TWinControl::BoundsChanged()
{
    // The window's own events run the resize handlers, which may free the
    // control.
    const TWatched<TControl> self(this);
    if (FWindow && !FFromWindow) FWindow->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (self) Realign();
}

void TWinControl::VisibleChanged()
{
    if (FWindow && (Parent() || FParentWindow)) FWindow->setVisible(Visible());
}

void TWinControl::EnabledChanged()
{
    if (FWindow) FWindow->setEnabled(Enabled());
}

const TClassInfo& TCustomControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCustomControl>("TCustomControl").Build();
    return info;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(QImage& Image)
{
    // An image that still fits is used again. A negative size is raised to 0, so -3 by 10 asks for
    // 0 by 10, which gives a null image, and Paint is not run. Neither a kept nor a new image is
    // cleared here, so Paint has to cover the whole area.
    if (Image.size() != QSize(Width(), Height()) || Image.format() != QImage::Format_RGB32)
        Image = QImage(std::max(Width(), 0), std::max(Height(), 0), QImage::Format_RGB32);
    if (Image.isNull()) return;
    FCanvas.SetImage(&Image);
    // A fresh canvas state per paint, as a window's device context is.
    FCanvas.Brush()->SetColor(Color());
    FCanvas.Brush()->SetStyle(bsSolid);
    Paint();
    // Image belongs to the caller and may not outlive this call, so the canvas must not keep its
    // address.
    FCanvas.SetImage(nullptr);
}

QImage TCustomControl::PaintToImage()
{
    QImage image;
    PaintWindow(image);
    return image;
}

} // namespace platform
