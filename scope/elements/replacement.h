#pragma once
// The item that takes over when an item a link uses goes away (a cursor of
// a cursor link, a channel of a channel link): the first item after the
// removed one's place that is not the link's other item, else the first
// one before that place; nil when there is none.

#include "platform/classes/collection.h"

template <class T>
T* ReplacementItem(const T* ARemoved, const T* AOther)
{
    // The removed item's own collection: the chart may be letting go of
    // all its items.
    platform::TCollection* items = ARemoved->Collection();
    if (!items) return nullptr;
    const int at = ARemoved->Index();
    auto usable = [&](int i) -> T* {
        T* item = static_cast<T*>(items->Items(i));
        return item != ARemoved && item != AOther ? item : nullptr;
    };
    for (int i = at + 1; i < items->Count(); ++i)
        if (T* item = usable(i)) return item;
    for (int i = 0; i < at; ++i)
        if (T* item = usable(i)) return item;
    return nullptr;
}
