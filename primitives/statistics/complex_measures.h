#pragma once
// Own implementations of the per-element measures of complex vectors: power
// spectrum, magnitude and phase.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsPowerSpectr_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len);
IppStatus ippsMagnitude_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len);
IppStatus ippsPhase_64fc(const Ipp64fc* pSrc, Ipp64f* pDst, int len);

} // namespace own
