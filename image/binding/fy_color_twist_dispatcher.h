#pragma once
// Binding unit FYColorTwistDispatcher: the in-place colour twists.
// One pointer variable per entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). Initialize() binds them once,
// in table order, during start-up; afterwards they are only read.

#include "primitives/binding/binding.h"
#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/logic_shift.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/colour/colour.h"
#include "image/copy/set_copy.h"
#include "image/filters/row_column_filters.h"
#include "image/filters/sobel_border.h"
#include "image/filters/wiener.h"

#include <span>

namespace FYColorTwistDispatcher {

extern decltype(&own::ippiColorTwist32f_8u_C3IR) ippiColorTwist32f_8u_C3IR;
extern decltype(&own::ippiColorTwist32f_8u_AC4IR) ippiColorTwist32f_8u_AC4IR;

std::span<const Binding> Bindings();
// Binds on the first run only; every run counts down, Finalize() counts up.
void Initialize();
void Finalize();

} // namespace FYColorTwistDispatcher
