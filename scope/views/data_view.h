#pragma once
// TNZScopeDataView: the plot area. It takes the room the other views
// leave, paints its background and border and the grid lines of every axis
// (at their major ticks), and holds the mouse state of the plot area that
// the elements read to draw themselves highlighted or moved; the mouse
// handling that sets that state lives with the elements.
//
// Older forms still carry "GridColor" and "ZeroGridColor": they colour the
// grid lines and zero lines of both main axes.

#include <memory>

#include "platform/classes/filer.h"
#include "platform/graphics/geometry.h"
#include "scope/views/display_component.h"

class TNZDataChart;
class TNZDisplayAxis;
class TNZDisplayGridLineSettings;
class TNZDisplaySelectableCollectionItem;
class TNZDisplayCursor;
class TNZDisplayCursorLink;
class TNZDisplayChannel;
class TNZDisplayChannelLink;
class TNZDisplayTextLabel;
class TNZBasicDisplayZone;
class TNZScopeChannelMarker;
class TNZScopeChannel;

class TNZScopeDataView : public TNZCustomColorDisplayView {
    PLATFORM_CLASS(TNZScopeDataView, TNZCustomColorDisplayView)
public:
    explicit TNZScopeDataView(TNZDataChart* AScope);
    ~TNZScopeDataView() override;

    TNZDisplayGridLineSettings* Border() const { return FBorder.get(); }
    void SetBorder(TNZDisplayGridLineSettings* Value);

    platform::TSize GetDefaultRect() const override { return {-1, -1}; }
    TNZViewAlign GetViewAlign() const override { return vaFill; }
    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;
    void DefineProperties(platform::TFiler& Filer) override;
    void ControlMouseEnter() override;
    void ControlMouseLeave() override;
    // The left button is down in the plot area with mouse zooming on: a
    // selection is being drawn, and new data wait meanwhile.
    bool IsMouseZoomSelecting() const;
    const TNZRealPoint& ValuePoint() const { return FValuePoint; }

    // The element under the mouse, which the scene marks.
    bool HasHighlightedItem() const { return FHighlightedItem != nullptr; }
    // Re-evaluates what is highlighted under the mouse.
    virtual void UpdateHighlighting() {}

    // The plot area's mouse state (set by the mouse handling, cleared when
    // the mouse leaves the control).
    TNZDataChart* FScope;
    bool FLeftMouseItemDown = false;
    platform::TObject* FHighlightedItem = nullptr;
    platform::TObject* FHighlightedChannel = nullptr;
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

private:
    // One grid line of AAxis at APixel across the plot area.
    void DrawGridLine(TNZDisplayAxis* AAxis, platform::TCanvas* ACanvas, int APixel, bool AMinor, bool AZero,
                      bool AHorizontal);
    // Sets the pen colour of one kind of line of both main axes' grids.
    void ReadLegacyGridColor(platform::TReader& Reader, bool AZeroLine);

    std::unique_ptr<TNZDisplayGridLineSettings> FBorder;
};
