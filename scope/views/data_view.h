#pragma once
// TNZScopeDataView: the plot area. It takes the room the other views
// leave, paints its background and border and the grid lines of every axis
// (at their major ticks), and holds the mouse state of the plot area that
// the elements read to draw themselves highlighted or moved; the mouse
// handling that sets that state is its base's (data_view_mouse.h), which
// asks the scene what lies under the mouse.
//
// Older forms still carry "GridColor" and "ZeroGridColor": they colour the
// grid lines and zero lines of both main axes.

#include <memory>

#include "platform/classes/filer.h"
#include "platform/graphics/geometry.h"
#include "scope/views/data_view_mouse.h"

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

class TNZScopeDataView : public TNZScopeDataViewMouse {
    PLATFORM_CLASS(TNZScopeDataView, TNZScopeDataViewMouse)
public:
    explicit TNZScopeDataView(INZDisplayHost* ADisplay);
    ~TNZScopeDataView() override;

    TNZDisplayGridLineSettings* Border() const { return FBorder.get(); }
    void SetBorder(TNZDisplayGridLineSettings* Value);

    platform::TSize GetDefaultRect() const override { return {-1, -1}; }
    TNZViewAlign GetViewAlign() const override { return vaFill; }
    void Draw(TNZDisplayDrawPart ADrawPart, platform::TCanvas* ACanvas, bool Vertical, bool Printing) override;
    void DefineProperties(platform::TFiler& Filer) override;
    // The left button is down in the plot area with mouse zooming on: a
    // selection is being drawn, and new data wait meanwhile.
    bool IsMouseZoomSelecting() const;
    const TNZRealPoint& ValuePoint() const { return FValuePoint; }

private:
    // Sets the pen colour of one kind of line of both main axes' grids.
    void ReadLegacyGridColor(platform::TReader& Reader, bool AZeroLine);

    std::unique_ptr<TNZDisplayGridLineSettings> FBorder;
};
