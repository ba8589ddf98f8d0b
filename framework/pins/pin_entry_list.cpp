/*
 * Keeps the entries as separately owned heap objects in a vector, so a reorder moves only pointers
 * and an erase frees just the removed record. Each method that changes the number of entries ends
 * with Publish, which stores the count for readers without the lock. Move, Exchange and Sort skip
 * that step, as the count stays the same.
 */
#include "framework/pins/pin_entry_list.h"

#include <algorithm>
#include <utility>

#include "platform/classes/errors.h"

PGKPinEntry TGKPinEntryList::Add()
{
    FItems.push_back(std::make_unique<TGKPinEntry>());
    Publish();
    return FItems.back().get();
}

int TGKPinEntryList::Remove(PGKPinEntry Item)
{
    const int index = IndexOf(Item);
    if (index >= 0) FItems.erase(FItems.begin() + index);
    Publish();
    return index;
}

void TGKPinEntryList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Publish();
}

void TGKPinEntryList::Clear()
{
    FItems.clear();
    Publish();
}

PGKPinEntry TGKPinEntryList::GetItemByPin(const TGKBasicPin* APin) const
{
    for (const auto& e : FItems)
        if (e->RealPin == APin) return e.get();
    return nullptr;
}

PGKPinEntry TGKPinEntryList::Items(int Index) const
{
    CheckIndex(Index);
    return FItems[Index].get();
}

int TGKPinEntryList::IndexOf(const TGKPinEntry* Item) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Item) return static_cast<int>(i);
    return -1;
}

void TGKPinEntryList::Move(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    // NewIndex is the final position, counted after the erase: Move(0, 2) on A, B, C first leaves
    // B, C and then inserts A at 2, giving B, C, A.
    auto item = std::move(FItems[CurIndex]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

void TGKPinEntryList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[Index1], FItems[Index2]);
}

void TGKPinEntryList::Sort(const std::function<bool(const TGKPinEntry&, const TGKPinEntry&)>& Less)
{
    std::sort(FItems.begin(), FItems.end(), [&](const auto& a, const auto& b) { return Less(*a, *b); });
}

void TGKPinEntryList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) platform::ListIndexError(Index);
}
