#pragma once
// Binding unit NZResizeDispatcher: the three 8-bit resize entry points.
// Variables of the own implementations' types; bound once by Initialize().

#include "image/resize/resize.h"
#include "primitives/binding/binding.h"

#include <span>

namespace NZResizeDispatcher {

extern decltype(&own::ippiResize_8u_C3R) ippiResize_8u_C3R;
extern decltype(&own::ippiResize_8u_C4R) ippiResize_8u_C4R;
extern decltype(&own::ippiResize_8u_C1R) ippiResize_8u_C1R;

std::span<const Binding> Bindings();
void Initialize();
void Finalize();

} // namespace NZResizeDispatcher
