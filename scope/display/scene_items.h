#pragma once
// What the scene drawing needs of the display's element collections
// (cursors, cursor links, zones, ellipses, channel links, marker groups,
// text labels): each item draws the parts it takes part in when the scene
// calls it. Every scene item is an optional display item (name, tag,
// Visible, legend contract). The element kinds arrive with their own
// classes, derived from these; the channels are in scope/channels.

#include "scope/base/display_types.h"
#include "scope/display/display_collection_item.h"

class TNZSceneItem : public TNZOptionalDisplayCollectionItem {
    PLATFORM_CLASS(TNZSceneItem, TNZOptionalDisplayCollectionItem)
public:
    explicit TNZSceneItem(platform::TCollection* Collection) : TNZOptionalDisplayCollectionItem(Collection) {}

    // One draw part of an element that draws in several (cursor links,
    // zones, ellipses).
    virtual void DrawPart(TNZDisplayDrawPart, platform::TCanvas*, bool /*Printing*/, const platform::TRect&) {}
    // The whole element (channels, channel-link fills, labels, cursors).
    virtual void Draw(platform::TCanvas*, const platform::TRect&, bool /*Printing*/) {}
};

class TNZSceneCollection : public TNZOptionalDisplayCollection {
    PLATFORM_CLASS(TNZSceneCollection, TNZOptionalDisplayCollection)
public:
    // AOwner is the display that draws the items.
    TNZSceneCollection(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock, platform::TClass ItemClass);
    TNZSceneItem* Item(int Index) const { return static_cast<TNZSceneItem*>(Items(Index)); }

protected:
    // A changed element redraws the display.
    void Update(platform::TCollectionItem* Item) override;
};
