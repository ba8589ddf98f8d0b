#pragma once
// TCollection / TCollectionItem: an ordered list of items of one class,
// stored inline with the object that holds the collection ("< item ... end >").
// The collection hears of every item added, extracted or deleted through
// Notify, and of changes through Update once no BeginUpdate is open.
//
// An item joins its collection in its constructor; the collection hears of it
// (cnAdded) in AfterConstruction, once the item is fully built, so items are
// made with Collection->Add() or Create<TItem>(collection).

#include <string>
#include <vector>

#include "platform/classes/persistent.h"

namespace platform {

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    PLATFORM_CLASS(TCollectionItem, TPersistent)
public:
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    void AfterConstruction() override;
    // Leaves the collection while the item is still whole, so that the
    // collection's Notify sees the item's own class.
    void BeforeDestruction() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (or out of any, with null).
    void SetCollection(TCollection* Value);
    int Index() const;
    // Moves the item within its collection; raises the list index error
    // outside 0 .. Count - 1.
    virtual void SetIndex(int Value);
    int ID() const { return FID; }
    virtual std::string GetDisplayName();

    TPersistent* GetOwner() override;
    std::string GetNamePath() override;

protected:
    // Tells the collection the item changed (AllItems: the whole collection).
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
    bool FAnnounced = false;
};

class TCollection : public TPersistent {
    PLATFORM_CLASS(TCollection, TPersistent)
public:
    // ItemClass: the class of the items Add creates (a TCollectionItem).
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises the list index error outside 0 .. Count - 1.
    TCollectionItem* Items(int Index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    TCollectionItem* FindItemID(int ID) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // From another collection: its items are replaced by new items, each a
    // copy (Assign) of the source's item in order.
    void Assign(TPersistent* Source) override;

protected:
    // The item was added, is being extracted (it leaves the collection) or
    // deleted (it is about to be freed, and then is extracted).
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    // Item changed (null: the whole collection).
    virtual void Update(TCollectionItem* Item);
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
};

// A collection whose owner is the object that holds it.
class TOwnedCollection : public TCollection {
    PLATFORM_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* AOwner, TClass ItemClass) : TCollection(ItemClass), FOwner(AOwner) {}
    TPersistent* GetOwner() override { return FOwner; }

private:
    TPersistent* FOwner;
};

} // namespace platform
