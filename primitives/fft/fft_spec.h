#pragma once
// The FFT record shared by the complex and the real transforms. Callers
// hold it as an opaque IppsFFTSpec_C_64fc / IppsFFTSpec_R_64f pointer; both
// kinds have this one layout and are told apart by the id in the first word.

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_cells.h"

namespace own {

inline constexpr Ipp32u kFFTSpecIdComplex = 7;
inline constexpr Ipp32u kFFTSpecIdReal = 9;

// A complex transform of 2^17 points and more in four steps (see
// large/fft_four_step.h): N = N1 * N2 as rows of N1 and columns of N2, each
// run by a record of its own, and the twiddles between them.
struct FFTFourStepPlan {
    int rowBits;            // N1 = 2^rowBits points in each transform of the first step
    int columnBits;         // N2 = 2^columnBits in each of the last step
    std::size_t side;       // sequences copied side by side (B)
    std::size_t stride;     // values from one copied sequence to the next in the work buffer
    FFTSpecRecord* rows;    // the N1-point plan
    FFTSpecRecord* columns; // the N2-point plan
    // W_N^(n2 k1) = W_N^(n2 b) W_N^(n2 kLow a), k1 = kLow a + b: for each n2
    // the kLow values W_N^(n2 b) (kLowRoom apart) and the N1 / kLow values
    // W_N^(n2 kLow a). A table of all N would be read as a third array beside
    // the source and the destination.
    Ipp64fc* low;
    Ipp64fc* high;
};

struct FFTSpecRecord {
    Ipp32u id;            // kFFTSpecIdComplex, kFFTSpecIdReal; 0 once released
    Ipp32s order;         // the order given at creation (the real length's for a real record)
    Ipp32s forwardScaled; // 1 when forward results are multiplied by scaleFactor
    Ipp32s inverseScaled; // 1 when inverse results are multiplied by scaleFactor
    double scaleFactor;   // 1/N or 1/sqrt(N); 0.0 when neither direction is scaled
    Ipp32s hint;          // stored, never read
    Ipp32s workSize;      // bytes of work buffer the record's transforms need at most; 0 when none
    Ipp32s planWorkSize;  // the bytes of it the complex plan uses (a real record's half-length plan)
    Ipp32s apartWorkSize; // of those, the bytes only FirstPassesApart uses (its data on whole lines)
    Ipp32s owned;         // 1: the record and its tables are freed by release
    // The tables the cells' routes read (see FFTTablesFor); null where none
    // does. The bit reversal beside either of: up to 2^9 points the passes'
    // table; from 2^10 the large-plan block, into which every pointer below
    // points.
    Ipp32s* bitRevTable;
    Ipp64fc* twiddleBlock;
    Ipp64fc* quarterTwiddles;
    Ipp64fc* recombFwd; // real record only
    Ipp64fc* recombInv; // real record only
    Ipp64fc* levelTriplets[3];
    Ipp64fc* levelColumnTwiddles[3];
    // The levels of the large plan (orders >= 10).
    FFTSplitShape split;
    // The four-step plan (2^17 points and more); null below.
    FFTFourStepPlan* fourStep;
    // The kernel of each cell (orders >= 3 of the plan).
    FFTCells cells;
};

// The transform of 2^m values from src into dst (src itself in place) by the
// kernel of its cell: natural order, scaled when the direction's flag is set.
inline void FFTRun(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work, bool inverse)
{
    const FFTKernel& kernel = spec->cells.Of(src, dst);
    (inverse ? kernel.inverse : kernel.forward)(spec, src, dst, m, work);
}

// The work buffer of one transform: none when the call needs none (`bytes`,
// what the way it runs uses), else the caller's buffer from its next 16-byte
// boundary, else a block of `bytes` for this call.
class FFTWorkBuffer {
public:
    FFTWorkBuffer() = default;
    FFTWorkBuffer(const FFTWorkBuffer&) = delete;
    FFTWorkBuffer& operator=(const FFTWorkBuffer&) = delete;
    // Inline, as the checks below: at the small orders a transform takes some
    // hundred nanoseconds, of which calls here would be a tenth.
    ~FFTWorkBuffer()
    {
        if (owned_ != nullptr) {
            Release();
        }
    }

    // 0, or -9 when the block cannot be allocated.
    IppStatus Acquire(const FFTSpecRecord* spec, Ipp8u* pBuffer, std::size_t bytes)
    {
        return spec->workSize == 0 || bytes == 0 ? ippStsNoErr : Take(pBuffer, bytes);
    }
    void* Get() const { return work_; }

private:
    IppStatus Take(Ipp8u* pBuffer, std::size_t bytes);
    void Release();

    void* work_ = nullptr;
    void* owned_ = nullptr;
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

// The Free entry points of both kinds: -8, -17 for a record of another id, or
// the release.
IppStatus FFTSpecFree(FFTSpecRecord* spec, Ipp32u id);

// The checks every transform makes first: a null record, a record of another id,
// then a null source or destination.
inline IppStatus FFTCheckTransform(const FFTSpecRecord* spec, Ipp32u id, const void* pSrc, const void* pDst)
{
    if (spec == nullptr) {
        return ippStsNullPtrErr;
    }
    if (spec->id != id) {
        return ippStsContextMatchErr;
    }
    return pSrc == nullptr || pDst == nullptr ? ippStsNullPtrErr : ippStsNoErr;
}

// The work-size query of both kinds: work size + 16, or 0 when none is needed.
IppStatus FFTWorkSize(const FFTSpecRecord* spec, Ipp32u id, int* pSize);

} // namespace own

struct IppsFFTSpec_C_64fc : own::FFTSpecRecord {};
struct IppsFFTSpec_R_64f : own::FFTSpecRecord {};
