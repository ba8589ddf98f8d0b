#pragma once
// The bases of every display element and of the collections that hold them.
// An item knows its display (set before any subclass constructor runs), has
// a name and a tag, and offers the legend and highlight contract that the
// legend and the data view use without knowing the element's kind; a
// selectable item also takes the mouse, an optional one can be hidden.
// Every property change of an element ends in Changed, which redraws the
// display at the next paint.

#include <string>

#include "framework/components/rq_collection.h"
#include "platform/controls/control.h"
#include "platform/graphics/canvas.h"
#include "scope/base/display_surface.h"

class INZDisplayHost;

class TNZDisplayCollection : public TRQCollection {
    PLATFORM_CLASS(TNZDisplayCollection, TRQCollection)
public:
    // Shares the lock of the owning property object.
    TNZDisplayCollection(TRQPersistent* AOwner, INZDisplayHost* ADisplay, platform::TClass AItemClass);
    // Shares the lock of the owning item.
    TNZDisplayCollection(TRQCollectionItem* AOwner, INZDisplayHost* ADisplay, platform::TClass AItemClass);
    // A top-level element collection sharing the display's lock.
    TNZDisplayCollection(platform::TComponent* AOwner, INZDisplayHost* ADisplay, platform::TClass AItemClass,
                         const platform::Ref<IRQLock>& ALock);

    INZDisplayHost* Display() const { return FOwner; }
    // Raises the list index error out of range.
    platform::TCollectionItem* GetItem(int AIndex) const { return Items(AIndex); }
    int IndexOf(const platform::TCollectionItem* AItem) const;

protected:
    INZDisplayHost* FOwner;
};

class TNZOptionalDisplayCollection : public TNZDisplayCollection {
    PLATFORM_CLASS(TNZOptionalDisplayCollection, TNZDisplayCollection)
public:
    using TNZDisplayCollection::TNZDisplayCollection;
};

class TNZDisplayCollectionItem : public TRQCollectionItem {
    PLATFORM_CLASS(TNZDisplayCollectionItem, TRQCollectionItem)
public:
    explicit TNZDisplayCollectionItem(platform::TCollection* Collection);

    INZDisplayHost* Display() const { return FOwner; }
    // The display as the items of the layers below it reach it (nil
    // without a display).
    INZDisplaySurface* Surface() const;
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t Value) { FTag = Value; }

    std::string GetDisplayName() override { return FName; }
    virtual platform::TColor GetLegendColor() { return 255; }
    virtual bool GetHasPen() { return false; }
    virtual platform::TPen* GetPen();
    virtual bool GetHasBrush() { return false; }
    virtual platform::TBrush* GetBrush();
    // X: the symbol cell's left edge; Y: the row's vertical centre; true
    // when a symbol was drawn.
    virtual bool DrawLegendSymbol(platform::TCanvas*, int /*X*/, int /*Y*/) { return false; }
    virtual bool GetLegendVisible() { return true; }
    virtual bool GetIsHighlighted() { return false; }
    virtual void SetLegendHighlight(bool) {}
    virtual bool GetIsDragged() { return false; }
    virtual void Changed();

protected:
    INZDisplayHost* FOwner;
    std::string FName;
    std::int32_t FTag = 0;
};

class TNZDisplaySelectableCollectionItem : public TNZDisplayCollectionItem {
    PLATFORM_CLASS(TNZDisplaySelectableCollectionItem, TNZDisplayCollectionItem)
public:
    using TNZDisplayCollectionItem::TNZDisplayCollectionItem;

    platform::TNotifyEvent OnMouseEnter;
    platform::TNotifyEvent OnMouseLeave;
    platform::TMouseEvent OnMouseDown;
    platform::TNotifyEvent OnClick;
    platform::TMouseEvent OnMouseUp;

    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    // Fires OnMouseDown, then for the left button OnClick.
    virtual void DoMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView,
                             bool& AHandled);
    // Fires OnMouseUp once the item has had a mouse-down.
    virtual void DoMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y, bool AInView);

protected:
    bool FMouseIsDown = false;
};

// Publishes the five mouse events of a selectable element after its own
// properties, in the order its stored form lists them.
template <class C>
platform::TClassBuilder<C>& PublishMouseEvents(platform::TClassBuilder<C>& ABuilder)
{
    return ABuilder.Property("OnClick", &C::OnClick, &C::OnClick)
        .Property("OnMouseDown", &C::OnMouseDown, &C::OnMouseDown)
        .Property("OnMouseUp", &C::OnMouseUp, &C::OnMouseUp)
        .Property("OnMouseEnter", &C::OnMouseEnter, &C::OnMouseEnter)
        .Property("OnMouseLeave", &C::OnMouseLeave, &C::OnMouseLeave);
}

class TNZOptionalDisplayCollectionItem : public TNZDisplaySelectableCollectionItem {
    PLATFORM_CLASS(TNZOptionalDisplayCollectionItem, TNZDisplaySelectableCollectionItem)
public:
    using TNZDisplaySelectableCollectionItem::TNZDisplaySelectableCollectionItem;

    bool Visible() const { return FVisible; }
    void SetVisibleProperty(bool AValue) { SetVisible(AValue); }
    virtual void SetVisible(bool AValue);
    bool GetLegendVisible() override { return FVisible; }

protected:
    bool FVisible = true;
};
