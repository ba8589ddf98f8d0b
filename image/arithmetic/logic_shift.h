/*
 * Declares the entry points by expanding one macro per group of operations, so Or, And and Xor
 * share one set of signatures and the two shifts share another, while NOT is written out by hand.
 * Each function takes its images as a pointer with a row step, plus one region size common to them
 * all, and reports through an IppStatus.
 */
#pragma once
// Bitwise logic of 8-bit images (two images, per-channel constants, NOT) and
// per-channel shifts. A left shift keeps the low 8 bits; a right shift is
// logical; a count of 8 or more (compared unsigned) gives 0. Either source may
// be the destination (the same pointer and step), as in the in-place forms.

#include "image/common/image_types.h"

namespace own {

// Op is pasted into the names, and the constant forms add a C after it: Or yields ippiOr_8u_C3R
// and ippiOrC_8u_C3R. An array parameter is really a pointer, so the compiler does not enforce the
// lengths 3 and 4; the caller must supply that many values, and AC4 takes three because alpha has
// no constant.
#define OWN_LOGIC_FAMILY(Op)                                                                                           \
    IppStatus ippi##Op##_8u_C1R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,       \
                                int dstStep, IppiSize roiSize);                                                        \
    IppStatus ippi##Op##_8u_C3R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,       \
                                int dstStep, IppiSize roiSize);                                                        \
    IppStatus ippi##Op##_8u_AC4R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,      \
                                 int dstStep, IppiSize roiSize);                                                       \
    IppStatus ippi##Op##_8u_C1IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);    \
    IppStatus ippi##Op##_8u_C3IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);    \
    IppStatus ippi##Op##_8u_C4IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);    \
    IppStatus ippi##Op##_8u_AC4IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);   \
    IppStatus ippi##Op##C_8u_C3R(const Ipp8u* pSrc, int srcStep, const Ipp8u value[3], Ipp8u* pDst, int dstStep,       \
                                 IppiSize roiSize);                                                                    \
    IppStatus ippi##Op##C_8u_C3IR(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);             \
    IppStatus ippi##Op##C_8u_C4IR(const Ipp8u value[4], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);             \
    IppStatus ippi##Op##C_8u_AC4IR(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);
// The macro body ends in its own semicolon, so none follows here.
OWN_LOGIC_FAMILY(Or)
OWN_LOGIC_FAMILY(And)
OWN_LOGIC_FAMILY(Xor)
#undef OWN_LOGIC_FAMILY

IppStatus ippiNot_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize);
IppStatus ippiNot_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize);
// One pointer and step serve as source and destination, so the old pixels are overwritten; a
// second call restores them, as 0x0F becomes 0xF0 and then 0x0F again.
IppStatus ippiNot_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);
IppStatus ippiNot_8u_C4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);
IppStatus ippiNot_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);

// Unlike the logic macro this one appends no C, so the argument must already carry it. Counts are
// 32-bit unsigned, so a negative int stored in one becomes huge and gives 0. For the byte 0x81 and
// a count of 1, the left shift gives 0x02 and the right shift 0x40.
#define OWN_SHIFT_FAMILY(Op)                                                                                           \
    IppStatus ippi##Op##_8u_C3R(const Ipp8u* pSrc, int srcStep, const Ipp32u value[3], Ipp8u* pDst, int dstStep,       \
                                IppiSize roiSize);                                                                     \
    IppStatus ippi##Op##_8u_C3IR(const Ipp32u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);             \
    IppStatus ippi##Op##_8u_C4IR(const Ipp32u value[4], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);             \
    IppStatus ippi##Op##_8u_AC4IR(const Ipp32u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize);
OWN_SHIFT_FAMILY(LShiftC)
OWN_SHIFT_FAMILY(RShiftC)
#undef OWN_SHIFT_FAMILY

} // namespace own
