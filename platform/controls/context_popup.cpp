// The context-menu gesture: the control's handler first, then its popup
// menu, then the parent, as the windowing system passes a context-menu
// message nobody answered up to the parent window.
#include "platform/controls/control.h"
#include "platform/controls/popup_menu.h"
#include "platform/controls/win_control.h"

namespace platform {

namespace {

// Where a gesture from the keyboard is reported.
constexpr TPoint KeyboardContextPoint{-1, -1};

} // namespace

bool TControl::DispatchContextPopup(std::optional<TPoint> ScreenPos, bool PassOn)
{
    const bool toParent = PassOn && FParent;
    if (ComponentState().Contains(csDesigning)) return false;
    TPoint mousePos = KeyboardContextPoint;
    if (ScreenPos) {
        mousePos = ScreenToClient(*ScreenPos);
        // Released outside (the mouse was captured): the gesture is the
        // parent's, if it is anyone's.
        if (!TRect{0, 0, Width(), Height()}.Contains(mousePos))
            return toParent && FParent->DispatchContextPopup(ScreenPos);
    }
    bool handled = false;
    DoContextPopup(mousePos, handled);
    if (handled) return true;
    if (FPopupMenu) {
        FPopupMenu->SetPopupComponent(this);
        const TPoint at = ScreenPos ? *ScreenPos : ClientToScreen({0, 0});
        FPopupMenu->Popup(at.X, at.Y);
        return true;
    }
    return toParent && FParent->DispatchContextPopup(ScreenPos);
}

void TControl::DoContextPopup(const TPoint& MousePos, bool& Handled)
{
    if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

} // namespace platform
