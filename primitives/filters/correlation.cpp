#include "primitives/filters/correlation.h"

#include <algorithm>
#include <optional>

#include "primitives/filters/dot_prod_kernel.h"
#include "primitives/fft/fft_packed.h"
#include "primitives/fft/fft_scratch.h"
#include "primitives/support/aligned_block.h"
#include "primitives/vectors/vector_arith.h"

namespace own {

namespace {

constexpr int kRealAutoDirectBelow = 600;   // lags
constexpr int kComplexAutoDirectBelow = 96; // lags
constexpr long long kCrossFFTAbove = 511;   // lags x shorter length / longer length

// sum conj(a[i]) * b[i] in extended precision, rounded once.
void ConjDot(const double* a, const double* b, int count, double* out) { DotProdKernel_64f(a, b, count, out); }
void ConjDot(const Ipp64fc* a, const Ipp64fc* b, int count, Ipp64fc* out)
{
    long double re = 0, im = 0;
    for (int i = 0; i < count; ++i) {
        const long double ar = a[i].re, ai = a[i].im;
        re += ar * b[i].re + ai * b[i].im;
        im += ar * b[i].im - ai * b[i].re;
    }
    *out = {static_cast<double>(re), static_cast<double>(im)};
}

template <class T>
void Zero(T* dst, long long count)
{
    std::fill(dst, dst + count, T{});
}

// Outputs at lags lag0 ... lag0 + count - 1, every one with some overlap: each
// sums over exactly its overlap, so the inner loop has no bounds tests.
template <class T>
void CrossDirect(const T* s1, int n1, const T* s2, int n2, T* out, long long lag0, long long count)
{
    for (long long o = 0; o < count; ++o) {
        const long long lag = lag0 + o;
        const long long lo = std::max(0LL, -lag), hi = std::min<long long>(n1, n2 - lag);
        ConjDot(s1 + lo, s2 + lo + lag, static_cast<int>(hi - lo), out + o);
    }
}

// The FFT of each element type: the real FFT with Pack spectra for doubles,
// the complex FFT for complex values. MulConj sets dst := src * conj(dst)
// bin by bin (src may be dst, giving the power spectrum).
template <class T>
struct Spectra;

template <>
struct Spectra<double> {
    using Spec = IppsFFTSpec_R_64f;
    static IppStatus Fwd(double* data, const Spec* spec, Ipp8u* work) { return RealFFTFwdPack(data, data, spec, work); }
    static IppStatus Inv(const double* src, double* dst, const Spec* spec, Ipp8u* work)
    {
        return RealFFTInvPack(src, dst, spec, work);
    }
    static void MulConj(const double* src, double* dst, int n) { PackMulConj(src, dst, n); }
};

template <>
struct Spectra<Ipp64fc> {
    using Spec = IppsFFTSpec_C_64fc;
    static IppStatus Fwd(Ipp64fc* data, const Spec* spec, Ipp8u* work)
    {
        return ippsFFTFwd_CToC_64fc(data, data, spec, work);
    }
    static IppStatus Inv(const Ipp64fc* src, Ipp64fc* dst, const Spec* spec, Ipp8u* work)
    {
        return ippsFFTInv_CToC_64fc(src, dst, spec, work);
    }
    static void MulConj(const Ipp64fc* src, Ipp64fc* dst, int n)
    {
        for (int k = 0; k < n; ++k) {
            const long double a = src[k].re, b = src[k].im, c = dst[k].re, d = dst[k].im;
            dst[k] = {static_cast<double>(a * c + b * d), static_cast<double>(b * c - a * d)};
        }
    }
};

// An FFT record of order e with flag 2, its work buffer (without one each transform
// allocates its own) and `arrays` arrays of 2^e elements in one block. Arrays
// too large for a block are refused before the FFT record is made; the owners are
// made in place, so nothing is thrown for want of memory.
template <class T>
struct FFTScratch {
    FFTScratchSpec<typename Spectra<T>::Spec> spec;
    std::optional<FFTScratchBlock> work, block;

    IppStatus Create(int order, int arrays)
    {
        const std::size_t elements = static_cast<std::size_t>(arrays) << order;
        if (!FitsAlignedMalloc8u(elements, sizeof(T))) {
            return ippStsMemAllocErr;
        }
        if (const IppStatus st = spec.Create(order); st != ippStsNoErr) {
            return st;
        }
        work.emplace(static_cast<std::size_t>(spec.WorkSize()));
        block.emplace(elements * sizeof(T));
        return block->Get() == nullptr ? ippStsMemAllocErr : ippStsNoErr;
    }
    T* Array(int index, int order) const
    {
        return reinterpret_cast<T*>(block->Get()) + (std::size_t{1} << order) * index;
    }
    IppStatus Fwd(T* data) const { return Spectra<T>::Fwd(data, spec.Get(), work->Get()); }
    IppStatus Inv(const T* src, T* dst) const { return Spectra<T>::Inv(src, dst, spec.Get(), work->Get()); }
};

// The autocorrelation as the inverse transform of the power spectrum of the
// input, zero-padded to N >= 2 srcLen so that no lag wraps around.
template <class T>
IppStatus AutoByFFT(const T* src, int srcLen, T* dst, int m)
{
    const int order = FFTOrderFor(2LL * srcLen);
    const long long n = 1LL << order;
    FFTScratch<T> scratch;
    if (const IppStatus st = scratch.Create(order, 1); st != ippStsNoErr) {
        return st;
    }
    T* a = scratch.Array(0, order);
    std::copy(src, src + srcLen, a);
    Zero(a + srcLen, n - srcLen);
    if (const IppStatus st = scratch.Fwd(a); st != ippStsNoErr) {
        return st;
    }
    Spectra<T>::MulConj(a, a, static_cast<int>(n));
    if (const IppStatus st = scratch.Inv(a, a); st != ippStsNoErr) {
        return st;
    }
    std::copy(a, a + m, dst);
    return ippStsNoErr;
}

template <class T>
IppStatus AutoCorr(const T* pSrc, int srcLen, T* pDst, int dstLen, int directBelow)
{
    if (pSrc == nullptr || pDst == nullptr) {
        return ippStsNullPtrErr;
    }
    if (srcLen < 1 || dstLen < 1) {
        return ippStsSizeErr;
    }
    const int m = std::min(srcLen, dstLen);
    if (m >= directBelow) {
        if (const IppStatus st = AutoByFFT(pSrc, srcLen, pDst, m); st != ippStsNoErr) {
            return st;
        }
    } else {
        CrossDirect(pSrc, srcLen, pSrc, srcLen, pDst, 0, m);
    }
    Zero(pDst + m, dstLen - m);
    return ippStsNoErr;
}

// The normalised forms divide the lags below srcLen, as doubles (both parts of
// a complex lag alike): NormA by srcLen, NormB lag n by srcLen - n.
template <class T>
IppStatus AutoCorrNormA(const T* pSrc, int srcLen, T* pDst, int dstLen, int directBelow)
{
    const IppStatus st = AutoCorr(pSrc, srcLen, pDst, dstLen, directBelow);
    if (st >= 0) {
        constexpr int parts = sizeof(T) / sizeof(double);
        ippsMulC_64f_I(1.0 / srcLen, reinterpret_cast<double*>(pDst), parts * std::min(srcLen, dstLen));
    }
    return st;
}

template <class T>
IppStatus AutoCorrNormB(const T* pSrc, int srcLen, T* pDst, int dstLen, int directBelow)
{
    const IppStatus st = AutoCorr(pSrc, srcLen, pDst, dstLen, directBelow);
    if (st < 0) {
        return st;
    }
    constexpr int parts = sizeof(T) / sizeof(double);
    const int m = std::min(srcLen, dstLen);
    const FFTScratchBlock divisors(static_cast<std::size_t>(parts) * m * sizeof(double));
    if (divisors.Get() == nullptr) {
        return ippStsMemAllocErr;
    }
    auto* d = reinterpret_cast<double*>(divisors.Get());
    for (int lag = 0; lag < m; ++lag) {
        std::fill(d + parts * lag, d + parts * (lag + 1), static_cast<double>(srcLen - lag));
    }
    ippsDiv_64f_I(d, reinterpret_cast<double*>(pDst), parts * m);
    return st;
}

// The correlation of src1 with src2 shifted by src1Len - 1 is circular-free in
// N >= src1Len + src2Len - 1 points: element k holds lag k - (src1Len - 1).
template <class T>
IppStatus CrossByFFT(const T* s1, int n1, const T* s2, int n2, T* dst, long long lag0, long long count)
{
    const int order = FFTOrderFor(static_cast<long long>(n1) + n2 - 1);
    const long long n = 1LL << order;
    FFTScratch<T> scratch;
    if (const IppStatus st = scratch.Create(order, 2); st != ippStsNoErr) {
        return st;
    }
    T* a = scratch.Array(0, order);
    T* b = scratch.Array(1, order);
    std::copy(s1, s1 + n1, a);
    Zero(a + n1, n - n1);
    Zero(b, n1 - 1);
    std::copy(s2, s2 + n2, b + n1 - 1);
    Zero(b + n1 - 1 + n2, n - (n1 - 1 + n2));
    for (T* x : {a, b}) {
        if (const IppStatus st = scratch.Fwd(x); st != ippStsNoErr) {
            return st;
        }
    }
    Spectra<T>::MulConj(b, a, static_cast<int>(n));
    if (const IppStatus st = scratch.Inv(a, b); st != ippStsNoErr) {
        return st;
    }
    std::copy(b + lag0 + n1 - 1, b + lag0 + n1 - 1 + count, dst);
    return ippStsNoErr;
}

template <class T>
IppStatus CrossCorr(const T* pSrc1, int src1Len, const T* pSrc2, int src2Len, T* pDst, int dstLen, int lowLag)
{
    if (pSrc1 == nullptr || pSrc2 == nullptr || pDst == nullptr) {
        return ippStsNullPtrErr;
    }
    if (src1Len < 1 || src2Len < 1 || dstLen < 1) {
        return ippStsSizeErr;
    }
    // Lags without overlap give 0: those up to -src1Len at the front, those
    // from src2Len on at the back.
    long long lag = lowLag, count = dstLen;
    T* out = pDst;
    if (const long long front = 1 - static_cast<long long>(src1Len) - lag; front > 0) {
        const long long zeros = std::min(count, front);
        Zero(out, zeros);
        out += zeros;
        count -= zeros;
        if (count == 0) {
            return ippStsNoErr;
        }
        lag = 1 - static_cast<long long>(src1Len);
    }
    if (const long long useful = std::max(0LL, src2Len - lag); count > useful) {
        Zero(out + useful, count - useful);
        count = useful;
        if (count == 0) {
            return ippStsNoErr;
        }
    }
    const double estimate = static_cast<double>(count) * std::min(src1Len, src2Len) / std::max(src1Len, src2Len);
    if (static_cast<long long>(estimate) > kCrossFFTAbove) {
        return CrossByFFT(pSrc1, src1Len, pSrc2, src2Len, out, lag, count);
    }
    CrossDirect(pSrc1, src1Len, pSrc2, src2Len, out, lag, count);
    return ippStsNoErr;
}

} // namespace

IppStatus ippsAutoCorr_64f(const Ipp64f* pSrc, int srcLen, Ipp64f* pDst, int dstLen)
{
    return AutoCorr(pSrc, srcLen, pDst, dstLen, kRealAutoDirectBelow);
}

IppStatus ippsAutoCorr_NormA_64f(const Ipp64f* pSrc, int srcLen, Ipp64f* pDst, int dstLen)
{
    return AutoCorrNormA(pSrc, srcLen, pDst, dstLen, kRealAutoDirectBelow);
}

IppStatus ippsAutoCorr_NormB_64f(const Ipp64f* pSrc, int srcLen, Ipp64f* pDst, int dstLen)
{
    return AutoCorrNormB(pSrc, srcLen, pDst, dstLen, kRealAutoDirectBelow);
}

IppStatus ippsAutoCorr_64fc(const Ipp64fc* pSrc, int srcLen, Ipp64fc* pDst, int dstLen)
{
    return AutoCorr(pSrc, srcLen, pDst, dstLen, kComplexAutoDirectBelow);
}

IppStatus ippsAutoCorr_NormA_64fc(const Ipp64fc* pSrc, int srcLen, Ipp64fc* pDst, int dstLen)
{
    return AutoCorrNormA(pSrc, srcLen, pDst, dstLen, kComplexAutoDirectBelow);
}

IppStatus ippsAutoCorr_NormB_64fc(const Ipp64fc* pSrc, int srcLen, Ipp64fc* pDst, int dstLen)
{
    return AutoCorrNormB(pSrc, srcLen, pDst, dstLen, kComplexAutoDirectBelow);
}

IppStatus ippsCrossCorr_64f(const Ipp64f* pSrc1, int src1Len, const Ipp64f* pSrc2, int src2Len, Ipp64f* pDst,
                            int dstLen, int lowLag)
{
    return CrossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag);
}

IppStatus ippsCrossCorr_64fc(const Ipp64fc* pSrc1, int src1Len, const Ipp64fc* pSrc2, int src2Len, Ipp64fc* pDst,
                             int dstLen, int lowLag)
{
    return CrossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag);
}

} // namespace own
