#pragma once
// Erosion and dilation of 8-bit images with a caller's mask (a cell takes part
// when its byte is not zero), and the morphology state block that callers
// create and release (no filter here reads it). The filters never work in
// place: the destination must not overlap the source window.

#include "image/common/image_types.h"

struct IppiMorphState; // opaque to callers; laid out by MorphologyInitState

namespace own {

#define OWN_MORPHOLOGY(name)                                                                                           \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize, const Ipp8u* pMask, \
                   ImageSize maskSize, ImagePoint anchor);
OWN_MORPHOLOGY(ippiErode_8u_C1R)
OWN_MORPHOLOGY(ippiErode_8u_C3R)
OWN_MORPHOLOGY(ippiErode_8u_AC4R)
OWN_MORPHOLOGY(ippiDilate_8u_C1R)
OWN_MORPHOLOGY(ippiDilate_8u_C3R)
OWN_MORPHOLOGY(ippiDilate_8u_AC4R)
#undef OWN_MORPHOLOGY

IppStatus ippiMorphologyInitAlloc_8u_C3R(int roiWidth, const Ipp8u* pMask, ImageSize maskSize, ImagePoint anchor,
                                         IppiMorphState** ppState);
// -8 for nil, -17 for a block that ippiMorphologyInitAlloc_8u_C3R did not
// make (or one already released); otherwise the block is released.
IppStatus ippiMorphologyFree(IppiMorphState* pState);

} // namespace own

// Registers the entry points above with FYDispatcher.
void RegisterErodeDilate();
