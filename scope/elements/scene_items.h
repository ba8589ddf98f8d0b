#pragma once
// What the scene drawing needs of the display's element collections
// (cursors, cursor links, zones, ellipses, channel links, marker groups,
// text labels) and of the channels: each item draws the parts it takes part
// in when the scene calls it, channels also take their new data over on the
// main thread. The element kinds themselves arrive with their own classes,
// derived from these.

#include <cstdint>

#include "framework/components/rq_collection.h"
#include "platform/graphics/canvas.h"
#include "scope/core/display_types.h"

class TNZSceneItem : public TRQCollectionItem {
    PLATFORM_CLASS(TNZSceneItem, TRQCollectionItem)
public:
    explicit TNZSceneItem(platform::TCollection* Collection) : TRQCollectionItem(Collection) {}

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    // One draw part of an element that draws in several (cursor links,
    // zones, ellipses).
    virtual void DrawPart(TNZDisplayDrawPart, platform::TCanvas*, bool /*Printing*/, const platform::TRect&) {}
    // The whole element (channels, channel-link fills, labels, cursors).
    virtual void Draw(platform::TCanvas*, const platform::TRect&, bool /*Printing*/) {}

private:
    bool FVisible = true;
};

class TNZSceneChannel : public TNZSceneItem {
    PLATFORM_CLASS(TNZSceneChannel, TNZSceneItem)
public:
    using TNZSceneItem::TNZSceneItem;

    bool HasNewBuffer() const { return FHasNewBuffer; }
    // Moves the waiting data into the drawing buffers (the base only clears
    // the flag).
    virtual void ProcessNewBuffer() { FHasNewBuffer = false; }
    virtual void DrawMouseHitPoint(platform::TCanvas*) {}
    // The display's sample limit changed (0: none).
    virtual void ApplySizeLimit(std::uint32_t) {}

protected:
    bool FHasNewBuffer = false;
};

class TNZSceneCollection : public TRQCollection {
    PLATFORM_CLASS(TNZSceneCollection, TRQCollection)
public:
    TNZSceneCollection(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock, platform::TClass ItemClass)
        : TRQCollection(AOwner, ALock, ItemClass)
    {}
    TNZSceneItem* Item(int Index) const { return static_cast<TNZSceneItem*>(Items(Index)); }
};
