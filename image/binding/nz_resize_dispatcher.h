#pragma once
// Binding unit NZResizeDispatcher: the three 8-bit resize entry points.
// Variables of the own implementations' types; bound once by Initialize().

#include "primitives/binding/entry_list.h"
#include "image/resize/resize.h"

// The unit's entry points, in binding order (row makers: primitives/binding/entry_list.h).
#define NZ_RESIZE_DISPATCHER_ENTRIES(E, S, O, N)                                                                       \
    E(ippiResize_8u_C3R)                                                                                               \
    E(ippiResize_8u_C4R)                                                                                               \
    E(ippiResize_8u_C1R)

namespace NZResizeDispatcher {

// Initialize() binds on the first run only; every run counts down, Finalize() counts up.
DECLARE_BINDING_UNIT(NZ_RESIZE_DISPATCHER_ENTRIES)

} // namespace NZResizeDispatcher
