#pragma once
// Block operations of the audio toolbox: down-sampling, a least-squares
// periodicity estimate and removal of a constant offset.

#include "primitives/binding/ipp_types.h"

namespace own {

// Takes every factor-th sample from *pPhase on; *pPhase becomes the offset of
// the next block's first sample, so consecutive blocks continue seamlessly.
IppStatus ippsSampleDown_32f(const Ipp32f* pSrc, int srcLen, Ipp32f* pDst, int* pDstLen, int factor, int* pPhase);
// The period in [minPeriod, maxPeriod] that explains most of the signal's energy.
IppStatus ippsPeriodicityLSPE_32f(const Ipp32f* pSrc, int len, Ipp32f* pPeriodicityValue, int* pPeriod, int maxPeriod,
                                  int minPeriod);
// y[n] = x[n] - x[n-1] + val * y[n-1]; *pSrcDstLast carries x[-1] in and the
// last input sample out, dstLast is y[-1].
IppStatus ippsCompensateOffset_32f_I(Ipp32f* pSrcDst, int len, Ipp32f* pSrcDstLast, Ipp32f dstLast, Ipp32f val);

} // namespace own
