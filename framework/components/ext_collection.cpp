/*
 * Adds observers and an owner to the class library's collection. Changes arrive in Notify, which
 * completes a new item, tells the observers through Broadcast and marks the indicated count as
 * outdated.
 */
#include "framework/components/ext_collection.h"

#include <algorithm>

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TGKExtCollectionItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TGKExtCollectionItem>("TGKExtCollectionItem").Build();
    return info;
}

const TClassInfo& TGKExtCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TGKExtCollection>("TGKExtCollection").Build();
    return info;
}

TGKExtCollectionItem::~TGKExtCollectionItem()
{
    // Writes into the editor's own variable, so an editor that goes away before the item must
    // reset CurrentEditorPtr first.
    if (CurrentEditorPtr) *CurrentEditorPtr = nullptr;
}

TGKExtCollection::TGKExtCollection(TPersistent* AOwner, TClass ItemClass) : TCollection(ItemClass), FOwner(AOwner) {}

void TGKExtCollection::AddNotify(const Ref<IGKExtCollectionNotify>& ANotify)
{
    if (ANotify) FNotifyList.push_back(ANotify);
}

void TGKExtCollection::RemoveNotify(const Ref<IGKExtCollectionNotify>& ANotify)
{
    // Takes out one entry per call, so an observer added twice needs two removals; an unknown one
    // is ignored.
    const auto it = std::find(FNotifyList.begin(), FNotifyList.end(), ANotify);
    if (it != FNotifyList.end()) FNotifyList.erase(it);
}

template <class Call>
void TGKExtCollection::Broadcast(Call ACall)
{
    // A copy: an observer may add or remove observers while it is called.
    const std::vector<Ref<IGKExtCollectionNotify>> list = FNotifyList;
    // The copied references also keep each observer alive for the round, and one removed meanwhile
    // is still called this time.
    for (const Ref<IGKExtCollectionNotify>& observer : list) {
        try {
            ACall(*observer);
        } catch (...) {}
    }
}

void TGKExtCollection::NotifyItemAdded(TCollectionItem* Item)
{
    Broadcast([&](IGKExtCollectionNotify& o) { o.ItemAdded(this, Item); });
}

void TGKExtCollection::NotifyItemRemoving(TCollectionItem* Item)
{
    Broadcast([&](IGKExtCollectionNotify& o) { o.ItemRemoving(this, Item); });
}

void TGKExtCollection::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    inherited::Notify(Item, Action);
    if (Action == cnAdded) {
        // Runs before the observers are told, so they see the item with its defaults.
        NewItemCreated(Item);
        NotifyItemAdded(Item);
    } else {
        NotifyItemRemoving(Item);
    }
    LastIndicatedCount = -1;
}
