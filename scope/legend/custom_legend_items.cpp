/*
 * Lets a legend show entries that stand for no chart element, each with its own brush and pen,
 * gathered in custom groups. A group item owns both its entries and the legend group that displays
 * them, and registers that group with the legend while it lives. Adding or removing entries or
 * groups asks the surface for a recalculation, while a brush or pen change asks only for a
 * refresh.
 */
#include "scope/legend/custom_legend_items.h"

#include "platform/classes/typinfo.h"
#include "scope/legend/legend_view.h"

using namespace platform;

// --- a custom item --------------------------------------------------------------

const TClassInfo& TNZCustomLegendItem::StaticClassInfo()
{
    using T = TNZCustomLegendItem;
    static const TClassInfo& info = TClassBuilder<T>("TNZCustomLegendItem")
                                        .Property("Brush", &T::Brush, &T::SetBrush)
                                        .Property("Pen", &T::Pen, &T::SetPen)
                                        .Build();
    return info;
}

TNZCustomLegendItem::TNZCustomLegendItem(TCollection* Collection)
    : TNZDisplayCollectionItem(Collection),
      FBrush(std::make_unique<TNZDisplayBrush>()),
      FPen(std::make_unique<TNZDisplayPen>())
{
    FBrush->SetColor(clRed);
    FPen->SetColor(clRed);
    // The surface is looked up at each change, not captured, so an item without one simply skips
    // the refresh.
    FBrush->OnChange = [this](TObject*) {
        if (INZDisplaySurface* surface = Surface()) surface->InvalidateRefresh();
    };
    FPen->OnChange = FBrush->OnChange;
}

TNZCustomLegendItem::~TNZCustomLegendItem() = default;

void TNZCustomLegendItem::AfterConstruction()
{
    TNZDisplayCollectionItem::AfterConstruction();
    SetName("Item" + std::to_string(Collection()->Count()));
    if (INZDisplaySurface* surface = Surface()) surface->Recalculate();
}

void TNZCustomLegendItem::BeforeDestruction()
{
    // Requested before the inherited call, while the item can still reach its surface.
    if (INZDisplaySurface* surface = Surface()) surface->Recalculate();
    TNZDisplayCollectionItem::BeforeDestruction();
}

const TClassInfo& TNZCustomLegendItems::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZCustomLegendItems>("TNZCustomLegendItems").Build();
    return info;
}

TNZCustomLegendItems::TNZCustomLegendItems(TRQCollectionItem* AOwner, INZDisplayHost* ADisplay)
    : TNZDisplayCollection(AOwner, ADisplay, &TNZCustomLegendItem::StaticClassInfo())
{}

// --- a custom group ---------------------------------------------------------------

const TClassInfo& TNZLegendGroupCollectionItem::StaticClassInfo()
{
    using T = TNZLegendGroupCollectionItem;
    static const TClassInfo& info = TClassBuilder<T>("TNZLegendGroupCollectionItem")
                                        .Property("LegendGroup", &T::LegendGroup, &T::SetLegendGroup)
                                        .Property("Items", &T::Items, &T::SetItems)
                                        .Build();
    return info;
}

namespace {

// A null collection also fails the cast and throws. This runs in the constructor's initializer
// list, so a failure comes before any entries or group exist.
TNZScopeLegendView* LegendOf(TCollection* Collection)
{
    auto* groups = dynamic_cast<TNZLegendGroupCollection*>(Collection);
    if (!groups) throw EComponentError("A custom legend group needs the legend's group collection");
    return groups->LegendView();
}

} // namespace

TNZLegendGroupCollectionItem::TNZLegendGroupCollectionItem(TCollection* Collection)
    : TRQCollectionItem(Collection), FLegend(LegendOf(Collection))
{
    // The order matters: the group takes a plain pointer to the entries, so they must exist first,
    // and the legend gets the group only once it is complete.
    FItems = std::make_unique<TNZCustomLegendItems>(this, FLegend->Display());
    FLegendGroup = std::make_unique<TNZCustomLegendGroup>(FLegend, FItems.get(), "Custom");
    FLegend->AddGroup(FLegendGroup.get());
    FLegend->Surface()->Recalculate();
}

TNZLegendGroupCollectionItem::~TNZLegendGroupCollectionItem()
{
    // The group goes before the entries because it was built on a pointer to them.
    FLegendGroup.reset();
    FItems.reset();
}

void TNZLegendGroupCollectionItem::BeforeDestruction()
{
    FLegend->Surface()->Recalculate();
    // The legend was given a plain pointer, so the group must be withdrawn here, before the
    // destructor frees it.
    FLegend->RemoveGroup(FLegendGroup.get());
    TRQCollectionItem::BeforeDestruction();
}

std::string TNZLegendGroupCollectionItem::GetDisplayName()
{
    const std::string text = FLegendGroup->Caption()->Text();
    return text.empty() ? TRQCollectionItem::GetDisplayName() : text;
}

const TClassInfo& TNZLegendGroupCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZLegendGroupCollection>("TNZLegendGroupCollection").Build();
    return info;
}

// FLegendView is how LegendOf finds the legend for each group item created in this collection.
TNZLegendGroupCollection::TNZLegendGroupCollection(TNZScopeLegendView* ALegendView)
    : TRQCollection(ALegendView, &TNZLegendGroupCollectionItem::StaticClassInfo()), FLegendView(ALegendView)
{}
