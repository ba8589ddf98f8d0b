// Binding table of NZBasicDispatcher.
//
// Each row binds one pointer variable: the library entry of that name when the
// IPP library exports it, else the own implementation given in the row. A row
// whose own implementation is not written yet says nullptr; when own::<name>
// exists, include its header below and replace that nullptr with own::<name>
// (one line per name; the row only compiles when own::<name> has the exact type
// of ipp_signature::<name>). BIND_STATE rows belong to one opaque-state family
// (FFT specs, FIR or IIR states): a family is bound wholly to the library or
// wholly to the own implementations, so that no state crosses between them.

#include "primitives/binding/nz_basic_dispatcher.h"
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

namespace NZBasicDispatcher {

ipp_signature::ippsSub_32f_I* ippsSub_32f_I = nullptr;
ipp_signature::ippsMulC_32f_I* ippsMulC_32f_I = nullptr;
ipp_signature::ippsMul_32f_I* ippsMul_32f_I = nullptr;
ipp_signature::ippsConjCcs_64fc_I* ippsConjCcs_64fc_I = nullptr;
ipp_signature::ippsFFTFree_C_64fc* ippsFFTFree_C_64fc = nullptr;
ipp_signature::ippsFFTFree_R_64f* ippsFFTFree_R_64f = nullptr;
ipp_signature::ippsFFTFwd_RToCCS_64f* ippsFFTFwd_RToCCS_64f = nullptr;
ipp_signature::ippsFFTInitAlloc_C_64fc* ippsFFTInitAlloc_C_64fc = nullptr;
ipp_signature::ippsFFTInitAlloc_R_64f* ippsFFTInitAlloc_R_64f = nullptr;
ipp_signature::ippsFFTInv_CCSToR_64f* ippsFFTInv_CCSToR_64f = nullptr;
ipp_signature::ippsFFTInv_CToC_64fc* ippsFFTInv_CToC_64fc = nullptr;
ipp_signature::ippsFFTFwd_CToC_64fc* ippsFFTFwd_CToC_64fc = nullptr;
ipp_signature::ippsWinBartlett_64fc_I* ippsWinBartlett_64fc_I = nullptr;
ipp_signature::ippsWinBlackman_64fc_I* ippsWinBlackman_64fc_I = nullptr;
ipp_signature::ippsWinHamming_64fc_I* ippsWinHamming_64fc_I = nullptr;
ipp_signature::ippsWinHann_64fc_I* ippsWinHann_64fc_I = nullptr;
ipp_signature::ippsWinKaiser_64fc_I* ippsWinKaiser_64fc_I = nullptr;
ipp_signature::ippsConv_64f* ippsConv_64f = nullptr;
ipp_signature::ippsNormDiff_L1_64f* ippsNormDiff_L1_64f = nullptr;
ipp_signature::ippsNormDiff_L2_64f* ippsNormDiff_L2_64f = nullptr;
ipp_signature::ippsNormDiff_Inf_64f* ippsNormDiff_Inf_64f = nullptr;
ipp_signature::ippsMean_64f* ippsMean_64f = nullptr;
ipp_signature::ippsMean_32f* ippsMean_32f = nullptr;
ipp_signature::ippsStdDev_64f* ippsStdDev_64f = nullptr;
ipp_signature::ippsMinIndx_64f* ippsMinIndx_64f = nullptr;
ipp_signature::ippsMaxIndx_64f* ippsMaxIndx_64f = nullptr;
ipp_signature::ippsAutoCorr_NormA_64f* ippsAutoCorr_NormA_64f = nullptr;
ipp_signature::ippsAutoCorr_NormB_64f* ippsAutoCorr_NormB_64f = nullptr;
ipp_signature::ippsCrossCorr_64f* ippsCrossCorr_64f = nullptr;
ipp_signature::ippsNormalize_32f* ippsNormalize_32f = nullptr;
ipp_signature::ippsNormalize_64f* ippsNormalize_64f = nullptr;
ipp_signature::ippsDotProd_64f* ippsDotProd_64f = nullptr;
ipp_signature::ippsThreshold_32f_I* ippsThreshold_32f_I = nullptr;
ipp_signature::ippsThreshold_64f_I* ippsThreshold_64f_I = nullptr;
ipp_signature::ippsThreshold_64f* ippsThreshold_64f = nullptr;
ipp_signature::ippsAbs_64f_I* ippsAbs_64f_I = nullptr;
ipp_signature::ippsAbs_64f* ippsAbs_64f = nullptr;
ipp_signature::ippsSqr_64f_I* ippsSqr_64f_I = nullptr;
ipp_signature::ippsSqr_64f* ippsSqr_64f = nullptr;
ipp_signature::ippsSqrt_64f_I* ippsSqrt_64f_I = nullptr;
ipp_signature::ippsSqrt_64f* ippsSqrt_64f = nullptr;
ipp_signature::ippsExp_64f_I* ippsExp_64f_I = nullptr;
ipp_signature::ippsExp_64f* ippsExp_64f = nullptr;
ipp_signature::ippsLn_64f_I* ippsLn_64f_I = nullptr;
ipp_signature::ippsLn_64f* ippsLn_64f = nullptr;
ipp_signature::ippsConvert_16s64f_Sfs* ippsConvert_16s64f_Sfs = nullptr;
ipp_signature::ippsAndC_32u_I* ippsAndC_32u_I = nullptr;
ipp_signature::ippsOrC_32u_I* ippsOrC_32u_I = nullptr;
ipp_signature::ippsOr_32u_I* ippsOr_32u_I = nullptr;
ipp_signature::ippsXorC_32u_I* ippsXorC_32u_I = nullptr;
ipp_signature::ippsXor_32u_I* ippsXor_32u_I = nullptr;
ipp_signature::ippsAnd_32u_I* ippsAnd_32u_I = nullptr;
ipp_signature::ippsDotProd_32s_Sfs* ippsDotProd_32s_Sfs = nullptr;
ipp_signature::ippsPowerSpectr_64fc* ippsPowerSpectr_64fc = nullptr;
ipp_signature::ippsPhase_64fc* ippsPhase_64fc = nullptr;
ipp_signature::ippsMagnitude_64fc* ippsMagnitude_64fc = nullptr;
ipp_signature::ippsSqr_64fc* ippsSqr_64fc = nullptr;
ipp_signature::ippsSqrt_64fc_I* ippsSqrt_64fc_I = nullptr;
ipp_signature::ippsSqrt_64fc* ippsSqrt_64fc = nullptr;
ipp_signature::ippsSqr_64fc_I* ippsSqr_64fc_I = nullptr;
ipp_signature::ippsAutoCorr_64fc* ippsAutoCorr_64fc = nullptr;
ipp_signature::ippsAutoCorr_NormA_64fc* ippsAutoCorr_NormA_64fc = nullptr;
ipp_signature::ippsAutoCorr_NormB_64fc* ippsAutoCorr_NormB_64fc = nullptr;
ipp_signature::ippsCrossCorr_64fc* ippsCrossCorr_64fc = nullptr;
ipp_signature::ippsThreshold_64fc* ippsThreshold_64fc = nullptr;
ipp_signature::ippsThreshold_64fc_I* ippsThreshold_64fc_I = nullptr;
ipp_signature::ippsDotProd_64fc* ippsDotProd_64fc = nullptr;
ipp_signature::ippsNormalize_64fc* ippsNormalize_64fc = nullptr;
ipp_signature::ippsDivC_64fc_I* ippsDivC_64fc_I = nullptr;
ipp_signature::ippsMulC_64fc_I* ippsMulC_64fc_I = nullptr;
ipp_signature::ippsSubC_64fc_I* ippsSubC_64fc_I = nullptr;
ipp_signature::ippsAddC_64fc_I* ippsAddC_64fc_I = nullptr;
ipp_signature::ippsRealToCplx_64f* ippsRealToCplx_64f = nullptr;
ipp_signature::ippsRealToCplx_32f* ippsRealToCplx_32f = nullptr;
ipp_signature::ippsSubC_32s_ISfs* ippsSubC_32s_ISfs = nullptr;
ipp_signature::ippsAddC_32s_ISfs* ippsAddC_32s_ISfs = nullptr;
ipp_signature::ippsAddC_32s_Sfs* ippsAddC_32s_Sfs = nullptr;
ipp_signature::ippsAddC_64f* ippsAddC_64f = nullptr;
ipp_signature::ippsSubC_64f* ippsSubC_64f = nullptr;
ipp_signature::ippsSubC_64f_I* ippsSubC_64f_I = nullptr;
ipp_signature::ippsMulC_64f* ippsMulC_64f = nullptr;
ipp_signature::ippsDivC_64f* ippsDivC_64f = nullptr;
ipp_signature::ippsAddC_64f_I* ippsAddC_64f_I = nullptr;
ipp_signature::ippsAddC_64fc* ippsAddC_64fc = nullptr;
ipp_signature::ippsAndC_32u* ippsAndC_32u = nullptr;
ipp_signature::ippsAdd_32s_ISfs* ippsAdd_32s_ISfs = nullptr;
ipp_signature::ippsMulC_32s_ISfs* ippsMulC_32s_ISfs = nullptr;
ipp_signature::ippsAdd_64f* ippsAdd_64f = nullptr;
ipp_signature::ippsAdd_64f_I* ippsAdd_64f_I = nullptr;
ipp_signature::ippsAdd_64fc* ippsAdd_64fc = nullptr;
ipp_signature::ippsAdd_64fc_I* ippsAdd_64fc_I = nullptr;
ipp_signature::ippsAdd_8u_ISfs* ippsAdd_8u_ISfs = nullptr;
ipp_signature::ippsConvert_32f64f* ippsConvert_32f64f = nullptr;
ipp_signature::ippsCopy_32f* ippsCopy_32f = nullptr;
ipp_signature::ippsCopy_64f* ippsCopy_64f = nullptr;
ipp_signature::ippsMove_64f* ippsMove_64f = nullptr;
ipp_signature::ippsCopy_8u* ippsCopy_8u = nullptr;
ipp_signature::ippsDiv_32s_ISfs* ippsDiv_32s_ISfs = nullptr;
ipp_signature::ippsDiv_64f_I* ippsDiv_64f_I = nullptr;
ipp_signature::ippsDiv_64fc_I* ippsDiv_64fc_I = nullptr;
ipp_signature::ippsDivC_64f_I* ippsDivC_64f_I = nullptr;
ipp_signature::ippsMax_64f* ippsMax_64f = nullptr;
ipp_signature::ippsMin_64f* ippsMin_64f = nullptr;
ipp_signature::ippsMul_32s_ISfs* ippsMul_32s_ISfs = nullptr;
ipp_signature::ippsMul_64f_I* ippsMul_64f_I = nullptr;
ipp_signature::ippsMul_64f* ippsMul_64f = nullptr;
ipp_signature::ippsMul_32f* ippsMul_32f = nullptr;
ipp_signature::ippsMul_64fc_I* ippsMul_64fc_I = nullptr;
ipp_signature::ippsMul_8u_ISfs* ippsMul_8u_ISfs = nullptr;
ipp_signature::ippsMulC_64f_I* ippsMulC_64f_I = nullptr;
ipp_signature::ippsSet_32s* ippsSet_32s = nullptr;
ipp_signature::ippsSet_64f* ippsSet_64f = nullptr;
ipp_signature::ippsSet_32f* ippsSet_32f = nullptr;
ipp_signature::ippsSet_64fc* ippsSet_64fc = nullptr;
ipp_signature::ippsSet_8u* ippsSet_8u = nullptr;
ipp_signature::ippsSub_32s_ISfs* ippsSub_32s_ISfs = nullptr;
ipp_signature::ippsSub_64f_I* ippsSub_64f_I = nullptr;
ipp_signature::ippsSub_64fc_I* ippsSub_64fc_I = nullptr;
ipp_signature::ippsSub_8u_ISfs* ippsSub_8u_ISfs = nullptr;
ipp_signature::ippsSum_64f* ippsSum_64f = nullptr;
ipp_signature::ippsVectorJaehne_64f* ippsVectorJaehne_64f = nullptr;
ipp_signature::ippsWinBartlett_64f_I* ippsWinBartlett_64f_I = nullptr;
ipp_signature::ippsWinBartlett_64f* ippsWinBartlett_64f = nullptr;
ipp_signature::ippsWinBlackman_64f_I* ippsWinBlackman_64f_I = nullptr;
ipp_signature::ippsWinBlackman_64f* ippsWinBlackman_64f = nullptr;
ipp_signature::ippsWinHamming_64f_I* ippsWinHamming_64f_I = nullptr;
ipp_signature::ippsWinHamming_64f* ippsWinHamming_64f = nullptr;
ipp_signature::ippsWinHann_64f_I* ippsWinHann_64f_I = nullptr;
ipp_signature::ippsWinHann_64f* ippsWinHann_64f = nullptr;
ipp_signature::ippsWinKaiser_64f_I* ippsWinKaiser_64f_I = nullptr;
ipp_signature::ippsWinKaiser_64f* ippsWinKaiser_64f = nullptr;
ipp_signature::ippsZero_16s* ippsZero_16s = nullptr;
ipp_signature::ippsZero_32s* ippsZero_32s = nullptr;
ipp_signature::ippsZero_64f* ippsZero_64f = nullptr;
ipp_signature::ippsZero_32f* ippsZero_32f = nullptr;
ipp_signature::ippsZero_64fc* ippsZero_64fc = nullptr;
ipp_signature::ippsZero_8u* ippsZero_8u = nullptr;
ipp_signature::ippsSubC_32s_Sfs* ippsSubC_32s_Sfs = nullptr;
ipp_signature::ippsSubC_64fc* ippsSubC_64fc = nullptr;
ipp_signature::ippsSubCRev_32s_Sfs* ippsSubCRev_32s_Sfs = nullptr;
ipp_signature::ippsSubCRev_64f* ippsSubCRev_64f = nullptr;
ipp_signature::ippsSubCRev_64fc* ippsSubCRev_64fc = nullptr;
ipp_signature::ippsDivC_64fc* ippsDivC_64fc = nullptr;
ipp_signature::ippsMulC_64fc* ippsMulC_64fc = nullptr;
ipp_signature::ippsMulC_32s_Sfs* ippsMulC_32s_Sfs = nullptr;
ipp_signature::ippsOrC_32u* ippsOrC_32u = nullptr;
ipp_signature::ippsXorC_32u* ippsXorC_32u = nullptr;
ipp_signature::ippsLShiftC_32s* ippsLShiftC_32s = nullptr;
ipp_signature::ippsRShiftC_32s* ippsRShiftC_32s = nullptr;
ipp_signature::ippsLShiftC_32s_I* ippsLShiftC_32s_I = nullptr;
ipp_signature::ippsRShiftC_32s_I* ippsRShiftC_32s_I = nullptr;
ipp_signature::ippsConvert_64f32f* ippsConvert_64f32f = nullptr;
ipp_signature::ippsConvert_64f32s_Sfs* ippsConvert_64f32s_Sfs = nullptr;
ipp_signature::ippsConvert_32s64f* ippsConvert_32s64f = nullptr;
ipp_signature::ippiMirror_8u_C3IR* ippiMirror_8u_C3IR = nullptr;
ipp_signature::ippsReal_64fc* ippsReal_64fc = nullptr;
ipp_signature::ippsImag_64fc* ippsImag_64fc = nullptr;
ipp_signature::ippsConvert_32f32s_Sfs* ippsConvert_32f32s_Sfs = nullptr;
ipp_signature::ippsConvert_32s32f* ippsConvert_32s32f = nullptr;
ipp_signature::ippsSwapBytes_16u* ippsSwapBytes_16u = nullptr;
ipp_signature::ippsSwapBytes_24u* ippsSwapBytes_24u = nullptr;
ipp_signature::ippsSwapBytes_32u* ippsSwapBytes_32u = nullptr;
ipp_signature::ippsSwapBytes_32u_I* ippsSwapBytes_32u_I = nullptr;
ipp_signature::ippsAutoCorr_64f* ippsAutoCorr_64f = nullptr;
ipp_signature::ippiCopy_32s_C1R* ippiCopy_32s_C1R = nullptr;
ipp_signature::ippsFIR_64f* ippsFIR_64f = nullptr;
ipp_signature::ippsFIRFree_64f* ippsFIRFree_64f = nullptr;
ipp_signature::ippsFIRInitAlloc_64f* ippsFIRInitAlloc_64f = nullptr;
ipp_signature::ippiAlphaComp_8u_AC4R* ippiAlphaComp_8u_AC4R = nullptr;
ipp_signature::ippiCopy_8u_C4R* ippiCopy_8u_C4R = nullptr;
ipp_signature::ippiSet_8u_C4R* ippiSet_8u_C4R = nullptr;
ipp_signature::ippiLUT_Linear_8u_C4R* ippiLUT_Linear_8u_C4R = nullptr;
ipp_signature::ippsRandUniform_Direct_64f* ippsRandUniform_Direct_64f = nullptr;
ipp_signature::ippsSVD_64f_D2L* ippsSVD_64f_D2L = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippsSub_32f_I, own::ippsSub_32f_I),
        BIND(ippsMulC_32f_I, own::ippsMulC_32f_I),
        BIND(ippsMul_32f_I, own::ippsMul_32f_I),
        BIND(ippsConjCcs_64fc_I, own::ippsConjCcs_64fc_I),
        BIND_STATE(ippsFFTFree_C_64fc, own::ippsFFTFree_C_64fc, StateFamily::fftComplex),
        BIND_STATE(ippsFFTFree_R_64f, own::ippsFFTFree_R_64f, StateFamily::fftReal),
        BIND_STATE(ippsFFTFwd_RToCCS_64f, own::ippsFFTFwd_RToCCS_64f, StateFamily::fftReal),
        BIND_STATE(ippsFFTInitAlloc_C_64fc, own::ippsFFTInitAlloc_C_64fc, StateFamily::fftComplex),
        BIND_STATE(ippsFFTInitAlloc_R_64f, own::ippsFFTInitAlloc_R_64f, StateFamily::fftReal),
        BIND_STATE(ippsFFTInv_CCSToR_64f, own::ippsFFTInv_CCSToR_64f, StateFamily::fftReal),
        BIND_STATE(ippsFFTInv_CToC_64fc, own::ippsFFTInv_CToC_64fc, StateFamily::fftComplex),
        BIND_STATE(ippsFFTFwd_CToC_64fc, own::ippsFFTFwd_CToC_64fc, StateFamily::fftComplex),
        BIND(ippsWinBartlett_64fc_I, own::ippsWinBartlett_64fc_I),
        BIND(ippsWinBlackman_64fc_I, own::ippsWinBlackman_64fc_I),
        BIND(ippsWinHamming_64fc_I, own::ippsWinHamming_64fc_I),
        BIND(ippsWinHann_64fc_I, own::ippsWinHann_64fc_I),
        BIND(ippsWinKaiser_64fc_I, own::ippsWinKaiser_64fc_I),
        BIND(ippsConv_64f, own::ippsConv_64f),
        BIND(ippsNormDiff_L1_64f, own::ippsNormDiff_L1_64f),
        BIND(ippsNormDiff_L2_64f, own::ippsNormDiff_L2_64f),
        BIND(ippsNormDiff_Inf_64f, own::ippsNormDiff_Inf_64f),
        BIND(ippsMean_64f, own::ippsMean_64f),
        BIND(ippsMean_32f, own::ippsMean_32f),
        BIND(ippsStdDev_64f, own::ippsStdDev_64f),
        BIND(ippsMinIndx_64f, own::ippsMinIndx_64f),
        BIND(ippsMaxIndx_64f, own::ippsMaxIndx_64f),
        BIND(ippsAutoCorr_NormA_64f, own::ippsAutoCorr_NormA_64f),
        BIND(ippsAutoCorr_NormB_64f, own::ippsAutoCorr_NormB_64f),
        BIND(ippsCrossCorr_64f, own::ippsCrossCorr_64f),
        BIND(ippsNormalize_32f, own::ippsNormalize_32f),
        BIND(ippsNormalize_64f, own::ippsNormalize_64f),
        BIND(ippsDotProd_64f, own::ippsDotProd_64f),
        BIND(ippsThreshold_32f_I, own::ippsThreshold_32f_I),
        BIND(ippsThreshold_64f_I, own::ippsThreshold_64f_I),
        BIND(ippsThreshold_64f, own::ippsThreshold_64f),
        BIND(ippsAbs_64f_I, own::ippsAbs_64f_I),
        BIND(ippsAbs_64f, own::ippsAbs_64f),
        BIND(ippsSqr_64f_I, own::ippsSqr_64f_I),
        BIND(ippsSqr_64f, own::ippsSqr_64f),
        BIND(ippsSqrt_64f_I, own::ippsSqrt_64f_I),
        BIND(ippsSqrt_64f, own::ippsSqrt_64f),
        BIND(ippsExp_64f_I, own::ippsExp_64f_I),
        BIND(ippsExp_64f, own::ippsExp_64f),
        BIND(ippsLn_64f_I, own::ippsLn_64f_I),
        BIND(ippsLn_64f, own::ippsLn_64f),
        BIND(ippsConvert_16s64f_Sfs, own::ippsConvert_16s64f_Sfs),
        BIND(ippsAndC_32u_I, own::ippsAndC_32u_I),
        BIND(ippsOrC_32u_I, own::ippsOrC_32u_I),
        BIND(ippsOr_32u_I, own::ippsOr_32u_I),
        BIND(ippsXorC_32u_I, own::ippsXorC_32u_I),
        BIND(ippsXor_32u_I, own::ippsXor_32u_I),
        BIND(ippsAnd_32u_I, own::ippsAnd_32u_I),
        BIND(ippsDotProd_32s_Sfs, own::ippsDotProd_32s_Sfs),
        BIND(ippsPowerSpectr_64fc, own::ippsPowerSpectr_64fc),
        BIND(ippsPhase_64fc, own::ippsPhase_64fc),
        BIND(ippsMagnitude_64fc, own::ippsMagnitude_64fc),
        BIND(ippsSqr_64fc, own::ippsSqr_64fc),
        BIND(ippsSqrt_64fc_I, own::ippsSqrt_64fc_I),
        BIND(ippsSqrt_64fc, own::ippsSqrt_64fc),
        BIND(ippsSqr_64fc_I, own::ippsSqr_64fc_I),
        BIND(ippsAutoCorr_64fc, own::ippsAutoCorr_64fc),
        BIND(ippsAutoCorr_NormA_64fc, own::ippsAutoCorr_NormA_64fc),
        BIND(ippsAutoCorr_NormB_64fc, own::ippsAutoCorr_NormB_64fc),
        BIND(ippsCrossCorr_64fc, own::ippsCrossCorr_64fc),
        BIND(ippsThreshold_64fc, own::ippsThreshold_64fc),
        BIND(ippsThreshold_64fc_I, own::ippsThreshold_64fc_I),
        BIND(ippsDotProd_64fc, own::ippsDotProd_64fc),
        BIND(ippsNormalize_64fc, own::ippsNormalize_64fc),
        BIND(ippsDivC_64fc_I, own::ippsDivC_64fc_I),
        BIND(ippsMulC_64fc_I, own::ippsMulC_64fc_I),
        BIND(ippsSubC_64fc_I, own::ippsSubC_64fc_I),
        BIND(ippsAddC_64fc_I, own::ippsAddC_64fc_I),
        BIND(ippsRealToCplx_64f, own::ippsRealToCplx_64f),
        BIND(ippsRealToCplx_32f, own::ippsRealToCplx_32f),
        BIND(ippsSubC_32s_ISfs, own::ippsSubC_32s_ISfs),
        BIND(ippsAddC_32s_ISfs, own::ippsAddC_32s_ISfs),
        BIND(ippsAddC_32s_Sfs, own::ippsAddC_32s_Sfs),
        BIND(ippsAddC_64f, own::ippsAddC_64f),
        BIND(ippsSubC_64f, own::ippsSubC_64f),
        BIND(ippsSubC_64f_I, own::ippsSubC_64f_I),
        BIND(ippsMulC_64f, own::ippsMulC_64f),
        BIND(ippsDivC_64f, own::ippsDivC_64f),
        BIND(ippsAddC_64f_I, own::ippsAddC_64f_I),
        BIND(ippsAddC_64fc, own::ippsAddC_64fc),
        BIND(ippsAndC_32u, own::ippsAndC_32u),
        BIND(ippsAdd_32s_ISfs, own::ippsAdd_32s_ISfs),
        BIND(ippsMulC_32s_ISfs, own::ippsMulC_32s_ISfs),
        BIND(ippsAdd_64f, own::ippsAdd_64f),
        BIND(ippsAdd_64f_I, own::ippsAdd_64f_I),
        BIND(ippsAdd_64fc, own::ippsAdd_64fc),
        BIND(ippsAdd_64fc_I, own::ippsAdd_64fc_I),
        BIND(ippsAdd_8u_ISfs, own::ippsAdd_8u_ISfs),
        BIND(ippsConvert_32f64f, own::ippsConvert_32f64f),
        BIND(ippsCopy_32f, own::ippsCopy_32f),
        BIND(ippsCopy_64f, own::ippsCopy_64f),
        BIND(ippsMove_64f, own::ippsMove_64f),
        BIND(ippsCopy_8u, own::ippsCopy_8u),
        BIND(ippsDiv_32s_ISfs, own::ippsDiv_32s_ISfs),
        BIND(ippsDiv_64f_I, own::ippsDiv_64f_I),
        BIND(ippsDiv_64fc_I, own::ippsDiv_64fc_I),
        BIND(ippsDivC_64f_I, own::ippsDivC_64f_I),
        BIND(ippsMax_64f, own::ippsMax_64f),
        BIND(ippsMin_64f, own::ippsMin_64f),
        BIND(ippsMul_32s_ISfs, own::ippsMul_32s_ISfs),
        BIND(ippsMul_64f_I, own::ippsMul_64f_I),
        BIND(ippsMul_64f, own::ippsMul_64f),
        BIND(ippsMul_32f, own::ippsMul_32f),
        BIND(ippsMul_64fc_I, own::ippsMul_64fc_I),
        BIND(ippsMul_8u_ISfs, own::ippsMul_8u_ISfs),
        BIND(ippsMulC_64f_I, own::ippsMulC_64f_I),
        BIND(ippsSet_32s, own::ippsSet_32s),
        BIND(ippsSet_64f, own::ippsSet_64f),
        BIND(ippsSet_32f, own::ippsSet_32f),
        BIND(ippsSet_64fc, own::ippsSet_64fc),
        BIND(ippsSet_8u, own::ippsSet_8u),
        BIND(ippsSub_32s_ISfs, own::ippsSub_32s_ISfs),
        BIND(ippsSub_64f_I, own::ippsSub_64f_I),
        BIND(ippsSub_64fc_I, own::ippsSub_64fc_I),
        BIND(ippsSub_8u_ISfs, own::ippsSub_8u_ISfs),
        BIND(ippsSum_64f, own::ippsSum_64f),
        BIND(ippsVectorJaehne_64f, own::ippsVectorJaehne_64f),
        BIND(ippsWinBartlett_64f_I, own::ippsWinBartlett_64f_I),
        BIND(ippsWinBartlett_64f, own::ippsWinBartlett_64f),
        BIND(ippsWinBlackman_64f_I, own::ippsWinBlackman_64f_I),
        BIND(ippsWinBlackman_64f, own::ippsWinBlackman_64f),
        BIND(ippsWinHamming_64f_I, own::ippsWinHamming_64f_I),
        BIND(ippsWinHamming_64f, own::ippsWinHamming_64f),
        BIND(ippsWinHann_64f_I, own::ippsWinHann_64f_I),
        BIND(ippsWinHann_64f, own::ippsWinHann_64f),
        BIND(ippsWinKaiser_64f_I, own::ippsWinKaiser_64f_I),
        BIND(ippsWinKaiser_64f, own::ippsWinKaiser_64f),
        BIND(ippsZero_16s, own::ippsZero_16s),
        BIND(ippsZero_32s, own::ippsZero_32s),
        BIND(ippsZero_64f, own::ippsZero_64f),
        BIND(ippsZero_32f, own::ippsZero_32f),
        BIND(ippsZero_64fc, own::ippsZero_64fc),
        BIND(ippsZero_8u, own::ippsZero_8u),
        BIND(ippsSubC_32s_Sfs, own::ippsSubC_32s_Sfs),
        BIND(ippsSubC_64fc, own::ippsSubC_64fc),
        BIND(ippsSubCRev_32s_Sfs, own::ippsSubCRev_32s_Sfs),
        BIND(ippsSubCRev_64f, own::ippsSubCRev_64f),
        BIND(ippsSubCRev_64fc, own::ippsSubCRev_64fc),
        BIND(ippsDivC_64fc, own::ippsDivC_64fc),
        BIND(ippsMulC_64fc, own::ippsMulC_64fc),
        BIND(ippsMulC_32s_Sfs, own::ippsMulC_32s_Sfs),
        BIND(ippsOrC_32u, own::ippsOrC_32u),
        BIND(ippsXorC_32u, own::ippsXorC_32u),
        BIND(ippsLShiftC_32s, own::ippsLShiftC_32s),
        BIND(ippsRShiftC_32s, own::ippsRShiftC_32s),
        BIND(ippsLShiftC_32s_I, own::ippsLShiftC_32s_I),
        BIND(ippsRShiftC_32s_I, own::ippsRShiftC_32s_I),
        BIND(ippsConvert_64f32f, own::ippsConvert_64f32f),
        BIND(ippsConvert_64f32s_Sfs, own::ippsConvert_64f32s_Sfs),
        BIND(ippsConvert_32s64f, own::ippsConvert_32s64f),
        BIND(ippiMirror_8u_C3IR, own::ippiMirror_8u_C3IR),
        BIND(ippsReal_64fc, own::ippsReal_64fc),
        BIND(ippsImag_64fc, own::ippsImag_64fc),
        BIND(ippsConvert_32f32s_Sfs, own::ippsConvert_32f32s_Sfs),
        BIND(ippsConvert_32s32f, own::ippsConvert_32s32f),
        BIND(ippsSwapBytes_16u, own::ippsSwapBytes_16u),
        BIND(ippsSwapBytes_24u, own::ippsSwapBytes_24u),
        BIND(ippsSwapBytes_32u, own::ippsSwapBytes_32u),
        BIND(ippsSwapBytes_32u_I, own::ippsSwapBytes_32u_I),
        BIND(ippsAutoCorr_64f, own::ippsAutoCorr_64f),
        BIND(ippiCopy_32s_C1R, own::ippiCopy_32s_C1R),
        BIND_STATE(ippsFIR_64f, own::ippsFIR_64f, StateFamily::fir),
        BIND_STATE(ippsFIRFree_64f, own::ippsFIRFree_64f, StateFamily::fir),
        BIND_STATE(ippsFIRInitAlloc_64f, own::ippsFIRInitAlloc_64f, StateFamily::fir),
        BIND(ippiAlphaComp_8u_AC4R, own::ippiAlphaComp_8u_AC4R),
        BIND(ippiCopy_8u_C4R, own::ippiCopy_8u_C4R),
        BIND(ippiSet_8u_C4R, own::ippiSet_8u_C4R),
        BIND(ippiLUT_Linear_8u_C4R, own::ippiLUT_Linear_8u_C4R),
        BIND(ippsRandUniform_Direct_64f, own::ippsRandUniform_Direct_64f),
        // No own implementation: nil unless the signal library exports it (nothing calls it).
        BIND(ippsSVD_64f_D2L, nullptr),
    };
    return table;
}

void Initialize()
{
    BindUnit(Bindings());
}

void Finalize() {}

} // namespace NZBasicDispatcher
