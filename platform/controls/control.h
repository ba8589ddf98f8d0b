#pragma once
// TControl: the class library's control: a component with bounds in its
// parent's client coordinates, alignment, anchors, size constraints, cursor,
// context menu, visibility and enabling, and the mouse steps (MouseDown,
// MouseMove, MouseUp, Click, wheel) that fire its events. Messages are
// dispatched synchronously through Perform and WndProc.
//
// A control with no parent counts its position as a screen position.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/classes/component.h"
#include "platform/classes/method.h"
#include "platform/controls/control_watch.h"
#include "platform/controls/drag_object.h"
#include "platform/controls/input.h"
#include "platform/controls/messages.h"
#include "platform/controls/size_constraints.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/geometry.h"

namespace platform {

class TWinControl;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
// Sender, MousePos (client coordinates; -1, -1 from the keyboard), Handled.
using TContextPopupEvent = TEvent<TObject*, TPoint, bool&>;

} // namespace platform

PLATFORM_ENUM(platform::TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
PLATFORM_ENUM(platform::TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")

namespace platform {

class TControl : public TComponent {
    PLATFORM_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // Bounds in the parent's client coordinates, clamped to the constraints.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    // The area children are laid out in, in the control's own coordinates;
    // a control with a frame or a title of its own keeps them out of it.
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Sets the whole size so that the client area gets the given size.
    void SetClientWidth(int Value) { SetWidth(Value + FWidth - ClientWidth()); }
    void SetClientHeight(int Value) { SetHeight(Value + FHeight - ClientHeight()); }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    // The constraints object itself, so a reader can fill it in place.
    TSizeConstraints* Constraints() const { return &FConstraints; }
    void SetConstraints(TSizeConstraints* Value) { FConstraints.Assign(Value); }
    TCursor Cursor() const { return FCursor; }
    virtual void SetCursor(TCursor Value) { FCursor = Value; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // Sends a message to the control synchronously; returns its result.
    std::intptr_t Perform(std::uint32_t Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0);

    // Asks for a repaint (a control without a window has nothing to do).
    virtual void Invalidate() {}
    virtual void Repaint() { Invalidate(); }

    // Screen and client coordinates.
    virtual TPoint ClientToScreen(const TPoint& P) const;
    virtual TPoint ScreenToClient(const TPoint& P) const;

    void Notification(TComponent* AComponent, TOperation Operation) override;

    TNotifyEvent OnResize;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // The window delivers its input through these (X, Y in client
    // coordinates); they run the virtual steps below in the class library's
    // order: down, (up, click), the right button's release then making the
    // context-menu gesture.
    void DispatchMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double);
    void DispatchMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DispatchMouseMove(TShiftState Shift, int X, int Y);
    bool DispatchMouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos);

    // --- Context-menu gesture ---
    // The right button released at a screen point, or (no point) the Menu
    // key or Shift+F10: OnContextPopup hears of it first, with the point in
    // client coordinates or -1, -1; unless it sets Handled, the control's
    // popup menu shows there (from the keyboard at the client area's
    // top-left corner). A gesture neither handled nor answered by a menu,
    // or made outside the control, goes on to the parent (unless PassOn is
    // false: a native widget's parents hear of it through Qt). True when
    // the gesture was taken (handled or a menu shown).
    bool DispatchContextPopup(std::optional<TPoint> ScreenPos, bool PassOn = true);
    TContextPopupEvent OnContextPopup;
    // --- end of the context-menu gesture ---
    // --- Dragging and docking (drag_drop.cpp, docking.cpp) ---
    // With dmAutomatic a left press starts a drag instead of reaching the
    // control's own mouse steps; with dmManual (the default) only BeginDrag
    // starts one. A control whose DragKind is dkDock is dragged to be docked.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind Value) { FDragKind = Value; }
    // The cursor over a target that accepts (crNoDrop shows elsewhere).
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    // Starts a drag at once, or when the mouse has moved Threshold pixels
    // (a negative Threshold: the usual 5) from where it was pressed.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Ends this control's drag: dropped where the mouse is, or cancelled.
    void EndDrag(bool Drop);
    bool Dragging() const;
    // Puts the control into NewDockSite (laid out by its alignment, ControlSide
    // when one is given); a null site floats it where it is.
    void ManualDock(TWinControl* NewDockSite, TControl* DropControl = nullptr, TAlign ControlSide = alNone);
    // Floats the control in a small tool window of its own covering ScreenPos.
    void ManualFloat(const TRect& ScreenPos);
    bool Floating() const { return static_cast<bool>(FFloatHost); }

    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

    // A target's steps: whether a drop of Source at X, Y (client coordinates)
    // would be accepted, and the drop itself.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    // The source's steps at the start and end of its drag; Target is null
    // when nothing took the drop.
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    virtual void DoStartDock(TDragDockObject*& DragObject);
    virtual void DoEndDock(TObject* Target, int X, int Y);
    // --- end of dragging and docking ---

protected:
    virtual void WndProc(TMessage& Message);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    // Wheel: DoMouseWheel tries the direction steps; true when handled.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos);
    virtual void Resize();
    // Fires OnContextPopup (context-menu gesture).
    virtual void DoContextPopup(const TPoint& MousePos, bool& Handled);
    // The window follows the control's bounds, visibility and enabling.
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}

    std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;

private:
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    mutable TSizeConstraints FConstraints;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TColor FColor = clBtnFace;
    bool FClicking = false;

    // Dragging and docking.
    friend class TDragSession;
    void DockAt(TWinControl* Site, const TPoint& ClientPos);
    void ReleaseFloatHost();
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TCursor FDragCursor = crDrag;
    // A handler may free the tool window (it is the control's parent).
    TWatched<TWinControl> FFloatHost;
};

} // namespace platform
