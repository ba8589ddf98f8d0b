#pragma once
// The channel collections: TNZDisplayChannels holds the channels of a
// chart and finds the one under the mouse; TNZScopeChannels is the scope's
// Channels: typed access, the click event, and a colour for every new
// channel (the least-used colour of the 14-colour channel palette, the first
// such in palette order).

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "scope/channels/scope_channel.h"

class INZDisplayHost;

// (Sender, ChannelIndex, BeginSampleIndex, EndSampleIndex, ClickedValue,
// Handled).
using TNZChannelClickEvent = platform::TEvent<platform::TObject*, int, int, int, TNZRealPoint, bool&>;

class TNZDisplayChannels : public TNZSceneCollection {
    PLATFORM_CLASS(TNZDisplayChannels, TNZSceneCollection)
public:
    TNZDisplayChannels(INZDisplayHost* AOwner, platform::TClass AItemClass);

    TNZDisplayChannel* GetItem(int Index) const { return static_cast<TNZDisplayChannel*>(Items(Index)); }
    const TNZChannelClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNZChannelClickEvent& Value) { FOnClick = Value; }

    // The channel within 3 pixels of (X, Y), tested from the last to the
    // first (a later channel wins a tie); false when none is that near.
    bool FindChannelAt(int X, int Y, int& AEndIndex, int& ABeginIndex, double& AFraction, std::uint8_t& AKind,
                       platform::TPoint& APoint, int& AChannelIndex);

protected:
    INZDisplayHost* FScope;
    TNZChannelClickEvent FOnClick;
};

class TNZScopeChannels : public TNZDisplayChannels {
    PLATFORM_CLASS(TNZScopeChannels, TNZDisplayChannels)
public:
    explicit TNZScopeChannels(INZDisplayHost* AOwner);

    TNZScopeChannel* GetItem(int Index) const { return static_cast<TNZScopeChannel*>(Items(Index)); }
    TNZScopeChannel* operator[](int Index) const { return GetItem(Index); }
    TNZScopeChannel* Add() { return static_cast<TNZScopeChannel*>(TCollection::Add()); }

    // The palette colour the channels use least, the first such in order.
    platform::TColor LeastUsedColor() const;

protected:
    void Update(platform::TCollectionItem* Item) override;
    void NewItemCreated(platform::TCollectionItem* Item) override;

    INZDisplayHost* FOwnerScope;
};
