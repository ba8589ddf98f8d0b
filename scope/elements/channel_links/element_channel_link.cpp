/*
 * Ties an element of a chart, through a collection of links, to the channels it works with. A link
 * holds one channel and registers with it, and SetChannel keeps the pointer, the channel's list
 * and the attach and detach hooks in step. The collection gives a new link the channel its own
 * links use least, and can add or remove links by channel. Channels are saved and copied by their
 * position in the chart, not by name.
 */
#include "scope/elements/channel_links/element_channel_link.h"

#include "platform/classes/typinfo.h"
#include "scope/base/least_used.h"
#include "scope/channels/channel_collection.h"
#include "scope/display/display_host.h"
#include "scope/elements/cursors/cursor_channel_link.h"
#include "scope/elements/element_chart.h"

using namespace platform;

const TClassInfo& TNZDisplayElementChannelLink::StaticClassInfo()
{
    using C = TNZDisplayElementChannelLink;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayElementChannelLink").Build();
    return info;
}

TNZDisplayElementChannelLink::TNZDisplayElementChannelLink(TCollection* Collection)
    : TNZDisplaySelectableCollectionItem(Collection)
{}

TNZDisplayElementChannelLink::~TNZDisplayElementChannelLink()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (FChannel) {
        // The channel is told first, as its list holds a pointer to this link. DetachFromChannel
        // runs while FChannel is still set, so it can still reach the old channel.
        FChannel->RemoveElementLink(this);
        DetachFromChannel();
        FChannel = nullptr;
    }
    if (FOwner) FOwner->Recalculate();
}

INZElementChart* TNZDisplayElementChannelLink::Chart() const { return dynamic_cast<INZElementChart*>(FOwner); }

void TNZDisplayElementChannelLink::SetChannel(TNZDisplayChannel* AChannel)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Setting the same channel again does nothing, so the link is not registered twice. The order
    // below matters: the old channel is detached before FChannel changes, and the new one is
    // attached after, so each hook sees the channel it concerns.
    if (AChannel == FChannel) return;
    if (FChannel) {
        FChannel->RemoveElementLink(this);
        DetachFromChannel();
    }
    FChannel = AChannel;
    if (FChannel) {
        FChannel->AddElementLink(this);
        AttachToChannel();
    }
    if (FOwner) FOwner->InvalidateRefresh();
}

int TNZDisplayElementChannelLink::GetChannelIndex() const { return FChannel ? FChannel->Index() : -1; }

void TNZDisplayElementChannelLink::SetChannelIndex(int AIndex)
{
    INZElementChart* chart = Chart();
    // An index outside the chart's channels leaves the link as it is and isn't remembered. When a
    // stored link is read, the channels therefore have to be there already.
    if (!chart || AIndex < 0 || AIndex >= chart->Channels()->Count()) return;
    SetChannel(chart->Channels()->GetItem(AIndex));
}

void TNZDisplayElementChannelLink::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "ChannelIndex", [this](TReader& Reader) { SetChannelIndex(Reader.ReadInteger()); },
        [this](TWriter& Writer) { Writer.WriteInteger(GetChannelIndex()); }, true);
    // Older forms named the channel; the index above replaces it.
    Filer.DefineProperty(
        "Channel", [](TReader& Reader) { Reader.SkipValue(); }, nullptr, false);
}

void TNZDisplayElementChannelLink::Assign(TPersistent* ASource)
{
    inherited::Assign(ASource);
    // The channel is copied by position, so a source from another chart selects the channel at the
    // same index in this one. A source without a channel gives -1, which SetChannelIndex ignores,
    // and this link keeps its channel.
    if (auto* link = dynamic_cast<TNZDisplayCursorChannelLink*>(ASource)) SetChannelIndex(link->GetChannelIndex());
}

std::string TNZDisplayElementChannelLink::GetDisplayName()
{
    return FChannel ? FChannel->Name() : inherited::GetDisplayName();
}

const TClassInfo& TNZDisplayElementChannelLinks::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayElementChannelLinks>("TNZDisplayElementChannelLinks").Build();
    return info;
}

TNZDisplayElementChannelLinks::TNZDisplayElementChannelLinks(TRQCollectionItem* AElement, INZDisplayHost* ADisplay,
                                                             TClass AItemClass)
    : TNZDisplayCollection(AElement, ADisplay, AItemClass)
{}

INZElementChart* TNZDisplayElementChannelLinks::Chart() const { return dynamic_cast<INZElementChart*>(FOwner); }

TCollectionItem* TNZDisplayElementChannelLinks::AddIfChannels()
{
    INZElementChart* chart = Chart();
    if (!chart || chart->Channels()->Count() == 0) return nullptr;
    return Add();
}

bool TNZDisplayElementChannelLinks::HasChannel(const TNZDisplayChannel* AChannel) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetLink(i)->Channel() == AChannel) return true;
    return false;
}

void TNZDisplayElementChannelLinks::AddChannel(TNZDisplayChannel* AChannel)
{
    if (!AChannel || HasChannel(AChannel)) return;
    // SetChannel replaces any channel the new link was given when it was created.
    if (TNZDisplayElementChannelLink* link = AddLink()) link->SetChannel(AChannel);
}

void TNZDisplayElementChannelLinks::RemoveChannel(TNZDisplayChannel* AChannel)
{
    // Runs from the end because Delete moves the later links down. Going up, deleting link 1 would
    // move link 2 into its place and the loop would skip it.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetLink(i)->Channel() == AChannel) Delete(i);
}

TNZDisplayChannel* TNZDisplayElementChannelLinks::LeastUsedChannel() const
{
    INZElementChart* chart = Chart();
    if (!chart || chart->Channels()->Count() == 0) return nullptr;
    TNZScopeChannels* channels = chart->Channels();
    // Only the links of this collection count, not those of other elements. With three channels
    // and links on 0 and 2, the counts are 1, 0 and 1, so channel 1 is taken.
    const int index = LeastUsedIndex(channels->Count(), [&](int c) {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            if (GetLink(i)->Channel() == channels->GetItem(c)) ++n;
        return n;
    });
    return channels->GetItem(index);
}

void TNZDisplayElementChannelLinks::NewItemCreated(TCollectionItem* Item)
{
    TNZDisplayCollection::NewItemCreated(Item);
    // Without channels in the chart this passes nullptr, and the new link stays without a channel.
    if (auto* link = dynamic_cast<TNZDisplayElementChannelLink*>(Item)) link->SetChannel(LeastUsedChannel());
    if (FOwner) FOwner->Recalculate();
}

void TNZDisplayElementChannelLinks::Update(TCollectionItem* Item)
{
    TNZDisplayCollection::Update(Item);
    if (FOwner) FOwner->InvalidateRefresh();
}
