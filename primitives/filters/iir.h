#pragma once
// IIR filters on single-precision floats: one arbitrary-order direct form and
// cascades of second-order sections, both in transposed direct form II.

#include "primitives/binding/ipp_types.h"

#include <cstdint>

// One state type of two kinds, told apart by the tag in its first word. The
// header keeps 64-bit pointer slots but the 48-byte size that the reported
// buffer sizes count on.
struct IppsIIRState_32f {
    Ipp32u tag;
    Ipp32u reserved0;
    Ipp32f* coefficients;
    Ipp32f* delayLine;
    Ipp32s delayLength;
    Ipp32s sectionCount;
    Ipp32u owned;
    Ipp32u reserved1[3];
};
static_assert(sizeof(IppsIIRState_32f) == 48);

namespace own {

inline constexpr Ipp32u kIIRTagArbitrary = 0x49493031;
inline constexpr Ipp32u kIIRTagBiQuad = 0x49493032;

// Taps: b0..bN, a0..aN; pDlyLine: null or N floats.
IppStatus ippsIIRInitAlloc_32f(IppsIIRState_32f** ppState, const Ipp32f* pTaps, int order, const Ipp32f* pDlyLine);
IppStatus ippsIIRFree_32f(IppsIIRState_32f* pState);
IppStatus ippsIIR_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len, IppsIIRState_32f* pState);
IppStatus ippsIIR_32f_I(Ipp32f* pSrcDst, int len, IppsIIRState_32f* pState);
// Taps: b0, b1, b2, a0, a1, a2 per section; pDlyLine: null or 2 * numBq floats;
// the state is built inside pBuf, sized by ippsIIRGetStateSize_BiQuad_32f.
IppStatus ippsIIRInit_BiQuad_32f(IppsIIRState_32f** ppState, const Ipp32f* pTaps, int numBq, const Ipp32f* pDlyLine,
                                 Ipp8u* pBuf);
IppStatus ippsIIRGetStateSize_BiQuad_32f(int numBq, int* pBufferSize);

} // namespace own
