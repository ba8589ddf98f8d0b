#pragma once
// Binding unit NZScopeDispatcher: the scope display's byte moves, reversed subtraction, thresholds and conversions.
// One pointer variable per bound entry point, named by its IPP name and called
// with the IPP argument list. The variables are written once by Initialize()
// during start-up and only read afterwards, so any thread may call through them.

#include "primitives/binding/binding.h"
#include "primitives/binding/ipp_signatures.h"

#include <span>

namespace NZScopeDispatcher {

extern ipp_signature::ippiSet_8u_C4R* ippiSet_8u_C4R;
extern ipp_signature::ippsConvert_64f32f* ippsConvert_64f32f;
extern ipp_signature::ippsConvert_64f32s_Sfs* ippsConvert_64f32s_Sfs;
extern ipp_signature::ippsMove_8u* ippsMove_8u;
extern ipp_signature::ippsSubCRev_32s_ISfs* ippsSubCRev_32s_ISfs;
extern ipp_signature::ippsSubCRev_64f_I* ippsSubCRev_64f_I;
extern ipp_signature::ippsSubCRev_32f_I* ippsSubCRev_32f_I;
extern ipp_signature::ippsThreshold_LT_32s_I* ippsThreshold_LT_32s_I;
extern ipp_signature::ippsThreshold_GT_32s_I* ippsThreshold_GT_32s_I;

// The unit's binding table, in binding order.
std::span<const Binding> Bindings();

// Binds every variable of the table (start-up of the unit).
void Initialize();
// Finalisation: the variables keep their values.
void Finalize();

} // namespace NZScopeDispatcher
