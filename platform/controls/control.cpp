/*
 * Holds the base behaviour of controls: bounds, parent, visibility, alignment and the dispatch of
 * mouse input. Most setters return early when nothing changes, then store the value, run the
 * change hook and, where layout is affected, ask the parent to realign. The Dispatch methods turn
 * raw mouse input into overridable steps such as MouseDown and Click, which call the user's
 * handlers. A handler may free the control, so code that continues after one checks a TWatched
 * first.
 */
#include "platform/controls/control.h"

#include "platform/classes/typinfo.h"
#include "platform/controls/drag_drop.h"
#include "platform/controls/popup_menu.h"
#include "platform/controls/win_control.h"
#include "platform/mainthread/application_exception.h"

namespace platform {

const TClassInfo& TControl::StaticClassInfo()
{
    // Built on the first call and shared by later ones.
    static const TClassInfo& info = TClassBuilder<TControl>("TControl")
                                        .Property("Left", &TControl::Left, &TControl::SetLeft)
                                        .Property("Top", &TControl::Top, &TControl::SetTop)
                                        .Property("Width", &TControl::Width, &TControl::SetWidth)
                                        .Property("Height", &TControl::Height, &TControl::SetHeight)
                                        .Build();
    return info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // Applies new constraints to the current bounds; SetBounds does the clamping and returns early
    // if they already fit.
    FConstraints.OnChange = [this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); };
}

TControl::~TControl()
{
    // The drag session and the watches are told first, while the control still has its parent.
    TDragSession::ControlDestroyed(this);
    TControlWatch::Forget(this);
    SetParent(nullptr);
    ReleaseFloatHost();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Clamping precedes the comparison: at a maximum width of 100, asking a control already 100
    // wide for 150 changes nothing and runs no handler.
    AWidth = FConstraints.ClampWidth(AWidth);
    AHeight = FConstraints.ClampHeight(AHeight);
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    if (!resized && ALeft == FLeft && ATop == FTop) return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The children's layout and the resize handler may free the control.
    const TWatched<TControl> self(this);
    BoundsChanged();
    // A plain move skips this, though the parent is still realigned below.
    if (resized && self) Resize();
    if (self && FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent) return;
    // The old parent removes the control while FParent still names it, and the new one inserts it
    // with FParent already set.
    if (FParent) FParent->RemoveControl(this);
    FParent = AParent;
    if (FParent) FParent->InsertControl(this);
}

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible) return;
    FVisible = Value;
    // Showing the window runs its resize handlers, which may free the control.
    const TWatched<TControl> self(this);
    VisibleChanged();
    // Hidden controls take no room in the layout, so the siblings may have to move either way.
    if (self && FParent) FParent->Realign();
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled) return;
    FEnabled = Value;
    EnabledChanged();
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == FAlign) return;
    FAlign = Value;
    // Needed for alNone too, because the space given up goes to the siblings.
    if (FParent) FParent->Realign();
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    // The menu reports its destruction to Notification, which clears the pointer; without this
    // FPopupMenu would dangle.
    if (Value) Value->FreeNotification(this);
}

void TControl::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Invalidate();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

std::intptr_t TControl::Perform(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    // The message is handled directly, before Perform returns. The result stays 0 unless WndProc
    // is overridden and sets it.
    TMessage message{Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage&) {}

TPoint TControl::ClientToScreen(const TPoint& P) const
{
    // Adds up offsets through the chain of parents. At (10, 20) in a parent whose client origin is
    // (100, 200) on screen, the point (5, 5) becomes (115, 225). Without a parent, Left and Top
    // count as screen coordinates.
    const TPoint origin = FParent ? FParent->ClientToScreen({FLeft, FTop}) : TPoint{FLeft, FTop};
    return {P.X + origin.X, P.Y + origin.Y};
}

TPoint TControl::ScreenToClient(const TPoint& P) const
{
    const TPoint origin = ClientToScreen({0, 0});
    return {P.X - origin.X, P.Y - origin.Y};
}

void TControl::DispatchMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double)
{
    // A handler may free the control: nothing of it is touched after that.
    const TWatched<TControl> self(this);
    if (Double) {
        // Set for any button, so MouseDown sees it too, while DblClick runs for the left button
        // only.
        Shift.Include(ssDouble);
        if (Button == mbLeft) DblClick();
        if (!self) return;
    }
    // An automatic drag takes the left press: the control's own mouse steps
    // never see it. A dockable control waits for the mouse to move, so a
    // click does not float it.
    const TPoint screen = ClientToScreen({X, Y});
    TDragSession::NotePress(screen);
    if (Button == mbLeft && FDragMode == dmAutomatic) {
        // Keeps the release that follows from counting as a click.
        FClicking = false;
        // The press comes from the window: a drag handler's exception goes to
        // the application's handler, never through Qt's event delivery.
        CallGuarded([&] { TDragSession::Begin(this, screen, FDragKind == dkDrag, -1); });
        return;
    }
    // The second press of a double click does not arm a click, so the sequence gives one Click and
    // one DblClick. It is set before MouseDown, whose handler may free the control.
    FClicking = Button == mbLeft && !Double;
    MouseDown(Button, Shift, X, Y);
}

void TControl::DispatchMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A handler may free the control: nothing of it is touched after that.
    const TWatched<TControl> self(this);
    if (Button == mbLeft && FClicking) {
        // Cleared before Click runs, since the control may be gone afterwards.
        FClicking = false;
        // Releasing outside the client area cancels the click, but MouseUp still follows.
        if (ClientRect().Contains({X, Y})) Click();
        if (!self) return;
    }
    MouseUp(Button, Shift, X, Y);
    // The context menu comes after MouseUp, in screen coordinates as DispatchContextPopup expects.
    if (self && Button == mbRight) DispatchContextPopup(ClientToScreen({X, Y}));
}

void TControl::DispatchMouseMove(TShiftState Shift, int X, int Y) { MouseMove(Shift, X, Y); }

bool TControl::DispatchMouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos)
{
    return DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos)
{
    // The sign picks the direction and the amount is not passed on. A delta of 0 counts as
    // unhandled.
    if (WheelDelta < 0) return DoMouseWheelDown(Shift, MousePos);
    if (WheelDelta > 0) return DoMouseWheelUp(Shift, MousePos);
    return false;
}

bool TControl::DoMouseWheelDown(TShiftState, const TPoint&) { return false; }
bool TControl::DoMouseWheelUp(TShiftState, const TPoint&) { return false; }

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

} // namespace platform
