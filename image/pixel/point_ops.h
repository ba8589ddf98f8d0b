#pragma once
// Point operations of 8-bit images bound by FYDispatcher: lookup tables built
// from levels and values (step, linear, cubic) and palettes, the BT.709 gamma
// curves, histograms over evenly spaced levels, and additive uniform and
// Gaussian noise from a caller's seed.

#include "image/common/image_types.h"

namespace own {

// Lookup tables: V values, L levels, n level count (per channel in the
// multi-channel forms: arrays of per-channel arrays and counts). A lookup
// table may write over its source (the same pointer and step: every sample is
// read before its own byte is written); palettes and the other forms never in
// place. The 32-bit palette's destination step need not be a multiple of 4.
#define OWN_LUT_C1(name)                                                                                               \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize, const Ipp32s* pValues, \
                   const Ipp32s* pLevels, int nLevels);
#define OWN_LUT_CN(name, n)                                                                                            \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,                        \
                   const Ipp32s* pValues[n], const Ipp32s* pLevels[n], int nLevels[n]);
OWN_LUT_C1(ippiLUT_8u_C1R)
OWN_LUT_CN(ippiLUT_8u_C3R, 3)
OWN_LUT_CN(ippiLUT_8u_C4R, 4)
OWN_LUT_C1(ippiLUT_Linear_8u_C1R)
OWN_LUT_CN(ippiLUT_Linear_8u_C3R, 3)
OWN_LUT_CN(ippiLUT_Linear_8u_AC4R, 3)
OWN_LUT_C1(ippiLUT_Cubic_8u_C1R)
OWN_LUT_CN(ippiLUT_Cubic_8u_C3R, 3)
OWN_LUT_CN(ippiLUT_Cubic_8u_C4R, 4)
#undef OWN_LUT_C1
#undef OWN_LUT_CN
IppStatus ippiLUT_8u_C4IR(Ipp8u* pSrcDst, int srcDstStep, ImageSize roiSize, const Ipp32s* pValues[4],
                          const Ipp32s* pLevels[4], int nLevels[4]);
IppStatus ippiLUTPalette_8u24u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize,
                                   const Ipp8u* pTable, int nBitSize);
IppStatus ippiLUTPalette_8u32u_C1R(const Ipp8u* pSrc, int srcStep, Ipp32u* pDst, int dstStep, ImageSize roiSize,
                                   const Ipp32u* pTable, int nBitSize);

#define OWN_GAMMA(name) IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
OWN_GAMMA(ippiGammaFwd_8u_C3R)
OWN_GAMMA(ippiGammaFwd_8u_AC4R)
OWN_GAMMA(ippiGammaInv_8u_C3R)
OWN_GAMMA(ippiGammaInv_8u_AC4R)
#undef OWN_GAMMA
IppStatus ippiGammaFwd_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, ImageSize roiSize);
IppStatus ippiGammaInv_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, ImageSize roiSize);

IppStatus ippiHistogramEven_8u_C1R(const Ipp8u* pSrc, int srcStep, ImageSize roiSize, Ipp32s* pHist, Ipp32s* pLevels,
                                   int nLevels, Ipp32s lowerLevel, Ipp32s upperLevel);
IppStatus ippiHistogramEven_8u_C3R(const Ipp8u* pSrc, int srcStep, ImageSize roiSize, Ipp32s* pHist[3],
                                   Ipp32s* pLevels[3], int nLevels[3], Ipp32s lowerLevel[3], Ipp32s upperLevel[3]);
IppStatus ippiHistogramEven_8u_C4R(const Ipp8u* pSrc, int srcStep, ImageSize roiSize, Ipp32s* pHist[4],
                                   Ipp32s* pLevels[4], int nLevels[4], Ipp32s lowerLevel[4], Ipp32s upperLevel[4]);
IppStatus ippiHistogramEven_8u_AC4R(const Ipp8u* pSrc, int srcStep, ImageSize roiSize, Ipp32s* pHist[3],
                                    Ipp32s* pLevels[3], int nLevels[3], Ipp32s lowerLevel[3], Ipp32s upperLevel[3]);

// Noise added in place; (low, high) bounds or (mean, standard deviation); the
// seed is read once and replaced by the generator's last state.
#define OWN_NOISE(name)                                                                                                \
    IppStatus name(Ipp8u* pSrcDst, int srcDstStep, ImageSize roiSize, Ipp8u first, Ipp8u second, unsigned int* pSeed);
OWN_NOISE(ippiAddRandUniform_Direct_8u_C1IR)
OWN_NOISE(ippiAddRandUniform_Direct_8u_C3IR)
OWN_NOISE(ippiAddRandUniform_Direct_8u_C4IR)
OWN_NOISE(ippiAddRandUniform_Direct_8u_AC4IR)
OWN_NOISE(ippiAddRandGauss_Direct_8u_C1IR)
OWN_NOISE(ippiAddRandGauss_Direct_8u_C3IR)
OWN_NOISE(ippiAddRandGauss_Direct_8u_C4IR)
OWN_NOISE(ippiAddRandGauss_Direct_8u_AC4IR)
#undef OWN_NOISE

} // namespace own

// Registers the operations above with FYDispatcher.
void RegisterPointOps();
