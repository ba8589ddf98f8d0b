#pragma once
// Rank and mean filters of 8-bit images over a rectangular mask placed by an
// anchor: minimum, maximum, median (odd masks), cross and colour medians on a
// centred 3x3 or 5x5 neighbourhood, and the box mean. The masks read the
// pixels around the region of interest; the caller provides them (no border is
// synthesised), and nothing beyond that frame is read. Never in place. A
// work row no aligned block can hold gives -9 (minimum, maximum, box), a
// median window of more than INT_MAX samples -33.

#include "image/common/image_types.h"

namespace own {

#define OWN_MASK_FILTER(name)                                                                                          \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize, ImageSize maskSize, \
                   ImagePoint anchor);
OWN_MASK_FILTER(ippiFilterMin_8u_C1R)
OWN_MASK_FILTER(ippiFilterMin_8u_C3R)
OWN_MASK_FILTER(ippiFilterMin_8u_C4R)
OWN_MASK_FILTER(ippiFilterMax_8u_C1R)
OWN_MASK_FILTER(ippiFilterMax_8u_C3R)
OWN_MASK_FILTER(ippiFilterMax_8u_C4R)
OWN_MASK_FILTER(ippiFilterMedian_8u_C1R)
OWN_MASK_FILTER(ippiFilterMedian_8u_C3R)
OWN_MASK_FILTER(ippiFilterMedian_8u_C4R)
OWN_MASK_FILTER(ippiFilterBox_8u_C1R)
OWN_MASK_FILTER(ippiFilterBox_8u_C3R)
OWN_MASK_FILTER(ippiFilterBox_8u_C4R)
#undef OWN_MASK_FILTER

// Defines a mask filter entry point as a call of its implementation template.
#define OWN_DEFINE_MASK_FILTER(name, ...)                                                                              \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi, ImageSize mask, ImagePoint anchor)         \
    {                                                                                                                  \
        return __VA_ARGS__(s, ss, d, ds, roi, mask, anchor);                                                           \
    }

// mask: 33 for the 3x3 neighbourhood, 55 for the 5x5 one.
#define OWN_CODED_FILTER(name)                                                                                         \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize, int mask);
OWN_CODED_FILTER(ippiFilterMedianCross_8u_C1R)
OWN_CODED_FILTER(ippiFilterMedianCross_8u_C3R)
OWN_CODED_FILTER(ippiFilterMedianCross_8u_AC4R)
OWN_CODED_FILTER(ippiFilterMedianColor_8u_C3R)
OWN_CODED_FILTER(ippiFilterMedianColor_8u_AC4R)
#undef OWN_CODED_FILTER

} // namespace own

// Registers the filters above with FYDispatcher.
void RegisterRankFilters();
