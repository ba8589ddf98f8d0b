#pragma once
// TGKExtCollection / TGKExtCollectionItem: collections that know their owner,
// give every new item to NewItemCreated (also while a form is read) and tell
// observers of added and removed items. An editor that shows an item may point
// CurrentEditorPtr at its own reference to the item; the item clears that
// reference when it is freed.

#include <vector>

#include "platform/base/ref.h"
#include "platform/classes/collection.h"

class TGKExtCollection;

// An observer of a collection's items. Called on the thread that changes the
// collection (the main thread in the system).
class IGKExtCollectionNotify : public virtual platform::RefCounted {
public:
    virtual void ItemAdded(TGKExtCollection* Collection, platform::TCollectionItem* Item) = 0;
    virtual void ItemRemoving(TGKExtCollection* Collection, platform::TCollectionItem* Item) = 0;
};

class TGKExtCollectionItem : public platform::TCollectionItem {
    PLATFORM_CLASS(TGKExtCollectionItem, platform::TCollectionItem)
public:
    explicit TGKExtCollectionItem(platform::TCollection* Collection) : TCollectionItem(Collection) {}
    ~TGKExtCollectionItem() override;

    TGKExtCollectionItem** CurrentEditorPtr = nullptr; // cleared (set to null) when the item is freed
};

class TGKExtCollection : public platform::TCollection {
    PLATFORM_CLASS(TGKExtCollection, platform::TCollection)
public:
    TGKExtCollection(platform::TPersistent* AOwner, platform::TClass ItemClass);

    platform::TPersistent* GetOwner() override { return FOwner; }

    // Observers, called first to last; an exception one raises is swallowed
    // and the next is still called.
    void AddNotify(const platform::Ref<IGKExtCollectionNotify>& ANotify);
    void RemoveNotify(const platform::Ref<IGKExtCollectionNotify>& ANotify);

    // Set to -1 whenever an item is added, extracted or deleted, so that a
    // view showing the count knows to refresh.
    int LastIndicatedCount = 0;

protected:
    virtual void NotifyItemAdded(platform::TCollectionItem* Item);
    virtual void NotifyItemRemoving(platform::TCollectionItem* Item);
    // A new item is complete: collections give it its defaults here.
    virtual void NewItemCreated(platform::TCollectionItem*) {}

    void Notify(platform::TCollectionItem* Item, platform::TCollectionNotification Action) override;

    platform::TPersistent* FOwner;

private:
    template <class Call>
    void Broadcast(Call ACall);

    std::vector<platform::Ref<IGKExtCollectionNotify>> FNotifyList;
};
