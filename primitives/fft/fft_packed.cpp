/*
 * The real transforms run in Perm order; the Pack variants reuse that path and only relocate the
 * X[N/2] value, after the forward transform or before the inverse one. Arguments are checked
 * first, and the first failing status goes straight back to the caller. The two products need no
 * FFT record, so the parity of len alone tells them whether an X[N/2] value is present.
 */
#include "primitives/fft/fft_packed.h"

#include <cstring>

#include "primitives/fft/fft_spec.h"
#include "primitives/fft/real/fft_real_pipeline.h"

namespace own {

namespace {

std::size_t Points(const FFTSpecRecord* spec) { return std::size_t{1} << spec->order; }

using Ext = long double;

IppStatus CheckProduct(const Ipp64f* pSrc, const Ipp64f* pSrcDst, int len)
{
    if (pSrc == nullptr || pSrcDst == nullptr) {
        return ippStsNullPtrErr;
    }
    return len < 1 ? ippStsSizeErr : ippStsNoErr;
}

} // namespace

IppStatus RealFFTFwdPerm(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer)
{
    if (const IppStatus status = FFTCheckTransform(pFFTSpec, kFFTSpecIdReal, pSrc, pDst); status != ippStsNoErr) {
        return status;
    }
    return FFTRealFwdPacked(pFFTSpec, pSrc, pDst, pBuffer);
}

IppStatus RealFFTInvPerm(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer)
{
    if (const IppStatus status = FFTCheckTransform(pFFTSpec, kFFTSpecIdReal, pSrc, pDst); status != ippStsNoErr) {
        return status;
    }
    // X[N/2] travels as its own argument; a one-point record has no pSrc[1] to read, so it gets
    // 0.0.
    return FFTRealInvPacked(pFFTSpec, pSrc, Points(pFFTSpec) >= 2 ? pSrc[1] : 0.0, pDst, pBuffer);
}

IppStatus RealFFTFwdPack(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer)
{
    if (const IppStatus status = RealFFTFwdPerm(pSrc, pDst, pFFTSpec, pBuffer); status != ippStsNoErr) {
        return status;
    }
    const std::size_t n = Points(pFFTSpec);
    // For n = 8, slots 2..7 slide down to 1..6 and X[4] goes from slot 1 to slot 7. It is saved
    // first because the overlapping move overwrites slot 1. Up to n = 2 both layouts coincide.
    if (n > 2) {
        const double half = pDst[1];
        std::memmove(pDst + 1, pDst + 2, (n - 2) * sizeof(double));
        pDst[n - 1] = half;
    }
    return ippStsNoErr;
}

IppStatus RealFFTInvPack(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer)
{
    if (const IppStatus status = FFTCheckTransform(pFFTSpec, kFFTSpecIdReal, pSrc, pDst); status != ippStsNoErr) {
        return status;
    }
    // The work buffer is settled first, so that a failure writes nothing; the
    // inverse runs in place in pDst.
    FFTWorkBuffer work;
    if (const IppStatus status = work.Acquire(pFFTSpec, pBuffer, FFTRealInvWork(pFFTSpec, pDst, pDst));
        status != ippStsNoErr) {
        return status;
    }
    // Into Perm order, from the top down so that pSrc may be pDst.
    const std::size_t n = Points(pFFTSpec);
    pDst[0] = pSrc[0];
    if (n > 1) {
        // When pSrc is pDst, the move overwrites slot n - 1, so that value is read beforehand, and
        // slot 1 may be written only after the move has read it.
        const double half = pSrc[n - 1];
        std::memmove(pDst + 2, pSrc + 1, (n - 2) * sizeof(double));
        pDst[1] = half;
    }
    return FFTRealInvPacked(pFFTSpec, pDst, n > 1 ? pDst[1] : 0.0, pDst, static_cast<Ipp8u*>(work.Get()));
}

IppStatus PermMul(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len)
{
    if (const IppStatus status = CheckProduct(pSrc, pSrcDst, len); status != ippStsNoErr) {
        return status;
    }
    pSrcDst[0] = pSrc[0] * pSrcDst[0];
    int first = 1;
    // An even len has a second purely real bin in slot 1, so the complex pairs start at 2;
    // otherwise they start at 1.
    if (len % 2 == 0) {
        pSrcDst[1] = pSrc[1] * pSrcDst[1];
        first = 2;
    }
    for (int k = first; k + 1 < len; k += 2) {
        const Ext a = pSrc[k], b = pSrc[k + 1], c = pSrcDst[k], d = pSrcDst[k + 1];
        pSrcDst[k] = static_cast<double>(a * c - b * d);
        pSrcDst[k + 1] = static_cast<double>(a * d + b * c);
    }
    return ippStsNoErr;
}

IppStatus PackMulConj(const Ipp64f* pSrc, Ipp64f* pSrcDst, int len)
{
    if (const IppStatus status = CheckProduct(pSrc, pSrcDst, len); status != ippStsNoErr) {
        return status;
    }
    pSrcDst[0] = pSrc[0] * pSrcDst[0];
    if (len % 2 == 0) {
        pSrcDst[len - 1] = pSrc[len - 1] * pSrcDst[len - 1];
    }
    for (int k = 1; k + 1 < len; k += 2) {
        const Ext a = pSrc[k], b = pSrc[k + 1], c = pSrcDst[k], d = pSrcDst[k + 1];
        // With 1+2i in pSrc and 3+4i in pSrcDst this gives 3+8 = 11 and 6-4 = 2. All four inputs
        // are copied out first, since the first store replaces c.
        pSrcDst[k] = static_cast<double>(a * c + b * d);
        pSrcDst[k + 1] = static_cast<double>(b * c - a * d);
    }
    return ippStsNoErr;
}

} // namespace own
