#include "scope/views/data_view_mouse.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/core/data_chart.h"
#include "scope/core/display_zoom.h"

using namespace platform;

const TClassInfo& TNZScopeDataViewMouse::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeDataViewMouse>("TNZScopeDataViewMouse").Build();
    return info;
}

TNZScopeDataViewMouse::TNZScopeDataViewMouse(TNZDataDisplay* ADisplay) : TNZCustomColorDisplayView(ADisplay) {}

void TNZScopeDataViewMouse::UpdateHighlight()
{
    const TObject* oldItem = FHighlightedItem;
    const TNZScopeChannelMarker* oldMarker = FHighlightedMarker;
    MouseHitTest();
    if (oldItem != FHighlightedItem || oldMarker != FHighlightedMarker) FDisplay->InvalidateRefresh();
}

TRect TNZScopeDataViewMouse::ElementRect() const
{
    TRect r = DrawRect();
    r.Bottom -= 1;
    return r;
}

void TNZScopeDataViewMouse::ApplyElementCursor(TCursor ACursor)
{
    if (!FElementCursorChanged && ACursor == FDisplay->Cursor()) return;
    if (!FElementCursorChanged) FOwnCursor = FDisplay->Cursor();
    FDisplay->SetCursor(ACursor);
    FElementCursorChanged = true;
}

void TNZScopeDataViewMouse::RestoreCursor()
{
    if (!FElementCursorChanged) return;
    FElementCursorChanged = false;
    FDisplay->SetCursor(FOwnCursor);
}

void TNZScopeDataViewMouse::MouseHitTest()
{
    FHighlightedChannel = nullptr;
    TObject* old = FHighlightedItem;
    if (FDraggedCursor || FDraggedLink) {
        SwitchMouseHover(FHighlightedItem, nullptr);
        FHighlightedItem = nullptr;
        FHighlightedMarker = nullptr;
        return;
    }
    FHighlightedItem = nullptr;
    FHighlightedMarker = nullptr;
    const TPoint p = FCurrentMousePoint;
    if (FScene && DrawRect().Contains(p) && !FLeftMouseDown && FScene->SceneHitTest(*this, p, old)) return;
    if (FScene) FScene->SceneMouseLeft(old);
    SwitchMouseHover(old, FHighlightedItem);
    RestoreCursor();
}

void TNZScopeDataViewMouse::MouseMove(TShiftState Shift, int X, int Y, bool& AHandled)
{
    TNZCustomColorDisplayView::MouseMove(Shift, X, Y, AHandled);
    const bool vertical = FDisplay->GetIsVertical();
    const bool movedX = vertical ? Y != FCurrentMousePoint.Y : X != FCurrentMousePoint.X;
    const bool movedY = vertical ? X != FCurrentMousePoint.X : Y != FCurrentMousePoint.Y;
    for (TNZDisplayAxis* axis : movedX ? FDisplay->XAxes() : TNZDisplayAxisList{})
        if (axis->TrackCursor()) axis->InvalidateView();
    for (TNZDisplayAxis* axis : movedY ? FDisplay->YAxes() : TNZDisplayAxisList{})
        if (axis->TrackCursor()) axis->InvalidateView();
    FCurrentMousePoint = {X, Y};
    if (FLeftMouseDown && FDisplay->NavigateMode() == nmPan && !FDraggedCursor && !FDraggedLink)
        for (TNZDisplayAxis* axis : FDisplay->Axes())
            axis->MousePan({X, Y});
    if (FLeftMouseDown || FLeftMouseItemDown) FDisplay->InvalidateRefresh();
    UpdateHighlight();
}

void TNZScopeDataViewMouse::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView,
                                      bool& AHandled)
{
    TNZCustomColorDisplayView::MouseDown(Button, Shift, X, Y, AInView, AHandled);
    if (AHandled) return;
    for (TNZDisplayAxis* axis : FDisplay->Axes())
        axis->StartMousePan(X, Y);
    if (!AInView) return;
    FLeftMouseDownPoint = {X, Y};
    if (!FScene || !FScene->SceneMouseDown(*this, Button, Shift, X, Y, AInView, AHandled)) FLeftMouseDown = true;
}

void TNZScopeDataViewMouse::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    TNZCustomColorDisplayView::MouseUp(Button, Shift, X, Y, AInView);
    if (FScene && FScene->SceneMouseUp(*this, Button, Shift, X, Y, AInView)) return;
    if (Button != mbLeft) return;
    if (FLeftMouseDown) {
        FLeftMouseDown = false;
        if (FDisplay->NavigateMode() == nmZoom) ApplyMouseZoom(X, Y);
    }
}

void TNZScopeDataViewMouse::ControlMouseLeave()
{
    TNZCustomColorDisplayView::ControlMouseLeave();
    FExtHighlightZone = nullptr;
    FExtHighlightChannel = nullptr;
    FExtHighlightCursor = nullptr;
    FExtHighlightCursorLink = nullptr;
    FExtHighlightTextLabel = nullptr;
    FExtHighlightMarkerGroup = nullptr;
    FHighlightedItem = nullptr;
    FHighlightedChannel = nullptr;
    FHighlightedMarker = nullptr;
    FCurrentMousePoint.X = -1000;
}

void TNZScopeDataViewMouse::ControlMouseEnter()
{
    TNZCustomColorDisplayView::ControlMouseEnter();
    FCurrentMousePoint = FDisplay->GetMousePos();
}

bool TNZScopeDataViewMouse::MouseZoomWindow(TNZRealRanges& ARanges) const
{
    const TPoint a = FLeftMouseDownPoint, b = FCurrentMousePoint;
    if (std::abs(a.X - b.X) < 5 && std::abs(a.Y - b.Y) < 5) return false;
    const bool vertical = FDisplay->GetIsVertical();
    const TRect view = DrawRect();
    TNZDisplayAxis* x = FDisplay->GetMainXAxis();
    TNZDisplayAxis* y = FDisplay->GetMainYAxis();
    const TNZDisplayZoomMode mode = FDisplay->Zooming()->Mode();
    // One direction: S the view's start, Ep its last pixel (S + L with L the
    // view's length), lo and hi the selection's corners.
    struct Side {
        int S, Ep, L, lo, hi;
    };
    auto side = [&](bool AAlongX) {
        const bool screenX = AAlongX != vertical;
        Side d;
        d.S = screenX ? view.Left : view.Top;
        d.L = screenX ? Width() : Height();
        d.Ep = d.S + d.L;
        d.lo = screenX ? std::min(a.X, b.X) : std::min(a.Y, b.Y);
        d.hi = screenX ? std::max(a.X, b.X) : std::max(a.Y, b.Y);
        return d;
    };
    // V(k): the value k pixels from the end where the axis's maximum lies.
    auto logValue = [](double AMin, double AMax, int AL, int k) {
        const double A = SLog(AMin), B = SLog(AMax);
        const double c = std::nearbyint(AL * B / (B - A));
        return SLogInverse((B - A) * (c - k) / AL);
    };
    ARanges.XOldMin = x->TickZoomedMin();
    ARanges.XOldMax = x->TickZoomedMax();
    ARanges.YOldMin = y->TickZoomedMin();
    ARanges.YOldMax = y->TickZoomedMax();
    ARanges.XMin = ARanges.XOldMin;
    ARanges.XMax = ARanges.XOldMax;
    ARanges.YMin = ARanges.YOldMin;
    ARanges.YMax = ARanges.YOldMax;
    if (mode != zmYAxis) {
        const Side d = side(true);
        const double lo = ARanges.XOldMin, hi = ARanges.XOldMax;
        if (x->GetLogScale()) {
            if (d.L == 0) return false;
            ARanges.XMin = logValue(lo, hi, d.L, d.Ep - d.lo);
            ARanges.XMax = logValue(lo, hi, d.L, d.Ep - d.hi - 1);
        } else {
            const double step = (hi - lo) / (d.Ep - d.S);
            ARanges.XMin = lo + (d.lo - d.S) * step;
            ARanges.XMax = hi + (d.hi + 1 - d.Ep) * step;
        }
    }
    if (mode != zmXAxis) {
        const Side d = side(false);
        const double lo = ARanges.YOldMin, hi = ARanges.YOldMax;
        const bool reversed = y->GetValueReversed();
        if (y->GetLogScale()) {
            if (d.L == 0) return false;
            ARanges.YMax = logValue(lo, hi, d.L, reversed ? d.Ep - d.lo : d.lo - d.S);
            ARanges.YMin = logValue(lo, hi, d.L, reversed ? d.Ep - d.hi : d.hi + 1 - d.S);
        } else {
            const double step = (hi - lo) / (d.Ep - d.S);
            ARanges.YMax = reversed ? hi - (d.Ep - d.lo) * step : hi - (d.lo - d.S) * step;
            ARanges.YMin = reversed ? lo + (d.hi - d.S) * step : lo + (d.L + d.S - d.hi - 1) * step;
        }
    }
    return true;
}

void TNZScopeDataViewMouse::ApplyMouseZoom(int X, int Y)
{
    if (!FDisplay->Zooming()->MouseZoom()) return;
    const TNZRealRanges old = FDisplay->ReadOldRanges();
    FCurrentMousePoint = {X, Y};
    TNZRealRanges ranges;
    if (!MouseZoomWindow(ranges)) {
        FDisplay->Recalculate();
        return;
    }
    // The window is in the axes' tick units; the chart's zoom takes data
    // values and saves the state before it, so the zoom can be undone.
    TNZDisplayAxis* x = FDisplay->GetMainXAxis();
    TNZDisplayAxis* y = FDisplay->GetMainYAxis();
    // On a reversed Y axis the value called YMax is the smaller one.
    const auto [yLo, yHi] = std::minmax(ranges.YMin, ranges.YMax);
    const auto [xLo, xHi] = std::minmax(ranges.XMin, ranges.XMax);
    FDisplay->ZoomToData(x->TickToData(xLo), x->TickToData(xHi), y->TickToData(yLo), y->TickToData(yHi), true);
    if (FDisplay->Zooming()->HoldOnZoom()) FDisplay->SetHold(true);
    FDisplay->DoZoomChanged(old, zoZoom);
}

void TNZScopeDataViewMouse::SwitchMouseHover(TObject* AOld, TObject* ANew)
{
    if (AOld != ANew && FScene) FScene->SceneSwitchHover(AOld, ANew);
}

void TNZScopeDataViewMouse::Forget(const TObject* AItem)
{
    if (FHighlightedItem == AItem) FHighlightedItem = nullptr;
    if (FExtHighlightMarkerGroup == AItem) FExtHighlightMarkerGroup = nullptr;
    if (FMouseDownElement && static_cast<const TObject*>(FMouseDownElement) == AItem) FMouseDownElement = nullptr;
}
