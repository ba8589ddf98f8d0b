#pragma once
// Binding unit FYDispatcher: 148 image and colour-conversion entry points.
// The variables are one table indexed by entry point (Entry), filled once at
// start-up in binding order: the library's function of that name when a loaded
// library exports it, otherwise the own implementation registered for it.
//
// The own implementations are registered per family (RegisterOwn from each
// family's own registration function, see fy_dispatcher_families.cpp), so the
// table of names never changes when a family is added. A name with no own
// implementation registered yet stays nil unless the library supplies it.

#include "image/binding/fy_dispatcher_entries.h"
#include "image/binding/float_reset.h"
#include "primitives/binding/binding.h"

#include <span>

namespace FYDispatcher {

#define FY_DISPATCHER_ENUM(name) name,
enum Entry : int { FY_DISPATCHER_ENTRIES(FY_DISPATCHER_ENUM) kEntryCount };
#undef FY_DISPATCHER_ENUM

// The variables; read them through Get<>() for the entry point's own type.
extern GenericEntry Variables[kEntryCount];

// The variable of an entry point, typed like its own implementation F.
template <auto* F>
auto Get(Entry entry)
{
    return reinterpret_cast<decltype(F)>(Variables[entry]);
}

// Registers F as the own implementation of an entry point. Called only by the
// family registration functions, before the table is first built.
template <class F>
void RegisterOwn(Entry entry, F* own);
void RegisterOwnEntry(Entry entry, GenericEntry own);

template <class F>
void RegisterOwn(Entry entry, F* own)
{
    static_assert(std::is_function_v<F>);
    RegisterOwnEntry(entry, reinterpret_cast<GenericEntry>(own));
}

// Registers the floating-point reset wrapper of Impl as the own implementation.
template <auto Impl>
void RegisterOwnWithReset(Entry entry)
{
    RegisterOwn(entry, &WithFloatReset<Impl>::Call);
}

const char* EntryName(Entry entry);

std::span<const Binding> Bindings();
// Binds on the first run only; every run counts down, Finalize() counts up.
void Initialize();
void Finalize();

} // namespace FYDispatcher
