#pragma once
// TRQCustomControl: the base of the system's visual controls. Besides its own
// lock, "_Floats" and Assign by type information (as TRQComponent), it turns
// mouse moves into one CM_MOUSEENTER and, once a 100 ms check finds the cursor
// outside the client rectangle, one CM_MOUSELEAVE; the handlers keep
// FMouseIsIn and call MouseEntered / MouseLeft, and serve the enter and leave
// messages the windowing layer sends on its own as well.
//
// The control's window is not built here yet: the control keeps its bounds
// (its position counts as a screen position until it is placed in a form)
// and dispatches its messages through Perform. Reading the cursor position
// and converting it to client coordinates are virtual, so a window can supply
// the real ones and tests a fake cursor.

#include <cstdint>

#include "framework/components/rq_lock.h"
#include "framework/components/rq_persistent.h"
#include "platform/classes/component.h"
#include "platform/classes/method.h"
#include "platform/controls/messages.h"
#include "platform/graphics/geometry.h"

class TRQTimer;

class TRQCustomControl : public platform::TComponent {
    PLATFORM_CLASS(TRQCustomControl, platform::TComponent)
public:
    explicit TRQCustomControl(platform::TComponent* AOwner);

    void Assign(platform::TPersistent* ASource) override;
    void DefineProperties(platform::TFiler& Filer) override;
    const platform::Ref<IRQLock>& Lock() const { return FLock; }

    // Sends a message to the control synchronously; returns its result.
    std::intptr_t Perform(std::uint32_t Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0);

    // The class library's mouse-move step (X, Y in client coordinates);
    // Shift holds the key and button state.
    virtual void MouseMove(std::uint32_t Shift, std::int32_t X, std::int32_t Y);

    // The mouse position in client coordinates: the position of the last
    // mouse move when UseStoredMousePos, else the cursor's; (-10000, -10000)
    // when the cursor position cannot be read.
    platform::TPoint GetMousePos();
    bool MouseIsIn() const { return FMouseIsIn; }
    TRQTimer* MouseTimer() const { return FMouseTimer; }

    void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
    platform::TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }

    platform::TNotifyEvent OnMouseEnter;
    platform::TNotifyEvent OnMouseLeave;

    TRQPropertyExpandEvent GetPlaceholder() const { return {}; }
    void SetPlaceholder(const TRQPropertyExpandEvent&) {}

protected:
    virtual void WndProc(platform::TMessage& Message);
    virtual void MouseEntered() {}
    virtual void MouseLeft() {}
    virtual void PropertyChanged() {}
    virtual bool UseStoredMousePos() { return false; }

    // The screen cursor position; false when it cannot be read (the base
    // reads it from the windowing system when there is one).
    virtual bool GetCursorPos(platform::TPoint& P);
    virtual platform::TPoint ScreenToClient(const platform::TPoint& P);

    platform::Ref<IRQLock> FLock;
    bool FMouseIsIn = false;
    platform::TPoint FLastMousePos{-10000, -10000};
    TRQTimer* FMouseTimer; // owned as a component

private:
    void CheckMouseLeave(platform::TObject* Sender);
    void CMMouseEnter(platform::TMessage& Message);
    void CMMouseLeave(platform::TMessage& Message);

    std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
};
