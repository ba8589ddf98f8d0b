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

#include "primitives/nz_basic_dispatcher.h"
#include "primitives/normalize.h"
#include "primitives/norms.h"
#include "primitives/statistics.h"
#include "primitives/thresholds.h"
#include "primitives/image_side.h"
#include "primitives/signal_generators.h"

namespace NZBasicDispatcher {

// These definitions start null through constant initialization, so code that runs before other
// static constructors reads null and not garbage. They become callable only once Initialize has
// bound them, and a function whose row gives no own fallback can still be null afterwards. A new
// variable needs a definition here and a row in the table below; without the row nothing here
// would set it.
ipp_signature::ippsSub_32f_I* ippsSub_32f_I = nullptr;
ipp_signature::ippsMulC_32f_I* ippsMulC_32f_I = nullptr;
ipp_signature::ippsMul_32f_I* ippsMul_32f_I = nullptr;
ipp_signature::ippsConjCcs_64fc_I* ippsConjCcs_64fc_I = nullptr;
// The FFT pointers from here to ippsFFTFwd_CToC_64fc form two families. The C_64fc and CToC
// entries belong to fftComplex, the R_64f, RToCCS and CCSToR entries to fftReal. A spec allocated
// through one family's InitAlloc must be used and freed through pointers of that same family.
ipp_signature::ippsFFTFree_C_64fc* ippsFFTFree_C_64fc = nullptr;
ipp_signature::ippsFFTFree_R_64f* ippsFFTFree_R_64f = nullptr;
// CCS stores only the non-redundant half of a real signal's spectrum: 8 real samples give 5
// complex values, which is 10 doubles. The destination therefore needs two doubles more than the
// source for an even length.
ipp_signature::ippsFFTFwd_RToCCS_64f* ippsFFTFwd_RToCCS_64f = nullptr;
ipp_signature::ippsFFTInitAlloc_C_64fc* ippsFFTInitAlloc_C_64fc = nullptr;
ipp_signature::ippsFFTInitAlloc_R_64f* ippsFFTInitAlloc_R_64f = nullptr;
ipp_signature::ippsFFTInv_CCSToR_64f* ippsFFTInv_CCSToR_64f = nullptr;
ipp_signature::ippsFFTInv_CToC_64fc* ippsFFTInv_CToC_64fc = nullptr;
ipp_signature::ippsFFTFwd_CToC_64fc* ippsFFTFwd_CToC_64fc = nullptr;
// The complex window functions work in place and scale the real and imaginary parts by the same
// real weight. Their rows give no own fallback, so without the library they stay null.
ipp_signature::ippsWinBartlett_64fc_I* ippsWinBartlett_64fc_I = nullptr;
ipp_signature::ippsWinBlackman_64fc_I* ippsWinBlackman_64fc_I = nullptr;
ipp_signature::ippsWinHamming_64fc_I* ippsWinHamming_64fc_I = nullptr;
ipp_signature::ippsWinHann_64fc_I* ippsWinHann_64fc_I = nullptr;
ipp_signature::ippsWinKaiser_64fc_I* ippsWinKaiser_64fc_I = nullptr;
// The full linear convolution of 4 and 3 samples has 4 + 3 - 1 = 6 results, so the destination
// must be longer than either source.
ipp_signature::ippsConv_64f* ippsConv_64f = nullptr;
// The three norms of a difference have own fallbacks. For {1, 5} and {4, 1} the absolute
// differences are 3 and 4, which gives L1 = 7, L2 = 5 and Inf = 4.
ipp_signature::ippsNormDiff_L1_64f* ippsNormDiff_L1_64f = nullptr;
ipp_signature::ippsNormDiff_L2_64f* ippsNormDiff_L2_64f = nullptr;
ipp_signature::ippsNormDiff_Inf_64f* ippsNormDiff_Inf_64f = nullptr;
// From here to ippsMaxIndx_64f each row falls back to an own implementation, so these statistics
// do not depend on the library being present.
ipp_signature::ippsMean_64f* ippsMean_64f = nullptr;
ipp_signature::ippsMean_32f* ippsMean_32f = nullptr;
ipp_signature::ippsStdDev_64f* ippsStdDev_64f = nullptr;
ipp_signature::ippsMinIndx_64f* ippsMinIndx_64f = nullptr;
ipp_signature::ippsMaxIndx_64f* ippsMaxIndx_64f = nullptr;
// The suffix selects the normalization. For four samples of 1 at lag 2 the plain sum is 2; NormA
// divides by the length and gives 0.5, NormB divides by the number of overlapping pairs and gives
// 1. Swapping the two changes results without any compile error.
ipp_signature::ippsAutoCorr_NormA_64f* ippsAutoCorr_NormA_64f = nullptr;
ipp_signature::ippsAutoCorr_NormB_64f* ippsAutoCorr_NormB_64f = nullptr;
ipp_signature::ippsCrossCorr_64f* ippsCrossCorr_64f = nullptr;
// Normalization subtracts one constant and then divides by another: 7 with the constants 3 and 2
// becomes 2. The order of the two constants in a call therefore matters. Both real forms have own
// fallbacks.
ipp_signature::ippsNormalize_32f* ippsNormalize_32f = nullptr;
ipp_signature::ippsNormalize_64f* ippsNormalize_64f = nullptr;
ipp_signature::ippsDotProd_64f* ippsDotProd_64f = nullptr;
// The in-place and the two-buffer forms are separate pointers with separate own fallbacks, so a
// change to the comparison rule has to reach each of them to keep their results equal.
ipp_signature::ippsThreshold_32f_I* ippsThreshold_32f_I = nullptr;
ipp_signature::ippsThreshold_64f_I* ippsThreshold_64f_I = nullptr;
ipp_signature::ippsThreshold_64f* ippsThreshold_64f = nullptr;
// From here to ippsLn_64f the element-wise functions have no own fallback. Sqr and Sqrt differ by
// one letter and take the same parameters in IPP, so the compiler cannot catch one used for the
// other.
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
// Sfs marks a scale factor that divides the result by a power of two: the sample 1000 with factor
// 3 becomes 1000 / 8 = 125.
ipp_signature::ippsConvert_16s64f_Sfs* ippsConvert_16s64f_Sfs = nullptr;
// The bitwise functions treat elements as raw unsigned 32-bit words. Names with a C take one
// constant for the whole vector, those without it take a second vector.
ipp_signature::ippsAndC_32u_I* ippsAndC_32u_I = nullptr;
ipp_signature::ippsOrC_32u_I* ippsOrC_32u_I = nullptr;
ipp_signature::ippsOr_32u_I* ippsOr_32u_I = nullptr;
ipp_signature::ippsXorC_32u_I* ippsXorC_32u_I = nullptr;
ipp_signature::ippsXor_32u_I* ippsXor_32u_I = nullptr;
ipp_signature::ippsAnd_32u_I* ippsAnd_32u_I = nullptr;
// Unlike its integer neighbours this one has an own fallback. The scale applies to the finished
// sum: {2, 4} and {6, 5} give 12 + 20 = 32, and factor 3 turns that into 4.
ipp_signature::ippsDotProd_32s_Sfs* ippsDotProd_32s_Sfs = nullptr;
// For 3+4i the power is 25 and the magnitude 5, both real outputs, while the complex square
// further down is -7+24i. Choosing ippsSqr_64fc where the power is meant therefore gives a
// different kind of result.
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
// Complex numbers have no order, so IPP compares the magnitude with the level and keeps the phase:
// with a lower limit of 10, 3+4i of magnitude 5 becomes 6+8i. This group to ippsNormalize_64fc has
// own fallbacks.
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
// The integer forms with a constant carry a scale factor as well; a factor of 0 leaves the result
// unscaled, and results outside the 32-bit range saturate instead of wrapping.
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
// Saturation shows most easily with bytes: 200 + 100 is 300, which becomes 255 at scale factor 0
// but 150 at scale factor 1.
ipp_signature::ippsAdd_8u_ISfs* ippsAdd_8u_ISfs = nullptr;
ipp_signature::ippsConvert_32f64f* ippsConvert_32f64f = nullptr;
ipp_signature::ippsCopy_32f* ippsCopy_32f = nullptr;
ipp_signature::ippsCopy_64f* ippsCopy_64f = nullptr;
// Move is the variant for overlapping buffers, such as shifting samples within one array; the Copy
// functions give no such guarantee. Replacing it by ippsCopy_64f could corrupt shifted data.
ipp_signature::ippsMove_64f* ippsMove_64f = nullptr;
ipp_signature::ippsCopy_8u* ippsCopy_8u = nullptr;
ipp_signature::ippsDiv_32s_ISfs* ippsDiv_32s_ISfs = nullptr;
// In-place division puts the destination on top: pSrcDst[n] becomes pSrcDst[n] / pSrc[n]. With 12
// in the destination and 3 in the source the result is 4.
ipp_signature::ippsDiv_64f_I* ippsDiv_64f_I = nullptr;
ipp_signature::ippsDiv_64fc_I* ippsDiv_64fc_I = nullptr;
ipp_signature::ippsDivC_64f_I* ippsDivC_64f_I = nullptr;
// Both extremes have own fallbacks, in contrast to the arithmetic entries around them.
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
// In-place subtraction takes the source away from the destination, so a destination of 10 and a
// source of 3 leave 7. Exchanging the buffers flips the sign and also changes which one is
// overwritten.
ipp_signature::ippsSub_64f_I* ippsSub_64f_I = nullptr;
ipp_signature::ippsSub_64fc_I* ippsSub_64fc_I = nullptr;
ipp_signature::ippsSub_8u_ISfs* ippsSub_8u_ISfs = nullptr;
ipp_signature::ippsSum_64f* ippsSum_64f = nullptr;
ipp_signature::ippsVectorJaehne_64f* ippsVectorJaehne_64f = nullptr;
// The real windows come in pairs, one overwriting its input and one writing to a second buffer.
// Neither has an own fallback.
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
// Lengths count elements and not bytes: a length of 10 clears 80 bytes through ippsZero_64f but
// only 10 through ippsZero_8u.
ipp_signature::ippsZero_16s* ippsZero_16s = nullptr;
ipp_signature::ippsZero_32s* ippsZero_32s = nullptr;
ipp_signature::ippsZero_64f* ippsZero_64f = nullptr;
ipp_signature::ippsZero_32f* ippsZero_32f = nullptr;
ipp_signature::ippsZero_64fc* ippsZero_64fc = nullptr;
ipp_signature::ippsZero_8u* ippsZero_8u = nullptr;
ipp_signature::ippsSubC_32s_Sfs* ippsSubC_32s_Sfs = nullptr;
ipp_signature::ippsSubC_64fc* ippsSubC_64fc = nullptr;
// The reversed form computes the constant minus the element. For the element 3 and the constant 10
// it gives 7, where the plain SubC gives -7.
ipp_signature::ippsSubCRev_32s_Sfs* ippsSubCRev_32s_Sfs = nullptr;
ipp_signature::ippsSubCRev_64f* ippsSubCRev_64f = nullptr;
ipp_signature::ippsSubCRev_64fc* ippsSubCRev_64fc = nullptr;
ipp_signature::ippsDivC_64fc* ippsDivC_64fc = nullptr;
ipp_signature::ippsMulC_64fc* ippsMulC_64fc = nullptr;
ipp_signature::ippsMulC_32s_Sfs* ippsMulC_32s_Sfs = nullptr;
ipp_signature::ippsOrC_32u* ippsOrC_32u = nullptr;
ipp_signature::ippsXorC_32u* ippsXorC_32u = nullptr;
// The elements are signed, so a right shift keeps the sign: -8 shifted by 1 becomes -4.
ipp_signature::ippsLShiftC_32s* ippsLShiftC_32s = nullptr;
ipp_signature::ippsRShiftC_32s* ippsRShiftC_32s = nullptr;
ipp_signature::ippsLShiftC_32s_I* ippsLShiftC_32s_I = nullptr;
ipp_signature::ippsRShiftC_32s_I* ippsRShiftC_32s_I = nullptr;
ipp_signature::ippsConvert_64f32f* ippsConvert_64f32f = nullptr;
ipp_signature::ippsConvert_64f32s_Sfs* ippsConvert_64f32s_Sfs = nullptr;
// No scale factor is needed in this direction, because a double holds each 32-bit integer exactly.
// The same conversion to a single rounds once a value needs more than 24 significant bits.
ipp_signature::ippsConvert_32s64f* ippsConvert_32s64f = nullptr;
ipp_signature::ippiMirror_8u_C3IR* ippiMirror_8u_C3IR = nullptr;
ipp_signature::ippsReal_64fc* ippsReal_64fc = nullptr;
ipp_signature::ippsImag_64fc* ippsImag_64fc = nullptr;
ipp_signature::ippsConvert_32f32s_Sfs* ippsConvert_32f32s_Sfs = nullptr;
ipp_signature::ippsConvert_32s32f* ippsConvert_32s32f = nullptr;
ipp_signature::ippsSwapBytes_16u* ippsSwapBytes_16u = nullptr;
// Elements here are three bytes wide, so the length counts triples; bytes 1, 2, 3 become 3, 2, 1.
ipp_signature::ippsSwapBytes_24u* ippsSwapBytes_24u = nullptr;
ipp_signature::ippsSwapBytes_32u* ippsSwapBytes_32u = nullptr;
ipp_signature::ippsSwapBytes_32u_I* ippsSwapBytes_32u_I = nullptr;
ipp_signature::ippsAutoCorr_64f* ippsAutoCorr_64f = nullptr;
ipp_signature::ippiCopy_32s_C1R* ippiCopy_32s_C1R = nullptr;
// The three FIR pointers share one opaque state and carry the family mark fir in the table. A row
// added for another function on this state needs the same mark, or it could be bound to a
// different implementation than the allocator.
ipp_signature::ippsFIR_64f* ippsFIR_64f = nullptr;
ipp_signature::ippsFIRFree_64f* ippsFIRFree_64f = nullptr;
ipp_signature::ippsFIRInitAlloc_64f* ippsFIRInitAlloc_64f = nullptr;
// This and the next three image functions have own fallbacks from the image header. Their steps
// are in bytes and a pixel takes four, so a row of 10 pixels needs a step of at least 40.
ipp_signature::ippiAlphaComp_8u_AC4R* ippiAlphaComp_8u_AC4R = nullptr;
ipp_signature::ippiCopy_8u_C4R* ippiCopy_8u_C4R = nullptr;
ipp_signature::ippiSet_8u_C4R* ippiSet_8u_C4R = nullptr;
// Each channel has its own levels and values. With levels 0 and 255 mapped to 255 and 0, an input
// of 55 becomes 200; inputs outside the levels pass through unchanged.
ipp_signature::ippiLUT_Linear_8u_C4R* ippiLUT_Linear_8u_C4R = nullptr;
ipp_signature::ippsRandUniform_Direct_64f* ippsRandUniform_Direct_64f = nullptr;
ipp_signature::ippsSVD_64f_D2L* ippsSVD_64f_D2L = nullptr;

// Gives read access to the whole table without touching a pointer variable; the binding itself
// happens in Initialize.
std::span<const Binding> Bindings()
{
    // The table is static because the returned span only refers to it; a local array would be gone
    // when the caller reads it. A fallback of nullptr means the variable ends up null if the
    // library lacks the entry: ippsMean_64f stays usable without the library, ippsAbs_64f does
    // not. State rows of one family must carry the same mark, since a plain BIND would let a
    // single function go its own way.
    static const Binding table[] = {
        BIND(ippsSub_32f_I, nullptr),
        BIND(ippsMulC_32f_I, nullptr),
        BIND(ippsMul_32f_I, nullptr),
        BIND(ippsConjCcs_64fc_I, nullptr),
        BIND_STATE(ippsFFTFree_C_64fc, nullptr, StateFamily::fftComplex),
        BIND_STATE(ippsFFTFree_R_64f, nullptr, StateFamily::fftReal),
        BIND_STATE(ippsFFTFwd_RToCCS_64f, nullptr, StateFamily::fftReal),
        BIND_STATE(ippsFFTInitAlloc_C_64fc, nullptr, StateFamily::fftComplex),
        BIND_STATE(ippsFFTInitAlloc_R_64f, nullptr, StateFamily::fftReal),
        BIND_STATE(ippsFFTInv_CCSToR_64f, nullptr, StateFamily::fftReal),
        BIND_STATE(ippsFFTInv_CToC_64fc, nullptr, StateFamily::fftComplex),
        BIND_STATE(ippsFFTFwd_CToC_64fc, nullptr, StateFamily::fftComplex),
        BIND(ippsWinBartlett_64fc_I, nullptr),
        BIND(ippsWinBlackman_64fc_I, nullptr),
        BIND(ippsWinHamming_64fc_I, nullptr),
        BIND(ippsWinHann_64fc_I, nullptr),
        BIND(ippsWinKaiser_64fc_I, nullptr),
        BIND(ippsConv_64f, nullptr),
        BIND(ippsNormDiff_L1_64f, own::ippsNormDiff_L1_64f),
        BIND(ippsNormDiff_L2_64f, own::ippsNormDiff_L2_64f),
        BIND(ippsNormDiff_Inf_64f, own::ippsNormDiff_Inf_64f),
        BIND(ippsMean_64f, own::ippsMean_64f),
        BIND(ippsMean_32f, own::ippsMean_32f),
        BIND(ippsStdDev_64f, own::ippsStdDev_64f),
        BIND(ippsMinIndx_64f, own::ippsMinIndx_64f),
        BIND(ippsMaxIndx_64f, own::ippsMaxIndx_64f),
        BIND(ippsAutoCorr_NormA_64f, nullptr),
        BIND(ippsAutoCorr_NormB_64f, nullptr),
        BIND(ippsCrossCorr_64f, nullptr),
        BIND(ippsNormalize_32f, own::ippsNormalize_32f),
        BIND(ippsNormalize_64f, own::ippsNormalize_64f),
        BIND(ippsDotProd_64f, own::ippsDotProd_64f),
        BIND(ippsThreshold_32f_I, own::ippsThreshold_32f_I),
        BIND(ippsThreshold_64f_I, own::ippsThreshold_64f_I),
        BIND(ippsThreshold_64f, own::ippsThreshold_64f),
        BIND(ippsAbs_64f_I, nullptr),
        BIND(ippsAbs_64f, nullptr),
        BIND(ippsSqr_64f_I, nullptr),
        BIND(ippsSqr_64f, nullptr),
        BIND(ippsSqrt_64f_I, nullptr),
        BIND(ippsSqrt_64f, nullptr),
        BIND(ippsExp_64f_I, nullptr),
        BIND(ippsExp_64f, nullptr),
        BIND(ippsLn_64f_I, nullptr),
        BIND(ippsLn_64f, nullptr),
        BIND(ippsConvert_16s64f_Sfs, nullptr),
        BIND(ippsAndC_32u_I, nullptr),
        BIND(ippsOrC_32u_I, nullptr),
        BIND(ippsOr_32u_I, nullptr),
        BIND(ippsXorC_32u_I, nullptr),
        BIND(ippsXor_32u_I, nullptr),
        BIND(ippsAnd_32u_I, nullptr),
        BIND(ippsDotProd_32s_Sfs, own::ippsDotProd_32s_Sfs),
        BIND(ippsPowerSpectr_64fc, nullptr),
        BIND(ippsPhase_64fc, nullptr),
        BIND(ippsMagnitude_64fc, nullptr),
        BIND(ippsSqr_64fc, nullptr),
        BIND(ippsSqrt_64fc_I, nullptr),
        BIND(ippsSqrt_64fc, nullptr),
        BIND(ippsSqr_64fc_I, nullptr),
        BIND(ippsAutoCorr_64fc, nullptr),
        BIND(ippsAutoCorr_NormA_64fc, nullptr),
        BIND(ippsAutoCorr_NormB_64fc, nullptr),
        BIND(ippsCrossCorr_64fc, nullptr),
        BIND(ippsThreshold_64fc, own::ippsThreshold_64fc),
        BIND(ippsThreshold_64fc_I, own::ippsThreshold_64fc_I),
        BIND(ippsDotProd_64fc, own::ippsDotProd_64fc),
        BIND(ippsNormalize_64fc, own::ippsNormalize_64fc),
        BIND(ippsDivC_64fc_I, nullptr),
        BIND(ippsMulC_64fc_I, nullptr),
        BIND(ippsSubC_64fc_I, nullptr),
        BIND(ippsAddC_64fc_I, nullptr),
        BIND(ippsRealToCplx_64f, nullptr),
        BIND(ippsRealToCplx_32f, nullptr),
        BIND(ippsSubC_32s_ISfs, nullptr),
        BIND(ippsAddC_32s_ISfs, nullptr),
        BIND(ippsAddC_32s_Sfs, nullptr),
        BIND(ippsAddC_64f, nullptr),
        BIND(ippsSubC_64f, nullptr),
        BIND(ippsSubC_64f_I, nullptr),
        BIND(ippsMulC_64f, nullptr),
        BIND(ippsDivC_64f, nullptr),
        BIND(ippsAddC_64f_I, nullptr),
        BIND(ippsAddC_64fc, nullptr),
        BIND(ippsAndC_32u, nullptr),
        BIND(ippsAdd_32s_ISfs, nullptr),
        BIND(ippsMulC_32s_ISfs, nullptr),
        BIND(ippsAdd_64f, nullptr),
        BIND(ippsAdd_64f_I, nullptr),
        BIND(ippsAdd_64fc, nullptr),
        BIND(ippsAdd_64fc_I, nullptr),
        BIND(ippsAdd_8u_ISfs, nullptr),
        BIND(ippsConvert_32f64f, nullptr),
        BIND(ippsCopy_32f, nullptr),
        BIND(ippsCopy_64f, nullptr),
        BIND(ippsMove_64f, nullptr),
        BIND(ippsCopy_8u, nullptr),
        BIND(ippsDiv_32s_ISfs, nullptr),
        BIND(ippsDiv_64f_I, nullptr),
        BIND(ippsDiv_64fc_I, nullptr),
        BIND(ippsDivC_64f_I, nullptr),
        BIND(ippsMax_64f, own::ippsMax_64f),
        BIND(ippsMin_64f, own::ippsMin_64f),
        BIND(ippsMul_32s_ISfs, nullptr),
        BIND(ippsMul_64f_I, nullptr),
        BIND(ippsMul_64f, nullptr),
        BIND(ippsMul_32f, nullptr),
        BIND(ippsMul_64fc_I, nullptr),
        BIND(ippsMul_8u_ISfs, nullptr),
        BIND(ippsMulC_64f_I, nullptr),
        BIND(ippsSet_32s, nullptr),
        BIND(ippsSet_64f, nullptr),
        BIND(ippsSet_32f, nullptr),
        BIND(ippsSet_64fc, nullptr),
        BIND(ippsSet_8u, nullptr),
        BIND(ippsSub_32s_ISfs, nullptr),
        BIND(ippsSub_64f_I, nullptr),
        BIND(ippsSub_64fc_I, nullptr),
        BIND(ippsSub_8u_ISfs, nullptr),
        BIND(ippsSum_64f, own::ippsSum_64f),
        BIND(ippsVectorJaehne_64f, nullptr),
        BIND(ippsWinBartlett_64f_I, nullptr),
        BIND(ippsWinBartlett_64f, nullptr),
        BIND(ippsWinBlackman_64f_I, nullptr),
        BIND(ippsWinBlackman_64f, nullptr),
        BIND(ippsWinHamming_64f_I, nullptr),
        BIND(ippsWinHamming_64f, nullptr),
        BIND(ippsWinHann_64f_I, nullptr),
        BIND(ippsWinHann_64f, nullptr),
        BIND(ippsWinKaiser_64f_I, nullptr),
        BIND(ippsWinKaiser_64f, nullptr),
        BIND(ippsZero_16s, nullptr),
        BIND(ippsZero_32s, nullptr),
        BIND(ippsZero_64f, nullptr),
        BIND(ippsZero_32f, nullptr),
        BIND(ippsZero_64fc, nullptr),
        BIND(ippsZero_8u, nullptr),
        BIND(ippsSubC_32s_Sfs, nullptr),
        BIND(ippsSubC_64fc, nullptr),
        BIND(ippsSubCRev_32s_Sfs, nullptr),
        BIND(ippsSubCRev_64f, nullptr),
        BIND(ippsSubCRev_64fc, nullptr),
        BIND(ippsDivC_64fc, nullptr),
        BIND(ippsMulC_64fc, nullptr),
        BIND(ippsMulC_32s_Sfs, nullptr),
        BIND(ippsOrC_32u, nullptr),
        BIND(ippsXorC_32u, nullptr),
        BIND(ippsLShiftC_32s, nullptr),
        BIND(ippsRShiftC_32s, nullptr),
        BIND(ippsLShiftC_32s_I, nullptr),
        BIND(ippsRShiftC_32s_I, nullptr),
        BIND(ippsConvert_64f32f, nullptr),
        BIND(ippsConvert_64f32s_Sfs, nullptr),
        BIND(ippsConvert_32s64f, nullptr),
        BIND(ippiMirror_8u_C3IR, nullptr),
        BIND(ippsReal_64fc, nullptr),
        BIND(ippsImag_64fc, nullptr),
        BIND(ippsConvert_32f32s_Sfs, nullptr),
        BIND(ippsConvert_32s32f, nullptr),
        BIND(ippsSwapBytes_16u, nullptr),
        BIND(ippsSwapBytes_24u, nullptr),
        BIND(ippsSwapBytes_32u, nullptr),
        BIND(ippsSwapBytes_32u_I, nullptr),
        BIND(ippsAutoCorr_64f, nullptr),
        BIND(ippiCopy_32s_C1R, nullptr),
        BIND_STATE(ippsFIR_64f, nullptr, StateFamily::fir),
        BIND_STATE(ippsFIRFree_64f, nullptr, StateFamily::fir),
        BIND_STATE(ippsFIRInitAlloc_64f, nullptr, StateFamily::fir),
        BIND(ippiAlphaComp_8u_AC4R, own::ippiAlphaComp_8u_AC4R),
        BIND(ippiCopy_8u_C4R, own::ippiCopy_8u_C4R),
        BIND(ippiSet_8u_C4R, own::ippiSet_8u_C4R),
        BIND(ippiLUT_Linear_8u_C4R, own::ippiLUT_Linear_8u_C4R),
        BIND(ippsRandUniform_Direct_64f, own::ippsRandUniform_Direct_64f),
        // No own implementation: nil unless the signal library exports it (nothing calls it).
        BIND(ippsSVD_64f_D2L, nullptr),
    };
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be updated.
    return table;
}

// Has to finish before the first call through a pointer of this namespace. The pointers are plain
// variables without synchronization, so other threads must not use them while they are being set.
void Initialize()
{
    // Initialize returns nothing, so a caller learns that a function is unavailable only by
    // testing its pointer for null.
    BindUnit(Bindings());
}

// Has nothing to release: the pointers keep their values, and the table lives until the program
// ends.
void Finalize() {}

} // namespace NZBasicDispatcher
