/*
 * Declares the pointer variables for audio generation, analysis and filtering, where many rows
 * share opaque states and so cannot be bound one by one. The real FFT, FIR and IIR rows each form
 * a family that BindUnit() gives wholly to the library or wholly to the own implementations, while
 * the remaining rows are decided singly. That decision is made for each table separately, and
 * NZBasicDispatcher lists a different set of FIR and real FFT names. A state created through this
 * unit must therefore be used and freed through this unit's variables. Initialize() has to follow
 * both loaders and precede the first call.
 */
#pragma once
// Binding unit KRDispatcher: the audio signal unit: FFT and FIR of the audio components, generators, IIR and biquad filters.
// One pointer variable per bound entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). The variables are written once
// by Initialize() during start-up and only read afterwards, so any thread may
// call through them.

#include "primitives/binding/entry_list.h"
#include "primitives/samples/audio_analysis.h"
#include "primitives/samples/audio_vector_ops.h"
#include "primitives/fft/fft_real.h"
#include "primitives/filters/fir.h"
#include "primitives/filters/iir.h"
#include "primitives/image_side/image_convert.h"
#include "primitives/vectors/signal_generators.h"

// The unit's entry points, in binding order (row makers: entry_list.h).
#define KR_DISPATCHER_ENTRIES(E, S, O, N)                                                                              \
    E(ippsAdd_16s_I)                                                                                                   \
    E(ippsConjCcs_64fc_I)                                                                                              \
    S(ippsFIRFree_64f, fir)                                                                                            \
    S(ippsFIRInitAlloc_64f, fir)                                                                                       \
    S(ippsFIROne_64f, fir)                                                                                             \
    S(ippsFFTFwd_RToCCS_64f, fftReal)                                                                                  \
    S(ippsFFTInitAlloc_R_64f, fftReal)                                                                                 \
    S(ippsFFTFree_R_64f, fftReal)                                                                                      \
    S(ippsFFTGetBufSize_R_64f, fftReal)                                                                                \
    E(ippsRandUniform_Direct_16s)                                                                                      \
    E(ippsRandGauss_Direct_16s)                                                                                        \
    E(ippsThreshold_LTValGTVal_16s_I)                                                                                  \
    E(ippsTone_Direct_16s)                                                                                             \
    E(ippsTriangle_Direct_16s)                                                                                         \
    E(ippsSum_32f)                                                                                                     \
    E(ippsSqr_32f_I)                                                                                                   \
    E(ippiConvert_16s32f_C1R)                                                                                          \
    E(ippiConvert_8s32f_C1R)                                                                                           \
    E(ippiConvert_32f16s_C1R)                                                                                          \
    E(ippiConvert_32f8s_C1R)                                                                                           \
    S(ippsIIRFree_32f, iir)                                                                                            \
    S(ippsIIRInitAlloc_32f, iir)                                                                                       \
    S(ippsIIR_32f, iir)                                                                                                \
    S(ippsIIR_32f_I, iir)                                                                                              \
    E(ippsMulC_32f)                                                                                                    \
    E(ippsDivC_32f_I)                                                                                                  \
    S(ippsIIRInit_BiQuad_32f, iir)                                                                                     \
    S(ippsIIRGetStateSize_BiQuad_32f, iir)                                                                             \
    E(ippsSampleDown_32f)                                                                                              \
    E(ippsPeriodicityLSPE_32f)                                                                                         \
    E(ippsCompensateOffset_32f_I)

namespace KRDispatcher {

// The rows of a family need not be adjacent, because BindUnit() scans the whole table for gaps
// before it stores anything. Suppose the library exports all names here but
// ippsIIRGetStateSize_BiQuad_32f. Its found entry is null, the iir flag turns false, and all six
// iir rows take their own implementations, including ippsIIR_32f, whose export was found.
// ippsMulC_32f, listed between them, still takes the library's entry. A new operation on one of
// these states must be added with S and its family. With E it could be bound to the other side and
// receive a state it cannot read.
DECLARE_BINDING_UNIT(KR_DISPATCHER_ENTRIES)

} // namespace KRDispatcher
