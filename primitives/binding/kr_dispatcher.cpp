// Binding table of KRDispatcher.
//
// Each row binds one pointer variable: the library entry of that name when the
// IPP library exports it, else the own implementation given in the row. A row
// whose own implementation is not written yet says nullptr; when own::<name>
// exists, include its header below and replace that nullptr with own::<name>
// (one line per name; the row only compiles when own::<name> has the exact type
// of ipp_signature::<name>). BIND_STATE rows belong to one opaque-state family
// (FFT specs, FIR or IIR states): a family is bound wholly to the library or
// wholly to the own implementations, so that no state crosses between them.

#include "primitives/binding/kr_dispatcher.h"
#include "primitives/samples/audio_analysis.h"
#include "primitives/samples/audio_vector_ops.h"
#include "primitives/fft/fft_real.h"
#include "primitives/filters/fir.h"
#include "primitives/filters/iir.h"
#include "primitives/image_side/image_convert.h"
#include "primitives/vectors/signal_generators.h"

namespace KRDispatcher {

ipp_signature::ippsAdd_16s_I* ippsAdd_16s_I = nullptr;
ipp_signature::ippsConjCcs_64fc_I* ippsConjCcs_64fc_I = nullptr;
ipp_signature::ippsFIRFree_64f* ippsFIRFree_64f = nullptr;
ipp_signature::ippsFIRInitAlloc_64f* ippsFIRInitAlloc_64f = nullptr;
ipp_signature::ippsFIROne_64f* ippsFIROne_64f = nullptr;
ipp_signature::ippsFFTFwd_RToCCS_64f* ippsFFTFwd_RToCCS_64f = nullptr;
ipp_signature::ippsFFTInitAlloc_R_64f* ippsFFTInitAlloc_R_64f = nullptr;
ipp_signature::ippsFFTFree_R_64f* ippsFFTFree_R_64f = nullptr;
ipp_signature::ippsRandUniform_Direct_16s* ippsRandUniform_Direct_16s = nullptr;
ipp_signature::ippsRandGauss_Direct_16s* ippsRandGauss_Direct_16s = nullptr;
ipp_signature::ippsThreshold_LTValGTVal_16s_I* ippsThreshold_LTValGTVal_16s_I = nullptr;
ipp_signature::ippsTone_Direct_16s* ippsTone_Direct_16s = nullptr;
ipp_signature::ippsTriangle_Direct_16s* ippsTriangle_Direct_16s = nullptr;
ipp_signature::ippsSum_32f* ippsSum_32f = nullptr;
ipp_signature::ippsSqr_32f_I* ippsSqr_32f_I = nullptr;
ipp_signature::ippiConvert_16s32f_C1R* ippiConvert_16s32f_C1R = nullptr;
ipp_signature::ippiConvert_8s32f_C1R* ippiConvert_8s32f_C1R = nullptr;
ipp_signature::ippiConvert_32f16s_C1R* ippiConvert_32f16s_C1R = nullptr;
ipp_signature::ippiConvert_32f8s_C1R* ippiConvert_32f8s_C1R = nullptr;
ipp_signature::ippsIIRFree_32f* ippsIIRFree_32f = nullptr;
ipp_signature::ippsIIRInitAlloc_32f* ippsIIRInitAlloc_32f = nullptr;
ipp_signature::ippsIIR_32f* ippsIIR_32f = nullptr;
ipp_signature::ippsIIR_32f_I* ippsIIR_32f_I = nullptr;
ipp_signature::ippsMulC_32f* ippsMulC_32f = nullptr;
ipp_signature::ippsDivC_32f_I* ippsDivC_32f_I = nullptr;
ipp_signature::ippsIIRInit_BiQuad_32f* ippsIIRInit_BiQuad_32f = nullptr;
ipp_signature::ippsIIRGetStateSize_BiQuad_32f* ippsIIRGetStateSize_BiQuad_32f = nullptr;
ipp_signature::ippsSampleDown_32f* ippsSampleDown_32f = nullptr;
ipp_signature::ippsPeriodicityLSPE_32f* ippsPeriodicityLSPE_32f = nullptr;
ipp_signature::ippsCompensateOffset_32f_I* ippsCompensateOffset_32f_I = nullptr;

std::span<const Binding> Bindings()
{
    static const Binding table[] = {
        BIND(ippsAdd_16s_I, own::ippsAdd_16s_I),
        BIND(ippsConjCcs_64fc_I, own::ippsConjCcs_64fc_I),
        BIND_STATE(ippsFIRFree_64f, own::ippsFIRFree_64f, StateFamily::fir),
        BIND_STATE(ippsFIRInitAlloc_64f, own::ippsFIRInitAlloc_64f, StateFamily::fir),
        BIND_STATE(ippsFIROne_64f, own::ippsFIROne_64f, StateFamily::fir),
        BIND_STATE(ippsFFTFwd_RToCCS_64f, own::ippsFFTFwd_RToCCS_64f, StateFamily::fftReal),
        BIND_STATE(ippsFFTInitAlloc_R_64f, own::ippsFFTInitAlloc_R_64f, StateFamily::fftReal),
        BIND_STATE(ippsFFTFree_R_64f, own::ippsFFTFree_R_64f, StateFamily::fftReal),
        BIND(ippsRandUniform_Direct_16s, own::ippsRandUniform_Direct_16s),
        BIND(ippsRandGauss_Direct_16s, own::ippsRandGauss_Direct_16s),
        BIND(ippsThreshold_LTValGTVal_16s_I, own::ippsThreshold_LTValGTVal_16s_I),
        BIND(ippsTone_Direct_16s, own::ippsTone_Direct_16s),
        BIND(ippsTriangle_Direct_16s, own::ippsTriangle_Direct_16s),
        BIND(ippsSum_32f, own::ippsSum_32f),
        BIND(ippsSqr_32f_I, own::ippsSqr_32f_I),
        BIND(ippiConvert_16s32f_C1R, own::ippiConvert_16s32f_C1R),
        BIND(ippiConvert_8s32f_C1R, own::ippiConvert_8s32f_C1R),
        BIND(ippiConvert_32f16s_C1R, own::ippiConvert_32f16s_C1R),
        BIND(ippiConvert_32f8s_C1R, own::ippiConvert_32f8s_C1R),
        BIND_STATE(ippsIIRFree_32f, own::ippsIIRFree_32f, StateFamily::iir),
        BIND_STATE(ippsIIRInitAlloc_32f, own::ippsIIRInitAlloc_32f, StateFamily::iir),
        BIND_STATE(ippsIIR_32f, own::ippsIIR_32f, StateFamily::iir),
        BIND_STATE(ippsIIR_32f_I, own::ippsIIR_32f_I, StateFamily::iir),
        BIND(ippsMulC_32f, own::ippsMulC_32f),
        BIND(ippsDivC_32f_I, own::ippsDivC_32f_I),
        BIND_STATE(ippsIIRInit_BiQuad_32f, own::ippsIIRInit_BiQuad_32f, StateFamily::iir),
        BIND_STATE(ippsIIRGetStateSize_BiQuad_32f, own::ippsIIRGetStateSize_BiQuad_32f, StateFamily::iir),
        BIND(ippsSampleDown_32f, own::ippsSampleDown_32f),
        BIND(ippsPeriodicityLSPE_32f, own::ippsPeriodicityLSPE_32f),
        BIND(ippsCompensateOffset_32f_I, own::ippsCompensateOffset_32f_I),
    };
    return table;
}

void Initialize()
{
    BindUnit(Bindings());
}

void Finalize() {}

} // namespace KRDispatcher
