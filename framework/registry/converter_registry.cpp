/*
 * Stores converters in a flat list, searched from the front for an exact pair of GUIDs. Lookups
 * share the lock, while registering and clearing hold it alone; the count and the indexed copy
 * come from the base, which locks for itself.
 */
#include "framework/registry/converter_registry.h"

#include <mutex>
#include <shared_mutex>

#include "framework/registry/registry_entries.h"

using platform::Guid;

namespace {

struct Registry : TGKRegistryEntries<TGKTypeConverterEntry> {
    // The pair is directed: an entry for (A, B) does not answer a search for (B, A).
    int IndexOf(const Guid& in, const Guid& out) const // under either lock
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].InputID == in && entries[i].OutputID == out) return static_cast<int>(i);
        return -1;
    }
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // lives for the whole process
    return *registry;
}

} // namespace

int IndexOfTypeConverter(const Guid& InputID, const Guid& OutputID)
{
    Registry& r = TheRegistry();
    std::shared_lock guard(r.mutex);
    return r.IndexOf(InputID, OutputID);
}

void RegisterTypeConverter(const Guid& InputID, const Guid& OutputID, TGKFormatConverterClass ConverterClass)
{
    Registry& r = TheRegistry();
    std::unique_lock guard(r.mutex);
    // Search and append share one exclusive hold; with a gap between them, two threads could both
    // miss the pair and add it twice.
    const int index = r.IndexOf(InputID, OutputID);
    if (index >= 0)
        r.entries[index].ConverterClass = ConverterClass;
    else
        r.entries.push_back(TGKTypeConverterEntry{InputID, OutputID, ConverterClass});
}

TGKFormatConverterClass FindTypeConverter(const Guid& InputID, const Guid& OutputID)
{
    Registry& r = TheRegistry();
    std::shared_lock guard(r.mutex);
    const int index = r.IndexOf(InputID, OutputID);
    // A pair registered with a null class also gives nullptr here; IndexOfTypeConverter tells the
    // two cases apart.
    return index >= 0 ? r.entries[index].ConverterClass : nullptr;
}

int GetTypeConverterCount() { return TheRegistry().Count(); }

TGKTypeConverterEntry GetTypeConverterEntry(int Index) { return TheRegistry().At(Index); }

void ClearTypeConverters()
{
    Registry& r = TheRegistry();
    std::unique_lock guard(r.mutex);
    r.entries.clear();
}
