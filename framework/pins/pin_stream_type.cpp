/*
 * Keeps type IDs and their submit functions in one vector whose order is the preference order, and
 * finds an ID by scanning from the front.
 */
#include "framework/pins/pin_stream_type.h"

#include <algorithm>
#include <utility>

#include "platform/classes/errors.h"

void TGKPinStreamType::AddType(const platform::Guid& ID, TGKSubmit SubmitFunction)
{
    for (TGKPinTypeEntry& e : Types)
        if (e.ID == ID) {
            e.SubmitFunction = std::move(SubmitFunction);
            return;
        }
    Types.push_back(TGKPinTypeEntry{ID, std::move(SubmitFunction)});
}

void TGKPinStreamType::RemoveType(const platform::Guid& ID)
{
    auto it = std::find_if(Types.begin(), Types.end(), [&](const TGKPinTypeEntry& e) { return e.ID == ID; });
    // ID may refer to an entry of this very list; the search is over before the erase shifts
    // anything.
    if (it != Types.end()) Types.erase(it);
}

void TGKPinStreamType::SwapPosition(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(Types[Index1], Types[Index2]);
}

void TGKPinStreamType::ClearTypes() { Types.clear(); }

// The reference points into the vector, so it holds only until the list is next changed.
const platform::Guid& TGKPinStreamType::GetID(int Index) const
{
    CheckIndex(Index);
    return Types[Index].ID;
}

const TGKSubmit& TGKPinStreamType::GetSubmitFunc(int Index) const
{
    CheckIndex(Index);
    return Types[Index].SubmitFunction;
}

void TGKPinStreamType::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetLength()) platform::ListIndexError(Index);
}
