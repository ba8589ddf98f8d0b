#pragma once
// Image-by-image arithmetic on 8-bit pixels with an integer scale factor s:
// the exact result v (sum, difference clamped at 0, product, square) is stored
// as v x 2^-s rounded to nearest with ties to even and saturated to 0..255
// (the signal side's Sfs rule). Above a limit per operation (add 9, sub 8, mul
// 16) every result would be 0 and the destination is cleared without reading
// the sources, through the fills (whose step check then applies).
// Sub stores src2 - src1 and Div src2 / src1 (the first source is the
// subtrahend and divisor). Division by zero stores 255 for a non-zero
// dividend, 0 for a zero one, and the call returns 6.
// In == out: either source may be the destination (the same pointer and step);
// the in-place forms are that call. Other overlaps are the caller's fault.

#include "image/common/image_types.h"

namespace own {

#define OWN_SCALED_TWO(name)                                                                                           \
    IppStatus name(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst, int dstStep,       \
                   IppiSize roiSize, int scaleFactor);
#define OWN_SCALED_INPLACE(name)                                                                                       \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor);

OWN_SCALED_TWO(ippiAdd_8u_C1RSfs)
OWN_SCALED_TWO(ippiAdd_8u_C3RSfs)
OWN_SCALED_TWO(ippiAdd_8u_C4RSfs)
OWN_SCALED_TWO(ippiAdd_8u_AC4RSfs)
OWN_SCALED_INPLACE(ippiAdd_8u_C3IRSfs)
OWN_SCALED_INPLACE(ippiAdd_8u_AC4IRSfs)
OWN_SCALED_TWO(ippiSub_8u_C1RSfs)
OWN_SCALED_TWO(ippiSub_8u_C3RSfs)
OWN_SCALED_TWO(ippiSub_8u_AC4RSfs)
OWN_SCALED_INPLACE(ippiSub_8u_C3IRSfs)
OWN_SCALED_INPLACE(ippiSub_8u_AC4IRSfs)
OWN_SCALED_TWO(ippiMul_8u_C1RSfs)
OWN_SCALED_TWO(ippiMul_8u_C3RSfs)
OWN_SCALED_TWO(ippiMul_8u_AC4RSfs)
OWN_SCALED_INPLACE(ippiMul_8u_C3IRSfs)
OWN_SCALED_INPLACE(ippiMul_8u_AC4IRSfs)
OWN_SCALED_TWO(ippiDiv_8u_C1RSfs)
OWN_SCALED_TWO(ippiDiv_8u_C3RSfs)
OWN_SCALED_TWO(ippiDiv_8u_AC4RSfs)
OWN_SCALED_INPLACE(ippiDiv_8u_C3IRSfs)
OWN_SCALED_INPLACE(ippiDiv_8u_AC4IRSfs)

#undef OWN_SCALED_TWO
#undef OWN_SCALED_INPLACE

IppStatus ippiSqr_8u_C3RSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                            int scaleFactor);
IppStatus ippiSqr_8u_AC4RSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                             int scaleFactor);
IppStatus ippiSqr_8u_C3IRSfs(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor);
IppStatus ippiSqr_8u_AC4IRSfs(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor);

// a / b scaled (b = 0 sets zeroDivisor and gives 255, or 0 for a = 0).
Ipp8u DivByte(int dividend, int divisor, int scaleFactor, bool& zeroDivisor);

} // namespace own
