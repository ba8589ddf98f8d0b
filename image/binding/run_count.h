#pragma once
// The run count of an image binding unit's start-up: it starts at 0, every
// start-up counts down and binds only when the count was 0; the finalisation
// counts up again and frees nothing (the variables stay bound).

#include "primitives/binding/entry_list.h"

#include <span>

class RunCountedBinding {
public:
    explicit RunCountedBinding(std::span<const Binding> (*bindings)()) : bindings_(bindings) {}
    void Initialize()
    {
        if (runCount_-- == 0) BindUnit(bindings_());
    }
    void Finalize() { ++runCount_; }

private:
    std::span<const Binding> (*bindings_)();
    int runCount_ = 0;
};

// Inside an image unit's namespace, in its source file: the variables and the
// table made from the unit's entry list (primitives/binding/entry_list.h),
// with the run-counted start-up.
#define DEFINE_RUN_COUNTED_BINDING_UNIT(LIST)                                                                          \
    BINDING_UNIT_TABLE(LIST)                                                                                           \
    namespace {                                                                                                        \
    RunCountedBinding unit(Bindings);                                                                                  \
    }                                                                                                                  \
    void Initialize() { unit.Initialize(); }                                                                           \
    void Finalize() { unit.Finalize(); }
