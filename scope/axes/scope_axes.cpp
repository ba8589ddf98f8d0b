/*
 * Gives the chart's main axes their collections of additional axes and ties the life of each
 * additional axis to a collection item. Making an item builds the axis view, registers it with the
 * main axis, moves it to its place in the display's view list and asks for a recalculation;
 * destroying the item ends the registration and frees the view. Items reach the chart through the
 * main axis, so that axis has to outlive its collection. The X and Y halves follow the same
 * pattern.
 */
#include "scope/axes/scope_axes.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

namespace {

// A new additional axis view goes before the main axis when it is the
// first, else before the axis made just before it: each new one lies
// further out.
void PlaceAdditionalAxis(INZDisplayHost* ADisplay, TNZDisplayView* AMain, TCollection* ACollection,
                         TNZDisplayView* AAxis, TNZDisplayView* (*AxisOf)(TCollectionItem*))
{
    // Whatever place the axis holds in the view list is given up first, so the insertion below
    // alone decides where it lies.
    ADisplay->Views().Remove(AAxis);
    const int count = ACollection->Count();
    // The count already includes the new item: with three items the new one is Items(2) and its
    // neighbour Items(1), hence count - 2.
    TNZDisplayView* before = count <= 1 ? AMain : AxisOf(ACollection->Items(count - 2));
    ADisplay->Views().AddBefore(before, AAxis);
}

// The colours are set although the lines are hidden, so a grid switched on later appears in them.
void NoGrid(TNZDisplayGridDirectionalLinesSettings* AGrid)
{
    AGrid->Lines()->Pen()->SetColor(clGray);
    AGrid->ZeroLine()->Pen()->SetColor(clSilver);
    AGrid->Lines()->SetVisible(false);
    AGrid->ZeroLine()->SetVisible(false);
}

} // namespace

// --- main axes -----------------------------------------------------------------

const TClassInfo& TNZScopeYAxis::StaticClassInfo()
{
    using C = TNZScopeYAxis;
    // The function-local static runs the builder once, at the first call; later calls return the
    // same description.
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeYAxis").Property("AdditionalAxes", &C::AdditionalAxes, &C::SetAdditionalAxes).Build();
    return info;
}

TNZScopeYAxis::TNZScopeYAxis(INZDisplayHost* AScope)
    : TNZBasicScopeYAxis(AScope), FAdditionalAxes(std::make_unique<TNZScopeYAxesCollection>(this))
{}

// Item destructors call back into this axis through FMain, so the collection goes while the axis
// is still whole. reset() stores null before deleting, so AdditionalAxes() already returns null
// during that time.
TNZScopeYAxis::~TNZScopeYAxis() { FAdditionalAxes.reset(); }

// Hands Value to the existing collection's Assign; the collection object itself is never replaced,
// so its link to this axis stays.
void TNZScopeYAxis::SetAdditionalAxes(TNZScopeYAxesCollection* Value) { FAdditionalAxes->Assign(Value); }

const TClassInfo& TNZScopeXAxis::StaticClassInfo()
{
    using C = TNZScopeXAxis;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeXAxis").Property("AdditionalAxes", &C::AdditionalAxes, &C::SetAdditionalAxes).Build();
    return info;
}

TNZScopeXAxis::TNZScopeXAxis(INZDisplayHost* AScope)
    : TNZBasicScopeXAxis(AScope), FAdditionalAxes(std::make_unique<TNZScopeXAxesCollection>(this))
{}

// As for the Y axis, the items must go before the base part they call into.
TNZScopeXAxis::~TNZScopeXAxis() { FAdditionalAxes.reset(); }

void TNZScopeXAxis::SetAdditionalAxes(TNZScopeXAxesCollection* Value) { FAdditionalAxes->Assign(Value); }

// --- additional axes ---------------------------------------------------------

const TClassInfo& TNZAdditionalScopeYAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZAdditionalScopeYAxis>("TNZAdditionalScopeYAxis").Build();
    return info;
}

TNZAdditionalScopeYAxis::TNZAdditionalScopeYAxis(INZDisplayHost* AScope, TNZScopeYAxesCollectionItem* AOwnerItem)
    : TNZBasicScopeYAxis(AScope), FOwnerItem(AOwnerItem)
{
    NoGrid(DataView());
}

// The owner is the collection item, not the chart passed to the constructor.
TPersistent* TNZAdditionalScopeYAxis::GetOwner() { return FOwnerItem; }

const TClassInfo& TNZAdditionalScopeXAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZAdditionalScopeXAxis>("TNZAdditionalScopeXAxis").Build();
    return info;
}

TNZAdditionalScopeXAxis::TNZAdditionalScopeXAxis(INZDisplayHost* AScope, TNZScopeXAxesCollectionItem* AOwnerItem)
    : TNZBasicScopeXAxis(AScope), FOwnerItem(AOwnerItem)
{
    // The base constructor has created the grid settings by now, so they can be changed here.
    NoGrid(DataView());
}

TPersistent* TNZAdditionalScopeXAxis::GetOwner() { return FOwnerItem; }

// --- collection items ----------------------------------------------------------

const TClassInfo& TNZScopeYAxesCollectionItem::StaticClassInfo()
{
    using C = TNZScopeYAxesCollectionItem;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeYAxesCollectionItem").Property("Axis", &C::Axis, &C::SetAxis).Build();
    return info;
}

// Collection must be a TNZScopeYAxesCollection, since the cast is unchecked and the main axis is
// read from it at once.
TNZScopeYAxesCollectionItem::TNZScopeYAxesCollectionItem(TCollection* Collection)
    : TRQCollectionItem(Collection), FMain(static_cast<TNZScopeYAxesCollection*>(Collection)->MainAxis())
{
    INZDisplayHost* chart = FMain->Display();
    FAxis = std::make_unique<TNZAdditionalScopeYAxis>(chart, this);
    FMain->AddAdditionalAxis(FAxis.get());
    // The callback is asked only for the item before this one, whose axis is complete.
    PlaceAdditionalAxis(chart, FMain, Collection, FAxis.get(), [](TCollectionItem* AItem) -> TNZDisplayView* {
        return static_cast<TNZScopeYAxesCollectionItem*>(AItem)->Axis();
    });
    chart->Recalculate();
}

TNZScopeYAxesCollectionItem::~TNZScopeYAxesCollectionItem()
{
    FMain->Display()->Recalculate();
    // The main axis gets the raw pointer, so it has to be told before the axis is freed.
    FMain->RemoveAdditionalAxis(FAxis.get());
    FAxis.reset();
}

void TNZScopeYAxesCollectionItem::AfterConstruction()
{
    TRQCollectionItem::AfterConstruction();
    // Numbered by the item count, so the first additional axis becomes "Y Axis 1"; the number is
    // no lasting identifier.
    FAxis->AxisLabel()->SetText("Y Axis " + std::to_string(Collection()->Count()));
}

std::string TNZScopeYAxesCollectionItem::GetDisplayName() { return FAxis->GetAxisLabelText(); }

const TClassInfo& TNZScopeXAxesCollectionItem::StaticClassInfo()
{
    using C = TNZScopeXAxesCollectionItem;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZScopeXAxesCollectionItem").Property("Axis", &C::Axis, &C::SetAxis).Build();
    return info;
}

TNZScopeXAxesCollectionItem::TNZScopeXAxesCollectionItem(TCollection* Collection)
    : TRQCollectionItem(Collection), FMain(static_cast<TNZScopeXAxesCollection*>(Collection)->MainAxis())
{
    INZDisplayHost* chart = FMain->Display();
    FAxis = std::make_unique<TNZAdditionalScopeXAxis>(chart, this);
    FMain->AddAdditionalAxis(FAxis.get());
    PlaceAdditionalAxis(chart, FMain, Collection, FAxis.get(), [](TCollectionItem* AItem) -> TNZDisplayView* {
        return static_cast<TNZScopeXAxesCollectionItem*>(AItem)->Axis();
    });
    chart->Recalculate();
}

TNZScopeXAxesCollectionItem::~TNZScopeXAxesCollectionItem()
{
    FMain->Display()->Recalculate();
    // Unregistering needs a living axis, hence before the reset.
    FMain->RemoveAdditionalAxis(FAxis.get());
    FAxis.reset();
}

void TNZScopeXAxesCollectionItem::AfterConstruction()
{
    TRQCollectionItem::AfterConstruction();
    FAxis->AxisLabel()->SetText("X Axis " + std::to_string(Collection()->Count()));
}

// With an empty caption the axis supplies a fallback such as "mSec" or "Samples".
std::string TNZScopeXAxesCollectionItem::GetDisplayName() { return FAxis->GetAxisLabelText(); }

// --- collections -----------------------------------------------------------------

const TClassInfo& TNZScopeYAxesCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeYAxesCollection>("TNZScopeYAxesCollection").Build();
    return info;
}

// The item class named here is the one Add and GetItem cast to, so the two must stay in step.
TNZScopeYAxesCollection::TNZScopeYAxesCollection(TNZScopeYAxis* AOwner)
    : TRQCollection(static_cast<TRQPersistent*>(AOwner), &TNZScopeYAxesCollectionItem::StaticClassInfo()), FMain(AOwner)
{}

const TClassInfo& TNZScopeXAxesCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeXAxesCollection>("TNZScopeXAxesCollection").Build();
    return info;
}

TNZScopeXAxesCollection::TNZScopeXAxesCollection(TNZScopeXAxis* AOwner)
    : TRQCollection(static_cast<TRQPersistent*>(AOwner), &TNZScopeXAxesCollectionItem::StaticClassInfo()), FMain(AOwner)
{}
