#pragma once
// Own implementations of the reducing entry points: sums, means, the standard
// deviation and the minima and maxima with and without their index.
// The sums and means are formed in extended precision in a fixed grouping (two
// partial sums over groups of four), which is part of the results' rounding.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippsSum_64f(const Ipp64f* pSrc, int len, Ipp64f* pSum);
IppStatus ippsMean_64f(const Ipp64f* pSrc, int len, Ipp64f* pMean);
IppStatus ippsMean_32f(const Ipp32f* pSrc, int len, Ipp32f* pMean, IppHintAlgorithm hint);
// The sample deviation (divisor len - 1) from the squared deviations from the
// mean, taken in a second pass, so that data far from zero keep their digits;
// constant data give exactly 0, and a NaN or an infinity among the elements a NaN.
IppStatus ippsStdDev_64f(const Ipp64f* pSrc, int len, Ipp64f* pStdDev);

IppStatus ippsMin_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin);
IppStatus ippsMax_64f(const Ipp64f* pSrc, int len, Ipp64f* pMax);
IppStatus ippsMinIndx_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin, int* pIndx);
IppStatus ippsMaxIndx_64f(const Ipp64f* pSrc, int len, Ipp64f* pMax, int* pIndx);
// Both extremes in one pass: the elements (and indexes) ippsMinIndx_64f and
// ippsMaxIndx_64f give, NaNs by their rules; the index pointers may be nil.
IppStatus ippsMinMax_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin, Ipp64f* pMax);
IppStatus ippsMinMaxIndx_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin, int* pMinIndx, Ipp64f* pMax, int* pMaxIndx);

} // namespace own
