#pragma once
// TRQCollection / TRQCollectionItem: collections whose items share the
// collection's lock, and through it, as a rule, the owner component's lock.
// An item gets a TRQLock copy of its collection's lock (notify method: the
// item's PropertyChanged) in its constructor, before the collection hears of
// it (NewItemCreated and the observers run once the item is complete); a
// subclass may hand in a lock of its own instead.

#include "framework/components/ext_collection.h"
#include "framework/components/rq_lock.h"
#include "platform/classes/component.h"

class TRQPersistent;

class TRQCollectionItem : public TGKExtCollectionItem {
    PLATFORM_CLASS(TRQCollectionItem, TGKExtCollectionItem)
public:
    explicit TRQCollectionItem(platform::TCollection* Collection) : TRQCollectionItem(Collection, nullptr) {}

    // From another TRQCollectionItem: its published properties but not Name,
    // under this item's write lock; any other source goes to the class
    // library's Assign.
    void Assign(platform::TPersistent* ASource) override;

    const platform::Ref<IRQLock>& Lock() const { return FLock; }

protected:
    // With ALock nil the item shares its collection's lock; an item outside
    // a TRQCollection (or of one without a lock) gets a lock of its own.
    TRQCollectionItem(platform::TCollection* Collection, platform::Ref<IRQLock> ALock);

    virtual void PropertyChanged() {}

    platform::Ref<IRQLock> FLock;
};

class TRQCollection : public TGKExtCollection {
    PLATFORM_CLASS(TRQCollection, TGKExtCollection)
public:
    // A new lock of its own, without notify method.
    TRQCollection(platform::TPersistent* AOwner, platform::TClass ItemClass);
    // ALock itself, notify method included.
    TRQCollection(platform::TPersistent* AOwner, const platform::Ref<IRQLock>& ALock, platform::TClass ItemClass);
    // A copy of ALock (a component's lock) notifying this collection.
    TRQCollection(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock, platform::TClass ItemClass);
    // A copy of the owner's lock notifying this collection.
    TRQCollection(TRQPersistent* AOwner, platform::TClass ItemClass);
    TRQCollection(TRQCollectionItem* AOwner, platform::TClass ItemClass);

    // Under the write lock (when there is a lock): from another TRQCollection
    // its published properties but not Name; then, from any source, the
    // class library's collection Assign, which replaces the items by copies.
    void Assign(platform::TPersistent* ASource) override;

    const platform::Ref<IRQLock>& Lock() const { return FLock; }

protected:
    virtual void PropertyChanged() {}

    platform::Ref<IRQLock> FLock;

private:
    platform::Ref<IRQLock> CopyOf(const platform::Ref<IRQLock>& ALock);
};
