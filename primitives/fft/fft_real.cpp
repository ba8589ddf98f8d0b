/*
 * Real transforms of N = 2^order doubles, run through a complex plan of half that length and a
 * recombination step. Making a record builds the plan, both recombination tables and the work
 * size, and the transforms then read them from it. Both directions work on a packed spectrum that
 * keeps the real bin N/2 in the second double, and the entry points here convert between that and
 * CCS.
 */
#include "primitives/fft/fft_real.h"

#include "primitives/fft/fft_choose.h"
#include "primitives/fft/fft_plan.h"
#include "primitives/fft/fft_routes.h"
#include "primitives/fft/fft_tables.h"
#include "primitives/fft/real/fft_real_pipeline.h"
#include "primitives/fft/real/fft_real_recomb.h"

namespace own {

namespace {

// The half-length plan and both recombination tables of a real order >= 4,
// then the kernels the process chose for the order.
IppStatus InitTables(FFTSpecRecord* spec, int order)
{
    return FFTWithSinTable(order, [&](const double* sinTable) -> IppStatus {
        // The plan has order - 1, but the sine table is of the full order because the
        // recombination tables below are filled from it too.
        if (const IppStatus status = FFTInitPlan(spec, order - 1, sinTable, order); status != ippStsNoErr) {
            return status;
        }
        spec->recombFwd = static_cast<Ipp64fc*>(FFTAlloc(RealRecombTableBytes(order)));
        if (spec->recombFwd == nullptr) {
            return ippStsMemAllocErr;
        }
        RealRecombTableFwd(order, sinTable, spec->recombFwd);
        spec->recombInv = static_cast<Ipp64fc*>(FFTAlloc(RealRecombTableBytes(order)));
        if (spec->recombInv == nullptr) {
            return ippStsMemAllocErr;
        }
        RealRecombTableInv(order, sinTable, spec->recombInv);
        // Asked by order alone, whatever the placement or processor. The room comes on top of the
        // work size FFTInitPlan has set, so this must follow it. The last term is one double a
        // point: 16384 bytes at order 11.
        if (FFTRealInvRouteServes(FFTRealInvRoute::Apart, order) ||
            FFTRealFwdRouteServes(FFTRealFwdRoute::Apart, order)) {
            spec->workSize = static_cast<Ipp32s>(FFTRound64(static_cast<std::size_t>(spec->workSize)) + 64 +
                                                 (std::size_t{8} << order));
        }
        // FFTInitPlan has kernels chosen only for complex records; a real one waits until its
        // recombination tables and work room are there.
        return FFTChooseKernels(spec);
    });
}

} // namespace

IppStatus ippsFFTInitAlloc_R_64f(IppsFFTSpec_R_64f** ppFFTSpec, int order, int flag, IppHintAlgorithm hint)
{
    return FFTSpecInitAlloc(ppFFTSpec, kFFTSpecIdReal, order, flag, hint,
                            [order](FFTSpecRecord* spec) { return InitTables(spec, order); });
}

IppStatus ippsFFTFree_R_64f(IppsFFTSpec_R_64f* pFFTSpec) { return FFTSpecFree(pFFTSpec, kFFTSpecIdReal); }

IppStatus ippsFFTFwd_RToCCS_64f(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer)
{
    if (const IppStatus status = FFTCheckTransform(pFFTSpec, kFFTSpecIdReal, pSrc, pDst); status != ippStsNoErr) {
        return status;
    }
    if (const IppStatus status = FFTRealFwdPacked(pFFTSpec, pSrc, pDst, pBuffer); status != ippStsNoErr) {
        return status;
    }
    // Packed to CCS: bin N/2 moves to the end; the imaginary parts of bins 0
    // and N/2 are zero.
    const std::size_t n = std::size_t{1} << pFFTSpec->order;
    // With N = 8, pDst[1] goes to pDst[8] and pDst[9] becomes zero. The move must come before
    // pDst[1] is cleared below. A single point has bin 0 only.
    if (n >= 2) {
        pDst[n] = pDst[1];
        pDst[n + 1] = 0.0;
    }
    pDst[1] = 0.0;
    return ippStsNoErr;
}

IppStatus ippsFFTInv_CCSToR_64f(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer)
{
    if (const IppStatus status = FFTCheckTransform(pFFTSpec, kFFTSpecIdReal, pSrc, pDst); status != ippStsNoErr) {
        return status;
    }
    const std::size_t n = std::size_t{1} << pFFTSpec->order;
    // Bin N/2 is read before the call and passed by value, since the packed form has no place for
    // it at the end.
    return FFTRealInvPacked(pFFTSpec, pSrc, n >= 2 ? pSrc[n] : 0.0, pDst, pBuffer);
}

IppStatus ippsConjCcs_64fc_I(Ipp64fc* pSrcDst, int len)
{
    if (pSrcDst == nullptr) {
        return ippStsNullPtrErr;
    }
    if (len <= 0) {
        return ippStsSizeErr;
    }
    // Length 8 fills 5, 6, 7 from 3, 2, 1 and leaves 4 alone; length 7 fills 4, 5, 6 from 3, 2, 1.
    // Sources lie in the lower half, which is never written, and lengths 1 and 2 change nothing.
    for (int m = len / 2 + 1; m < len; ++m) {
        pSrcDst[m] = {pSrcDst[len - m].re, -pSrcDst[len - m].im};
    }
    return ippStsNoErr;
}

IppStatus FFTWorkSize_R(const IppsFFTSpec_R_64f* pFFTSpec, int* pSize)
{
    return FFTWorkSize(pFFTSpec, kFFTSpecIdReal, pSize);
}

IppStatus ippsFFTGetBufSize_R_64f(const IppsFFTSpec_R_64f* pFFTSpec, int* pSize)
{
    return FFTWorkSize_R(pFFTSpec, pSize);
}

} // namespace own
