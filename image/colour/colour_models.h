#pragma once
// Pixel-wise conversions of 8-bit RGB images (BGR for Lab) to HLS, HSV, LUV,
// YCC, YCbCr, YUV, XYZ and Lab. AC4 forms convert the first three bytes and
// leave the destination's fourth as it was; steps are not checked.

#include "image/common/image_types.h"

namespace own {

#define OWN_COLOUR_MODEL(name)                                                                                         \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize roiSize);
OWN_COLOUR_MODEL(ippiRGBToHLS_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToHLS_8u_AC4R)
OWN_COLOUR_MODEL(ippiRGBToHSV_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToHSV_8u_AC4R)
OWN_COLOUR_MODEL(ippiRGBToLUV_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToLUV_8u_AC4R)
OWN_COLOUR_MODEL(ippiRGBToYCC_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToYCC_8u_AC4R)
OWN_COLOUR_MODEL(ippiRGBToYCbCr_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToYCbCr_8u_AC4R)
OWN_COLOUR_MODEL(ippiRGBToYUV_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToYUV_8u_AC4R)
OWN_COLOUR_MODEL(ippiRGBToXYZ_8u_C3R)
OWN_COLOUR_MODEL(ippiRGBToXYZ_8u_AC4R)
OWN_COLOUR_MODEL(ippiBGRToLab_8u_C3R)
#undef OWN_COLOUR_MODEL

} // namespace own

// Registers the conversions above and the two colour twists with FYDispatcher.
void RegisterColourModels();
