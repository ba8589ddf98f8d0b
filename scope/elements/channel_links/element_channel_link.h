#pragma once
// Element channel links: cursors and zones act on chosen channels only and
// keep one link per channel they act on, in a collection of their own. A
// link holds its channel by reference and joins the channel's element-link
// list, so a channel that goes destroys the links to it; links are stored
// by channel index ("ChannelIndex") and resolved while the form is read.
//
// A new link takes the channel that the collection links least (the first
// of equally used ones). A link read with an index beyond the channels, or
// written without a channel, keeps or writes -1: it stays without channel.

#include "scope/display/display_collection_item.h"

class INZElementChart;
class TNZDisplayChannel;

class TNZDisplayElementChannelLink : public TNZDisplaySelectableCollectionItem {
    PLATFORM_CLASS(TNZDisplayElementChannelLink, TNZDisplaySelectableCollectionItem)
public:
    explicit TNZDisplayElementChannelLink(platform::TCollection* Collection);
    ~TNZDisplayElementChannelLink() override;

    INZElementChart* Chart() const;
    TNZDisplayChannel* Channel() const { return FChannel; }
    void SetChannel(TNZDisplayChannel* AChannel);
    // -1 without channel.
    int GetChannelIndex() const;
    // An index outside the chart's channels leaves the link as it is.
    void SetChannelIndex(int AIndex);

    void DefineProperties(platform::TFiler& Filer) override;
    void Assign(platform::TPersistent* ASource) override;
    // The channel's name while a channel is set.
    std::string GetDisplayName() override;

protected:
    // The link leaves its channel / has joined one.
    virtual void DetachFromChannel() {}
    virtual void AttachToChannel() {}

    TNZDisplayChannel* FChannel = nullptr;
};

class TNZDisplayElementChannelLinks : public TNZDisplayCollection {
    PLATFORM_CLASS(TNZDisplayElementChannelLinks, TNZDisplayCollection)
public:
    // AElement: the cursor or zone that owns the links (it lends its lock).
    TNZDisplayElementChannelLinks(TRQCollectionItem* AElement, INZDisplayHost* ADisplay, platform::TClass AItemClass);

    TNZDisplayElementChannelLink* GetLink(int Index) const
    {
        return static_cast<TNZDisplayElementChannelLink*>(Items(Index));
    }
    // Adds an item of the concrete link class; nil when the chart has no
    // channels.
    virtual TNZDisplayElementChannelLink* AddLink() = 0;
    // A link to AChannel unless one exists.
    void AddChannel(TNZDisplayChannel* AChannel);
    // Every link to AChannel goes.
    void RemoveChannel(TNZDisplayChannel* AChannel);
    bool HasChannel(const TNZDisplayChannel* AChannel) const;
    // The chart's channel that the fewest links of this collection use.
    TNZDisplayChannel* LeastUsedChannel() const;
    INZElementChart* Chart() const;

protected:
    // Adds an item unless the chart has no channels.
    platform::TCollectionItem* AddIfChannels();
    void NewItemCreated(platform::TCollectionItem* Item) override;
    void Update(platform::TCollectionItem* Item) override;
};
