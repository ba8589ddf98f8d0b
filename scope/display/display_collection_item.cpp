/*
 * Ties display elements to the display that shows them. A collection is given its display when it
 * is built, and an item looks it up through that collection in its own constructor. A new name or
 * visibility goes through the item's lock with Changed as the callback, and Changed asks the
 * display for a refresh. The selectable layer adds mouse events on top of this, the optional layer
 * visibility.
 */
#include "scope/display/display_collection_item.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

namespace {

// The cast gives null both for a null collection and for one that is not a TNZDisplayCollection,
// so such an item simply has no display.
INZDisplayHost* DisplayOf(TCollection* Collection)
{
    auto* collection = dynamic_cast<TNZDisplayCollection*>(Collection);
    return collection ? collection->Display() : nullptr;
}

} // namespace

const TClassInfo& TNZDisplayCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayCollection>("TNZDisplayCollection").Build();
    return info;
}

const TClassInfo& TNZOptionalDisplayCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZOptionalDisplayCollection>("TNZOptionalDisplayCollection").Build();
    return info;
}

// Items read FOwner through DisplayOf while they are being constructed, so the first item may be
// added only after this constructor has set it.
TNZDisplayCollection::TNZDisplayCollection(TRQPersistent* AOwner, INZDisplayHost* ADisplay, TClass AItemClass)
    : TRQCollection(AOwner, AItemClass), FOwner(ADisplay)
{}

TNZDisplayCollection::TNZDisplayCollection(TRQCollectionItem* AOwner, INZDisplayHost* ADisplay, TClass AItemClass)
    : TRQCollection(AOwner, AItemClass), FOwner(ADisplay)
{}

TNZDisplayCollection::TNZDisplayCollection(TComponent* AOwner, INZDisplayHost* ADisplay, TClass AItemClass,
                                           const Ref<IRQLock>& ALock)
    : TRQCollection(AOwner, ALock, AItemClass), FOwner(ADisplay)
{}

// Compares addresses, not names, so two items with the same name keep separate indexes; an item
// from another collection gives -1.
int TNZDisplayCollection::IndexOf(const TCollectionItem* AItem) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == AItem) return i;
    return -1;
}

const TClassInfo& TNZDisplayCollectionItem::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayCollectionItem>("TNZDisplayCollectionItem")
            .Property("Name", &TNZDisplayCollectionItem::Name, &TNZDisplayCollectionItem::SetName)
            .Property("Tag", &TNZDisplayCollectionItem::Tag, &TNZDisplayCollectionItem::SetTag)
            .Default(0)
            .Build();
    return info;
}

TNZDisplayCollectionItem::TNZDisplayCollectionItem(TCollection* Collection)
    : TRQCollectionItem(Collection), FOwner(DisplayOf(Collection))
{}

INZDisplaySurface* TNZDisplayCollectionItem::Surface() const { return FOwner; }

void TNZDisplayCollectionItem::SetName(const std::string& Value)
{
    FLock->Setter(FName, Value, [this] { Changed(); });
}

// The pen belongs to the canvas of the cached scene picture and is shared with whatever else draws
// there. Unlike Changed, this needs an item that has a display.
TPen* TNZDisplayCollectionItem::GetPen() { return FOwner->BackgroundBitmap()->Canvas()->Pen(); }

TBrush* TNZDisplayCollectionItem::GetBrush() { return FOwner->Control()->Canvas()->Brush(); }

void TNZDisplayCollectionItem::Changed()
{
    if (FOwner) FOwner->InvalidateRefresh();
}

const TClassInfo& TNZDisplaySelectableCollectionItem::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplaySelectableCollectionItem>("TNZDisplaySelectableCollectionItem").Build();
    return info;
}

void TNZDisplaySelectableCollectionItem::DoMouseEnter()
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TNZDisplaySelectableCollectionItem::DoMouseLeave()
{
    if (OnMouseLeave) OnMouseLeave(this);
}

// The flag is set before the handlers run, so DoMouseUp can report the release even when no
// OnMouseDown handler is assigned. AHandled is left as the caller passed it.
void TNZDisplaySelectableCollectionItem::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool, bool&)
{
    FMouseIsDown = true;
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    if (Button == mbLeft && OnClick) OnClick(this);
}

void TNZDisplaySelectableCollectionItem::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool)
{
    if (FMouseIsDown && OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

const TClassInfo& TNZOptionalDisplayCollectionItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZOptionalDisplayCollectionItem>("TNZOptionalDisplayCollectionItem")
                                        .Property("Visible", &TNZOptionalDisplayCollectionItem::Visible,
                                                  &TNZOptionalDisplayCollectionItem::SetVisibleProperty)
                                        .Default(true)
                                        .Build();
    return info;
}

// The published property reaches this through SetVisibleProperty, so a subclass's override also
// applies to values set by way of the property.
void TNZOptionalDisplayCollectionItem::SetVisible(bool AValue)
{
    FLock->Setter(FVisible, AValue, [this] { Changed(); });
}
