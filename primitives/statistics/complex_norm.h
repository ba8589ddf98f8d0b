#pragma once
// The L2 norm of a complex vector, served by the norm unit.

#include "primitives/binding/ipp_types.h"

namespace own {

// *pNorm = sqrt(sum of re^2 + im^2).
IppStatus ippsNorm_L2_64fc64f(const Ipp64fc* pSrc, int len, Ipp64f* pNorm);

} // namespace own
