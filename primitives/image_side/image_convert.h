#pragma once
// Conversions of one-channel image regions between 16-bit or 8-bit signed
// integers and floats. Steps are in bytes; the region is width by height.
// Source and destination must not overlap.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus ippiConvert_16s32f_C1R(const Ipp16s* pSrc, int srcStep, Ipp32f* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiConvert_8s32f_C1R(const Ipp8s* pSrc, int srcStep, Ipp32f* pDst, int dstStep, IppiSize roiSize);
// roundMode 1 rounds to nearest (ties to even); any other value truncates.
IppStatus ippiConvert_32f16s_C1R(const Ipp32f* pSrc, int srcStep, Ipp16s* pDst, int dstStep, IppiSize roiSize,
                                 IppRoundMode roundMode);
IppStatus ippiConvert_32f8s_C1R(const Ipp32f* pSrc, int srcStep, Ipp8s* pDst, int dstStep, IppiSize roiSize,
                                IppRoundMode roundMode);

} // namespace own
