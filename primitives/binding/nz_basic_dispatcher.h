#pragma once
// Binding unit NZBasicDispatcher: the general signal unit: vector arithmetic, statistics, windows, FFT, convolution and correlation, FIR, conversions and a few four-channel image operations.
// One pointer variable per bound entry point, named by its IPP name and called
// with the IPP argument list. The variables are written once by Initialize()
// during start-up and only read afterwards, so any thread may call through them.

#include "primitives/binding/binding.h"
#include "primitives/binding/ipp_signatures.h"

#include <span>

namespace NZBasicDispatcher {

extern ipp_signature::ippsSub_32f_I* ippsSub_32f_I;
extern ipp_signature::ippsMulC_32f_I* ippsMulC_32f_I;
extern ipp_signature::ippsMul_32f_I* ippsMul_32f_I;
extern ipp_signature::ippsConjCcs_64fc_I* ippsConjCcs_64fc_I;
extern ipp_signature::ippsFFTFree_C_64fc* ippsFFTFree_C_64fc;
extern ipp_signature::ippsFFTFree_R_64f* ippsFFTFree_R_64f;
extern ipp_signature::ippsFFTFwd_RToCCS_64f* ippsFFTFwd_RToCCS_64f;
extern ipp_signature::ippsFFTInitAlloc_C_64fc* ippsFFTInitAlloc_C_64fc;
extern ipp_signature::ippsFFTInitAlloc_R_64f* ippsFFTInitAlloc_R_64f;
extern ipp_signature::ippsFFTInv_CCSToR_64f* ippsFFTInv_CCSToR_64f;
extern ipp_signature::ippsFFTInv_CToC_64fc* ippsFFTInv_CToC_64fc;
extern ipp_signature::ippsFFTFwd_CToC_64fc* ippsFFTFwd_CToC_64fc;
extern ipp_signature::ippsWinBartlett_64fc_I* ippsWinBartlett_64fc_I;
extern ipp_signature::ippsWinBlackman_64fc_I* ippsWinBlackman_64fc_I;
extern ipp_signature::ippsWinHamming_64fc_I* ippsWinHamming_64fc_I;
extern ipp_signature::ippsWinHann_64fc_I* ippsWinHann_64fc_I;
extern ipp_signature::ippsWinKaiser_64fc_I* ippsWinKaiser_64fc_I;
extern ipp_signature::ippsConv_64f* ippsConv_64f;
extern ipp_signature::ippsNormDiff_L1_64f* ippsNormDiff_L1_64f;
extern ipp_signature::ippsNormDiff_L2_64f* ippsNormDiff_L2_64f;
extern ipp_signature::ippsNormDiff_Inf_64f* ippsNormDiff_Inf_64f;
extern ipp_signature::ippsMean_64f* ippsMean_64f;
extern ipp_signature::ippsMean_32f* ippsMean_32f;
extern ipp_signature::ippsStdDev_64f* ippsStdDev_64f;
extern ipp_signature::ippsMinIndx_64f* ippsMinIndx_64f;
extern ipp_signature::ippsMaxIndx_64f* ippsMaxIndx_64f;
extern ipp_signature::ippsAutoCorr_NormA_64f* ippsAutoCorr_NormA_64f;
extern ipp_signature::ippsAutoCorr_NormB_64f* ippsAutoCorr_NormB_64f;
extern ipp_signature::ippsCrossCorr_64f* ippsCrossCorr_64f;
extern ipp_signature::ippsNormalize_32f* ippsNormalize_32f;
extern ipp_signature::ippsNormalize_64f* ippsNormalize_64f;
extern ipp_signature::ippsDotProd_64f* ippsDotProd_64f;
extern ipp_signature::ippsThreshold_32f_I* ippsThreshold_32f_I;
extern ipp_signature::ippsThreshold_64f_I* ippsThreshold_64f_I;
extern ipp_signature::ippsThreshold_64f* ippsThreshold_64f;
extern ipp_signature::ippsAbs_64f_I* ippsAbs_64f_I;
extern ipp_signature::ippsAbs_64f* ippsAbs_64f;
extern ipp_signature::ippsSqr_64f_I* ippsSqr_64f_I;
extern ipp_signature::ippsSqr_64f* ippsSqr_64f;
extern ipp_signature::ippsSqrt_64f_I* ippsSqrt_64f_I;
extern ipp_signature::ippsSqrt_64f* ippsSqrt_64f;
extern ipp_signature::ippsExp_64f_I* ippsExp_64f_I;
extern ipp_signature::ippsExp_64f* ippsExp_64f;
extern ipp_signature::ippsLn_64f_I* ippsLn_64f_I;
extern ipp_signature::ippsLn_64f* ippsLn_64f;
extern ipp_signature::ippsConvert_16s64f_Sfs* ippsConvert_16s64f_Sfs;
extern ipp_signature::ippsAndC_32u_I* ippsAndC_32u_I;
extern ipp_signature::ippsOrC_32u_I* ippsOrC_32u_I;
extern ipp_signature::ippsOr_32u_I* ippsOr_32u_I;
extern ipp_signature::ippsXorC_32u_I* ippsXorC_32u_I;
extern ipp_signature::ippsXor_32u_I* ippsXor_32u_I;
extern ipp_signature::ippsAnd_32u_I* ippsAnd_32u_I;
extern ipp_signature::ippsDotProd_32s_Sfs* ippsDotProd_32s_Sfs;
extern ipp_signature::ippsPowerSpectr_64fc* ippsPowerSpectr_64fc;
extern ipp_signature::ippsPhase_64fc* ippsPhase_64fc;
extern ipp_signature::ippsMagnitude_64fc* ippsMagnitude_64fc;
extern ipp_signature::ippsSqr_64fc* ippsSqr_64fc;
extern ipp_signature::ippsSqrt_64fc_I* ippsSqrt_64fc_I;
extern ipp_signature::ippsSqrt_64fc* ippsSqrt_64fc;
extern ipp_signature::ippsSqr_64fc_I* ippsSqr_64fc_I;
extern ipp_signature::ippsAutoCorr_64fc* ippsAutoCorr_64fc;
extern ipp_signature::ippsAutoCorr_NormA_64fc* ippsAutoCorr_NormA_64fc;
extern ipp_signature::ippsAutoCorr_NormB_64fc* ippsAutoCorr_NormB_64fc;
extern ipp_signature::ippsCrossCorr_64fc* ippsCrossCorr_64fc;
extern ipp_signature::ippsThreshold_64fc* ippsThreshold_64fc;
extern ipp_signature::ippsThreshold_64fc_I* ippsThreshold_64fc_I;
extern ipp_signature::ippsDotProd_64fc* ippsDotProd_64fc;
extern ipp_signature::ippsNormalize_64fc* ippsNormalize_64fc;
extern ipp_signature::ippsDivC_64fc_I* ippsDivC_64fc_I;
extern ipp_signature::ippsMulC_64fc_I* ippsMulC_64fc_I;
extern ipp_signature::ippsSubC_64fc_I* ippsSubC_64fc_I;
extern ipp_signature::ippsAddC_64fc_I* ippsAddC_64fc_I;
extern ipp_signature::ippsRealToCplx_64f* ippsRealToCplx_64f;
extern ipp_signature::ippsRealToCplx_32f* ippsRealToCplx_32f;
extern ipp_signature::ippsSubC_32s_ISfs* ippsSubC_32s_ISfs;
extern ipp_signature::ippsAddC_32s_ISfs* ippsAddC_32s_ISfs;
extern ipp_signature::ippsAddC_32s_Sfs* ippsAddC_32s_Sfs;
extern ipp_signature::ippsAddC_64f* ippsAddC_64f;
extern ipp_signature::ippsSubC_64f* ippsSubC_64f;
extern ipp_signature::ippsSubC_64f_I* ippsSubC_64f_I;
extern ipp_signature::ippsMulC_64f* ippsMulC_64f;
extern ipp_signature::ippsDivC_64f* ippsDivC_64f;
extern ipp_signature::ippsAddC_64f_I* ippsAddC_64f_I;
extern ipp_signature::ippsAddC_64fc* ippsAddC_64fc;
extern ipp_signature::ippsAndC_32u* ippsAndC_32u;
extern ipp_signature::ippsAdd_32s_ISfs* ippsAdd_32s_ISfs;
extern ipp_signature::ippsMulC_32s_ISfs* ippsMulC_32s_ISfs;
extern ipp_signature::ippsAdd_64f* ippsAdd_64f;
extern ipp_signature::ippsAdd_64f_I* ippsAdd_64f_I;
extern ipp_signature::ippsAdd_64fc* ippsAdd_64fc;
extern ipp_signature::ippsAdd_64fc_I* ippsAdd_64fc_I;
extern ipp_signature::ippsAdd_8u_ISfs* ippsAdd_8u_ISfs;
extern ipp_signature::ippsConvert_32f64f* ippsConvert_32f64f;
extern ipp_signature::ippsCopy_32f* ippsCopy_32f;
extern ipp_signature::ippsCopy_64f* ippsCopy_64f;
extern ipp_signature::ippsMove_64f* ippsMove_64f;
extern ipp_signature::ippsCopy_8u* ippsCopy_8u;
extern ipp_signature::ippsDiv_32s_ISfs* ippsDiv_32s_ISfs;
extern ipp_signature::ippsDiv_64f_I* ippsDiv_64f_I;
extern ipp_signature::ippsDiv_64fc_I* ippsDiv_64fc_I;
extern ipp_signature::ippsDivC_64f_I* ippsDivC_64f_I;
extern ipp_signature::ippsMax_64f* ippsMax_64f;
extern ipp_signature::ippsMin_64f* ippsMin_64f;
extern ipp_signature::ippsMul_32s_ISfs* ippsMul_32s_ISfs;
extern ipp_signature::ippsMul_64f_I* ippsMul_64f_I;
extern ipp_signature::ippsMul_64f* ippsMul_64f;
extern ipp_signature::ippsMul_32f* ippsMul_32f;
extern ipp_signature::ippsMul_64fc_I* ippsMul_64fc_I;
extern ipp_signature::ippsMul_8u_ISfs* ippsMul_8u_ISfs;
extern ipp_signature::ippsMulC_64f_I* ippsMulC_64f_I;
extern ipp_signature::ippsSet_32s* ippsSet_32s;
extern ipp_signature::ippsSet_64f* ippsSet_64f;
extern ipp_signature::ippsSet_32f* ippsSet_32f;
extern ipp_signature::ippsSet_64fc* ippsSet_64fc;
extern ipp_signature::ippsSet_8u* ippsSet_8u;
extern ipp_signature::ippsSub_32s_ISfs* ippsSub_32s_ISfs;
extern ipp_signature::ippsSub_64f_I* ippsSub_64f_I;
extern ipp_signature::ippsSub_64fc_I* ippsSub_64fc_I;
extern ipp_signature::ippsSub_8u_ISfs* ippsSub_8u_ISfs;
extern ipp_signature::ippsSum_64f* ippsSum_64f;
extern ipp_signature::ippsVectorJaehne_64f* ippsVectorJaehne_64f;
extern ipp_signature::ippsWinBartlett_64f_I* ippsWinBartlett_64f_I;
extern ipp_signature::ippsWinBartlett_64f* ippsWinBartlett_64f;
extern ipp_signature::ippsWinBlackman_64f_I* ippsWinBlackman_64f_I;
extern ipp_signature::ippsWinBlackman_64f* ippsWinBlackman_64f;
extern ipp_signature::ippsWinHamming_64f_I* ippsWinHamming_64f_I;
extern ipp_signature::ippsWinHamming_64f* ippsWinHamming_64f;
extern ipp_signature::ippsWinHann_64f_I* ippsWinHann_64f_I;
extern ipp_signature::ippsWinHann_64f* ippsWinHann_64f;
extern ipp_signature::ippsWinKaiser_64f_I* ippsWinKaiser_64f_I;
extern ipp_signature::ippsWinKaiser_64f* ippsWinKaiser_64f;
extern ipp_signature::ippsZero_16s* ippsZero_16s;
extern ipp_signature::ippsZero_32s* ippsZero_32s;
extern ipp_signature::ippsZero_64f* ippsZero_64f;
extern ipp_signature::ippsZero_32f* ippsZero_32f;
extern ipp_signature::ippsZero_64fc* ippsZero_64fc;
extern ipp_signature::ippsZero_8u* ippsZero_8u;
extern ipp_signature::ippsSubC_32s_Sfs* ippsSubC_32s_Sfs;
extern ipp_signature::ippsSubC_64fc* ippsSubC_64fc;
extern ipp_signature::ippsSubCRev_32s_Sfs* ippsSubCRev_32s_Sfs;
extern ipp_signature::ippsSubCRev_64f* ippsSubCRev_64f;
extern ipp_signature::ippsSubCRev_64fc* ippsSubCRev_64fc;
extern ipp_signature::ippsDivC_64fc* ippsDivC_64fc;
extern ipp_signature::ippsMulC_64fc* ippsMulC_64fc;
extern ipp_signature::ippsMulC_32s_Sfs* ippsMulC_32s_Sfs;
extern ipp_signature::ippsOrC_32u* ippsOrC_32u;
extern ipp_signature::ippsXorC_32u* ippsXorC_32u;
extern ipp_signature::ippsLShiftC_32s* ippsLShiftC_32s;
extern ipp_signature::ippsRShiftC_32s* ippsRShiftC_32s;
extern ipp_signature::ippsLShiftC_32s_I* ippsLShiftC_32s_I;
extern ipp_signature::ippsRShiftC_32s_I* ippsRShiftC_32s_I;
extern ipp_signature::ippsConvert_64f32f* ippsConvert_64f32f;
extern ipp_signature::ippsConvert_64f32s_Sfs* ippsConvert_64f32s_Sfs;
extern ipp_signature::ippsConvert_32s64f* ippsConvert_32s64f;
extern ipp_signature::ippiMirror_8u_C3IR* ippiMirror_8u_C3IR;
extern ipp_signature::ippsReal_64fc* ippsReal_64fc;
extern ipp_signature::ippsImag_64fc* ippsImag_64fc;
extern ipp_signature::ippsConvert_32f32s_Sfs* ippsConvert_32f32s_Sfs;
extern ipp_signature::ippsConvert_32s32f* ippsConvert_32s32f;
extern ipp_signature::ippsSwapBytes_16u* ippsSwapBytes_16u;
extern ipp_signature::ippsSwapBytes_24u* ippsSwapBytes_24u;
extern ipp_signature::ippsSwapBytes_32u* ippsSwapBytes_32u;
extern ipp_signature::ippsSwapBytes_32u_I* ippsSwapBytes_32u_I;
extern ipp_signature::ippsAutoCorr_64f* ippsAutoCorr_64f;
extern ipp_signature::ippiCopy_32s_C1R* ippiCopy_32s_C1R;
extern ipp_signature::ippsFIR_64f* ippsFIR_64f;
extern ipp_signature::ippsFIRFree_64f* ippsFIRFree_64f;
extern ipp_signature::ippsFIRInitAlloc_64f* ippsFIRInitAlloc_64f;
extern ipp_signature::ippiAlphaComp_8u_AC4R* ippiAlphaComp_8u_AC4R;
extern ipp_signature::ippiCopy_8u_C4R* ippiCopy_8u_C4R;
extern ipp_signature::ippiSet_8u_C4R* ippiSet_8u_C4R;
extern ipp_signature::ippiLUT_Linear_8u_C4R* ippiLUT_Linear_8u_C4R;
extern ipp_signature::ippsRandUniform_Direct_64f* ippsRandUniform_Direct_64f;
extern ipp_signature::ippsSVD_64f_D2L* ippsSVD_64f_D2L;

// The unit's binding table, in binding order.
std::span<const Binding> Bindings();

// Binds every variable of the table (start-up of the unit).
void Initialize();
// Finalisation: the variables keep their values.
void Finalize();

} // namespace NZBasicDispatcher
