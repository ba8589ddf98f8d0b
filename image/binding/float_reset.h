#pragma once
// The floating-point reset in front of entry points whose own implementations
// rely on the reset settings: every exception masked, rounding to nearest, full
// extended precision, flags cleared. The caller's settings are not restored;
// the calling thread keeps the reset settings afterwards.

#include "primitives/binding/ipp_types.h"

void ResetFloatingPoint();

template <auto Impl>
struct WithFloatReset;

template <class... Args, IppStatus (*Impl)(Args...)>
struct WithFloatReset<Impl> {
    static IppStatus Call(Args... args)
    {
        ResetFloatingPoint();
        return Impl(args...);
    }
};
