/*
 * Stores which sinks a source pin takes its function values and data types from, as plain pointers
 * in the order added. The base class changes the list; the two variants then make the matching
 * change on the sink, so it knows which sources depend on it. A sink added twice is stored twice.
 */
#include "framework/pins/sink_pin_list.h"

#include <algorithm>

#include "framework/pins/sink_pin.h"
#include "framework/pins/source_pin.h"
#include "platform/classes/errors.h"

int TGKSinkPinList::Count() const
{
    auto r = FOwner->ReadLock();
    return static_cast<int>(FList.size());
}

TGKBasicSinkPin* TGKSinkPinList::Items(int Index) const
{
    auto r = FOwner->ReadLock();
    if (Index < 0 || Index >= static_cast<int>(FList.size())) platform::ListIndexError(Index);
    return FList[Index];
}

bool TGKSinkPinList::Contains(const TGKBasicSinkPin* APin) const
{
    auto r = FOwner->ReadLock();
    return std::find(FList.begin(), FList.end(), APin) != FList.end();
}

std::vector<TGKBasicSinkPin*> TGKSinkPinList::Snapshot() const
{
    auto r = FOwner->ReadLock();
    return FList;
}

void TGKSinkPinList::Add(TGKBasicSinkPin* APin)
{
    if (!APin) return;
    auto w = FOwner->WriteLock();
    FList.push_back(APin);
    NotePinReference(FOwner, APin);
}

void TGKSinkPinList::Remove(TGKBasicSinkPin* APin)
{
    auto w = FOwner->WriteLock();
    // Takes out one occurrence: from A, B, A, removing A leaves B, A.
    auto it = std::find(FList.begin(), FList.end(), APin);
    if (it != FList.end()) FList.erase(it);
}

void TGKFunctionSinkPinList::Add(TGKBasicSinkPin* APin)
{
    if (!APin) return;
    TGKSinkPinList::Add(APin);
    APin->AddFunctionDependant(FOwner);
}

void TGKFunctionSinkPinList::Remove(TGKBasicSinkPin* APin)
{
    if (!APin) return;
    TGKSinkPinList::Remove(APin);
    // Reached even when the list held no such sink; RemovePinReferences calls this without
    // checking first.
    APin->RemoveFunctionDependant(FOwner);
}

void TGKDataTypeSinkPinList::Add(TGKBasicSinkPin* APin)
{
    if (!APin) return;
    TGKSinkPinList::Add(APin);
    APin->AddDataTypeDependant(FOwner);
}

void TGKDataTypeSinkPinList::Remove(TGKBasicSinkPin* APin)
{
    if (!APin) return;
    TGKSinkPinList::Remove(APin);
    APin->RemoveDataTypeDependant(FOwner);
}
