#pragma once
// Colour entry points of 8-bit images: the float colour twist, channel
// reordering, packed 4:2:2 YUV in both directions, conversion to gray and the
// planar 4:2:0 YUV / YCbCr conversions to RGB (channel 0 red). Packed 4:2:2
// stores each pixel pair as Y0, U, Y1, V (an odd last pixel as Y, U); planar
// 4:2:0 has one chroma sample per 2 x 2 block and a row step per plane.
// Every source pixel is read whole before its destination pixel is written,
// so the in-place forms are exact.

#include "image/common/image_types.h"

namespace own {

inline constexpr IppStatus kChannelOrderError = -60;

IppStatus ippiColorTwist32f_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const Ipp32f twist[3][4]);
IppStatus ippiColorTwist32f_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const Ipp32f twist[3][4]);
IppStatus ippiColorTwist32f_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp32f twist[3][4]);
IppStatus ippiColorTwist32f_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32f twist[3][4]);
IppStatus ippiSwapChannels_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const int dstOrder[3]);
IppStatus ippiSwapChannels_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                  const int dstOrder[3]);
IppStatus ippiSwapChannels_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const int dstOrder[3]);
IppStatus ippiYUV422ToRGB_8u_C2C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiRGBToYUV422_8u_C3C2R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize);
// A nil coefficient array selects 0.299, 0.587, 0.114; results wrap, not saturate.
IppStatus ippiColorToGray_8u_C3C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp32f coeffs[3]);
IppStatus ippiColorToGray_8u_AC4C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32f coeffs[3]);
IppStatus ippiYUV420ToRGB_8u_P3C3R(const Ipp8u* const pSrc[3], int srcStep[3], Ipp8u* pDst, int dstStep,
                                   IppiSize roiSize);
IppStatus ippiYCbCr420ToRGB_8u_P3C3R(const Ipp8u* const pSrc[3], int srcStep[3], Ipp8u* pDst, int dstStep,
                                     IppiSize roiSize);

// Alpha compositing of two images with one constant opacity each, byte by
// byte (no channel is alpha): types 0..5 over, in, out, atop, xor, plus on
// straight values, 6..11 the same on premultiplied values; -50 for another type.
inline constexpr IppStatus kAlphaTypeError = -50;
#define OWN_ALPHA_COMP_C(name)                                                                                         \
    IppStatus name(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1, const Ipp8u* pSrc2, int src2Step, Ipp8u alpha2,     \
                   Ipp8u* pDst, int dstStep, IppiSize roiSize, IppiAlphaType alphaType);
OWN_ALPHA_COMP_C(ippiAlphaCompC_8u_C1R)
OWN_ALPHA_COMP_C(ippiAlphaCompC_8u_C3R)
OWN_ALPHA_COMP_C(ippiAlphaCompC_8u_C4R)
#undef OWN_ALPHA_COMP_C

} // namespace own
