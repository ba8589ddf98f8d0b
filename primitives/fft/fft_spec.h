#pragma once
// The FFT spec record shared by the complex and the real transforms. Callers
// hold it as an opaque IppsFFTSpec_C_64fc / IppsFFTSpec_R_64f pointer; both
// kinds have this one layout and are told apart by the id in the first word.

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_routes.h"

namespace own {

inline constexpr Ipp32u kFFTSpecIdComplex = 7;
struct FFTFourStepPlan;
inline constexpr Ipp32u kFFTSpecIdReal = 9;

struct FFTSpecRecord {
    Ipp32u id;            // kFFTSpecIdComplex, kFFTSpecIdReal; 0 once released
    Ipp32s order;         // the order given at creation (the real length's for a real spec)
    Ipp32s forwardScaled; // 1 when forward results are multiplied by scaleFactor
    Ipp32s inverseScaled; // 1 when inverse results are multiplied by scaleFactor
    double scaleFactor;   // 1/N or 1/sqrt(N); 0.0 when neither direction is scaled
    Ipp32s hint;          // stored, never read
    Ipp32s workSize;      // bytes of work buffer a transform needs; 0 when none
    Ipp32s planWorkSize;  // real spec: the bytes of it the half-length plan uses (the rest the inverse's)
    Ipp32s owned;         // 1: the record and its tables are freed by release
    Ipp32s* bitRevTable;
    // Orders 4 to 9: the twiddle triplet table. Orders >= 10: the large-plan
    // block, into which every pointer below points.
    Ipp64fc* twiddleBlock;
    Ipp64fc* quarterTwiddles;
    Ipp64fc* recombFwd; // real spec only
    Ipp64fc* recombInv; // real spec only
    Ipp64fc* levelTriplets[3];
    Ipp64fc* levelColumnTwiddles[3];
    // The four-step plan of the complex transform out of place (2^17 points
    // and more); null below.
    FFTFourStepPlan* fourStep;
    // The route of each placement (orders >= 3 of the plan).
    FFTRoutes routes;
};

// Creates a zero-filled record with the id, order, hint and normalisation of
// the flag (N = 2^order). Returns 0, -9, or -16 for a flag other than 1, 2, 4
// or 8 (nothing stays allocated then).
IppStatus FFTSpecCreate(FFTSpecRecord** record, Ipp32u id, int order, int flag, int hint);

// Clears the id and, when the record is owned, frees its tables and itself.
void FFTSpecRelease(FFTSpecRecord* spec);

// The InitAlloc entry points of both kinds: checks, record, and for orders
// >= 4 the tables that initTables(record) builds; a failure releases whatever
// was built. ppFFTSpec is written only on success.
template <class Spec, class InitTables>
IppStatus FFTSpecInitAlloc(Spec** ppFFTSpec, Ipp32u id, int order, int flag, int hint, InitTables initTables)
{
    if (ppFFTSpec == nullptr) {
        return ippStsNullPtrErr;
    }
    if (order < 0 || order > 30) {
        return ippStsFftOrderErr;
    }
    FFTSpecRecord* spec = nullptr;
    if (const IppStatus status = FFTSpecCreate(&spec, id, order, flag, hint); status != ippStsNoErr) {
        return status;
    }
    if (order >= 4) {
        if (const IppStatus status = initTables(spec); status != ippStsNoErr) {
            FFTSpecRelease(spec);
            return status;
        }
    }
    *ppFFTSpec = static_cast<Spec*>(spec);
    return ippStsNoErr;
}

// The Free entry points of both kinds: -8, -17 for a spec of another id, or
// the release.
IppStatus FFTSpecFree(FFTSpecRecord* spec, Ipp32u id);

// The checks every transform makes first: a null spec, a spec of another id,
// then a null source or destination.
IppStatus FFTCheckTransform(const FFTSpecRecord* spec, Ipp32u id, const void* pSrc, const void* pDst);

// The work-size query of both kinds: work size + 16, or 0 when none is needed.
IppStatus FFTWorkSize(const FFTSpecRecord* spec, Ipp32u id, int* pSize);

} // namespace own

struct IppsFFTSpec_C_64fc : own::FFTSpecRecord {};
struct IppsFFTSpec_R_64f : own::FFTSpecRecord {};
