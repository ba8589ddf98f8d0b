#pragma once
// Binding unit FYColorTwistDispatcher: the in-place colour twists.
// One pointer variable per entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). Initialize() binds them once,
// in table order, during start-up; afterwards they are only read.

#include "primitives/binding/entry_list.h"
#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/logic_shift.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/colour/colour.h"
#include "image/copy/set_copy.h"
#include "image/filters/row_column_filters.h"
#include "image/filters/sobel_border.h"
#include "image/filters/wiener.h"

// The unit's entry points, in binding order (row makers: primitives/binding/entry_list.h).
#define FY_COLOR_TWIST_DISPATCHER_ENTRIES(E, S, O, N)                                                                  \
    E(ippiColorTwist32f_8u_C3IR)                                                                                       \
    E(ippiColorTwist32f_8u_AC4IR)

namespace FYColorTwistDispatcher {

// Initialize() binds on the first run only; every run counts down, Finalize() counts up.
DECLARE_BINDING_UNIT(FY_COLOR_TWIST_DISPATCHER_ENTRIES)

} // namespace FYColorTwistDispatcher
