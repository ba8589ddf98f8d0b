/*
 * Transforms N = 2^order real doubles to their CCS spectrum (N/2 + 1 complex bins) and back.
 * Orders up to 3 go to fixed small kernels. Larger ones treat the N reals as N/2 complex values,
 * so a bit reversal and a half-length complex plan do the main work, and a recombination pass
 * separates or merges the spectra of the even and odd samples. Initialisation builds the plan and
 * both recombination tables that the transforms later read from the spec.
 */
#include "primitives/fft_real.h"

#include "primitives/fft_plan.h"
#include "primitives/fft_real_recomb.h"
#include "primitives/fft_small.h"
#include "primitives/fft_tables.h"

namespace own {

namespace {

// The half-length plan and both recombination tables of a real order >= 4.
IppStatus InitTables(FFTSpecRecord* spec, int order)
{
    return FFTWithSinTable(order, [&](const double* sinTable) -> IppStatus {
        // The plan covers N/2 points, yet the sine table is laid out for the full order, so both
        // orders are passed.
        if (const IppStatus status = FFTInitTables(spec, order - 1, sinTable, order); status != ippStsNoErr) {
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
        return ippStsNoErr;
    });
}

}  // namespace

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
    const int order = pFFTSpec->order;
    const std::size_t n = std::size_t{1} << order;
    if (order <= 3) {
        const bool scaled = pFFTSpec->forwardScaled == 1;
        (scaled ? kFFTSmallRealFwdScaled : kFFTSmallRealFwd)[order](pSrc, pDst, pFFTSpec->scaleFactor);
    } else {
        // Acquired before the first write to pDst, so a failure here leaves in-place input intact.
        FFTWorkBuffer work;
        if (const IppStatus status = work.Acquire(pFFTSpec, pBuffer); status != ippStsNoErr) {
            return status;
        }
        auto* z = reinterpret_cast<Ipp64fc*>(pDst);
        FFTBitRev(pFFTSpec, reinterpret_cast<const Ipp64fc*>(pSrc), z, order - 1);
        FFTRunPlan(pFFTSpec, z, order - 1, work.Get(), false);
        // z[0] holds the sum of the even samples in r and of the odd ones in i; 4 and 2 give X0 =
        // 6 and X(N/2) = 2. RealRecombFwd starts at bin 1 and leaves this pair alone.
        const double r = pDst[0], i = pDst[1];
        pDst[0] = r + i;
        pDst[1] = r - i;
        RealRecombFwd(z, n / 2, pFFTSpec->recombFwd);
    }
    // Packed to CCS: bin N/2 moves to the end; the imaginary parts of bins 0
    // and N/2 are zero.
    if (n >= 2) {
        // pDst[1] must be saved before it is cleared below. With N = 8 it moves to pDst[8], so
        // pDst needs N + 2 doubles; order 0 also writes two.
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
    const int order = pFFTSpec->order;
    const std::size_t n = std::size_t{1} << order;
    const bool scaled = pFFTSpec->inverseScaled == 1;
    if (order <= 3) {
        // Rebuilds the packed layout the kernels take: for N = 8, X0, X4, then bins 1 to 3. The
        // imaginary parts of bins 0 and N/2 are ignored.
        pDst[0] = pSrc[0];
        if (n >= 2) {
            pDst[1] = pSrc[n];
            for (std::size_t k = 2; k < n; ++k) {
                pDst[k] = pSrc[k];
            }
        }
        (scaled ? kFFTSmallRealInvScaled : kFFTSmallRealInv)[order](pDst, pDst, pFFTSpec->scaleFactor);
        return ippStsNoErr;
    }
    FFTWorkBuffer work;
    if (const IppStatus status = work.Acquire(pFFTSpec, pBuffer); status != ippStsNoErr) {
        return status;
    }
    // Z[0] = (X0 + X(N/2)) + i(X0 - X(N/2)); both are read before dst is written.
    const double x0 = pSrc[0], xh = pSrc[n];
    // Like the other bins from RealRecombInv, this is twice the forward value: 6 and 2 give 8 +
    // 4i, not 4 + 2i.
    pDst[0] = x0 + xh;
    pDst[1] = x0 - xh;
    auto* z = reinterpret_cast<Ipp64fc*>(pDst);
    RealRecombInv(reinterpret_cast<const Ipp64fc*>(pSrc), z, n / 2, pFFTSpec->recombInv);
    FFTBitRev(pFFTSpec, z, z, order - 1);
    FFTRunPlan(pFFTSpec, z, order - 1, work.Get(), true);
    return ippStsNoErr;
}

IppStatus ippsConjCcs_64fc_I(Ipp64fc* pSrcDst, int len)
{
    if (pSrcDst == nullptr) {
        return ippStsNullPtrErr;
    }
    if (len <= 0) {
        return ippStsSizeErr;
    }
    // Fills the upper half from the mirrored lower bins: len 8 writes 5, 6, 7 from 3, 2, 1, and
    // len 5 writes 3, 4 from 2, 1. Sources lie below every written index; lengths 1 and 2 change
    // nothing.
    for (int m = len / 2 + 1; m < len; ++m) {
        pSrcDst[m] = {pSrcDst[len - m].re, -pSrcDst[len - m].im};
    }
    return ippStsNoErr;
}

IppStatus FFTWorkSize_R(const IppsFFTSpec_R_64f* pFFTSpec, int* pSize)
{
    return FFTWorkSize(pFFTSpec, kFFTSpecIdReal, pSize);
}

}  // namespace own
