#include "primitives/binding/binding.h"

#include "primitives/binding/ipp_loader.h"

#include <cstring>
#include <vector>

void* LookUpEntryPoint(const char* name)
{
    if (std::strncmp(name, "ipps", 4) == 0) return GetIppsProcAddress(name);
    if (std::strncmp(name, "ippi", 4) == 0) return GetIppiProcAddress(name);
    return nullptr;
}

namespace {

void Store(const Binding& row, GenericEntry entry)
{
    // The variable has the exact entry-point type; all function pointers share
    // one representation here, so its bytes are written directly.
    std::memcpy(row.variable, &entry, sizeof entry);
}

} // namespace

void BindUnit(std::span<const Binding> table)
{
    std::vector<GenericEntry> found(table.size(), nullptr);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].rule == BindRule::lookUp)
            found[i] = reinterpret_cast<GenericEntry>(LookUpEntryPoint(table[i].name));
    }

    // A state family takes the library only when the library exports every one of
    // its names in this unit; otherwise all of them take the own implementations.
    constexpr int kFamilies = static_cast<int>(StateFamily::iir) + 1;
    bool familyComplete[kFamilies];
    for (bool& complete : familyComplete)
        complete = true;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].family != StateFamily::none && !found[i])
            familyComplete[static_cast<int>(table[i].family)] = false;
    }

    for (std::size_t i = 0; i < table.size(); ++i) {
        const Binding& row = table[i];
        GenericEntry entry = found[i];
        if (row.family != StateFamily::none && !familyComplete[static_cast<int>(row.family)]) entry = nullptr;
        Store(row, entry ? entry : row.own);
    }
}

BoundTo WhatServes(const Binding& row)
{
    const GenericEntry entry = BoundEntry(row);
    if (!entry) return BoundTo::nil;
    return entry == row.own ? BoundTo::own : BoundTo::library;
}
