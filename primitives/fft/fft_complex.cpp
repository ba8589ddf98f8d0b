/*
 * Complex transforms between caller arrays, forward and inverse through one template whose flag
 * picks the direction at compile time. A record is built first with its plan, then passed to the
 * transforms, and finally freed. Each transform checks its arguments, then runs either a small
 * fixed kernel or the planned route with a work buffer.
 */
#include "primitives/fft/fft_complex.h"

#include "primitives/fft/fft_plan.h"
#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_small.h"
#include "primitives/fft/large/fft_large.h"

namespace own {

namespace {

template <bool Inv>
IppStatus Transform(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer)
{
    // Must come first: the order, scaling fields and cells are read from the record only once this
    // has passed.
    if (const IppStatus status = FFTCheckTransform(pFFTSpec, kFFTSpecIdComplex, pSrc, pDst); status != ippStsNoErr) {
        return status;
    }
    const int order = pFFTSpec->order;
    // Orders 0 to 3 (1 to 8 points) index the kernel tables directly and return before any work
    // buffer is acquired, so pBuffer goes unused here.
    if (order <= 3) {
        const bool scaled = (Inv ? pFFTSpec->inverseScaled : pFFTSpec->forwardScaled) == 1;
        const FFTSmallComplexKernel* kernels =
            Inv ? (scaled ? kFFTSmallInvScaled : kFFTSmallInv) : (scaled ? kFFTSmallFwdScaled : kFFTSmallFwd);
        kernels[order](pSrc, pDst, pFFTSpec->scaleFactor);
        return ippStsNoErr;
    }
    FFTWorkBuffer work;
    // The need is worked out per call, since the kernel cell depends on where both arrays lie and
    // whether they coincide.
    if (const IppStatus status =
            work.Acquire(pFFTSpec, pBuffer, FFTKernelWork(pFFTSpec, pFFTSpec->cells.Of(pSrc, pDst), pSrc == pDst));
        status != ippStsNoErr) {
        return status;
    }
    FFTRun(pFFTSpec, pSrc, pDst, order, work.Get(), Inv);
    return ippStsNoErr;
}

} // namespace

IppStatus ippsFFTInitAlloc_C_64fc(IppsFFTSpec_C_64fc** ppFFTSpec, int order, int flag, IppHintAlgorithm hint)
{
    return FFTSpecInitAlloc(ppFFTSpec, kFFTSpecIdComplex, order, flag, hint, [order](FFTSpecRecord* spec) {
        return FFTWithSinTable(order,
                               [&](const double* sinTable) { return FFTInitPlan(spec, order, sinTable, order); });
    });
}

IppStatus ippsFFTFree_C_64fc(IppsFFTSpec_C_64fc* pFFTSpec) { return FFTSpecFree(pFFTSpec, kFFTSpecIdComplex); }

IppStatus ippsFFTFwd_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer)
{
    return Transform<false>(pSrc, pDst, pFFTSpec, pBuffer);
}

IppStatus ippsFFTInv_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer)
{
    return Transform<true>(pSrc, pDst, pFFTSpec, pBuffer);
}

IppStatus FFTWorkSize_C(const IppsFFTSpec_C_64fc* pFFTSpec, int* pSize)
{
    return FFTWorkSize(pFFTSpec, kFFTSpecIdComplex, pSize);
}

} // namespace own
