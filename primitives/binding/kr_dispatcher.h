#pragma once
// Binding unit KRDispatcher: the audio signal unit: FFT and FIR of the audio components, generators, IIR and biquad filters.
// One pointer variable per bound entry point, named by its IPP name and called
// with the IPP argument list. The variables are written once by Initialize()
// during start-up and only read afterwards, so any thread may call through them.

#include "primitives/binding/binding.h"
#include "primitives/binding/ipp_signatures.h"

#include <span>

namespace KRDispatcher {

extern ipp_signature::ippsAdd_16s_I* ippsAdd_16s_I;
extern ipp_signature::ippsConjCcs_64fc_I* ippsConjCcs_64fc_I;
extern ipp_signature::ippsFIRFree_64f* ippsFIRFree_64f;
extern ipp_signature::ippsFIRInitAlloc_64f* ippsFIRInitAlloc_64f;
extern ipp_signature::ippsFIROne_64f* ippsFIROne_64f;
extern ipp_signature::ippsFFTFwd_RToCCS_64f* ippsFFTFwd_RToCCS_64f;
extern ipp_signature::ippsFFTInitAlloc_R_64f* ippsFFTInitAlloc_R_64f;
extern ipp_signature::ippsFFTFree_R_64f* ippsFFTFree_R_64f;
extern ipp_signature::ippsRandUniform_Direct_16s* ippsRandUniform_Direct_16s;
extern ipp_signature::ippsRandGauss_Direct_16s* ippsRandGauss_Direct_16s;
extern ipp_signature::ippsThreshold_LTValGTVal_16s_I* ippsThreshold_LTValGTVal_16s_I;
extern ipp_signature::ippsTone_Direct_16s* ippsTone_Direct_16s;
extern ipp_signature::ippsTriangle_Direct_16s* ippsTriangle_Direct_16s;
extern ipp_signature::ippsSum_32f* ippsSum_32f;
extern ipp_signature::ippsSqr_32f_I* ippsSqr_32f_I;
extern ipp_signature::ippiConvert_16s32f_C1R* ippiConvert_16s32f_C1R;
extern ipp_signature::ippiConvert_8s32f_C1R* ippiConvert_8s32f_C1R;
extern ipp_signature::ippiConvert_32f16s_C1R* ippiConvert_32f16s_C1R;
extern ipp_signature::ippiConvert_32f8s_C1R* ippiConvert_32f8s_C1R;
extern ipp_signature::ippsIIRFree_32f* ippsIIRFree_32f;
extern ipp_signature::ippsIIRInitAlloc_32f* ippsIIRInitAlloc_32f;
extern ipp_signature::ippsIIR_32f* ippsIIR_32f;
extern ipp_signature::ippsIIR_32f_I* ippsIIR_32f_I;
extern ipp_signature::ippsMulC_32f* ippsMulC_32f;
extern ipp_signature::ippsDivC_32f_I* ippsDivC_32f_I;
extern ipp_signature::ippsIIRInit_BiQuad_32f* ippsIIRInit_BiQuad_32f;
extern ipp_signature::ippsIIRGetStateSize_BiQuad_32f* ippsIIRGetStateSize_BiQuad_32f;
extern ipp_signature::ippsSampleDown_32f* ippsSampleDown_32f;
extern ipp_signature::ippsPeriodicityLSPE_32f* ippsPeriodicityLSPE_32f;
extern ipp_signature::ippsCompensateOffset_32f_I* ippsCompensateOffset_32f_I;

// The unit's binding table, in binding order.
std::span<const Binding> Bindings();

// Binds every variable of the table (start-up of the unit).
void Initialize();
// Finalisation: the variables keep their values.
void Finalize();

} // namespace KRDispatcher
