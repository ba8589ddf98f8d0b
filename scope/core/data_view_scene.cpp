#include "scope/core/data_view_scene.h"

#include "scope/axes/display_axis.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/data_chart.h"
#include "scope/elements/display_collection_item.h"
#include "scope/markers/channel_marker.h"
#include "scope/markers/marker_group.h"

using namespace platform;

bool TNZDataViewScene::SceneHitTest(TNZScopeDataViewMouse& AView, const TPoint& p, TObject* AOld)
{
    const TRect r = AView.ElementRect();
    auto hit = [&](TObject* AItem, TCursor ACursor, bool AActive) {
        AView.ApplyElementCursor(ACursor);
        if (!AActive) return false;
        AView.FHighlightedItem = AItem;
        AView.SwitchMouseHover(AOld, AItem);
        return true;
    };
    if (!AView.FDraggedMarker && HitTestElements(AView, p, r, hit)) return true;
    return HitTestChannels(AView, p, AOld);
}

void TNZDataViewScene::SceneMouseLeft(TObject* AOld)
{
    if (dynamic_cast<TNZDisplayChannel*>(AOld) && FChart->OnLeaveChannel) FChart->OnLeaveChannel(FChart);
}

void TNZDataViewScene::SceneSwitchHover(TObject* AOld, TObject* ANew)
{
    if (auto* old = dynamic_cast<TNZDisplaySelectableCollectionItem*>(AOld)) old->DoMouseLeave();
    if (auto* item = dynamic_cast<TNZDisplaySelectableCollectionItem*>(ANew)) item->DoMouseEnter();
}

bool TNZDataViewScene::HitTestElements(TNZScopeDataViewMouse& AView, const TPoint& p, const TRect& r,
                                       const std::function<bool(TObject*, TCursor, bool)>& hit)
{
    TNZDataChart* chart = FChart;
    TNZDisplayHighlighting* h = chart->Highlighting();
    TNZDisplayCursors* cursors = chart->Cursors();
    if (h->Cursors()->IsHighlightActive())
        for (int i = cursors->Count() - 1; i >= 0; --i) {
            TNZDisplayCursor* c = cursors->GetItem(i);
            if (!c->HitTest(AView.FVMoveCursor, AView.FHMoveCursor, r, p.X, p.Y)) continue;
            TNZDisplayCursorMouseCursor* mc = c->MouseCursors();
            const TCursor cursor = AView.FVMoveCursor && AView.FHMoveCursor ? mc->Both()
                                   : AView.FVMoveCursor                      ? mc->Vertical()
                                                                             : mc->Horizontal();
            if (hit(c, cursor, true)) return true;
        }
    TNZDisplayCursorLinks* links = chart->CursorLinks();
    for (int i = links->Count() - 1; i >= 0; --i) {
        TNZDisplayCursorLink* l = links->GetItem(i);
        if (l->HitTest(AView.FVMoveLink, AView.FHMoveLink, r, p.X, p.Y) &&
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
            if (h->Markers()->HiglightFromMouse()) AView.FHighlightedMarker = marker;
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

bool TNZDataViewScene::HitTestChannels(TNZScopeDataViewMouse& AView, const TPoint& p, TObject* AOld)
{
    TNZDataChart* chart = FChart;
    TNZDisplayHighlighting* h = chart->Highlighting();
    // The main axes' zoomed data limits the value under the mouse is read
    // against.
    TNZDisplayAxis* mainX = FChart->GetMainXAxis();
    TNZDisplayAxis* mainY = FChart->GetMainYAxis();
    const double xMin = mainX->DataZoomedMin(), xMax = mainX->DataZoomedMax();
    const double yMin = mainY->DataZoomedMin(), yMax = mainY->DataZoomedMax();
    int index = 0, begin = 0, end = 0;
    double fraction = 0;
    std::uint8_t kind = 2;
    TPoint point;
    const bool found = chart->Channels()->FindChannelAt(p.X, p.Y, end, begin, fraction, kind, point, index);
    // A dragged marker follows the nearer sample of the hit, or stays.
    if (AView.FDraggedMarker)
        AView.FDraggedMarkerPosition = found ? (fraction > 0.5 ? end : begin) : AView.FDraggedMarker->Position();
    if (!found) return false;
    TNZDisplayChannel* channel = chart->Channels()->GetItem(index);
    const TNZRealPoint value = ValueAt(AView, channel, point, begin, end, fraction, kind, xMin, xMax, yMin, yMax);
    AView.SetValuePoint(value);
    AView.ApplyElementCursor(channel->MouseCursor());
    if (!h->Channels()->IsHighlightActive()) return false;
    AView.FHighlightedChannelPoint = point;
    AView.FHighlightedChannel = channel;
    if (TNZScopeChannelMarker* marker = AView.FDraggedMarker) {
        if (marker->Position() == AView.FDraggedMarkerPosition) return true;
        AView.FHighlightedItem = marker->MarkerGroup();
        if (h->Markers()->HiglightFromMouse()) AView.FHighlightedMarker = marker;
        AView.SwitchMouseHover(AOld, AView.FHighlightedItem);
        return true;
    }
    AView.FHighlightedItem = channel;
    AView.SwitchMouseHover(AOld, channel);
    if (AOld && AOld != channel && chart->OnLeaveChannel) chart->OnLeaveChannel(chart);
    if (chart->OnOverChannel) chart->OnOverChannel(chart, index, begin, end, value);
    if (h->MouseHitPoint()->Enabled()) AView.InvalidateView();
    return true;
}

TNZRealPoint TNZDataViewScene::ValueAt(const TNZScopeDataViewMouse& AView, TNZDisplayChannel* AChannel,
                                       const TPoint& APixel, int B, int E, double f, std::uint8_t AKind, double AXMin,
                                       double AXMax, double AYMin, double AYMax) const
{
    TNZDisplayAxis* xAxis = AChannel->GetXAxis();
    TNZDisplayAxis* yAxis = AChannel->GetYAxis();
    const bool vertical = FChart->GetIsVertical();
    const TRect view = AView.DrawRect();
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

bool TNZDataViewScene::SceneMouseDown(TNZScopeDataViewMouse& AView, TMouseButton Button, TShiftState Shift, int X,
                                      int Y, bool AInView, bool& AHandled)
{
    TNZDataChart* chart = FChart;
    const TRect r = AView.ElementRect();
    TNZDisplayCursors* cursors = chart->Cursors();
    for (int i = cursors->Count() - 1; i >= 0; --i) {
        TNZDisplayCursor* c = cursors->GetItem(i);
        if (!c->HitTest(AView.FVMoveCursor, AView.FHMoveCursor, r, X, Y)) continue;
        if (Button != mbLeft) {
            AView.FMouseDownElement = c;
            c->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
        } else {
            AView.FDraggedCursor = c;
            c->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
            FChart->InvalidateRefresh();
            AView.FLeftMouseItemDown = true;
        }
        return true;
    }
    if (Button != mbLeft) return true;
    TNZDisplayCursorLinks* links = chart->CursorLinks();
    for (int i = links->Count() - 1; i >= 0; --i) {
        TNZDisplayCursorLink* l = links->GetItem(i);
        if (!l->HitTest(AView.FVMoveLink, AView.FHMoveLink, r, X, Y)) continue;
        AView.FDraggedLink = l;
        l->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
        FChart->InvalidateRefresh();
        AView.FLeftMouseItemDown = true;
        return true;
    }
    bool handled = false;
    if (chart->MarkerGroups()->WantsMarkerClicks() && MarkerMouseDown(AView, Button, Shift, X, Y, AInView, handled))
        return true;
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
    return handled;
}

bool TNZDataViewScene::MarkerMouseDown(TNZScopeDataViewMouse& AView, TMouseButton Button, TShiftState Shift, int X,
                                       int Y, bool AInView, bool& AHandled)
{
    TNZDataChart* chart = FChart;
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
                AView.FDraggedMarker = marker;
                AView.FDraggedMarkerPosition = marker->Position();
                AView.FDraggedMarkerChannel = channel;
                return true;
            }
            return false;
        }
    }
    return false;
}

bool TNZDataViewScene::SceneMouseUp(TNZScopeDataViewMouse& AView, TMouseButton Button, TShiftState Shift, int X,
                                    int Y, bool AInView)
{
    TNZDataChart* chart = FChart;
    TNZDisplayChannels* channels = chart->Channels();
    for (int c = channels->Count() - 1; c >= 0; --c)
        if (auto* channel = dynamic_cast<TNZScopeChannel*>(channels->GetItem(c)))
            for (int i = channel->DrawMarkers()->Count() - 1; i >= 0; --i)
                channel->DrawMarkers()->GetItem(i)->DoMouseUp(Button, Shift, X, Y, AInView);
    TNZScopeMarkerGroups* groups = chart->MarkerGroups();
    for (int i = groups->Count() - 1; i >= 0; --i)
        groups->GetItem(i)->DoMouseUp(Button, Shift, X, Y, AInView);
    if (Button != mbLeft) {
        if (AView.FMouseDownElement) {
            TNZDisplaySelectableCollectionItem* element = AView.FMouseDownElement;
            AView.FMouseDownElement = nullptr;
            element->DoMouseUp(Button, Shift, X, Y, AInView);
        }
        return true;
    }
    if (AView.FLeftMouseItemDown) {
        FChart->InvalidateRefresh();
        AView.FLeftMouseItemDown = false;
    }
    const TRect r = AView.ElementRect();
    if (TNZDisplayCursor* c = AView.FDraggedCursor) {
        c->MoveTo(AView.FHMoveCursor, AView.FVMoveCursor, r, X, Y);
        c->DoMouseUp(Button, Shift, X, Y, AInView);
        AView.FDraggedCursor = nullptr;
        FChart->InvalidateRefresh();
        return true;
    }
    if (TNZDisplayCursorLink* l = AView.FDraggedLink) {
        l->MoveTo(AView.FHMoveLink, AView.FVMoveLink, X, Y, r);
        l->DoMouseUp(Button, Shift, X, Y, AInView);
        AView.FDraggedLink = nullptr;
        FChart->InvalidateRefresh();
        return true;
    }
    if (TNZScopeChannelMarker* marker = AView.FDraggedMarker) {
        const int oldPosition = marker->Position();
        const int newPosition = AView.FDraggedMarkerPosition;
        AView.FDraggedMarker = nullptr;
        AView.FDraggedMarkerChannel = nullptr;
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
        FChart->InvalidateRefresh();
        return true;
    }
    return false;
}
