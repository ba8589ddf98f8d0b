#pragma once
// Signal generators: uniform and Gaussian noise, tone and triangle waves. They
// keep no state of their own: the seed word or phase lives with the caller and
// is replaced by each call.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsRandUniform_Direct_16s(Ipp16s* pDst, int len, Ipp16s low, Ipp16s high, unsigned int* pSeed);
IppStatus ippsRandUniform_Direct_64f(Ipp64f* pDst, int len, Ipp64f low, Ipp64f high, unsigned int* pSeed);
IppStatus ippsRandGauss_Direct_16s(Ipp16s* pDst, int len, Ipp16s mean, Ipp16s stdDev, unsigned int* pSeed);
// rFreq in cycles per sample (0 <= rFreq < 0.5); *pPhase in radians (0 <= phase < 2 pi).
IppStatus ippsTone_Direct_16s(Ipp16s* pDst, int len, Ipp16s magn, Ipp32f rFreq, Ipp32f* pPhase, IppHintAlgorithm hint);
// asym shifts the turning point: the wave falls over pi + asym and rises over pi - asym.
IppStatus ippsTriangle_Direct_16s(Ipp16s* pDst, int len, Ipp16s magn, Ipp32f rFreq, Ipp32f asym, Ipp32f* pPhase);

} // namespace own
