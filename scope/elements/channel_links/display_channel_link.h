#pragma once
// Channel links: the area between two channels of the chart, filled as one
// closed outline (clmZone) or as one bar per sample from the first curve to
// the second (clmBar). The chart keeps them in ChannelLinks and draws the
// visible ones just before the channels; the legend lists them; the mouse
// never selects them.
//
// A link joins each of its channels' channel-link lists whenever it takes a
// channel, resolving stored indexes included, so a channel that goes always
// tells the link, which then moves to another channel or drops it. A link
// is stored with its channels' indexes ("ChannelIndex_"); an unset channel
// is written as -1 and read back as none.

#include <memory>
#include <vector>

#include "data/common/nz_display_brush.h"
#include "scope/channels/display_channel.h"
#include "scope/display/scene_items.h"

class INZElementChart;
class TNZDisplayChannelLinks;

enum TNZScopeChannelLinkMode { clmZone, clmBar };
PLATFORM_ENUM(TNZScopeChannelLinkMode, "clmZone", "clmBar")

class TNZDisplayChannelLink : public TNZSceneItem, public INZChannelLinkEnd {
    PLATFORM_CLASS(TNZDisplayChannelLink, TNZSceneItem)
public:
    explicit TNZDisplayChannelLink(platform::TCollection* Collection);
    ~TNZDisplayChannelLink() override;
    void AfterConstruction() override;

    INZElementChart* Chart() const;
    // The display, when it is a chart.
    INZDisplayHost* GetOwnerComponent() const { return Chart() ? FOwner : nullptr; }
    TNZDisplayChannel* FirstChannel() const { return FFirst; }
    TNZDisplayChannel* SecondChannel() const { return FSecond; }
    void SetFirstChannel(TNZDisplayChannel* AChannel);
    void SetSecondChannel(TNZDisplayChannel* AChannel);
    // -1 without channel.
    int FirstChannelIndex() const;
    int SecondChannelIndex() const;
    // Applied only for an index of an existing channel.
    void SetFirstChannelIndex(int AIndex);
    void SetSecondChannelIndex(int AIndex);
    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value) { FBrush->Assign(Value); }
    std::int32_t Width() const { return FWidth; }
    // Clamped to 1 .. 2000.
    void SetWidth(std::int32_t Value);
    TNZScopeChannelLinkMode ChannelLinkMode() const { return FMode; }
    void SetChannelLinkMode(TNZScopeChannelLinkMode Value);
    // Set on links the settings dialog adds: only those can be removed there.
    bool IsDynamic() const { return FIsDynamic; }
    void SetIsDynamic(bool Value) { FIsDynamic = Value; }

    // AChannel goes: the link moves to another channel or drops it.
    void ChannelRemoved(TNZDisplayChannel* AChannel) override;
    // Channels stored by index become channels (and hear of the link).
    void ResolveChannels() override;

    void Draw(platform::TCanvas* ACanvas, const platform::TRect& DispRect, bool APrinting) override;
    bool HitTest(bool& AVertical, bool& AHorizontal, int X, int Y, const platform::TRect& DispRect);
    // The outline points of the last drawing: the first curve, then the
    // second one reversed.
    const std::vector<platform::TPoint>& OutlinePoints() const { return FPoints; }
    int FirstCount() const { return FFirstCount; }
    int SecondCount() const { return FSecondCount; }

    void DefineProperties(platform::TFiler& Filer) override;
    bool DrawLegendSymbol(platform::TCanvas* ACanvas, int X, int Y) override;
    bool GetLegendVisible() override;
    platform::TColor GetLegendColor() override { return FBrush->Color(); }
    bool GetIsHighlighted() override { return false; }
    void SetLegendHighlight(bool AValue) override;
    bool GetIsDragged() override { return false; }
    void Changed() override;

private:
    void SetChannel(TNZDisplayChannel*& AField, std::int32_t& AIndex, TNZDisplayChannel* AChannel);
    void SetChannelIndex(TNZDisplayChannel*& AField, std::int32_t& AIndex, int AValue);
    void ReadChannelIndex(platform::TReader& Reader, bool AFirst);
    // Collects one curve's screen points (appended reversed for the second).
    void CollectCurve(TNZDisplayChannel* AChannel, platform::TCanvas* ACanvas, bool APrinting,
                      const platform::TRect& DispRect, bool AReversed);
    bool IsHighlighted() const;

    TNZDisplayChannel* FFirst = nullptr;
    TNZDisplayChannel* FSecond = nullptr;
    std::int32_t FFirstIndex = -1;
    std::int32_t FSecondIndex = -1;
    std::vector<platform::TPoint> FPoints;
    int FFirstCount = 0;
    int FSecondCount = 0;
    std::unique_ptr<TNZDisplayBrush> FBrush;
    std::int32_t FWidth = 5;
    TNZScopeChannelLinkMode FMode = clmZone;
    bool FIsDynamic = false;
};

class TNZDisplayChannelLinks : public TNZSceneCollection {
    PLATFORM_CLASS(TNZDisplayChannelLinks, TNZSceneCollection)
public:
    TNZDisplayChannelLinks(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    TNZDisplayChannelLink* Add() { return static_cast<TNZDisplayChannelLink*>(TNZSceneCollection::Add()); }
    TNZDisplayChannelLink* GetItem(int Index) const { return static_cast<TNZDisplayChannelLink*>(Items(Index)); }
    // Every link binds the channels it holds only by index (after loading).
    void ResolveChannels();

protected:
    void NewItemCreated(platform::TCollectionItem* Item) override;
};
