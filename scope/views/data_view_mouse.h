#pragma once
// The plot area's mouse state and what the mouse does there: which element
// is highlighted under the mouse, which one is pressed or dragged, which
// ones the legend highlights, and the value under the mouse. The elements
// read this state to draw themselves highlighted, dragged or moved. The
// plot area's drawing is the data view's own (data_view.h).

#include <cstdint>
#include <functional>

#include "scope/base/display_types.h"
#include "scope/views/display_component.h"

class TNZDataChart;
class TNZDisplayChannel;
class TNZScopeChannel;
class TNZDisplayChannelLink;
class TNZDisplayCursor;
class TNZDisplayCursorLink;
class TNZBasicDisplayZone;
class TNZDisplayTextLabel;
class TNZScopeChannelMarker;
class TNZDisplaySelectableCollectionItem;

class TNZScopeDataViewMouse : public TNZCustomColorDisplayView {
    PLATFORM_CLASS(TNZScopeDataViewMouse, TNZCustomColorDisplayView)
public:
    explicit TNZScopeDataViewMouse(TNZDataDisplay* ADisplay);

    TNZDataChart* Chart() const;

    // The display's mouse events inside the plot area.
    void MouseMove(platform::TShiftState Shift, int X, int Y, bool& AHandled) override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView,
                   bool& AHandled) override;
    void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView) override;
    void ControlMouseLeave() override;
    void ControlMouseEnter() override;
    // The selection from the press to the mouse as a zoom window (in the
    // axes' tick units); false when the selection is too small or a
    // logarithmic axis has no length.
    bool MouseZoomWindow(TNZRealRanges& ARanges) const;
    // Zooms to the selection from the press to (X, Y).
    void ApplyMouseZoom(int X, int Y);
    // The rectangle the elements are drawn and hit-tested in.
    platform::TRect ElementRect() const;

    // The element under the mouse, which the scene marks.
    bool HasHighlightedItem() const { return FHighlightedItem != nullptr; }
    // Re-evaluates what lies under the mouse; redraws when the highlighted
    // item or marker changed.
    void UpdateHighlight();
    // Finds what lies under FCurrentMousePoint and updates the highlight
    // state, the mouse cursor and FValuePoint.
    virtual void MouseHitTest();
    // Leave for AOld, then enter for ANew, when they differ (only for
    // selectable elements).
    void SwitchMouseHover(platform::TObject* AOld, platform::TObject* ANew);

    // The state the elements read.
    bool FLeftMouseItemDown = false;
    platform::TObject* FHighlightedItem = nullptr;
    TNZDisplayChannel* FHighlightedChannel = nullptr;
    platform::TPoint FHighlightedChannelPoint;
    TNZScopeChannelMarker* FHighlightedMarker = nullptr;
    TNZDisplaySelectableCollectionItem* FMouseDownElement = nullptr;
    TNZDisplayCursor* FDraggedCursor = nullptr;
    TNZBasicDisplayZone* FExtHighlightZone = nullptr;
    TNZDisplayChannel* FExtHighlightChannel = nullptr;
    TNZDisplayChannelLink* FExtHighlightChannelLink = nullptr;
    TNZDisplayCursor* FExtHighlightCursor = nullptr;
    TNZDisplayCursorLink* FExtHighlightCursorLink = nullptr;
    TNZDisplayTextLabel* FExtHighlightTextLabel = nullptr;
    platform::TObject* FExtHighlightMarkerGroup = nullptr;
    TNZDisplayCursorLink* FDraggedLink = nullptr;
    bool FVMoveCursor = false, FHMoveCursor = false;
    bool FVMoveLink = false, FHMoveLink = false;
    TNZScopeChannelMarker* FDraggedMarker = nullptr;
    std::int32_t FDraggedMarkerPosition = 0;
    TNZScopeChannel* FDraggedMarkerChannel = nullptr;

    // The control shows an element's mouse cursor instead of its own.
    bool FElementCursorChanged = false;
    platform::TCursor FOwnCursor = 0;
    void ApplyElementCursor(platform::TCursor ACursor);
    void RestoreCursor();

    // An element that goes away leaves the untyped references the view
    // holds (hovered item, pressed element, legend marker group); each
    // element clears its own typed ones.
    void Forget(const platform::TObject* AItem);

private:
    // Cursors, cursor links, marker groups, zones, ellipses and labels, in
    // that order; AHit applies an element's cursor and answers whether the
    // element is highlighted.
    bool HitTestElements(const platform::TPoint& p, const platform::TRect& r,
                         const std::function<bool(platform::TObject*, platform::TCursor, bool)>& AHit);
    // The channel under the mouse: the value there, its cursor, hover and
    // the channel events, or the dragged marker's target.
    bool HitTestChannels(const platform::TPoint& p, platform::TObject* AOld);
    // The value under the mouse on AChannel's hit between samples B and E.
    TNZRealPoint ValueAt(TNZDisplayChannel* AChannel, const platform::TPoint& APixel, int B, int E, double f,
                         std::uint8_t AKind, double AXMin, double AXMax, double AYMin, double AYMax) const;
    // A press on a marker as drawn: the click events and the start of a
    // drag (true).
    bool MarkerMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView,
                         bool& AHandled);
};
