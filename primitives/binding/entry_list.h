#pragma once
// A binding unit names each of its entry points once, in binding order,
// in a list macro whose rows are made by four row makers:
//   E(name)          the library's export of that name, else own::name
//   S(name, family)  the same, for a member of an opaque-state family
//                    (StateFamily::family): the family is bound wholly to the
//                    library or wholly to the own implementations
//   O(name)          always own::name; the library's export is never taken
//   N(name)          no own implementation yet: nil unless a library exports
//                    it; its type is ipp_signature::name
// From that one list DECLARE_BINDING_UNIT makes the unit's declarations and
// DEFINE_BINDING_UNIT its variables, its table and its start-up (the image
// units' run-counted start-up: image/binding/run_count.h), so a name cannot be
// declared, defined and bound differently. A variable has the type
// of its own implementation, which is written with the IPP argument list.

#include "primitives/binding/binding.h"
#include "primitives/binding/ipp_signatures.h"

#include <span>

#define UNIT_ENTRY_DECLARE(name) extern decltype(&own::name) name;
#define UNIT_ENTRY_DECLARE_STATE(name, family) UNIT_ENTRY_DECLARE(name)
#define UNIT_ENTRY_DECLARE_NIL(name) extern ipp_signature::name* name;

#define UNIT_ENTRY_DEFINE(name) decltype(&own::name) name = nullptr;
#define UNIT_ENTRY_DEFINE_STATE(name, family) UNIT_ENTRY_DEFINE(name)
#define UNIT_ENTRY_DEFINE_NIL(name) ipp_signature::name* name = nullptr;

#define UNIT_ENTRY_ROW(name) BIND(name, own::name),
#define UNIT_ENTRY_ROW_STATE(name, family) BIND_STATE(name, own::name, StateFamily::family),
#define UNIT_ENTRY_ROW_OWN_ONLY(name) BIND_OWN_ONLY(name, own::name),
#define UNIT_ENTRY_ROW_NIL(name) BIND(name, nullptr),

// Inside the unit's namespace, in its header: the variables; Bindings(), the
// unit's table in binding order; Initialize(), which binds every variable of
// the table (start-up of the unit); Finalize(), after which the variables keep
// their values.
#define DECLARE_BINDING_UNIT(LIST)                                                                                     \
    LIST(UNIT_ENTRY_DECLARE, UNIT_ENTRY_DECLARE_STATE, UNIT_ENTRY_DECLARE, UNIT_ENTRY_DECLARE_NIL)                     \
    std::span<const Binding> Bindings();                                                                               \
    void Initialize();                                                                                                 \
    void Finalize();

// Inside the unit's namespace, in its source file: the variables and Bindings().
#define BINDING_UNIT_TABLE(LIST)                                                                                       \
    LIST(UNIT_ENTRY_DEFINE, UNIT_ENTRY_DEFINE_STATE, UNIT_ENTRY_DEFINE, UNIT_ENTRY_DEFINE_NIL)                         \
    std::span<const Binding> Bindings()                                                                                \
    {                                                                                                                  \
        static const Binding table[] = {                                                                               \
            LIST(UNIT_ENTRY_ROW, UNIT_ENTRY_ROW_STATE, UNIT_ENTRY_ROW_OWN_ONLY, UNIT_ENTRY_ROW_NIL)};                  \
        return table;                                                                                                  \
    }

// The same with the signal units' start-up: every Initialize() binds.
#define DEFINE_BINDING_UNIT(LIST)                                                                                      \
    BINDING_UNIT_TABLE(LIST)                                                                                           \
    void Initialize() { BindUnit(Bindings()); }                                                                        \
    void Finalize() {}
