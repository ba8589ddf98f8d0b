#pragma once
// Binding of IPP entry points by name. Every binding unit (the signal units here,
// the image units elsewhere) describes its pointer variables as a table of rows
// (name, variable, own implementation) and binds them with BindUnit() at its
// start-up, in table order: the library's export of that name when a loaded IPP
// library has it, otherwise the own implementation. Whether a library or an own
// implementation serves a name depends only on whether the library could be
// loaded and exports it.

#include <cstring>
#include <span>
#include <type_traits>

// A function pointer of any entry-point type, as the tables store it; the
// variables themselves keep their exact types.
using GenericEntry = void (*)();

// Entry points whose operations share an opaque state (FFT records, FIR states,
// IIR states). A family is bound wholly to the library or wholly to the own
// implementations, so an own operation never receives a library's state or the
// reverse.
enum class StateFamily : unsigned char { none, fftComplex, fftReal, fir, iir };

enum class BindRule : unsigned char {
    lookUp,  // the library's entry when exported, else the own implementation
    ownOnly, // always the own implementation, never looked up
};

struct Binding {
    const char* name;
    void* variable;   // address of the unit's pointer variable
    GenericEntry own; // the own implementation, nullptr when there is none
    BindRule rule;
    StateFamily family;
};

template <typename F>
Binding MakeBinding(const char* name, F** variable, std::type_identity_t<F*> own, BindRule rule = BindRule::lookUp,
                    StateFamily family = StateFamily::none)
{
    static_assert(std::is_function_v<F>);
    return {name, static_cast<void*>(variable), reinterpret_cast<GenericEntry>(own), rule, family};
}

// Table rows; the name text is taken from the variable so the two cannot differ.
#define BIND(name, own) MakeBinding(#name, &name, own)
#define BIND_STATE(name, own, family) MakeBinding(#name, &name, own, BindRule::lookUp, family)
#define BIND_OWN_ONLY(name, own) MakeBinding(#name, &name, own, BindRule::ownOnly)

// The library entry for a name, by its prefix: "ipps" names through
// GetIppsProcAddress, "ippi" names through GetIppiProcAddress; nullptr otherwise.
void* LookUpEntryPoint(const char* name);

// Binds every row of a unit's table, in table order.
void BindUnit(std::span<const Binding> table);

// The value a row's variable holds now.
inline GenericEntry BoundEntry(const Binding& row)
{
    GenericEntry entry;
    std::memcpy(&entry, row.variable, sizeof entry);
    return entry;
}

enum class BoundTo { library, own, nil };

// What serves a row now: nil, the row's own implementation, or a library entry.
BoundTo WhatServes(const Binding& row);
