/*
 * Gives the display's parts their registration, their enter and leave events and the common view
 * behaviour. A component enters the component list when made and a view the view list after that;
 * the destructors take them out in reverse order. The handled flag of a mouse move lets one
 * component claim it, after which the others treat the mouse as outside. A new alignment makes the
 * display recalculate its layout.
 */
#include "scope/views/display_component.h"

#include <algorithm>

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"
#include "scope/display/display_zoom.h"

using namespace platform;

const TClassInfo& TNZDisplayComponent::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayComponent>("TNZDisplayComponent").Build();
    return info;
}

// Registration runs before the derived parts are built, so a virtual call made through the list at
// this moment would not reach their overrides.
TNZDisplayComponent::TNZDisplayComponent(INZDisplayHost* ADisplay)
    : TRQPersistent(ADisplay->Control(), ADisplay->Control()->Lock()), FDisplay(ADisplay), FSurface(ADisplay)
{
    FDisplay->Components().Add(this);
}

TNZDisplayComponent::~TNZDisplayComponent() { FDisplay->Components().Remove(this); }

TPersistent* TNZDisplayComponent::GetOwner() { return FDisplay->Control(); }

// A component that no longer holds the point, or finds the move already handled, gets its leave
// once; FMouseIsInView keeps further moves inside from sending enter again.
void TNZDisplayComponent::MouseMove(TShiftState, int X, int Y, bool& AHandled)
{
    if (!AHandled && DrawRect().Contains({X, Y})) {
        AHandled = true;
        if (!FMouseIsInView) {
            FMouseIsInView = true;
            ViewMouseEnter();
        }
    } else if (FMouseIsInView) {
        FMouseIsInView = false;
        ViewMouseLeave();
    }
}

void TNZDisplayComponent::ControlMouseLeave()
{
    if (!FMouseIsInView) return;
    FMouseIsInView = false;
    ViewMouseLeave();
}

const TClassInfo& TNZDisplayView::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayView>("TNZDisplayView").Build();
    return info;
}

TNZDisplayView::TNZDisplayView(INZDisplayHost* ADisplay) : TNZDisplayComponent(ADisplay)
{
    FDisplay->Views().Add(this);
}

TNZDisplayView::~TNZDisplayView() { FDisplay->Views().Remove(this); }

// A hidden view reports an empty rectangle although FDrawRect keeps its value, so MouseMove finds
// no point inside and ends a hover.
TRect TNZDisplayView::DoGetDrawRect() const { return IsVisible() ? FDrawRect : TRect{}; }

bool TNZDisplayView::IsVisible() const { return GetViewWidth() >= 1 && GetViewHeight() >= 1; }

// Left 10 and Right 12 give 1, the smallest visible width; Right 11 gives 0 and hides the view,
// and an inverted rectangle is raised to 0 too.
int TNZDisplayView::GetViewWidth() const { return std::max(FDrawRect.Right - FDrawRect.Left - 1, 0); }

int TNZDisplayView::GetViewHeight() const { return std::max(FDrawRect.Bottom - FDrawRect.Top - 1, 0); }

void TNZDisplayView::InvalidateView() { FDisplay->Invalidate(); }

void TNZDisplayView::RecalculateDisplay() { FDisplay->Recalculate(); }

void TNZDisplayView::InvalidateDisplay() { FDisplay->InvalidateRefresh(); }

void TNZDisplayView::DrawMouseSelction(TCanvas* ACanvas)
{
    TNZDisplayZoom* zooming = FDisplay->Zooming();
    if (FDisplay->NavigateMode() != nmZoom || !FLeftMouseDown || !zooming->MouseZoom()) return;
    ACanvas->Pen()->SetColor(zooming->SelectionColor());
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Brush()->SetStyle(bsClear);
    const TPoint a = FLeftMouseDownPoint;
    const TPoint b = FCurrentMousePoint;
    switch (zooming->Mode()) {
    case zmBoth:
        // The mouse may lie on any side of the press, so the corners are sorted first; the added 1
        // takes in the far pixel, as Rectangle stops short of its right and bottom edges. From
        // (50, 40) to (20, 60) it gets 20, 40, 51, 61.
        ACanvas->Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1);
        break;
    case zmXAxis:
        ACanvas->MoveTo(a.X, FDrawRect.Top);
        ACanvas->LineTo(a.X, FDrawRect.Bottom);
        ACanvas->MoveTo(b.X, FDrawRect.Top);
        ACanvas->LineTo(b.X, FDrawRect.Bottom);
        break;
    case zmYAxis:
        ACanvas->MoveTo(FDrawRect.Left, a.Y);
        ACanvas->LineTo(FDrawRect.Right, a.Y);
        ACanvas->MoveTo(FDrawRect.Left, b.Y);
        ACanvas->LineTo(FDrawRect.Right, b.Y);
        break;
    }
}

const TClassInfo& TNZCustomColorDisplayView::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZCustomColorDisplayView>("TNZCustomColorDisplayView")
            .Property("Background", &TNZCustomColorDisplayView::Background, &TNZCustomColorDisplayView::SetBackground)
            .Build();
    return info;
}

TNZCustomColorDisplayView::TNZCustomColorDisplayView(INZDisplayHost* ADisplay)
    : TNZDisplayView(ADisplay), FBackground(ADisplay)
{}

const TClassInfo& TNZCustomSizeDisplayView::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZCustomSizeDisplayView>("TNZCustomSizeDisplayView")
            .Property("Align", &TNZCustomSizeDisplayView::Align, &TNZCustomSizeDisplayView::SetAlignProperty)
            .Property("ViewSize", &TNZCustomSizeDisplayView::ViewSize, &TNZCustomSizeDisplayView::SetViewSize)
            .Build();
    return info;
}

TNZCustomSizeDisplayView::TNZCustomSizeDisplayView(INZDisplayHost* ADisplay)
    : TNZCustomColorDisplayView(ADisplay), FViewSize(ADisplay)
{}

// The lock is taken here and not in SetAlign, so code calling SetAlign directly has to see to the
// locking itself. An override of SetAlign runs inside this section.
void TNZCustomSizeDisplayView::SetAlignProperty(TNZViewAlign Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    SetAlign(Value);
}

void TNZCustomSizeDisplayView::SetAlign(TNZViewAlign AValue)
{
    // Setting the same alignment again ends here and spares the display a recalculation.
    if (AValue == FAlign) return;
    FAlign = AValue;
    FDisplay->Recalculate();
}
