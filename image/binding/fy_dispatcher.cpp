// Binding table of FYDispatcher, in the binding order of the unit.

#include "image/binding/fy_dispatcher.h"

#include "image/binding/fy_dispatcher_families.h"
#include "image/binding/run_count.h"

#include <array>

namespace FYDispatcher {

GenericEntry Variables[kEntryCount] = {};

namespace {

#define FY_DISPATCHER_NAME(name) #name,
const char* const kNames[kEntryCount] = {FY_DISPATCHER_ENTRIES(FY_DISPATCHER_NAME)};
#undef FY_DISPATCHER_NAME

GenericEntry ownEntries[kEntryCount] = {};

std::array<Binding, kEntryCount> BuildTable()
{
    RegisterFYDispatcherFamilies();
    std::array<Binding, kEntryCount> table{};
    for (int i = 0; i < kEntryCount; ++i) {
        // The high-pass AC4 filter of the library is never taken: the own one
        // serves whatever the library exports.
        const BindRule rule = i == ippiFilterHipass_8u_AC4R ? BindRule::ownOnly : BindRule::lookUp;
        table[i] = {kNames[i], &Variables[i], ownEntries[i], rule, StateFamily::none};
    }
    return table;
}

} // namespace

void RegisterOwnEntry(Entry entry, GenericEntry own) { ownEntries[entry] = own; }

const char* EntryName(Entry entry) { return kNames[entry]; }

std::span<const Binding> Bindings()
{
    static const std::array<Binding, kEntryCount> table = BuildTable();
    return table;
}

namespace {
RunCountedBinding unit(Bindings);
}

void Initialize() { unit.Initialize(); }
void Finalize() { unit.Finalize(); }

} // namespace FYDispatcher
