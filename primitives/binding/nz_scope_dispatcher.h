#pragma once
// Binding unit NZScopeDispatcher: the scope display's byte moves, reversed subtraction, thresholds and conversions.
// One pointer variable per bound entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). The variables are written once
// by Initialize() during start-up and only read afterwards, so any thread may
// call through them.

#include "primitives/binding/entry_list.h"
#include "primitives/image_side/image_side.h"
#include "primitives/vectors/scope_vector_ops.h"
#include "primitives/vectors/vector_convert.h"

// The unit's entry points, in binding order (row makers: entry_list.h).
#define NZ_SCOPE_DISPATCHER_ENTRIES(E, S, O, N)                                                                        \
    E(ippiSet_8u_C4R)                                                                                                  \
    E(ippsConvert_64f32f)                                                                                              \
    E(ippsConvert_64f32s_Sfs)                                                                                          \
    E(ippsMove_8u)                                                                                                     \
    E(ippsSubCRev_32s_ISfs)                                                                                            \
    E(ippsSubCRev_64f_I)                                                                                               \
    E(ippsSubCRev_32f_I)                                                                                               \
    E(ippsThreshold_LT_32s_I)                                                                                          \
    E(ippsThreshold_GT_32s_I)

namespace NZScopeDispatcher {

DECLARE_BINDING_UNIT(NZ_SCOPE_DISPATCHER_ENTRIES)

} // namespace NZScopeDispatcher
