#pragma once
// The plot area's mouse state and what the mouse does there: which element
// is highlighted under the mouse, which one is pressed or dragged, which
// ones the legend highlights, and the value under the mouse. The elements
// read this state to draw themselves highlighted, dragged or moved. The
// plot area's drawing is the data view's own (data_view.h). What the mouse
// meets among the channels, markers and elements is asked of the scene
// (INZDataViewScene), since those lie in the layers above the views.

#include <cstdint>
#include <functional>

#include "scope/base/display_types.h"
#include "scope/views/display_component.h"

class TNZDisplayChannel;
class TNZScopeChannel;
class TNZDisplayChannelLink;
class TNZDisplayCursor;
class TNZDisplayCursorLink;
class TNZBasicDisplayZone;
class TNZDisplayTextLabel;
class TNZScopeChannelMarker;
class TNZScopeDataViewMouse;

// The scene's side of the plot area: its elements, markers and channels,
// hit-tested and pressed in their fixed order, and its axes, which the mouse
// pans and zooms and whose grid lines cross the plot area. Each call reads
// and sets the view's public mouse state. The display that assembles the
// scene implements it and hands it to its data view (SetScene).
class INZDataViewScene {
public:
    // The elements (none while a marker is dragged), then the channels at
    // APoint; true when one of them took the mouse. AOld: the item
    // highlighted before.
    virtual bool SceneHitTest(TNZScopeDataViewMouse& AView, const platform::TPoint& APoint,
                              platform::TObject* AOld) = 0;
    // Nothing is under the mouse any more: a channel left hears of it.
    virtual void SceneMouseLeft(platform::TObject* AOld) = 0;
    // Leave for AOld, then enter for ANew (only for selectable elements).
    virtual void SceneSwitchHover(platform::TObject* AOld, platform::TObject* ANew) = 0;
    // A press inside the plot area: true when a cursor, cursor link, marker
    // or channel click took it, so no selection or pan starts.
    virtual bool SceneMouseDown(TNZScopeDataViewMouse& AView, platform::TMouseButton Button,
                                platform::TShiftState Shift, int X, int Y, bool AInView, bool& AHandled) = 0;
    // A release: true when it ended an element's press or drag (or was not
    // the left button), so no zoom follows.
    virtual bool SceneMouseUp(TNZScopeDataViewMouse& AView, platform::TMouseButton Button, platform::TShiftState Shift,
                              int X, int Y, bool AInView) = 0;
    // The mouse moved to (X, Y), the view still holding the old position:
    // the axes that track the mouse repaint along the directions it moved.
    virtual void SceneTrackMouse(const TNZScopeDataViewMouse& AView, int X, int Y) = 0;
    // Panning: a press starts it on every axis, each move pans them.
    virtual void ScenePanStart(int X, int Y) = 0;
    virtual void ScenePan(const platform::TPoint& APoint) = 0;
    // The selection from the press to the mouse as a window of the main
    // axes (in their tick units); false when the selection is too small or
    // a logarithmic axis has no length.
    virtual bool SceneZoomWindow(const TNZScopeDataViewMouse& AView, TNZRealRanges& ARanges) = 0;
    // Zooms the main axes to the selection from the press to (X, Y).
    virtual void SceneApplyMouseZoom(TNZScopeDataViewMouse& AView, int X, int Y) = 0;
    // The grid lines of every axis across ARect, last axis first.
    virtual void SceneDrawGrid(platform::TCanvas* ACanvas, const platform::TRect& ARect) = 0;
    // A colour older forms store for the grid lines (or the zero lines) of
    // both main axes.
    virtual void SceneSetGridColor(platform::TColor AColor, bool AZeroLine) = 0;

protected:
    ~INZDataViewScene() = default;
};

class TNZScopeDataViewMouse : public TNZCustomColorDisplayView {
    PLATFORM_CLASS(TNZScopeDataViewMouse, TNZCustomColorDisplayView)
public:
    explicit TNZScopeDataViewMouse(INZDisplayHost* ADisplay);

    void SetScene(INZDataViewScene* AScene) { FScene = AScene; }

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
    // The value under the mouse, as the scene found it on a channel.
    void SetValuePoint(const TNZRealPoint& AValue) { FValuePoint = AValue; }

    // The state the elements read.
    bool FLeftMouseItemDown = false;
    platform::TObject* FHighlightedItem = nullptr;
    TNZDisplayChannel* FHighlightedChannel = nullptr;
    platform::TPoint FHighlightedChannelPoint;
    TNZScopeChannelMarker* FHighlightedMarker = nullptr;
    // The element pressed with another button than the left one.
    platform::TObject* FMouseDownElement = nullptr;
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

protected:
    INZDataViewScene* Scene() const { return FScene; }

private:
    INZDataViewScene* FScene = nullptr;
};
