#pragma once
// Start-up and finalisation of the signal primitives' units. The program runs
// every unit's start-up once, on the main thread, before anything calls an entry
// point, in this order: RQIPPSLoader, RQIPPILoader, KRBasicDispatcher, (the
// image binding units), NZBasicDispatcher, (the storage and buffer units),
// NZNormDispatcher, KRDispatcher, ..., NZScopeDispatcher; finalisation runs in
// the reverse order after the application's components are freed.

#include "primitives/binding/binding.h"

#include <span>

struct PrimitivesUnit {
    const char* name;
    void (*initialize)();
    void (*finalize)();
    std::span<const Binding> (*bindings)(); // nullptr for the loaders
};

// This subsystem's units in their start-up order (loaders first).
std::span<const PrimitivesUnit> PrimitivesUnits();

// The image library's units join the order in one block right after
// KRBasicDispatcher (its binding units, then its DirectX loaders); the program
// start calls this before StartUpPrimitives(). Main thread, before start-up.
void JoinImageUnits(std::span<const PrimitivesUnit> units);

// Runs the start-up of every unit above in order; for programs and tests that
// need the primitives without the other subsystems' units in between.
void StartUpPrimitives();
// Runs their finalisation in reverse order.
void FinalizePrimitives();
