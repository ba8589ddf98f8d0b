#pragma once
// Binding unit NZNormDispatcher: the L2 norm of a complex vector.
// One pointer variable per bound entry point, named by its IPP name and called
// with the IPP argument list. The variables are written once by Initialize()
// during start-up and only read afterwards, so any thread may call through them.

#include "primitives/binding/binding.h"
#include "primitives/binding/ipp_signatures.h"

#include <span>

namespace NZNormDispatcher {

extern ipp_signature::ippsNorm_L2_64fc64f* ippsNorm_L2_64fc64f;

// The unit's binding table, in binding order.
std::span<const Binding> Bindings();

// Binds every variable of the table (start-up of the unit).
void Initialize();
// Finalisation: the variables keep their values.
void Finalize();

} // namespace NZNormDispatcher
