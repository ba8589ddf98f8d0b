#pragma once
// The run count of an image binding unit's start-up: it starts at 0, every
// start-up counts down and binds only when the count was 0; the finalisation
// counts up again and frees nothing (the variables stay bound).

#include "primitives/binding/binding.h"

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
