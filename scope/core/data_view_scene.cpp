/*
 * Connects mouse input on the plot area to the chart's elements, axes and channels, and draws the
 * grid. The view passed in carries the state between calls: hit tests fill in the highlighted item
 * and the move flags, a press records what is being dragged, later moves update the target
 * position, and the release applies and clears it. Axis values come in two kinds, data values and
 * the tick units an axis shows, and DataToTick and TickToData convert between them. On a vertical
 * chart the X axis runs along screen Y, so pixel coordinates are swapped before they are used.
 */
#include "scope/core/data_view_scene.h"

#include <algorithm>
#include <cmath>

#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/data_chart.h"
#include "scope/display/display_zoom.h"
#include "scope/display/display_collection_item.h"
#include "scope/markers/channel_marker.h"
#include "scope/markers/marker_group.h"
#include "scope/views/grid_settings.h"

using namespace platform;

// Elements are tried before channels, so a zone or label lying over a curve wins the hover. While
// a marker is dragged the elements are skipped, because the drag needs the sample under the mouse
// that HitTestChannels finds.
bool TNZDataViewScene::SceneHitTest(TNZScopeDataViewMouse& AView, const TPoint& p, TObject* AOld)
{
    const TRect r = AView.ElementRect();
    // The cursor is applied even when highlighting is off for the element. The false result then
    // lets the search go on, so an element found later, or a channel, can still replace that
    // cursor and take the hover.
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

// Leave is sent before enter, so two items are not hovered at once. Either argument may be null or
// of another type: the cast then gives null and that half is skipped.
void TNZDataViewScene::SceneSwitchHover(TObject* AOld, TObject* ANew)
{
    if (auto* old = dynamic_cast<TNZDisplaySelectableCollectionItem*>(AOld)) old->DoMouseLeave();
    if (auto* item = dynamic_cast<TNZDisplaySelectableCollectionItem*>(ANew)) item->DoMouseEnter();
}

// Each collection is walked from its last item to its first, and the first hit whose highlighting
// is active ends the search. Display cursors are skipped as a group when their highlighting is
// off, while the other elements are still tested and still set the mouse cursor.
bool TNZDataViewScene::HitTestElements(TNZScopeDataViewMouse& AView, const TPoint& p, const TRect& r,
                                       const std::function<bool(TObject*, TCursor, bool)>& hit)
{
    TNZDataChart* chart = FChart;
    TNZDisplayHighlighting* h = chart->Highlighting();
    TNZDisplayCursors* cursors = chart->Cursors();
    if (h->Cursors()->IsHighlightActive())
        for (int i = cursors->Count() - 1; i >= 0; --i) {
            TNZDisplayCursor* c = cursors->GetItem(i);
            // The two move flags are passed to the hit test and read right after it to choose the
            // mouse cursor: both set gives Both, the first alone Vertical, anything else
            // Horizontal.
            if (!c->HitTest(AView.FVMoveCursor, AView.FHMoveCursor, r, p.X, p.Y)) continue;
            TNZDisplayCursorMouseCursor* mc = c->MouseCursors();
            const TCursor cursor = AView.FVMoveCursor && AView.FHMoveCursor ? mc->Both()
                                   : AView.FVMoveCursor                     ? mc->Vertical()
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
    // Zones come before ellipses, so a zone wins where they overlap. Each collection has its own
    // highlighting setting, and a hit in an inactive one falls through to the next collection and
    // then to the labels.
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

// A true result means that a channel was hit and channel highlighting is active. The value point
// and the mouse cursor are set before that check, so they follow the curve even with highlighting
// off.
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
        // A marker still over its own sample gets no hover change. Once the target differs, its
        // group becomes the highlighted item in place of the channel, and the channel events below
        // are not raised during the drag.
        if (marker->Position() == AView.FDraggedMarkerPosition) return true;
        AView.FHighlightedItem = marker->MarkerGroup();
        if (h->Markers()->HiglightFromMouse()) AView.FHighlightedMarker = marker;
        AView.SwitchMouseHover(AOld, AView.FHighlightedItem);
        return true;
    }
    AView.FHighlightedItem = channel;
    AView.SwitchMouseHover(AOld, channel);
    // The leave event goes out before the over event, so a handler can clear what it showed for
    // the old item before it receives the new sample range and value.
    if (AOld && AOld != channel && chart->OnLeaveChannel) chart->OnLeaveChannel(chart);
    if (chart->OnOverChannel) chart->OnOverChannel(chart, index, begin, end, value);
    if (h->MouseHitPoint()->Enabled()) AView.InvalidateView();
    return true;
}

// AKind chooses which coordinates are interpolated: 0 takes X from sample E, 1 takes Y from sample
// B, 3 does both, and other kinds interpolate both. For Y values 2 and 6 with f 0.25 the result is
// 2 + 4 * 0.25 = 3. A coordinate that would be interpolated is read from the pixel instead on a
// logarithmic axis, since a straight line on such a screen is not linear in the values.
TNZRealPoint TNZDataViewScene::ValueAt(const TNZScopeDataViewMouse& AView, TNZDisplayChannel* AChannel,
                                       const TPoint& APixel, int B, int E, double f, std::uint8_t AKind, double AXMin,
                                       double AXMax, double AYMin, double AYMax) const
{
    TNZDisplayAxis* xAxis = AChannel->GetXAxis();
    TNZDisplayAxis* yAxis = AChannel->GetYAxis();
    const bool vertical = FChart->GetIsVertical();
    const TRect view = AView.DrawRect();
    // X in the axis's own units (samples, times or frequencies), as its
    // ticks show them: the data values are sample positions, and on a
    // logarithmic axis the pixel is read over the window of ticks it shows.
    const double xPix = xAxis->PixelToAxisValue(vertical ? APixel.Y : APixel.X, view, xAxis->DataToTick(AXMin),
                                                xAxis->DataToTick(AXMax));
    const double yPix = yAxis->PixelToAxisValue(vertical ? APixel.X : APixel.Y, view, AYMin, AYMax);
    // The draw and screen values of sample i, counted from the channel's
    // first sample on screen.
    const int start = AChannel->ScreenStartIndex();
    // The screen buffers hold just the visible part, so with a start of 100 sample 103 is read at
    // index 3. A missing buffer or an index outside it gives 0.0 instead of a read out of bounds.
    auto value = [start](const Ref<INZRealBuffer>& ABuffer, int i) {
        const int k = i - start;
        return ABuffer && k >= 0 && k < static_cast<int>(ABuffer->GetSize()) ? ABuffer->Read()[k] : 0.0;
    };
    auto XB = [&](int i) { return value(AChannel->XScreenData(), i); };
    auto YS = [&](int i) { return value(AChannel->YScreenData(), i); };
    const bool logX = xAxis->GetLogScale(), logY = yAxis->GetLogScale();
    auto XT = [&](double ADataValue) { return xAxis->DataToTick(ADataValue); };
    TNZRealPoint v;
    if (B == E) {
        v.X = logX ? xPix : XT(XB(B));
        v.Y = logY ? yPix : YS(B) * (1 - f);
    } else if (AKind == 3) {
        v.X = XT(XB(E));
        v.Y = YS(B);
    } else {
        if (AKind == 0)
            v.X = XT(XB(E));
        else
            v.X = logX ? xPix : XT(XB(B) + (XB(E) - XB(B)) * f);
        if (AKind == 1)
            v.Y = YS(B);
        else
            v.Y = logY ? yPix : YS(B) + (YS(E) - YS(B)) * f;
    }
    return v;
}

// Tries cursors, links, markers and then the channel click, and stops at the first that takes the
// press. A button other than the left one can reach a cursor, but otherwise ends with true before
// the remaining elements are looked at.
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
            // The element is remembered so that SceneMouseUp can give it the matching release,
            // even if the mouse has moved off it by then. A left press uses FDraggedCursor for
            // this instead.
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
    // This flag is separate from AHandled and reaches the caller just through the return value.
    // MarkerMouseDown can return false and still set it, which means a handler took the click, so
    // the channel click below must not be raised as well.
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
        // When begin equals end the hit is on a single sample and its values stand as they are.
        // Otherwise both coordinates are interpolated: X values 10 and 11 with f 0.25 give 10.25.
        if (begin != end)
            clicked = {xb + (at(channel->XScreenData(), end) - xb) * f,
                       ys + (at(channel->YScreenData(), end) - ys) * f};
        channels->OnClick()(chart, index, begin, end, clicked, handled);
    }
    return handled;
}

// Deals with the first marker hit, searching the last channel and its last marker first. The
// group's click event, the marker's own handler, the marker group's handler and the start of a
// drag follow in that order, and each of the last three runs only while AHandled is still false.
// The result is true just when a drag begins.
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
            // A marker's position indexes the draw data directly, without the ScreenStartIndex
            // offset that the screen buffers need.
            const TNZRealPoint clicked{channel->GetXAxis()->DataToTick(at(channel->XDrawData(), marker->Position())),
                                       channel->GetYAxis()->DataToTick(at(channel->YDrawData(), marker->Position()))};
            if (chart->MarkerGroups()->OnClick()) chart->MarkerGroups()->OnClick()(chart, c, i, clicked, AHandled);
            TNZScopeMarkerGroup* group = marker->MarkerGroup();
            if (!AHandled) marker->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
            if (!AHandled && group) group->DoMouseDown(Button, Shift, X, Y, AInView, AHandled);
            if (!AHandled && group && group->CanDrag()) {
                AView.FDraggedMarker = marker;
                // The target starts at the marker's own position, so a press and release without a
                // move gives equal positions and SceneMouseUp raises no OnDragged.
                AView.FDraggedMarkerPosition = marker->Position();
                AView.FDraggedMarkerChannel = channel;
                return true;
            }
            return false;
        }
    }
    return false;
}

// All drawn markers and all groups hear of the release first, whichever button it was and wherever
// the mouse is. After that a left release ends at most one drag, looked for in the order cursor,
// link, marker, and returns false if there was none.
bool TNZDataViewScene::SceneMouseUp(TNZScopeDataViewMouse& AView, TMouseButton Button, TShiftState Shift, int X, int Y,
                                    bool AInView)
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
        if (auto* element = dynamic_cast<TNZDisplaySelectableCollectionItem*>(AView.FMouseDownElement)) {
            // The pointer is cleared before the call, so code that runs inside DoMouseUp no longer
            // finds a press pending.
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
        // The cursor is moved to the release point before its DoMouseUp runs, so a handler sees
        // the final position. The link below keeps the same order.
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
        // Both positions are read first, then the drag state is cleared before the marker moves,
        // so the OnDragged handler runs with the drag already over.
        AView.FDraggedMarker = nullptr;
        AView.FDraggedMarkerChannel = nullptr;
        marker->SetPosition(newPosition);
        // The marker as drawn is a copy of the channel's own marker, made
        // again when new data arrive: the move goes to the own marker too,
        // or it would be lost then.
        if (auto* channel = dynamic_cast<TNZScopeChannel*>(
                marker->Collection() ? static_cast<TNZScopeChannelMarkers*>(marker->Collection())->Channel()
                                     : nullptr)) {
            // The drawn copy and the channel's own marker are matched by index, so the two
            // collections must keep the same order. The range check covers a drawn marker that has
            // no counterpart at that index.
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

// Must run before FCurrentMousePoint takes the new position, as it compares the two. On a vertical
// chart a move from (10, 20) to (10, 25) counts as movement along X, so the X axes that track the
// cursor are redrawn and the Y axes are left alone.
void TNZDataViewScene::SceneTrackMouse(const TNZScopeDataViewMouse& AView, int X, int Y)
{
    const bool vertical = FChart->GetIsVertical();
    const TPoint& old = AView.FCurrentMousePoint;
    const bool movedX = vertical ? Y != old.Y : X != old.X;
    const bool movedY = vertical ? X != old.X : Y != old.Y;
    for (TNZDisplayAxis* axis : movedX ? FChart->XAxes() : TNZDisplayAxisList{})
        if (axis->TrackCursor()) axis->InvalidateView();
    for (TNZDisplayAxis* axis : movedY ? FChart->YAxes() : TNZDisplayAxisList{})
        if (axis->TrackCursor()) axis->InvalidateView();
}

// All the chart's axes receive the start point, and ScenePan later sends each new point to the
// same list. No axis is picked by direction here.
void TNZDataViewScene::ScenePanStart(int X, int Y)
{
    for (TNZDisplayAxis* axis : FChart->Axes())
        axis->StartMousePan(X, Y);
}

void TNZDataViewScene::ScenePan(const TPoint& APoint)
{
    for (TNZDisplayAxis* axis : FChart->Axes())
        axis->MousePan(APoint);
}

// Turns the dragged rectangle into a range in tick units for each axis. A selection under 5 pixels
// in both directions is taken as a click and gives false, while one of 4 by 30 still counts. After
// a false result ARanges may be unset or only partly computed and must not be used.
bool TNZDataViewScene::SceneZoomWindow(const TNZScopeDataViewMouse& AView, TNZRealRanges& ARanges)
{
    const TPoint a = AView.FLeftMouseDownPoint, b = AView.FCurrentMousePoint;
    if (std::abs(a.X - b.X) < 5 && std::abs(a.Y - b.Y) < 5) return false;
    const bool vertical = FChart->GetIsVertical();
    const TRect view = AView.DrawRect();
    TNZDisplayAxis* x = FChart->GetMainXAxis();
    TNZDisplayAxis* y = FChart->GetMainYAxis();
    const TNZDisplayZoomMode mode = FChart->Zooming()->Mode();
    // One direction: S the view's start, Ep its last pixel (S + L with L the
    // view's length), lo and hi the selection's corners.
    struct Side {
        int S, Ep, L, lo, hi;
    };
    auto side = [&](bool AAlongX) {
        // True for the X axis of an ordinary chart and for the Y axis of a vertical one, the two
        // cases in which the axis runs along screen X.
        const bool screenX = AAlongX != vertical;
        Side d;
        d.S = screenX ? view.Left : view.Top;
        d.L = screenX ? AView.Width() : AView.Height();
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
    // The new range starts as the old one, so a direction that the zoom mode leaves out keeps its
    // present limits.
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
            // For a range of 0 to 10 over 100 pixels from S = 0 the step is 0.1, and a selection
            // from 20 to 59 gives 2 and 10 + (60 - 100) * 0.1 = 6. The added 1 takes in the whole
            // of the last selected pixel.
            const double step = (hi - lo) / (d.Ep - d.S);
            ARanges.XMin = lo + (d.lo - d.S) * step;
            ARanges.XMax = hi + (d.hi + 1 - d.Ep) * step;
        }
    }
    if (mode != zmXAxis) {
        const Side d = side(false);
        const double lo = ARanges.YOldMin, hi = ARanges.YOldMax;
        // Without reversal the maximum lies at S: a range of 0 to 10 over 100 pixels and a
        // selection from 20 to 59 give YMax 8 and YMin 4. Reversed, the same selection gives YMax
        // 2 and YMin 5.9, so the caller has to put the two in order.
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

void TNZDataViewScene::SceneApplyMouseZoom(TNZScopeDataViewMouse& AView, int X, int Y)
{
    if (!FChart->Zooming()->MouseZoom()) return;
    // The old ranges are read before anything changes, because DoZoomChanged at the end reports
    // them as the state before the zoom.
    const TNZRealRanges old = FChart->ReadOldRanges();
    // SceneZoomWindow takes the selection's second corner from this field, so the release point
    // has to be stored before the window is computed.
    AView.FCurrentMousePoint = {X, Y};
    TNZRealRanges ranges;
    if (!AView.MouseZoomWindow(ranges)) {
        FChart->Recalculate();
        return;
    }
    // The window is in the axes' tick units; the chart's zoom takes data
    // values and saves the state before it, so the zoom can be undone.
    TNZDisplayAxis* x = FChart->GetMainXAxis();
    TNZDisplayAxis* y = FChart->GetMainYAxis();
    // On a reversed Y axis the value called YMax is the smaller one.
    const auto [yLo, yHi] = std::minmax(ranges.YMin, ranges.YMax);
    const auto [xLo, xHi] = std::minmax(ranges.XMin, ranges.XMax);
    FChart->ZoomToData(x->TickToData(xLo), x->TickToData(xHi), y->TickToData(yLo), y->TickToData(yHi), true);
    if (FChart->Zooming()->HoldOnZoom()) FChart->SetHold(true);
    FChart->DoZoomChanged(old, zoZoom);
}

void TNZDataViewScene::SceneDrawGrid(TCanvas* ACanvas, const TRect& ARect)
{
    if (FChart->GetMainYAxis()) ACanvas->SetFont(FChart->GetMainYAxis()->GetFont());
    ACanvas->Brush()->SetStyle(bsClear);
    const TNZDisplayAxisList& axes = FChart->Axes();
    // Drawing in reverse order puts the first axis of the list on top where grid lines cross or
    // coincide.
    for (auto it = axes.rbegin(); it != axes.rend(); ++it) {
        TNZDisplayAxis* axis = *it;
        const TNZTickPainter horizontal = [&ARect, axis](TNZTrackingOptionalAxis*, TCanvas* c, int p, double,
                                                         bool minor, int, bool zero) {
            DrawGridLine(axis, c, ARect, p, minor, zero, true);
        };
        const TNZTickPainter vertical = [&ARect, axis](TNZTrackingOptionalAxis*, TCanvas* c, int p, double, bool minor,
                                                       int, bool zero) {
            DrawGridLine(axis, c, ARect, p, minor, zero, false);
        };
        // Both painters are handed over, one for each line direction, so this code need not know
        // which way the axis runs.
        axis->EnumerateTicks(true, ACanvas, true, true, horizontal, vertical);
    }
}

void TNZDataViewScene::DrawGridLine(TNZDisplayAxis* AAxis, TCanvas* ACanvas, const TRect& ARect, int APixel,
                                    bool AMinor, bool AZero, bool AHorizontal)
{
    // Minor ticks have no grid line.
    if (AMinor) return;
    if (!AHorizontal) ACanvas->Pen()->SetStyle(psSolid);
    TNZDisplayGridDirectionalLinesSettings* grid = AAxis->GetGridSettings();
    if (!grid) return;
    // A zero tick uses the zero line's settings alone. If that line is hidden, no ordinary grid
    // line takes its place.
    TNZDisplayGridLineSettings* line = AZero ? grid->ZeroLine() : grid->Lines();
    if (!line->Visible()) return;
    ACanvas->Pen()->Assign(line->Pen());
    if (AHorizontal) {
        ACanvas->MoveTo(ARect.Left, APixel);
        ACanvas->LineTo(ARect.Right - 1, APixel);
    } else {
        ACanvas->MoveTo(APixel, ARect.Top);
        ACanvas->LineTo(APixel, ARect.Bottom - 1);
    }
}

// Changes just the two main axes; grids of further axes keep their colours. Either axis, or its
// grid settings, may be missing and is then skipped.
void TNZDataViewScene::SceneSetGridColor(TColor AColor, bool AZeroLine)
{
    for (TNZDisplayAxis* axis : {FChart->GetMainXAxis(), FChart->GetMainYAxis()}) {
        TNZDisplayGridDirectionalLinesSettings* grid = axis ? axis->GetGridSettings() : nullptr;
        if (grid) (AZeroLine ? grid->ZeroLine() : grid->Lines())->Pen()->SetColor(AColor);
    }
}
