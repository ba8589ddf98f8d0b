/*
 * Keeps one record per data type GUID, in a list for access by index and in a map for access by
 * ID. The registering functions go through Update, which finds or appends the record and changes
 * it under the exclusive lock. The readers take the lock shared and hand out copies, so nothing
 * they return points into the list.
 */
#include "framework/registry/data_type_registry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "framework/registry/registry_entries.h"

using platform::Guid;

namespace {

// Entries in registration order, with an index by ID for the lookups that
// every unregistered-function delivery makes. The first registration of an
// ID keeps its place for good.
struct Registry : TGKRegistryEntries<TGKStreamTypeEntry> {
    // Holds positions rather than pointers, because a growing vector moves its entries. Each value
    // must stay a valid index into entries.
    std::map<Guid, int> byID;

    int FindOrAdd(const Guid& ID) // under the exclusive lock
    {
        auto it = byID.find(ID);
        if (it != byID.end()) return it->second;
        TGKStreamTypeEntry entry;
        entry.ID = ID;
        entries.push_back(std::move(entry));
        // The new entry is the last one: with two entries present, the push makes three and the
        // index is 2.
        const int index = static_cast<int>(entries.size()) - 1;
        byID.emplace(ID, index);
        return index;
    }
    // The pointer is good only while the caller holds the lock, since a later append may move the
    // entry.
    const TGKStreamTypeEntry* Find(const Guid& ID) const // under either lock
    {
        auto it = byID.find(ID);
        return it == byID.end() ? nullptr : &entries[it->second];
    }
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // lives for the whole process
    return *registry;
}

// The change runs with the exclusive lock held, so it must not call this registry's public
// functions: they would lock the same non-recursive mutex again.
template <class Change>
void Update(const Guid& ID, Change change)
{
    Registry& r = TheRegistry();
    std::unique_lock guard(r.mutex);
    change(r.entries[r.FindOrAdd(ID)]);
}

} // namespace

int FindOrAddStreamType(const Guid& ID)
{
    Registry& r = TheRegistry();
    std::unique_lock guard(r.mutex);
    return r.FindOrAdd(ID);
}

void RegisterStreamTypeName(const Guid& ID, const std::string& Name)
{
    Update(ID, [&](TGKStreamTypeEntry& e) { e.Name = Name; });
}

void RegisterStreamType(const Guid& ID, const std::string& Name, std::int32_t Color, float Thickness)
{
    Update(ID, [&](TGKStreamTypeEntry& e) {
        e.Name = Name;
        e.HasColor = true;
        e.Color = Color;
        e.Thickness = Thickness;
    });
}

void RegisterStreamTypeSendFunction(const Guid& ID, TGKGlobalSubmit SendFunction)
{
    Update(ID, [&](TGKStreamTypeEntry& e) { e.SendFunction = SendFunction; });
}

std::string GetStreamTypeName(const Guid& ID)
{
    if (ID.IsNull()) return "NIL ID";
    {
        Registry& r = TheRegistry();
        std::shared_lock guard(r.mutex);
        if (const TGKStreamTypeEntry* e = r.Find(ID)) return e->Name;
    }
    return DataTypeIDToText(ID);
}

std::string DataTypeIDToText(const Guid& ID) { return ID.ToString(); }

std::optional<TGKStreamTypeEntry> FindStreamType(const Guid& ID)
{
    Registry& r = TheRegistry();
    std::shared_lock guard(r.mutex);
    if (const TGKStreamTypeEntry* e = r.Find(ID)) return *e;
    return std::nullopt;
}

TGKGlobalSubmit GetStreamTypeSendFunction(const Guid& ID)
{
    Registry& r = TheRegistry();
    std::shared_lock guard(r.mutex);
    const TGKStreamTypeEntry* e = r.Find(ID);
    // Null covers both an unknown ID and an entry that has no send function yet.
    return e ? e->SendFunction : nullptr;
}

int GetStreamTypeCount() { return TheRegistry().Count(); }

TGKStreamTypeEntry GetStreamTypeEntry(int Index) { return TheRegistry().At(Index); }

void ClearStreamTypes()
{
    Registry& r = TheRegistry();
    std::unique_lock guard(r.mutex);
    // Both containers are emptied under one hold; an index left in the map would make Find read
    // beyond the emptied list.
    r.entries.clear();
    r.byID.clear();
}
