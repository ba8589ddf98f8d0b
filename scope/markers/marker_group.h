#pragma once
// Marker groups: the look and behaviour shared by a set of channel markers
// (shape, size, pen and brush, crosshair lines, the label template and its
// placement, dragging, the mouse cursor and the mouse events). The scope's
// MarkerGroups holds them; every channel marker belongs to exactly one
// group, which keeps the list of its markers to hit-test and delete them.
// A new group takes the least-used colour of the element palette.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/common/nz_display_brush.h"
#include "data/common/nz_filter_types.h"
#include "data/common/nz_offset.h"
#include "data/common/nz_optional_label.h"
#include "platform/graphics/pen.h"
#include "scope/base/display_types.h"
#include "scope/display/scene_items.h"
#include "scope/markers/marker_crosshair_lines.h"

class INZMarkerChart;
class TNZScopeDataView;
class TNZScopeChannelMarker;

// Where a marker's label sits: by default above the marker, starting 4
// pixels right of it.
class TNZDisplayMarkerPosition : public TNZCoordinateOffset {
    PLATFORM_CLASS(TNZDisplayMarkerPosition, TNZCoordinateOffset)
public:
    TNZDisplayMarkerPosition(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                             platform::TNotifyEvent AOnChange);
};

// The label of every marker of a group: Text is a template in which %X and
// %Y stand for the marker's sample position and value.
class TNZMarkerGroupLabel : public TNZOptionalLabel {
    PLATFORM_CLASS(TNZMarkerGroupLabel, TNZOptionalLabel)
public:
    TNZMarkerGroupLabel(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                        platform::TNotifyEvent AOnChange);
    ~TNZMarkerGroupLabel() override;

    TNZDisplayMarkerPosition* Position() const { return FPosition.get(); }
    void SetPosition(TNZDisplayMarkerPosition* Value) { FPosition->Assign(Value); }

private:
    std::unique_ptr<TNZDisplayMarkerPosition> FPosition;
};

class TNZDisplayMarkerGroup : public TNZSceneItem {
    PLATFORM_CLASS(TNZDisplayMarkerGroup, TNZSceneItem)
public:
    explicit TNZDisplayMarkerGroup(platform::TCollection* Collection);
    ~TNZDisplayMarkerGroup() override;
    void AfterConstruction() override;

    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value) { FBrush->Assign(Value); }
    platform::TPen* Pen() const { return FPen.get(); }
    void SetPen(platform::TPen* Value) { FPen->Assign(Value); }
    TNZDisplayMarkerShape Shape() const { return FShape; }
    void SetShape(TNZDisplayMarkerShape Value);
    TNZDisplayMarkerCrosshairLines* CrosshairLines() const { return FCrosshairLines.get(); }
    void SetCrosshairLines(TNZDisplayMarkerCrosshairLines* Value) { FCrosshairLines->Assign(Value); }
    // The marker's half-size in pixels.
    std::uint32_t Size() const { return FSize; }
    void SetSize(std::uint32_t Value);
    TNZMarkerGroupLabel* Labels() const { return FLabels.get(); }
    void SetLabels(TNZMarkerGroupLabel* Value) { FLabels->Assign(Value); }
    bool CanDrag() const { return FCanDrag; }
    void SetCanDrag(bool Value) { FLock->Setter(FCanDrag, Value); }

    bool DrawLegendSymbol(platform::TCanvas* ACanvas, int X, int Y) override;
    platform::TColor GetLegendColor() override { return FPen->Color(); }
    void Changed() override;

protected:
    // The display, when it is a chart.
    INZMarkerChart* Chart() const;
    TNZScopeDataView* DataView() const;
    void Redraw();

    std::unique_ptr<TNZDisplayBrush> FBrush;
    std::unique_ptr<platform::TPen> FPen;
    TNZDisplayMarkerShape FShape = TNZDisplayMarkerShape::msPlus;
    std::unique_ptr<TNZDisplayMarkerCrosshairLines> FCrosshairLines;
    std::uint32_t FSize = 3;
    std::unique_ptr<TNZMarkerGroupLabel> FLabels;
    bool FCanDrag = false;
};

class TNZScopeMarkerGroup : public TNZDisplayMarkerGroup {
    PLATFORM_CLASS(TNZScopeMarkerGroup, TNZDisplayMarkerGroup)
public:
    explicit TNZScopeMarkerGroup(platform::TCollection* Collection);
    ~TNZScopeMarkerGroup() override;

    platform::TCursor MouseCursor() const { return FMouseCursor; }
    void SetMouseCursor(platform::TCursor Value) { FLock->Setter(FMouseCursor, Value); }

    // Every marker of the group forgets it and is freed, which takes it out
    // of its channel's markers.
    void Clear();
    // Used by the markers themselves as they join and leave the group.
    void AddMarker(TNZScopeChannelMarker* AMarker);
    void RemoveMarker(TNZScopeChannelMarker* AMarker);
    int MarkerCount() const { return static_cast<int>(FMarkersList.size()); }
    TNZScopeChannelMarker* Marker(int AIndex) const { return FMarkersList[static_cast<std::size_t>(AIndex)]; }
    // The first marker of the list hit at (X, Y).
    bool HitTest(int X, int Y, TNZScopeChannelMarker*& SelectedMarker) const;

    bool GetIsHighlighted() override;
    void SetLegendHighlight(bool AValue) override;
    void DoMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView,
                     bool& AHandled) override;
    // Only the group that was pressed hears the release.
    void DoMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView) override;

private:
    platform::TCursor FMouseCursor = platform::crHandPoint;
    std::vector<TNZScopeChannelMarker*> FMarkersList; // not owned
    bool FMouseDown = false;
};

// (Sender, ChannelIndex, MarkerIndex, ClickedValue, Handled).
using TNZMarkerClickEvent = platform::TEvent<platform::TObject*, int, int, TNZRealPoint, bool&>;

class TNZScopeMarkerGroups : public TNZSceneCollection {
    PLATFORM_CLASS(TNZScopeMarkerGroups, TNZSceneCollection)
public:
    TNZScopeMarkerGroups(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);

    TNZScopeMarkerGroup* GetItem(int Index) const { return static_cast<TNZScopeMarkerGroup*>(Items(Index)); }
    TNZScopeMarkerGroup* Add() { return static_cast<TNZScopeMarkerGroup*>(TNZSceneCollection::Add()); }
    const TNZMarkerClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNZMarkerClickEvent& Value) { FOnClick = Value; }

    // Whether a press must look for markers: someone listens to marker
    // clicks or a group can be dragged.
    bool WantsMarkerClicks() const;
    // The last group, or a new one when there is none.
    TNZScopeMarkerGroup* GetDefaultMarkerGroup();

protected:
    void NewItemCreated(platform::TCollectionItem* Item) override;

private:
    TNZMarkerClickEvent FOnClick;
};
