#pragma once
// Zone-channel links: a zone's link to one channel says whether the part of
// the channel inside the zone is repainted in a highlight colour
// (Highlighting) and whether the channel's samples inside the zone are
// marked with points (Points), and reads those samples (Data). While its
// points are visible the link is in its channel's highlight-zone list.
//
// The sample accessor may run on any thread: each pass holds the channel's
// data section (or its draw section for the drawing buffers). The index
// writers take the capacity of the caller's array and never write beyond
// it, so data that grew since GetSize cannot overrun it.

#include <cstdint>
#include <memory>

#include "scope/channels/channel_data.h"
#include "scope/channels/point_zone.h"
#include "scope/channels/scope_points.h"
#include "scope/elements/channel_links/element_channel_link.h"
#include "scope/display/highlighting.h"

class TNZBasicDisplayZone;
class TNZDisplayZoneChannelLink;

// The point marks of a zone link: hidden at first.
class TNZScopeZonePoints : public TNZScopePoints {
    PLATFORM_CLASS(TNZScopeZonePoints, TNZScopePoints)
public:
    TNZScopeZonePoints(INZDisplayHost* AScope, TNZDisplayZoneChannelLink* ALink);
    // The link joins its channel's highlight-zone list while visible.
    void SetVisible(bool AValue) override;

private:
    TNZDisplayZoneChannelLink* FLink;
};

// The channel samples inside the link's zone. Everything is 0, empty or nil
// while the link has no channel.
class TNZDisplayZoneChannelLinkData {
public:
    explicit TNZDisplayZoneChannelLinkData(TNZDisplayZoneChannelLink* ALink) : FLink(ALink) {}

    // Over the channel's data buffers: how many samples lie inside; their
    // 0-based indexes, ascending, at most ACapacity of them; the number
    // written is returned.
    std::uint32_t GetSize();
    std::uint32_t GetDataIndexes(std::uint32_t* AIndexes, std::uint32_t ACapacity);
    // The same over the drawing buffers.
    std::uint32_t GetDrawSize();
    std::uint32_t GetDrawDataIndexes(std::uint32_t* AIndexes, std::uint32_t ACapacity);
    // The X data, the indexes inside and the Y data, taken in one pass.
    platform::Ref<INZZoneChannelDataSnapshot> GetDataSnapshot();
    platform::Ref<INZZoneChannelDataSnapshot> GetDrawDataSnapshot();

private:
    // One pass over the data (ADraw false) or drawing buffers; AIndexes nil
    // counts.
    std::uint32_t Scan(bool ADraw, std::uint32_t* AIndexes, std::uint32_t ACapacity);
    platform::Ref<INZZoneChannelDataSnapshot> Snapshot(bool ADraw);

    TNZDisplayZoneChannelLink* FLink;
};

class TNZDisplayZoneChannelLink : public TNZDisplayElementChannelLink, public INZPointZone {
    PLATFORM_CLASS(TNZDisplayZoneChannelLink, TNZDisplayElementChannelLink)
public:
    explicit TNZDisplayZoneChannelLink(platform::TCollection* Collection);
    ~TNZDisplayZoneChannelLink() override;

    TNZBasicDisplayZone* Zone() const;
    TNZDisplayOptionalHighlighting* Highlighting() const { return FHighlighting.get(); }
    void SetHighlighting(TNZDisplayOptionalHighlighting* Value);
    TNZScopeZonePoints* Points() const { return FPoints.get(); }
    void SetPoints(TNZScopeZonePoints* Value) { FPoints->Assign(Value); }
    TNZDisplayZoneChannelLinkData* Data() const { return FData.get(); }

    // INZPointZone.
    INZValueRegion* PointRegion() const override;
    TNZScopePoints* PointLook() const override;

    // Joins or leaves the channel's highlight-zone list as the points show.
    void UpdateRegistration();

protected:
    void DetachFromChannel() override;
    void AttachToChannel() override;

private:
    std::unique_ptr<TNZDisplayOptionalHighlighting> FHighlighting;
    std::unique_ptr<TNZScopeZonePoints> FPoints;
    std::unique_ptr<TNZDisplayZoneChannelLinkData> FData;
};

class TNZDisplayZoneChannelLinks : public TNZDisplayElementChannelLinks {
    PLATFORM_CLASS(TNZDisplayZoneChannelLinks, TNZDisplayElementChannelLinks)
public:
    TNZDisplayZoneChannelLinks(TNZBasicDisplayZone* AZone, INZDisplayHost* ADisplay);

    TNZBasicDisplayZone* Zone() const { return FZone; }
    // Nil, adding nothing, while the chart has no channels.
    TNZDisplayZoneChannelLink* Add() { return static_cast<TNZDisplayZoneChannelLink*>(AddIfChannels()); }
    TNZDisplayElementChannelLink* AddLink() override { return Add(); }
    TNZDisplayZoneChannelLink* GetItem(int Index) const
    {
        return static_cast<TNZDisplayZoneChannelLink*>(Items(Index));
    }

private:
    TNZBasicDisplayZone* FZone;
};
