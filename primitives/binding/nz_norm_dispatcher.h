#pragma once
// Binding unit NZNormDispatcher: the L2 norm of a complex vector.
// One pointer variable per bound entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). The variables are written once
// by Initialize() during start-up and only read afterwards, so any thread may
// call through them.

#include "primitives/binding/entry_list.h"
#include "primitives/statistics/complex_norm.h"

// The unit's entry points, in binding order (row makers: entry_list.h).
#define NZ_NORM_DISPATCHER_ENTRIES(E, S, O, N) E(ippsNorm_L2_64fc64f)

namespace NZNormDispatcher {

DECLARE_BINDING_UNIT(NZ_NORM_DISPATCHER_ENTRIES)

} // namespace NZNormDispatcher
