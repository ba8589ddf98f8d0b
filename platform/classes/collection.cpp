/*
 * Links items and their collection from both sides: the collection's list holds the items, and
 * each item points back to it. InsertItem and RemoveItem change the two sides together;
 * construction, SetCollection and freeing all lead there. Listing an item and announcing it are
 * separate steps, since it joins while its constructor is still running. FUpdateCount holds back
 * Update while changes are grouped, and the last EndUpdate then reports the collection as a whole.
 */
#include "platform/classes/collection.h"

#include <algorithm>

#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TCollectionItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCollectionItem>("TCollectionItem").Build();
    return info;
}

const TClassInfo& TCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TCollection>("TCollection").Build();
    return info;
}

const TClassInfo& TOwnedCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TOwnedCollection>("TOwnedCollection").Build();
    return info;
}

// --- item -------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection)
{
    if (Collection) Collection->InsertItem(this);
}

// Does the unlinking when BeforeDestruction did not run, as when a derived constructor throws;
// after BeforeDestruction FCollection is null and this does nothing.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::AfterConstruction()
{
    TPersistent::AfterConstruction();
    // FAnnounced is already true if SetCollection placed the item earlier, so cnAdded is not sent
    // twice.
    if (FCollection && !FAnnounced) {
        FAnnounced = true;
        FCollection->Notify(this, cnAdded);
        FCollection->Changed();
    }
}

void TCollectionItem::BeforeDestruction()
{
    SetCollection(nullptr);
    TPersistent::BeforeDestruction();
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (FCollection == Value) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) {
        Value->InsertItem(this);
        // Moving a finished item: it is announced at once.
        FAnnounced = true;
        Value->Notify(this, cnAdded);
        Value->Changed();
    }
}

int TCollectionItem::Index() const
{
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int current = Index();
    if (current < 0 || current == Value) return;
    auto& items = FCollection->FItems;
    if (Value < 0 || Value >= static_cast<int>(items.size())) ListIndexError(Value);
    // Value is the final position: moving A to 2 in A B C D first leaves B C D, then gives B C A
    // D.
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

std::string TCollectionItem::GetDisplayName() { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

std::string TCollectionItem::GetNamePath()
{
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// --- collection -------------------------------------------------------------

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection()
{
    // Keeps the count above zero all through Clear (1, 2, then 1 again), so no Update is sent from
    // the destructor.
    FUpdateCount = 1;
    Clear();
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

TCollectionItem* TCollection::Add()
{
    if (!FItemClass) throw EConvertError("Collection has no item class");
    TCollectionItem* item = FItemClass->CreateItem(this);
    if (!item) throw EConvertError("Cannot create an item of class " + FItemClass->ClassName());
    return item;
}

TCollectionItem* TCollection::Insert(int Index)
{
    TCollectionItem* item = Add();
    // Add has put the item last: with three items already there it is at 3, and Insert(1) moves it
    // to 1.
    item->SetIndex(Index);
    return item;
}

void TCollection::Delete(int Index)
{
    TCollectionItem* item = Items(Index);
    Notify(item, cnDeleting);
    Free(item);
}

void TCollection::Clear()
{
    if (FItems.empty()) return;
    BeginUpdate();
    try {
        // The loop ends because freeing an item makes it take itself out of FItems.
        while (!FItems.empty())
            Free(FItems.back());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    for (TCollectionItem* item : FItems)
        if (item->FID == ID) return item;
    return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Clear would otherwise empty the source before it is copied.
    if (source == this) return;
    BeginUpdate();
    try {
        // Clear's own update is nested in this one (2, then back to 1), so Update runs once, after
        // the last copy.
        Clear();
        for (TCollectionItem* item : source->FItems)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed()
{
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    // IDs are not reused: with 0, 1 and 2 given out and item 2 removed, the next one gets 3. An
    // item that moves here from another collection gets a new ID too.
    Item->FID = FNextID++;
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    // An item whose construction failed was never announced.
    if (Item->FAnnounced) Notify(Item, cnExtracting);
    // Erased only after the notice above, so a handler can still ask the item for its Index.
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it != FItems.end()) FItems.erase(it);
    Item->FCollection = nullptr;
    Item->FAnnounced = false;
    Changed();
}

} // namespace platform
