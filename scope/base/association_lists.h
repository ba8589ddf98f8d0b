#pragma once
// Non-owning lists through which axes, channels and cursors know what is
// bound to them, so that they can release or re-target it when they go:
// an axis lists its elements (axes/axis_element.h) and channels, a cursor its cursor links, a
// channel its channel links and the zone links that mark its samples.
// None of them frees what it lists.

#include <algorithm>
#include <vector>

#include "platform/classes/errors.h"

template <class T>
class TNZAssociationList {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    // Raises the list index error for a bad index.
    T* GetItem(int Index) const
    {
        if (Index < 0 || Index >= Count()) platform::ListIndexError(Index);
        return FList[static_cast<std::size_t>(Index)];
    }
    // Duplicates are not checked.
    void Add(T* Item) { FList.push_back(Item); }
    // The first occurrence; nothing when absent.
    void Remove(T* Item)
    {
        const auto it = std::find(FList.begin(), FList.end(), Item);
        if (it != FList.end()) FList.erase(it);
    }
    bool Contains(const T* Item) const { return std::find(FList.begin(), FList.end(), Item) != FList.end(); }

private:
    std::vector<T*> FList;
};

class TNZDisplayChannel;
class TNZDisplayCursorLink;
class TNZDisplayChannelLink;
class TNZDisplayZoneChannelLink;

using TNZAssociatedChannelLinkList = TNZAssociationList<TNZDisplayChannel>;
using TNZDisplayCursorLinkList = TNZAssociationList<TNZDisplayCursorLink>;
using TNZDisplayChannelLinkList = TNZAssociationList<TNZDisplayChannelLink>;
using TNZBasicZonesList = TNZAssociationList<TNZDisplayZoneChannelLink>;
