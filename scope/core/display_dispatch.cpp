// The display hands the window's mouse, wheel, enter/leave and key input to
// its components: toolbars first, then the others, the front-most (the
// latest made) first. The components decide what to do themselves. Also
// the cursor bookkeeping and the value labels next to the mouse-hit point.
#include <cctype>

#include "framework/components/rq_lock.h"
#include "scope/axes/display_axis.h"
#include "scope/base/component_items.h"
#include "scope/core/data_display.h"
#include "scope/display/display_zoom.h"
#include "scope/toolbars/display_toolbar.h"
#include "scope/views/data_view.h"

using namespace platform;

// Unlike MouseDown, the loop does not stop once the move is handled: the remaining visible
// components still have to be called, with the flag set, so that they can drop their hover state.
void TNZDataDisplay::MouseMove(TShiftState Shift, int X, int Y)
{
    inherited::MouseMove(Shift, X, Y);
    if (ComponentState().Contains(csDesigning)) return;
    // The first component whose rectangle holds the point takes the flag:
    // it alone is in view, every other one leaves its in-view state.
    bool handled = false;
    for (bool toolbars : {true, false}) {
        for (int i = FComponents.Count() - 1; i >= 0; --i) {
            TNZDisplayComponent* component = FComponents[i];
            if (component->IsToolBar() == toolbars && component->IsVisible())
                component->MouseMove(Shift, X, Y, handled);
        }
    }
    InvalidateRefresh();
}

// The first component that sets the flag ends both passes, so a press on a toolbar does not also
// reach the view beneath it. In design mode just the base class sees the press.
void TNZDataDisplay::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (ComponentState().Contains(csDesigning)) {
        inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    // A control serving as a layer of another is parked and takes no focus.
    if (Parent() != ParkingForm() && TabStop() && CanFocus()) SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
    bool handled = false;
    for (bool toolbars : {true, false}) {
        for (int i = FComponents.Count() - 1; i >= 0 && !handled; --i) {
            TNZDisplayComponent* component = FComponents[i];
            if (component->IsToolBar() != toolbars || !component->IsVisible()) continue;
            // A visible component is called even when the point lies outside its rectangle. The
            // in-view argument tells it which case it has.
            component->MouseDown(Button, Shift, X, Y, component->DrawRect().Contains({X, Y}), handled);
        }
        if (handled) break;
    }
}

// There is no handled flag and no visibility check, so a component that began a drag can end it
// even if it was hidden in the meantime.
void TNZDataDisplay::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (ComponentState().Contains(csDesigning)) return;
    // Every component hears of the release, wherever it happened.
    for (int i = FComponents.Count() - 1; i >= 0; --i) {
        TNZDisplayComponent* component = FComponents[i];
        component->MouseUp(Button, Shift, X, Y, component->DrawRect().Contains({X, Y}));
    }
}

// The result is the base class's answer, whatever the components or the zoom do. The mouse
// position arrives in screen coordinates and is converted before it is compared with the
// rectangles.
bool TNZDataDisplay::DoMouseWheelStep(TShiftState Shift, const TPoint& MousePos, bool ADown)
{
    const bool result =
        ADown ? inherited::DoMouseWheelDown(Shift, MousePos) : inherited::DoMouseWheelUp(Shift, MousePos);
    const TPoint point = ScreenToClient(MousePos);
    for (int i = 0; i < FComponents.Count(); ++i) {
        TNZDisplayComponent* component = FComponents[i];
        if (!component->DrawRect().Contains(point)) continue;
        if (ADown)
            component->MouseWheelDown(Shift, point);
        else
            component->MouseWheelUp(Shift, point);
    }
    if (GetDataView() && GetDataView()->DrawRect().Contains(point)) {
        // The factors are not exact inverses: 0.9 * 1.1 is 0.99, so a step up and a step down need
        // not restore the same range.
        const double factor = ADown ? 1.1 : 0.9;
        WheelZoom(point, factor, factor);
    }
    return result;
}

bool TNZDataDisplay::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
    return DoMouseWheelStep(Shift, MousePos, true);
}

bool TNZDataDisplay::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
    return DoMouseWheelStep(Shift, MousePos, false);
}

// The base class gets the key first and, as Key is a reference, may change it before it is
// compared here. The factors 0.5 and 2.0 multiply to 1, so the two keys undo each other's scaling.
void TNZDataDisplay::KeyPress(char& Key)
{
    inherited::KeyPress(Key);
    if (!FZooming->KeyboardZoom()) return;
    if (Key == '+')
        ZoomBy(0.5);
    else if (Key == '-')
        ZoomBy(2.0);
}

void TNZDataDisplay::MouseEntered()
{
    inherited::MouseEntered();
    NotifyMouseEnter();
}

// Mirrors MouseEntered: the components are told before the base class on leaving, and after it on
// entering.
void TNZDataDisplay::MouseLeft()
{
    NotifyMouseLeave();
    inherited::MouseLeft();
}

void TNZDataDisplay::NotifyMouseEnter()
{
    if (ComponentState().Contains(csDesigning)) return;
    for (int i = 0; i < FComponents.Count(); ++i)
        FComponents[i]->ControlMouseEnter();
    if (FToolBar->Visible() && FToolBar->AutoHide()) InvalidateRefresh();
}

void TNZDataDisplay::NotifyMouseLeave()
{
    if (ComponentState().Contains(csDesigning)) return;
    for (int i = 0; i < FComponents.Count(); ++i)
        FComponents[i]->ControlMouseLeave();
    if ((FToolBar->Visible() && FToolBar->AutoHide()) || FToolBar->HasHighlighted()) InvalidateRefresh();
    // A tool or element cursor must not outlast the mouse's stay, so the control's own cursor is
    // put back. Clearing both flags keeps the next leave from setting it again needlessly.
    if (FToolCursorChanged || FElementCursorChanged) {
        SetControlCursor(FCursor);
        FToolCursorChanged = false;
        FElementCursorChanged = false;
    }
}

// Sets the lasting cursor and stores it in FCursor. SetControlCursor changes just the one shown,
// which is why NotifyMouseLeave can return to FCursor after a temporary cursor.
void TNZDataDisplay::SetCursor(TCursor Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    inherited::SetCursor(Value);
    FCursor = Value;
}

void TNZDataDisplay::SetControlCursor(TCursor ACursor) { inherited::SetCursor(ACursor); }

void TNZDataDisplay::ShowToolCursor(TCursor ACursor)
{
    SetControlCursor(ACursor);
    FToolCursorChanged = true;
}

void TNZDataDisplay::RestoreToolCursor()
{
    SetControlCursor(StoredCursor());
    FToolCursorChanged = false;
}

// Expands %X, %Y, %D and %%, in either letter case; an unknown letter or a lone % at the end adds
// nothing. An empty format means the default, in which one %D is still expanded: a default of
// "A%D" then gives "AA".
std::string TNZDataDisplay::FormatValueLabel(const TPoint&, const std::string& AFormat, double AX, double AY,
                                             const std::string& ADefaultFormat)
{
    // %D inserts the default template; inside it a further %D is dropped,
    // so a default that names itself cannot expand without end.
    std::string result;
    // A lambda cannot refer to itself by name, so it receives itself as the last argument in order
    // to recurse.
    auto expand = [&](const std::string& ATemplate, bool AAllowDefault, auto& self) -> void {
        for (std::size_t i = 0; i < ATemplate.size(); ++i) {
            if (ATemplate[i] != '%') {
                result += ATemplate[i];
                continue;
            }
            if (++i >= ATemplate.size()) break;
            std::string text;
            switch (std::toupper(static_cast<unsigned char>(ATemplate[i]))) {
            case '%': result += '%'; break;
            case 'D':
                if (AAllowDefault) self(ADefaultFormat, false, self);
                break;
            case 'X':
                if (GetMainXAxis()) GetMainXAxis()->FormatTickLabel(text, AX);
                result += text;
                break;
            case 'Y':
                if (GetMainYAxis()) GetMainYAxis()->FormatTickLabel(text, AY);
                result += text;
                break;
            default: break;
            }
        }
    };
    expand(AFormat.empty() ? ADefaultFormat : AFormat, true, expand);
    return result;
}

// Meant to be called from within OnDataToolTip: DrawMouseHitLabel clears the flag just before that
// event, so a text set earlier is dropped.
void TNZDataDisplay::SetToolTipText(const std::string& AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FHasNewToolTipText = true;
    FNewToolTipText = AValue;
}

void TNZDataDisplay::DrawMouseHitLabel(TCanvas* ACanvas, const TPoint& APoint, bool ALabelVisible, TFont* ALabelFont)
{
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Rectangle(APoint.X - 2, APoint.Y - 2, APoint.X + 3, APoint.Y + 3);
    if (!ALabelVisible) return;
    if (ALabelFont) ACanvas->SetFont(ALabelFont);
    std::string text = GetMouseHitLabel();
    TNZScopeDataView* view = GetDataView();
    if (OnDataToolTip) {
        FHasNewToolTipText = false;
        FNewToolTipText = text;
        OnDataToolTip(this, APoint, view->ValuePoint(), text);
        if (FHasNewToolTipText) text = FNewToolTipText;
    }
    const TSize extent = ACanvas->TextExtent(text);
    // The label goes above and to the right of the point, below it if it would pass the top, and
    // to the left if there is room. For a point at X 200, a text 50 wide and a view from 0 to 240,
    // the corner starts at 204; 204 + 50 + 3 passes 240, so it moves to 143 and the box ends at
    // 197, clear of the small square that starts at 198.
    TPoint corner{APoint.X + 4, APoint.Y - extent.cy};
    const bool pastRight = view->Left() + view->Width() < corner.X + extent.cx + 3;
    const bool aboveTop = corner.Y < view->Top();
    if (aboveTop) corner.Y += extent.cy;
    if ((pastRight || aboveTop) && view->Left() < corner.X - extent.cx - 11) corner.X -= extent.cx + 11;
    ACanvas->Rectangle(corner.X, corner.Y, corner.X + extent.cx + 4, corner.Y + extent.cy + 2);
    ACanvas->TextOut(corner.X + 2, corner.Y + 1, text);
}

bool TNZDataDisplay::GetAxisValueAt(int X, int Y, double& AxisX, double& AxisY)
{
    if (!GetMainXAxis() || !GetMainYAxis()) return false;
    // Both axes are asked before the results are combined, so a failure on X does not keep Y from
    // being read. If a main axis is missing, neither output is touched.
    const bool x = GetMainXAxis()->GetValueAt(X, Y, AxisX);
    const bool y = GetMainYAxis()->GetValueAt(X, Y, AxisY);
    return x && y;
}
