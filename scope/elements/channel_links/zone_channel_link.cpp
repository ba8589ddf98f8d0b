/*
 * Finds the channel samples that lie inside a zone and keeps the link listed with its channel for
 * as long as its point marks show. Size, index and snapshot calls all go through one scan, which
 * reads a pair of channel buffers under the matching section and asks the zone about each sample.
 * A change of visibility or of channel ends in UpdateRegistration, which decides from the current
 * state whether the link is listed.
 */
#include "scope/elements/channel_links/zone_channel_link.h"

#include <algorithm>

#include "data/buffers/integer_buffer.h"
#include "platform/classes/typinfo.h"
#include "scope/channels/display_channel.h"
#include "scope/elements/zones/display_zone.h"

using namespace platform;

// --- points ------------------------------------------------------------------------

const TClassInfo& TNZScopeZonePoints::StaticClassInfo()
{
    using C = TNZScopeZonePoints;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeZonePoints")
                                        .Property("Visible", &C::Visible, &C::SetVisibleProperty)
                                        .Default(false)
                                        .Build();
    return info;
}

TNZScopeZonePoints::TNZScopeZonePoints(INZDisplayHost* AScope, TNZDisplayZoneChannelLink* ALink)
    : TNZScopePoints(AScope), FLink(ALink)
{}

void TNZScopeZonePoints::SetVisible(bool AValue)
{
    if (AValue == FVisible) return;
    // The base setter must run first: UpdateRegistration reads Visible() and would otherwise act
    // on the old state.
    TNZScopePoints::SetVisible(AValue);
    FLink->UpdateRegistration();
}

// --- samples inside ------------------------------------------------------------------

std::uint32_t TNZDisplayZoneChannelLinkData::Scan(bool ADraw, std::uint32_t* AIndexes, std::uint32_t ACapacity)
{
    TNZDisplayChannel* channel = FLink->Channel();
    TNZBasicDisplayZone* zone = FLink->Zone();
    if (!channel || !zone) return 0;
    // The section has to match the buffers picked below, and it stays held until the return
    // because x and y are raw pointers into those buffers.
    TGKCriticalSectionGuard guard(ADraw ? channel->DrawSection() : channel->DataSection());
    const Ref<INZRealBuffer>& xs = ADraw ? channel->XDrawData() : channel->XData();
    const Ref<INZRealBuffer>& ys = ADraw ? channel->YDrawData() : channel->YData();
    if (!xs || !ys) return 0;
    // X and Y may differ in length, and a sample needs both: with 100 X values and 98 Y values,
    // indexes 0 to 97 are tested.
    const std::uint32_t n = std::min(xs->GetSize(), ys->GetSize());
    const double* x = xs->Read();
    const double* y = ys->Read();
    std::uint32_t found = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!zone->ContainsPoint(x[i], y[i])) continue;
        if (AIndexes) {
            // A full array ends the scan at the next hit, before anything is written. With hits at
            // 3, 5 and 9 and a capacity of 2, it holds 3 and 5 and the result is 2. A count passes
            // no array and so ignores the capacity.
            if (found == ACapacity) break;
            AIndexes[found] = i;
        }
        ++found;
    }
    return found;
}

std::uint32_t TNZDisplayZoneChannelLinkData::GetSize() { return Scan(false, nullptr, 0); }

std::uint32_t TNZDisplayZoneChannelLinkData::GetDataIndexes(std::uint32_t* AIndexes, std::uint32_t ACapacity)
{
    // A null array gives 0 here, because Scan would take it as a request to count and return a
    // number of indexes that nobody wrote.
    return AIndexes ? Scan(false, AIndexes, ACapacity) : 0;
}

std::uint32_t TNZDisplayZoneChannelLinkData::GetDrawSize() { return Scan(true, nullptr, 0); }

std::uint32_t TNZDisplayZoneChannelLinkData::GetDrawDataIndexes(std::uint32_t* AIndexes, std::uint32_t ACapacity)
{
    return AIndexes ? Scan(true, AIndexes, ACapacity) : 0;
}

Ref<INZZoneChannelDataSnapshot> TNZDisplayZoneChannelLinkData::Snapshot(bool ADraw)
{
    TNZDisplayChannel* channel = FLink->Channel();
    if (!channel) return nullptr;
    // One hold over the count, the indexes and the buffers, so all three
    // describe the same data (the section is re-entrant).
    TGKCriticalSectionGuard guard(ADraw ? channel->DrawSection() : channel->DataSection());
    // A link with a channel but no zone counts 0 here and still yields a snapshot, with an empty
    // index buffer.
    const std::uint32_t size = Scan(ADraw, nullptr, 0);
    auto indexes = TNZIntegerBuffer::CreateSize(size);
    if (size > 0) Scan(ADraw, reinterpret_cast<std::uint32_t*>(indexes->Write()), size);
    return Ref<INZZoneChannelDataSnapshot>(new TNZZoneChannelDataSnapshot(
        ADraw ? channel->XDrawData() : channel->XData(), ADraw ? channel->YDrawData() : channel->YData(), indexes));
}

Ref<INZZoneChannelDataSnapshot> TNZDisplayZoneChannelLinkData::GetDataSnapshot() { return Snapshot(false); }

Ref<INZZoneChannelDataSnapshot> TNZDisplayZoneChannelLinkData::GetDrawDataSnapshot() { return Snapshot(true); }

// --- the link --------------------------------------------------------------------------

const TClassInfo& TNZDisplayZoneChannelLink::StaticClassInfo()
{
    using C = TNZDisplayZoneChannelLink;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayZoneChannelLink")
                                        .Property("Highlighting", &C::Highlighting, &C::SetHighlighting)
                                        .Property("Points", &C::Points, &C::SetPoints)
                                        .Build();
    return info;
}

TNZDisplayZoneChannelLink::TNZDisplayZoneChannelLink(TCollection* Collection)
    : TNZDisplayElementChannelLink(Collection),
      FHighlighting(std::make_unique<TNZDisplayOptionalHighlighting>(FOwner)),
      FPoints(std::make_unique<TNZScopeZonePoints>(FOwner, this)),
      FData(std::make_unique<TNZDisplayZoneChannelLinkData>(this))
{}

TNZDisplayZoneChannelLink::~TNZDisplayZoneChannelLink()
{
    // Leaves the highlight-zone list here, while the points still exist.
    if (FChannel) FChannel->RemoveHighlightZone(this);
}

TNZBasicDisplayZone* TNZDisplayZoneChannelLink::Zone() const
{
    // The result is null when the link sits in no collection or in one of another class, so Scan
    // tests it.
    auto* links = dynamic_cast<TNZDisplayZoneChannelLinks*>(Collection());
    return links ? links->Zone() : nullptr;
}

INZValueRegion* TNZDisplayZoneChannelLink::PointRegion() const { return Zone(); }

TNZScopePoints* TNZDisplayZoneChannelLink::PointLook() const { return FPoints.get(); }

void TNZDisplayZoneChannelLink::SetHighlighting(TNZDisplayOptionalHighlighting* Value)
{
    FHighlighting->Assign(Value);
    Changed();
}

void TNZDisplayZoneChannelLink::UpdateRegistration()
{
    if (!FChannel) return;
    // Removing first keeps a link whose points were already visible from being listed twice, and
    // it also covers the case where the points have just been hidden.
    FChannel->RemoveHighlightZone(this);
    if (FPoints && FPoints->Visible()) FChannel->AddHighlightZone(this);
}

// FChannel is used untested, so this must be called while the old channel is still set.
void TNZDisplayZoneChannelLink::DetachFromChannel() { FChannel->RemoveHighlightZone(this); }

void TNZDisplayZoneChannelLink::AttachToChannel() { UpdateRegistration(); }

const TClassInfo& TNZDisplayZoneChannelLinks::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayZoneChannelLinks>("TNZDisplayZoneChannelLinks").Build();
    return info;
}

// The item class passed to the base must stay TNZDisplayZoneChannelLink, since Add and GetItem
// cast items to it without a check.
TNZDisplayZoneChannelLinks::TNZDisplayZoneChannelLinks(TNZBasicDisplayZone* AZone, INZDisplayHost* ADisplay)
    : TNZDisplayElementChannelLinks(AZone, ADisplay, &TNZDisplayZoneChannelLink::StaticClassInfo()), FZone(AZone)
{}
