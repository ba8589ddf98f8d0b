#pragma once
// Custom legend groups: the legend's CustomGroups collection, each item a
// group of its own (caption "Custom" until given one) over plain items
// that carry only a name, a pen and a brush. A custom group joins the end
// of the legend's group list when its collection item is made and leaves it
// when the item goes.

#include <memory>

#include "data/common/nz_display_brush.h"
#include "data/common/nz_display_pen.h"
#include "framework/components/rq_collection.h"
#include "scope/display/display_collection_item.h"
#include "scope/legend/legend_groups.h"

class TNZScopeLegendView;

class TNZCustomLegendItem : public TNZDisplayCollectionItem {
    PLATFORM_CLASS(TNZCustomLegendItem, TNZDisplayCollectionItem)
public:
    explicit TNZCustomLegendItem(platform::TCollection* Collection);
    ~TNZCustomLegendItem() override;
    // Named "Item" and the collection's count; the legend is laid out anew.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value) { FBrush->Assign(Value); }
    TNZDisplayPen* Pen() const { return FPen.get(); }
    void SetPen(TNZDisplayPen* Value) { FPen->Assign(Value); }

    platform::TColor GetLegendColor() override { return FPen->Color(); }
    bool GetHasPen() override { return true; }
    platform::TPen* GetPen() override { return FPen.get(); }
    bool GetHasBrush() override { return true; }
    platform::TBrush* GetBrush() override { return FBrush.get(); }

private:
    std::unique_ptr<TNZDisplayBrush> FBrush;
    std::unique_ptr<TNZDisplayPen> FPen;
};

class TNZCustomLegendItems : public TNZDisplayCollection {
    PLATFORM_CLASS(TNZCustomLegendItems, TNZDisplayCollection)
public:
    TNZCustomLegendItems(TRQCollectionItem* AOwner, INZDisplayHost* ADisplay);
    TNZCustomLegendItem* Add() { return static_cast<TNZCustomLegendItem*>(TNZDisplayCollection::Add()); }
    TNZCustomLegendItem* Item(int AIndex) const { return static_cast<TNZCustomLegendItem*>(Items(AIndex)); }
};

class TNZLegendGroupCollectionItem : public TRQCollectionItem {
    PLATFORM_CLASS(TNZLegendGroupCollectionItem, TRQCollectionItem)
public:
    explicit TNZLegendGroupCollectionItem(platform::TCollection* Collection);
    ~TNZLegendGroupCollectionItem() override;
    void BeforeDestruction() override;

    TNZCustomLegendGroup* LegendGroup() const { return FLegendGroup.get(); }
    void SetLegendGroup(TNZCustomLegendGroup* Value) { FLegendGroup->Assign(Value); }
    TNZCustomLegendItems* Items() const { return FItems.get(); }
    void SetItems(TNZCustomLegendItems* Value) { FItems->Assign(Value); }
    std::string GetDisplayName() override;

private:
    TNZScopeLegendView* FLegend;
    std::unique_ptr<TNZCustomLegendItems> FItems;
    std::unique_ptr<TNZCustomLegendGroup> FLegendGroup;
};

class TNZLegendGroupCollection : public TRQCollection {
    PLATFORM_CLASS(TNZLegendGroupCollection, TRQCollection)
public:
    explicit TNZLegendGroupCollection(TNZScopeLegendView* ALegendView);
    TNZScopeLegendView* LegendView() const { return FLegendView; }
    TNZLegendGroupCollectionItem* Add() { return static_cast<TNZLegendGroupCollectionItem*>(TRQCollection::Add()); }
    TNZLegendGroupCollectionItem* Item(int AIndex) const
    {
        return static_cast<TNZLegendGroupCollectionItem*>(Items(AIndex));
    }

private:
    TNZScopeLegendView* FLegendView;
};
