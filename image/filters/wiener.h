#pragma once
// The adaptive (Wiener) noise filter of 8-bit images: each output pixel moves
// the input toward its neighbourhood mean, the more the closer the local
// variance is to the noise variance. Noise values (normalised, [0, 1)) are
// given per channel, or estimated from the image when one of them is below the
// float epsilon; the estimate is handed back in the noise array.
// The window of destination (x, y) covers columns x - (maskW - 1 - anchor.x) ..
// x + anchor.x and the like for rows; the caller guarantees they are readable.
// Window sums are kept incrementally in four float rows of the caller's work
// buffer (its size from ippiFilterWienerGetBufferSize, -6 when that size
// passes INT_MAX). Never in place.
// A flat window whose variance is 0 when the estimated noise is 0 stores the
// truncated mean (the gain would be 0 / 0).

#include "image/common/image_types.h"

namespace own {

inline constexpr IppStatus kNoiseRangeError = -125;
inline constexpr IppStatus kChannelCountError = -53;

#define OWN_WIENER(name)                                                                                               \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize dstRoiSize, IppiSize maskSize,   \
                   IppiPoint anchor, Ipp32f noise[], Ipp8u* pBuffer);
OWN_WIENER(ippiFilterWiener_8u_C1R)
OWN_WIENER(ippiFilterWiener_8u_C3R)
OWN_WIENER(ippiFilterWiener_8u_AC4R)
#undef OWN_WIENER

IppStatus ippiFilterWienerGetBufferSize(IppiSize dstRoiSize, IppiSize maskSize, int channels, int* pBufferSize);

// Means over one row of float pixels (3 or 4 floats, the first three summed)
// and of a float vector, as the noise estimate forms them.
IppStatus MeanRegion_32f_C3(const Ipp32f* src, int step, int width, int height, double mean[3], int unused);
IppStatus MeanRegion_32f_AC4(const Ipp32f* src, int step, int width, int height, double mean[3], int unused);
IppStatus MeanVector_32f(const Ipp32f* src, int count, Ipp32f* mean, int unused);

} // namespace own
