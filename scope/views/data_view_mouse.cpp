#include "scope/views/data_view_mouse.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/data_chart.h"
#include "scope/core/display_zoom.h"
#include "scope/elements/display_collection_item.h"
#include "scope/markers/channel_marker.h"
#include "scope/markers/marker_group.h"

using namespace platform;

const TClassInfo& TNZScopeDataViewMouse::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeDataViewMouse>("TNZScopeDataViewMouse").Build();
    return info;
}

TNZScopeDataViewMouse::TNZScopeDataViewMouse(TNZDataDisplay* ADisplay) : TNZCustomColorDisplayView(ADisplay) {}

TNZDataChart* TNZScopeDataViewMouse::Chart() const
{
    return static_cast<TNZDataChart*>(FDisplay);
}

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
    TNZDataChart* chart = Chart();
    const TPoint p = FCurrentMousePoint;
    const TRect r = ElementRect();
    auto hit = [&](TObject* AItem, TCursor ACursor, bool AActive) {
        ApplyElementCursor(ACursor);
        if (!AActive) return false;
        FHighlightedItem = AItem;
        SwitchMouseHover(old, AItem);
        return true;
    };
    if (DrawRect().Contains(p) && !FLeftMouseDown) {
        if (!FDraggedMarker && HitTestElements(p, r, hit)) return;
        if (HitTestChannels(p, old)) return;
    }
    if (dynamic_cast<TNZDisplayChannel*>(old) && chart->OnLeaveChannel) chart->OnLeaveChannel(chart);
    SwitchMouseHover(old, FHighlightedItem);
    RestoreCursor();
}

bool TNZScopeDataViewMouse::HitTestElements(const TPoint& p, const TRect& r,
                                            const std::function<bool(TObject*, TCursor, bool)>& hit)
{
    TNZDataChart* chart = Chart();
    TNZDisplayHighlighting* h = chart->Highlighting();
    TNZDisplayCursors* cursors = chart->Cursors();
    if (h->Cursors()->IsHighlightActive())
        for (int i = cursors->Count() - 1; i >= 0; --i) {
            TNZDisplayCursor* c = cursors->GetItem(i);
            if (!c->HitTest(FVMoveCursor, FHMoveCursor, r, p.X, p.Y)) continue;
            TNZDisplayCursorMouseCursor* mc = c->MouseCursors();
            const TCursor cursor = FVMoveCursor && FHMoveCursor ? mc->Both()
                                   : FVMoveCursor              ? mc->Vertical()
                                                               : mc->Horizontal();
            if (hit(c, cursor, true)) return true;
        }
    TNZDisplayCursorLinks* links = chart->CursorLinks();
    for (int i = links->Count() - 1; i >= 0; --i) {
        TNZDisplayCursorLink* l = links->GetItem(i);
        if (l->HitTest(FVMoveLink, FHMoveLink, r, p.X, p.Y) &&
            hit(l, l->MouseCursor(), h->CursorLinks()->IsHighlightActive()))
            return true;
    }
    TNZScopeMarkerGroups* groups = chart->MarkerGroups();
    for (int i = groups->Count() - 1; i >= 0; --i) {
        TNZScopeMarkerGroup* g = groups->GetItem(i);
        TNZScopeChannelMarker* marker = nullptr;
        // The markers of a hidden group are not drawn, so they are not hit
        // at the place they were last drawn.
        if (!g->Visible() || !g->HitTest(p.X, p.Y, marker)) continue;
        if (hit(g, g->MouseCursor(), h->Markers()->IsHighlightActive())) {
            if (h->Markers()->HiglightFromMouse()) FHighlightedMarker = marker;
            return true;
        }
    }
    int index = 0;
    for (TNZBasicDisplayZones* zones :
         {static_cast<TNZBasicDisplayZones*>(chart->Zones()), static_cast<TNZBasicDisplayZones*>(chart->Ellipses())})
        if (zones->FindZoneAt(p.X, p.Y, index)) {
            TNZBasicDisplayZone* z = zones->GetZone(index);
            if (hit(z, z->MouseCursor(), zones->Highlighting()->IsHighlightActive())) return true;
        }
    if (chart->Labels()->FindLabelAt(p.X, p.Y, index, r)) {
        TNZDisplayTextLabel* l = chart->Labels()->GetItem(index);
        if (hit(l, l->MouseCursor(), h->Labels()->IsHighlightActive())) return true;
    }
    return false;
}

bool TNZScopeDataViewMouse::HitTestChannels(const TPoint& p, TObject* AOld)
{
    TNZDataChart* chart = Chart();
    TNZDisplayHighlighting* h = chart->Highlighting();
    // The main axes' zoomed data limits the value under the mouse is read
    // against.
    TNZDisplayAxis* mainX = FDisplay->GetMainXAxis();
    TNZDisplayAxis* mainY = FDisplay->GetMainYAxis();
    const double xMin = mainX->DataZoomedMin(), xMax = mainX->DataZoomedMax();
    const double yMin = mainY->DataZoomedMin(), yMax = mainY->DataZoomedMax();
    int index = 0, begin = 0, end = 0;
    double fraction = 0;
    std::uint8_t kind = 2;
    TPoint point;
    const bool found = chart->Channels()->FindChannelAt(p.X, p.Y, end, begin, fraction, kind, point, index);
    // A dragged marker follows the nearer sample of the hit, or stays.
    if (FDraggedMarker)
        FDraggedMarkerPosition = found ? (fraction > 0.5 ? end : begin) : FDraggedMarker->Position();
    if (!found) return false;
    TNZDisplayChannel* channel = chart->Channels()->GetItem(index);
    FValuePoint = ValueAt(channel, point, begin, end, fraction, kind, xMin, xMax, yMin, yMax);
    ApplyElementCursor(channel->MouseCursor());
    if (!h->Channels()->IsHighlightActive()) return false;
    FHighlightedChannelPoint = point;
    FHighlightedChannel = channel;
    if (TNZScopeChannelMarker* marker = FDraggedMarker) {
        if (marker->Position() == FDraggedMarkerPosition) return true;
        FHighlightedItem = marker->MarkerGroup();
        if (h->Markers()->HiglightFromMouse()) FHighlightedMarker = marker;
        SwitchMouseHover(AOld, FHighlightedItem);
        return true;
    }
    FHighlightedItem = channel;
    SwitchMouseHover(AOld, channel);
    if (AOld && AOld != channel && chart->OnLeaveChannel) chart->OnLeaveChannel(chart);
    if (chart->OnOverChannel) chart->OnOverChannel(chart, index, begin, end, FValuePoint);
    if (h->MouseHitPoint()->Enabled()) InvalidateView();
    return true;
}

TNZRealPoint TNZScopeDataViewMouse::ValueAt(TNZDisplayChannel* AChannel, const TPoint& APixel, int B, int E, double f,
                                            std::uint8_t AKind, double AXMin, double AXMax, double AYMin,
                                            double AYMax) const
{
    TNZDisplayAxis* xAxis = AChannel->GetXAxis();
    TNZDisplayAxis* yAxis = AChannel->GetYAxis();
    const bool vertical = FDisplay->GetIsVertical();
    const TRect view = DrawRect();
    const double xPix = xAxis->PixelToAxisValue(vertical ? APixel.Y : APixel.X, view, AXMin, AXMax);
    const double yPix = yAxis->PixelToAxisValue(vertical ? APixel.X : APixel.Y, view, AYMin, AYMax);
    // The draw and screen values of sample i, counted from the channel's
    // first sample on screen.
    const int start = AChannel->ScreenStartIndex();
    auto value = [start](const Ref<INZRealBuffer>& ABuffer, int i) {
        const int k = i - start;
        return ABuffer && k >= 0 && k < static_cast<int>(ABuffer->GetSize()) ? ABuffer->Read()[k] : 0.0;
    };
    auto XB = [&](int i) { return value(AChannel->XScreenData(), i); };
    auto YS = [&](int i) { return value(AChannel->YScreenData(), i); };
    const bool logX = xAxis->GetLogScale(), logY = yAxis->GetLogScale();
    TNZRealPoint v;
    if (B == E) {
        v.X = xAxis->RealToTick(logX ? xPix : XB(B));
        v.Y = logY ? yPix : YS(B) * (1 - f);
    } else if (AKind == 3) {
        v.X = xAxis->RealToTick(XB(E));
        v.Y = YS(B);
    } else {
        if (AKind == 0) v.X = xAxis->RealToTick(XB(E));
        else v.X = xAxis->RealToTick(logX ? xPix : XB(B) + (XB(E) - XB(B)) * f);
        if (AKind == 1) v.Y = YS(B);
        else v.Y = logY ? yPix : YS(B) + (YS(E) - YS(B)) * f;
    }
    return v;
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
    bool handled = false;
    if (!AInView) return;
    FLeftMouseDownPoint = {X, Y};
    TNZDataChart* chart = Chart();
    const TRect r = ElementRect();
    TNZDisplayCursors* cursors = chart->Cursors();
    for (int i = cursors->Count() - 1; i >= 0; --i) {
        TNZDisplayCursor* c = cursors->GetItem(i);
        if (!c->HitTest(FVMoveCursor, FHMoveCursor, r, X, Y)) continue;
        if (Button != mbLeft) {
            FMouseDownElement = c;
            c->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
        } else {
            FDraggedCursor = c;
            c->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
            FDisplay->InvalidateRefresh();
            FLeftMouseItemDown = true;
        }
        return;
    }
    if (Button != mbLeft) return;
    TNZDisplayCursorLinks* links = chart->CursorLinks();
    for (int i = links->Count() - 1; i >= 0; --i) {
        TNZDisplayCursorLink* l = links->GetItem(i);
        if (!l->HitTest(FVMoveLink, FHMoveLink, r, X, Y)) continue;
        FDraggedLink = l;
        l->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
        FDisplay->InvalidateRefresh();
        FLeftMouseItemDown = true;
        return;
    }
    if (chart->MarkerGroups()->WantsMarkerClicks() && MarkerMouseDown(Button, Shift, X, Y, AInView, handled)) return;
    TNZDisplayChannels* channels = chart->Channels();
    int index = 0, begin = 0, end = 0;
    double f = 0;
    std::uint8_t kind = 2;
    TPoint point;
    if (!handled && channels->OnClick() && channels->FindChannelAt(X, Y, end, begin, f, kind, point, index)) {
        TNZDisplayChannel* channel = channels->GetItem(index);
        const int start = channel->ScreenStartIndex();
        auto at = [start](const Ref<INZRealBuffer>& ABuffer, int i) {
            const int k = i - start;
            return ABuffer && k >= 0 && k < static_cast<int>(ABuffer->GetSize()) ? ABuffer->Read()[k] : 0.0;
        };
        const double xb = at(channel->XScreenData(), begin), ys = at(channel->YScreenData(), begin);
        TNZRealPoint clicked{xb, ys};
        if (begin != end)
            clicked = {xb + (at(channel->XScreenData(), end) - xb) * f, ys + (at(channel->YScreenData(), end) - ys) * f};
        channels->OnClick()(chart, index, begin, end, clicked, handled);
    }
    if (!handled) FLeftMouseDown = true;
}

bool TNZScopeDataViewMouse::MarkerMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView,
                                            bool& AHandled)
{
    TNZDataChart* chart = Chart();
    TNZDisplayChannels* channels = chart->Channels();
    for (int c = channels->Count() - 1; c >= 0; --c) {
        auto* channel = dynamic_cast<TNZScopeChannel*>(channels->GetItem(c));
        if (!channel) continue;
        TNZScopeChannelMarkers* markers = channel->DrawMarkers();
        for (int i = markers->Count() - 1; i >= 0; --i) {
            TNZScopeChannelMarker* marker = markers->GetItem(i);
            if (!marker->MarkerHitTest(X, Y)) continue;
            auto at = [](const Ref<INZRealBuffer>& ABuffer, int k) {
                return ABuffer && k >= 0 && k < static_cast<int>(ABuffer->GetSize()) ? ABuffer->Read()[k] : 0.0;
            };
            const TNZRealPoint clicked{channel->GetXAxis()->DataToTick(at(channel->XDrawData(), marker->Position())),
                                       channel->GetYAxis()->DataToTick(at(channel->YDrawData(), marker->Position()))};
            if (chart->MarkerGroups()->OnClick()) chart->MarkerGroups()->OnClick()(chart, c, i, clicked, AHandled);
            TNZScopeMarkerGroup* group = marker->MarkerGroup();
            if (!AHandled) marker->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
            if (!AHandled && group) group->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
            if (!AHandled && group && group->CanDrag()) {
                FDraggedMarker = marker;
                FDraggedMarkerPosition = marker->Position();
                FDraggedMarkerChannel = channel;
                return true;
            }
            return false;
        }
    }
    return false;
}

void TNZScopeDataViewMouse::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool AInView)
{
    TNZCustomColorDisplayView::MouseUp(Button, Shift, X, Y, AInView);
    TNZDataChart* chart = Chart();
    TNZDisplayChannels* channels = chart->Channels();
    for (int c = channels->Count() - 1; c >= 0; --c)
        if (auto* channel = dynamic_cast<TNZScopeChannel*>(channels->GetItem(c)))
            for (int i = channel->DrawMarkers()->Count() - 1; i >= 0; --i)
                channel->DrawMarkers()->GetItem(i)->DoMouseUp(Button, Shift, X, Y, AInView);
    TNZScopeMarkerGroups* groups = chart->MarkerGroups();
    for (int i = groups->Count() - 1; i >= 0; --i)
        groups->GetItem(i)->DoMouseUp(Button, Shift, X, Y, AInView);
    if (Button != mbLeft) {
        if (FMouseDownElement) {
            TNZDisplaySelectableCollectionItem* element = FMouseDownElement;
            FMouseDownElement = nullptr;
            element->DoMouseUp(Button, Shift, X, Y, AInView);
        }
        return;
    }
    if (FLeftMouseItemDown) {
        FDisplay->InvalidateRefresh();
        FLeftMouseItemDown = false;
    }
    const TRect r = ElementRect();
    if (TNZDisplayCursor* c = FDraggedCursor) {
        c->MoveTo(FHMoveCursor, FVMoveCursor, r, X, Y);
        c->DoMouseUp(Button, Shift, X, Y, AInView);
        FDraggedCursor = nullptr;
        FDisplay->InvalidateRefresh();
        return;
    }
    if (TNZDisplayCursorLink* l = FDraggedLink) {
        l->MoveTo(FHMoveLink, FVMoveLink, X, Y, r);
        l->DoMouseUp(Button, Shift, X, Y, AInView);
        FDraggedLink = nullptr;
        FDisplay->InvalidateRefresh();
        return;
    }
    if (TNZScopeChannelMarker* marker = FDraggedMarker) {
        const int oldPosition = marker->Position();
        const int newPosition = FDraggedMarkerPosition;
        FDraggedMarker = nullptr;
        FDraggedMarkerChannel = nullptr;
        marker->SetPosition(newPosition);
        // The marker as drawn is a copy of the channel's own marker, made
        // again when new data arrive: the move goes to the own marker too,
        // or it would be lost then.
        if (auto* channel = dynamic_cast<TNZScopeChannel*>(marker->Collection()
                                                               ? static_cast<TNZScopeChannelMarkers*>(
                                                                     marker->Collection())->Channel()
                                                               : nullptr)) {
            const int index = marker->Index();
            if (index >= 0 && index < channel->Markers()->Count())
                channel->Markers()->GetItem(index)->SetPosition(newPosition);
        }
        if (newPosition != oldPosition && marker->OnDragged()) marker->OnDragged()(marker, oldPosition, newPosition);
        FDisplay->InvalidateRefresh();
        return;
    }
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
    if (AOld == ANew) return;
    if (auto* old = dynamic_cast<TNZDisplaySelectableCollectionItem*>(AOld)) old->DoMouseLeave();
    if (auto* item = dynamic_cast<TNZDisplaySelectableCollectionItem*>(ANew)) item->DoMouseEnter();
}

void TNZScopeDataViewMouse::Forget(const TObject* AItem)
{
    if (FHighlightedItem == AItem) FHighlightedItem = nullptr;
    if (FExtHighlightMarkerGroup == AItem) FExtHighlightMarkerGroup = nullptr;
    if (FMouseDownElement && static_cast<const TObject*>(FMouseDownElement) == AItem) FMouseDownElement = nullptr;
}
