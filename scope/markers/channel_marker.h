#pragma once
// Channel markers: a symbol pinned to one sample of a scope channel, drawn
// wherever that sample is on screen in the shape, size and colours of its
// marker group, with the group's crosshair lines and label. Each channel
// owns its Markers and a copy of them as drawn; the data view hit-tests and
// drags the markers as drawn.
//
// Stored forms carry "MarkerGroupIndex": the index of the marker's group in
// the scope's MarkerGroups, always written; an index beyond the groups
// reads as the last group.

#include <cstdint>

#include "platform/classes/filer.h"
#include "scope/display/display_collection_item.h"

class INZMarkerChart;
class TNZScopeDataView;
class TNZDisplayMarkerGroup;
class TNZScopeMarkerGroup;
class TNZScopeMarkerGroups;
class TRQCollectionItem;

class TNZDisplayMarker : public TNZDisplaySelectableCollectionItem {
    PLATFORM_CLASS(TNZDisplayMarker, TNZDisplaySelectableCollectionItem)
public:
    using TNZDisplaySelectableCollectionItem::TNZDisplaySelectableCollectionItem;

    // X of FDrawPoint while the marker is not on screen.
    static constexpr int kNotDrawn = -10000;

    TNZDisplayMarkerGroup* Group() const { return FGroup; }
    const platform::TPoint& DrawPoint() const { return FDrawPoint; }
    std::int32_t ChannelIndex() const { return FChannelIndex; }
    void SetChannelIndex(std::int32_t Value) { FChannelIndex = Value; }

    void Changed() override;
    virtual platform::TColor GetHighlightColor() = 0;
    // The sample's point (X along the X axis), its X value in the X axis's
    // tick units and its Y value.
    void Draw(platform::TCanvas* ACanvas, const platform::TRect& DispRect, int X, int Y, double APosition,
              double AValue, bool Printing);
    void ClearDrawData() { FDrawPoint.X = kNotDrawn; }
    bool MarkerHitTest(int X, int Y) const;
    // The symbol grown by AGrow pixels; with AGrow 0 also the label.
    void DrawMarker(platform::TCanvas* ACanvas, int X, int Y, double APosition, double AValue, int AGrow);
    virtual void DrawMarkerLabel(platform::TCanvas* ACanvas, int X, int Y, double APosition, double AValue);
    virtual bool GetIsMoved() { return false; }

protected:
    INZMarkerChart* Chart() const;
    TNZScopeDataView* DataView() const;

    TNZDisplayMarkerGroup* FGroup = nullptr;
    platform::TPoint FDrawPoint{kNotDrawn, 0};
    std::int32_t FChannelIndex = 0;
};

// (Sender, AOldPosition, ANewPosition).
using TNZScopeMarkerDraggedEvent = platform::TEvent<platform::TObject*, int, int>;

class TNZScopeChannelMarker : public TNZDisplayMarker {
    PLATFORM_CLASS(TNZScopeChannelMarker, TNZDisplayMarker)
public:
    // Joins the scope's default marker group (the last one, made when
    // there is none).
    explicit TNZScopeChannelMarker(platform::TCollection* Collection);
    ~TNZScopeChannelMarker() override;
    void AfterConstruction() override;

    // The sample index.
    std::int32_t Position() const { return FPosition; }
    void SetPosition(std::int32_t Value);
    const TNZScopeMarkerDraggedEvent& OnDragged() const { return FOnDragged; }
    void SetOnDragged(const TNZScopeMarkerDraggedEvent& Value) { FOnDragged = Value; }
    TNZScopeMarkerGroup* MarkerGroup() const;
    // A group must be given.
    void SetMarkerGroup(TNZScopeMarkerGroup* AGroup);
    int GetMarkerGroupIndex() const;
    // Beyond the groups: the last one; negative: no change.
    void SetMarkerGroupIndex(int AIndex);
    // The group is going away and frees its markers.
    void ForgetGroup() { FGroup = nullptr; }

    void Assign(platform::TPersistent* ASource) override;
    void DefineProperties(platform::TFiler& Filer) override;
    bool GetIsHighlighted() override;
    platform::TColor GetHighlightColor() override;
    bool GetIsMoved() override;
    // The dotted outline at the sample a drag would move the marker to.
    void DrawDragGhost(platform::TCanvas* ACanvas, int X, int Y, double APosition, double AValue);

private:
    TNZScopeMarkerGroups* Groups() const;
    void ReadMarkerGroupIndex(platform::TReader& Reader);
    void WriteMarkerGroupIndex(platform::TWriter& Writer);

    std::int32_t FPosition = 0;
    TNZScopeMarkerDraggedEvent FOnDragged;
};

// What a channel's markers ask of the channel that owns them (the scope
// channel implements it).
class INZMarkerChannel {
public:
    // How many samples the channel holds: where a marker added at the
    // current position goes.
    virtual int MarkerSampleCount() = 0;

protected:
    ~INZMarkerChannel() = default;
};

class TNZScopeChannelMarkers : public TNZDisplayCollection {
    PLATFORM_CLASS(TNZScopeChannelMarkers, TNZDisplayCollection)
public:
    // AChannel: the channel that owns the markers (its lock is shared).
    TNZScopeChannelMarkers(TRQCollectionItem* AChannel, INZDisplayHost* AChart);

    TNZScopeChannelMarker* GetItem(int Index) const { return static_cast<TNZScopeChannelMarker*>(Items(Index)); }
    TNZScopeChannelMarker* Add() { return static_cast<TNZScopeChannelMarker*>(TNZDisplayCollection::Add()); }
    // A marker of group AMarkerGroupIndex at sample XValue; an index outside
    // the groups raises EListError "Index out of range : <index>".
    TNZScopeChannelMarker* AddMarkerAt(int AMarkerGroupIndex, int XValue);
    // The same at the position of the channel's next sample.
    TNZScopeChannelMarker* AddMarkerAtCurrentPos(int AMarkerGroupIndex);
    TRQCollectionItem* Channel() const { return FChannel; }

protected:
    void Update(platform::TCollectionItem* Item) override;

private:
    TRQCollectionItem* FChannel;
};
