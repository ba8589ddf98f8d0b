/*
 * Bounds-checked access to a list of unowned objects: a bad index raises before the vector is
 * touched.
 */
#include "framework/pins/object_list.h"

#include "platform/classes/errors.h"

void TGKObjectList::SetItem(int Index, TGKObject* Item)
{
    CheckIndex(Index);
    FList[Index] = Item;
}

TGKObject* TGKObjectList::GetItem(int Index) const
{
    CheckIndex(Index);
    return FList[Index];
}

void TGKObjectList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount()) platform::ListIndexError(Index);
}
