#pragma once
// FIR filters of doubles: the state and the four IPP entry points. Output
// y[k] = sum pTaps[j] * x[k - j], j = 0 ... n-1; single-sample and block calls
// continue the same signal on one state.

#include "primitives/fft/fft_spec.h"
#include "primitives/binding/ipp_types.h"

namespace own {

inline constexpr Ipp32u kFIRStateTag = 0x46493133;

} // namespace own

struct IppsFIRState_64f {
    Ipp32u tag;                 // own::kFIRStateTag; cleared by release
    Ipp64f* taps;               // the caller's taps reversed: taps[h] = pTaps[n-1-h]
    Ipp64f* delayLine;          // w: w[index+1 ... index+n-1] hold the last n-1 inputs, oldest first
    Ipp32s tapCount;            // n
    Ipp32s blockThreshold;      // L = (n rounded up to 4) + 1
    IppsFFTSpec_R_64f* fftSpec; // null without FFT part (n < 32)
    Ipp64f* tapsSpectrum;       // N doubles: the zero-padded taps in Perm layout
    Ipp32s fftLength;           // N, or -1 without FFT part
    Ipp32s index;
    Ipp64f* blockBuffer; // N doubles for the overlap-save blocks
    Ipp8u* fftWork;      // the FFT's work buffer; null when it needs none
    Ipp32s fftWorkSize;
    Ipp32u allocated; // 1: the block is released by ippsFIRFree_64f
};

namespace own {

IppStatus ippsFIRInitAlloc_64f(IppsFIRState_64f** ppState, const Ipp64f* pTaps, int tapsLen, const Ipp64f* pDlyLine);
IppStatus ippsFIRFree_64f(IppsFIRState_64f* pState);
IppStatus ippsFIROne_64f(Ipp64f src, Ipp64f* pDstVal, IppsFIRState_64f* pState);
// pSrc may be pDst (filtering in place gives the outputs of a call out of
// place); arrays that overlap otherwise are not supported.
IppStatus ippsFIR_64f(const Ipp64f* pSrc, Ipp64f* pDst, int numIters, IppsFIRState_64f* pState);

} // namespace own
