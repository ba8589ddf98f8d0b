#pragma once
// What the stream-type and converter registries share: their entries in
// registration order behind a readers-writer lock, counted and handed out by
// index. Each registry adds its own lookups on top.

#include <mutex>
#include <shared_mutex>
#include <vector>

#include "platform/classes/errors.h"

template <class Entry>
struct TGKRegistryEntries {
    std::shared_mutex mutex;
    std::vector<Entry> entries;

    int Count()
    {
        std::shared_lock guard(mutex);
        return static_cast<int>(entries.size());
    }

    // A copy: another thread may add entries (and move the list) right after.
    Entry At(int Index)
    {
        std::shared_lock guard(mutex);
        if (Index < 0 || Index >= static_cast<int>(entries.size())) platform::ListIndexError(Index);
        return entries[Index];
    }
};
