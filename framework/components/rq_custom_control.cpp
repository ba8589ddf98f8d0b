/*
 * Turns mouse moves and a polling timer into enter and leave notifications. A move while
 * FMouseIsIn is false starts the timer and performs CM_MOUSEENTER; a tick that finds the cursor
 * outside performs CM_MOUSELEAVE, whose handler stops the timer. Both messages go through WndProc,
 * so those from the windowing layer reach the same handlers.
 */
#include "framework/components/rq_custom_control.h"

#include "framework/components/rq_assign.h"
#include "framework/components/rq_floats.h"
#include "framework/components/rq_timer.h"
#include "platform/controls/cursor_pos.h"
#include "platform/controls/popup_menu.h"
#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TRQCustomControl::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TRQCustomControl>("TRQCustomControl")
            .Property("Align", &TRQCustomControl::Align, &TRQCustomControl::SetAlign)
            .Default(alNone)
            .Property("Anchors", &TRQCustomControl::Anchors, &TRQCustomControl::SetAnchors)
            .Default(TAnchors{akLeft, akTop})
            .Property("Constraints", &TRQCustomControl::Constraints, &TRQCustomControl::SetConstraints)
            .Property("PopupMenu", &TRQCustomControl::PopupMenu, &TRQCustomControl::SetPopupMenu)
            .Property("Visible", &TRQCustomControl::Visible, &TRQCustomControl::SetVisible)
            .Default(true)
            .Property("OnResize", &TRQCustomControl::OnResize, &TRQCustomControl::OnResize)
            .Property("OnMouseEnter", &TRQCustomControl::OnMouseEnter, &TRQCustomControl::OnMouseEnter)
            .Property("OnMouseLeave", &TRQCustomControl::OnMouseLeave, &TRQCustomControl::OnMouseLeave)
            .Build();
    return info;
}

TRQCustomControl::TRQCustomControl(TComponent* AOwner)
    : TCustomControl(AOwner), FLock(TRQLock::Create([this] { PropertyChanged(); })), FMouseTimer(new TRQTimer(this))
{
    // The timer stays off until a mouse move needs it, so a control the mouse has not visited
    // causes no ticks.
    FMouseTimer->SetEnabled(false);
    FMouseTimer->SetInterval(100);
    FMouseTimer->SetOnTimer(TNotifyEvent([this](TObject* Sender) { CheckMouseLeave(Sender); }));
}

void TRQCustomControl::Assign(TPersistent* ASource)
{
    RQAssign<TRQCustomControl>(*FLock, this, ASource, true, [this](TPersistent* s) { inherited::Assign(s); });
}

void TRQCustomControl::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    DefineFloatsProperty(Filer, this);
}

void TRQCustomControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Both messages are dealt with completely here and are not passed on to the inherited WndProc.
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    default: inherited::WndProc(Message); break;
    }
}

void TRQCustomControl::MouseMove(TShiftState Shift, int X, int Y)
{
    inherited::MouseMove(Shift, X, Y);
    if (ComponentState().Contains(csDesigning)) return;
    // Stored before the enter message is performed, so that a handler calling GetMousePos with
    // UseStoredMousePos sees this move and not the one before.
    FLastMousePos = {X, Y};
    if (!FMouseIsIn) {
        FMouseTimer->SetEnabled(true);
        Perform(CM_MOUSEENTER, 0, 0);
    }
}

void TRQCustomControl::CheckMouseLeave(TObject*)
{
    TPoint p;
    // An unreadable cursor counts as neither inside nor outside; the next tick tries again.
    if (!GetCursorPos(p)) return;
    // With a client area 100 wide, a cursor at client position (120, 10) is outside and ends the
    // stay.
    if (!ClientRect().Contains(ScreenToClient(p))) Perform(CM_MOUSELEAVE, 0, 0);
}

// The class library's own handling of both messages fires the published
// events; the control's state follows it.
void TRQCustomControl::CMMouseEnter(TMessage&)
{
    // The event runs before the flag changes: its handler still reads MouseIsIn as false, while
    // MouseEntered reads it as true.
    if (OnMouseEnter) OnMouseEnter(this);
    FMouseIsIn = true;
    MouseEntered();
}

void TRQCustomControl::CMMouseLeave(TMessage&)
{
    if (OnMouseLeave) OnMouseLeave(this);
    FMouseIsIn = false;
    MouseLeft();
    // A leave sent by the windowing layer stops the timer too, so the check does not report the
    // same leave again.
    FMouseTimer->SetEnabled(false);
}

TPoint TRQCustomControl::GetMousePos()
{
    if (UseStoredMousePos()) return FLastMousePos;
    TPoint p;
    // The same value FLastMousePos starts with, so callers meet one marker for an unknown position
    // on both paths.
    if (!GetCursorPos(p)) return {-10000, -10000};
    return ScreenToClient(p);
}

bool TRQCustomControl::GetCursorPos(TPoint& P) { return GetScreenCursorPos(P); }
