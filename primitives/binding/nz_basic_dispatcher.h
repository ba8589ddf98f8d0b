/*
 * Declares the largest set of pointer variables in these units, mostly stateless vector operations
 * that are each bound independently, with complex FFT, real FFT and FIR rows bound as families.
 * The two FFT families are separate, so one may be served by the library while the other is not.
 * Some names, such as ippsFIRFree_64f, also appear in KRDispatcher, but each namespace has its own
 * variable and may hold a different address. States must stay with the unit that made them. The
 * last row has no own implementation, so its variable can still be null after Initialize() and
 * needs a test before use.
 */
#pragma once
// Binding unit NZBasicDispatcher: the general signal unit: vector arithmetic, statistics, windows, FFT, convolution and correlation, FIR, conversions and a few four-channel image operations.
// One pointer variable per bound entry point, named by its IPP name, of the own
// implementation's type (the IPP argument list). The variables are written once
// by Initialize() during start-up and only read afterwards, so any thread may
// call through them.

#include "primitives/binding/entry_list.h"
#include "primitives/statistics/complex_measures.h"
#include "primitives/vectors/byte_swap.h"
#include "primitives/filters/convolution.h"
#include "primitives/filters/correlation.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/filters/fir.h"
#include "primitives/image_side/image_rect.h"
#include "primitives/image_side/image_side.h"
#include "primitives/statistics/normalize.h"
#include "primitives/statistics/norms.h"
#include "primitives/vectors/signal_generators.h"
#include "primitives/statistics/statistics.h"
#include "primitives/statistics/thresholds.h"
#include "primitives/vectors/vector_arith.h"
#include "primitives/vectors/vector_complex.h"
#include "primitives/vectors/vector_convert.h"
#include "primitives/vectors/vector_copy.h"
#include "primitives/vectors/vector_integer.h"
#include "primitives/vectors/vector_logic.h"
#include "primitives/vectors/vector_math.h"
#include "primitives/vectors/windows.h"

// The unit's entry points, in binding order (row makers: entry_list.h).
#define NZ_BASIC_DISPATCHER_ENTRIES(E, S, O, N)                                                                        \
    E(ippsSub_32f_I)                                                                                                   \
    E(ippsMulC_32f_I)                                                                                                  \
    E(ippsMul_32f_I)                                                                                                   \
    E(ippsConjCcs_64fc_I)                                                                                              \
    S(ippsFFTFree_C_64fc, fftComplex)                                                                                  \
    S(ippsFFTFree_R_64f, fftReal)                                                                                      \
    S(ippsFFTFwd_RToCCS_64f, fftReal)                                                                                  \
    S(ippsFFTInitAlloc_C_64fc, fftComplex)                                                                             \
    S(ippsFFTInitAlloc_R_64f, fftReal)                                                                                 \
    S(ippsFFTInv_CCSToR_64f, fftReal)                                                                                  \
    S(ippsFFTInv_CToC_64fc, fftComplex)                                                                                \
    S(ippsFFTFwd_CToC_64fc, fftComplex)                                                                                \
    E(ippsWinBartlett_64fc_I)                                                                                          \
    E(ippsWinBlackman_64fc_I)                                                                                          \
    E(ippsWinHamming_64fc_I)                                                                                           \
    E(ippsWinHann_64fc_I)                                                                                              \
    E(ippsWinKaiser_64fc_I)                                                                                            \
    E(ippsConv_64f)                                                                                                    \
    E(ippsNormDiff_L1_64f)                                                                                             \
    E(ippsNormDiff_L2_64f)                                                                                             \
    E(ippsNormDiff_Inf_64f)                                                                                            \
    E(ippsMean_64f)                                                                                                    \
    E(ippsMean_32f)                                                                                                    \
    E(ippsStdDev_64f)                                                                                                  \
    E(ippsMinIndx_64f)                                                                                                 \
    E(ippsMaxIndx_64f)                                                                                                 \
    E(ippsAutoCorr_NormA_64f)                                                                                          \
    E(ippsAutoCorr_NormB_64f)                                                                                          \
    E(ippsCrossCorr_64f)                                                                                               \
    E(ippsNormalize_32f)                                                                                               \
    E(ippsNormalize_64f)                                                                                               \
    E(ippsDotProd_64f)                                                                                                 \
    E(ippsThreshold_32f_I)                                                                                             \
    E(ippsThreshold_64f_I)                                                                                             \
    E(ippsThreshold_64f)                                                                                               \
    E(ippsAbs_64f_I)                                                                                                   \
    E(ippsAbs_64f)                                                                                                     \
    E(ippsSqr_64f_I)                                                                                                   \
    E(ippsSqr_64f)                                                                                                     \
    E(ippsSqrt_64f_I)                                                                                                  \
    E(ippsSqrt_64f)                                                                                                    \
    E(ippsExp_64f_I)                                                                                                   \
    E(ippsExp_64f)                                                                                                     \
    E(ippsLn_64f_I)                                                                                                    \
    E(ippsLn_64f)                                                                                                      \
    E(ippsConvert_16s64f_Sfs)                                                                                          \
    E(ippsAndC_32u_I)                                                                                                  \
    E(ippsOrC_32u_I)                                                                                                   \
    E(ippsOr_32u_I)                                                                                                    \
    E(ippsXorC_32u_I)                                                                                                  \
    E(ippsXor_32u_I)                                                                                                   \
    E(ippsAnd_32u_I)                                                                                                   \
    E(ippsDotProd_32s_Sfs)                                                                                             \
    E(ippsPowerSpectr_64fc)                                                                                            \
    E(ippsPhase_64fc)                                                                                                  \
    E(ippsMagnitude_64fc)                                                                                              \
    E(ippsSqr_64fc)                                                                                                    \
    E(ippsSqrt_64fc_I)                                                                                                 \
    E(ippsSqrt_64fc)                                                                                                   \
    E(ippsSqr_64fc_I)                                                                                                  \
    E(ippsAutoCorr_64fc)                                                                                               \
    E(ippsAutoCorr_NormA_64fc)                                                                                         \
    E(ippsAutoCorr_NormB_64fc)                                                                                         \
    E(ippsCrossCorr_64fc)                                                                                              \
    E(ippsThreshold_64fc)                                                                                              \
    E(ippsThreshold_64fc_I)                                                                                            \
    E(ippsDotProd_64fc)                                                                                                \
    E(ippsNormalize_64fc)                                                                                              \
    E(ippsDivC_64fc_I)                                                                                                 \
    E(ippsMulC_64fc_I)                                                                                                 \
    E(ippsSubC_64fc_I)                                                                                                 \
    E(ippsAddC_64fc_I)                                                                                                 \
    E(ippsRealToCplx_64f)                                                                                              \
    E(ippsRealToCplx_32f)                                                                                              \
    E(ippsSubC_32s_ISfs)                                                                                               \
    E(ippsAddC_32s_ISfs)                                                                                               \
    E(ippsAddC_32s_Sfs)                                                                                                \
    E(ippsAddC_64f)                                                                                                    \
    E(ippsSubC_64f)                                                                                                    \
    E(ippsSubC_64f_I)                                                                                                  \
    E(ippsMulC_64f)                                                                                                    \
    E(ippsDivC_64f)                                                                                                    \
    E(ippsAddC_64f_I)                                                                                                  \
    E(ippsAddC_64fc)                                                                                                   \
    E(ippsAndC_32u)                                                                                                    \
    E(ippsAdd_32s_ISfs)                                                                                                \
    E(ippsMulC_32s_ISfs)                                                                                               \
    E(ippsAdd_64f)                                                                                                     \
    E(ippsAdd_64f_I)                                                                                                   \
    E(ippsAdd_64fc)                                                                                                    \
    E(ippsAdd_64fc_I)                                                                                                  \
    E(ippsAdd_8u_ISfs)                                                                                                 \
    E(ippsConvert_32f64f)                                                                                              \
    E(ippsCopy_32f)                                                                                                    \
    E(ippsCopy_64f)                                                                                                    \
    E(ippsMove_64f)                                                                                                    \
    E(ippsCopy_8u)                                                                                                     \
    E(ippsDiv_32s_ISfs)                                                                                                \
    E(ippsDiv_64f_I)                                                                                                   \
    E(ippsDiv_64fc_I)                                                                                                  \
    E(ippsDivC_64f_I)                                                                                                  \
    E(ippsMax_64f)                                                                                                     \
    E(ippsMin_64f)                                                                                                     \
    E(ippsMul_32s_ISfs)                                                                                                \
    E(ippsMul_64f_I)                                                                                                   \
    E(ippsMul_64f)                                                                                                     \
    E(ippsMul_32f)                                                                                                     \
    E(ippsMul_64fc_I)                                                                                                  \
    E(ippsMul_8u_ISfs)                                                                                                 \
    E(ippsMulC_64f_I)                                                                                                  \
    E(ippsSet_32s)                                                                                                     \
    E(ippsSet_64f)                                                                                                     \
    E(ippsSet_32f)                                                                                                     \
    E(ippsSet_64fc)                                                                                                    \
    E(ippsSet_8u)                                                                                                      \
    E(ippsSub_32s_ISfs)                                                                                                \
    E(ippsSub_64f_I)                                                                                                   \
    E(ippsSub_64fc_I)                                                                                                  \
    E(ippsSub_8u_ISfs)                                                                                                 \
    E(ippsSum_64f)                                                                                                     \
    E(ippsVectorJaehne_64f)                                                                                            \
    E(ippsWinBartlett_64f_I)                                                                                           \
    E(ippsWinBartlett_64f)                                                                                             \
    E(ippsWinBlackman_64f_I)                                                                                           \
    E(ippsWinBlackman_64f)                                                                                             \
    E(ippsWinHamming_64f_I)                                                                                            \
    E(ippsWinHamming_64f)                                                                                              \
    E(ippsWinHann_64f_I)                                                                                               \
    E(ippsWinHann_64f)                                                                                                 \
    E(ippsWinKaiser_64f_I)                                                                                             \
    E(ippsWinKaiser_64f)                                                                                               \
    E(ippsZero_16s)                                                                                                    \
    E(ippsZero_32s)                                                                                                    \
    E(ippsZero_64f)                                                                                                    \
    E(ippsZero_32f)                                                                                                    \
    E(ippsZero_64fc)                                                                                                   \
    E(ippsZero_8u)                                                                                                     \
    E(ippsSubC_32s_Sfs)                                                                                                \
    E(ippsSubC_64fc)                                                                                                   \
    E(ippsSubCRev_32s_Sfs)                                                                                             \
    E(ippsSubCRev_64f)                                                                                                 \
    E(ippsSubCRev_64fc)                                                                                                \
    E(ippsDivC_64fc)                                                                                                   \
    E(ippsMulC_64fc)                                                                                                   \
    E(ippsMulC_32s_Sfs)                                                                                                \
    E(ippsOrC_32u)                                                                                                     \
    E(ippsXorC_32u)                                                                                                    \
    E(ippsLShiftC_32s)                                                                                                 \
    E(ippsRShiftC_32s)                                                                                                 \
    E(ippsLShiftC_32s_I)                                                                                               \
    E(ippsRShiftC_32s_I)                                                                                               \
    E(ippsConvert_64f32f)                                                                                              \
    E(ippsConvert_64f32s_Sfs)                                                                                          \
    E(ippsConvert_32s64f)                                                                                              \
    E(ippiMirror_8u_C3IR)                                                                                              \
    E(ippsReal_64fc)                                                                                                   \
    E(ippsImag_64fc)                                                                                                   \
    E(ippsConvert_32f32s_Sfs)                                                                                          \
    E(ippsConvert_32s32f)                                                                                              \
    E(ippsSwapBytes_16u)                                                                                               \
    E(ippsSwapBytes_24u)                                                                                               \
    E(ippsSwapBytes_32u)                                                                                               \
    E(ippsSwapBytes_32u_I)                                                                                             \
    E(ippsAutoCorr_64f)                                                                                                \
    E(ippiCopy_32s_C1R)                                                                                                \
    S(ippsFIR_64f, fir)                                                                                                \
    S(ippsFIRFree_64f, fir)                                                                                            \
    S(ippsFIRInitAlloc_64f, fir)                                                                                       \
    E(ippiAlphaComp_8u_AC4R)                                                                                           \
    E(ippiCopy_8u_C4R)                                                                                                 \
    E(ippiSet_8u_C4R)                                                                                                  \
    E(ippiLUT_Linear_8u_C4R)                                                                                           \
    E(ippsRandUniform_Direct_64f)                                                                                      \
    N(ippsSVD_64f_D2L)

namespace NZBasicDispatcher {

// The N row becomes "extern ipp_signature::ippsSVD_64f_D2L* ippsSVD_64f_D2L;", since there is no
// own function to take a type from. Without a library export both the found entry and row.own are
// null, so BindUnit() stores null and WhatServes() reports nil. Changing the row to E needs the
// own function's header included above. For the families, a library lacking only
// ippsFFTInv_CToC_64fc sends the four fftComplex rows to the own implementations and leaves the
// four fftReal rows on the library. A name may be listed only once, because a second row would
// define its variable twice.
DECLARE_BINDING_UNIT(NZ_BASIC_DISPATCHER_ENTRIES)

} // namespace NZBasicDispatcher
