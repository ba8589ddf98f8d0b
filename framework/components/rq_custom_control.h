#pragma once
// TRQCustomControl: the base of the system's visual controls. Besides its own
// lock, "_Floats" and Assign by type information (as TRQComponent), it turns
// mouse moves into one CM_MOUSEENTER and, once a 100 ms check finds the cursor
// outside the client rectangle, one CM_MOUSELEAVE; the handlers keep
// FMouseIsIn and call MouseEntered / MouseLeft, and serve the enter and leave
// messages the windowing layer sends on its own as well.
//
// It is a visual control (platform::TCustomControl): its window is made when
// first needed under a widget application, and without one the control keeps
// its bounds (its position counting as a screen position until it is placed
// in a form) and dispatches its messages through Perform. Reading the cursor
// position and converting it to client coordinates are virtual, so tests can
// supply a fake cursor.

#include <cstdint>

#include "framework/components/rq_lock.h"
#include "framework/components/rq_persistent.h"
#include "platform/classes/method.h"
#include "platform/controls/messages.h"
#include "platform/controls/win_control.h"
#include "platform/graphics/geometry.h"

class TRQTimer;

class TRQCustomControl : public platform::TCustomControl {
    PLATFORM_CLASS(TRQCustomControl, platform::TCustomControl)
public:
    explicit TRQCustomControl(platform::TComponent* AOwner);

    void Assign(platform::TPersistent* ASource) override;
    void DefineProperties(platform::TFiler& Filer) override;
    const platform::Ref<IRQLock>& Lock() const { return FLock; }

    // The class library's mouse-move step (X, Y in client coordinates);
    // Shift holds the key and button state. Public, so a host that forwards
    // input (a layer host, a test) can run it.
    void MouseMove(platform::TShiftState Shift, int X, int Y) override;
    // The same with the shift state as its raw mask.
    void MouseMove(std::uint32_t Shift, int X, int Y) { MouseMove(platform::TShiftState::FromMask(Shift), X, Y); }

    // The mouse position in client coordinates: the position of the last
    // mouse move when UseStoredMousePos, else the cursor's; (-10000, -10000)
    // when the cursor position cannot be read.
    platform::TPoint GetMousePos();
    bool MouseIsIn() const { return FMouseIsIn; }
    TRQTimer* MouseTimer() const { return FMouseTimer; }

    platform::TNotifyEvent OnMouseEnter;
    platform::TNotifyEvent OnMouseLeave;

    TRQPropertyExpandEvent GetPlaceholder() const { return {}; }
    void SetPlaceholder(const TRQPropertyExpandEvent&) {}

protected:
    void WndProc(platform::TMessage& Message) override;
    virtual void MouseEntered() {}
    virtual void MouseLeft() {}
    virtual void PropertyChanged() {}
    virtual bool UseStoredMousePos() { return false; }

    // The screen cursor position; false when it cannot be read (the base
    // reads it from the windowing system when there is one).
    virtual bool GetCursorPos(platform::TPoint& P);

    platform::Ref<IRQLock> FLock;
    bool FMouseIsIn = false;
    platform::TPoint FLastMousePos{-10000, -10000};
    TRQTimer* FMouseTimer; // owned as a component

private:
    void CheckMouseLeave(platform::TObject* Sender);
    void CMMouseEnter(platform::TMessage& Message);
    void CMMouseLeave(platform::TMessage& Message);
};
