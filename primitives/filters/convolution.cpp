#include "primitives/filters/convolution.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "primitives/fft/fft_packed.h"
#include "primitives/fft/fft_scratch.h"
#include "primitives/support/aligned_block.h"

namespace own {

namespace {

constexpr int kDirectBelowOutputs = 150; // fewer outputs: direct sums
constexpr int kDirectBelowShort = 32;    // a shorter input below this: direct sums
constexpr int kLongBlock = 4096;         // the direct method's block of the longer input
constexpr int kOverlapSaveRatio = 3;     // longer input at least 3x the shorter: overlap-save

std::size_t Bytes(long long count) { return static_cast<std::size_t>(count) * sizeof(double); }

// Sums in the order of the definition, the shorter input in the outer loop;
// a long input is taken in blocks of 4096 samples to keep the working set small.
void Direct(const double* lng, int nL, const double* shrt, int nS, int total, double* dst)
{
    if (nL < kLongBlock) {
        std::memset(dst, 0, Bytes(total));
        for (int i = 0; i < nS; ++i) {
            for (int j = 0; j < nL; ++j) {
                dst[i + j] += lng[j] * shrt[i];
            }
        }
        return;
    }
    std::memset(dst, 0, Bytes(nS - 1));
    // Each block advances by its own length: p never steps past nL, which may
    // lie within a block of INT_MAX.
    for (int p = 0, b = 0; p < nL; p += b) {
        b = std::min(kLongBlock, nL - p);
        std::memset(dst + p + nS - 1, 0, Bytes(b));
        for (int i = 0; i < nS; ++i) {
            for (int j = 0; j < b; ++j) {
                dst[p + i + j] += lng[p + j] * shrt[i];
            }
        }
    }
}

// X and H of N doubles and the work buffer in one block; H := X * H.
IppStatus WholeByFFT(const double* lng, int nL, const double* shrt, int nS, int total, double* dst)
{
    const int order = FFTOrderFor(total);
    const long long n = 1LL << order;
    if (!FitsAlignedMalloc8u(2 * n, sizeof(double))) {
        return ippStsMemAllocErr;
    }
    FFTScratchSpec<IppsFFTSpec_R_64f> spec;
    if (const IppStatus st = spec.Create(order); st != ippStsNoErr) {
        return st;
    }
    FFTScratchBlock block(Bytes(2 * n) + static_cast<std::size_t>(spec.WorkSize()));
    if (block.Get() == nullptr) {
        return ippStsMemAllocErr;
    }
    auto* x = reinterpret_cast<double*>(block.Get());
    double* h = x + n;
    Ipp8u* work = spec.WorkSize() > 0 ? block.Get() + Bytes(2 * n) : nullptr;
    std::memcpy(x, lng, Bytes(nL));
    std::memset(x + nL, 0, Bytes(n - nL));
    std::memcpy(h, shrt, Bytes(nS));
    std::memset(h + nS, 0, Bytes(n - nS));
    for (double* a : {x, h}) {
        if (const IppStatus st = RealFFTFwdPerm(a, a, spec.Get(), work); st != ippStsNoErr) {
            return st;
        }
    }
    PermMul(x, h, static_cast<int>(n));
    const IppStatus st = RealFFTInvPerm(h, h, spec.Get(), work);
    if (st == ippStsNoErr) {
        std::memcpy(dst, h, Bytes(total));
    }
    return st;
}

// Overlap-save: N is four times the smallest power of two >= the shorter
// length, and each block gives N - nS + 1 outputs.
IppStatus OverlapSave(const double* lng, int nL, const double* shrt, int nS, int total, double* dst)
{
    const int order = FFTOrderFor(2LL * nS) + 1;
    if (!FitsAlignedMalloc8u(std::size_t{2} << order, sizeof(double))) {
        return ippStsMemAllocErr;
    }
    const int n = 1 << order, step = n - nS + 1;
    FFTScratchSpec<IppsFFTSpec_R_64f> spec;
    if (const IppStatus st = spec.Create(order); st != ippStsNoErr) {
        return st;
    }
    FFTScratchBlock block(Bytes(2LL * n) + static_cast<std::size_t>(spec.WorkSize()));
    if (block.Get() == nullptr) {
        return ippStsMemAllocErr;
    }
    auto* h = reinterpret_cast<double*>(block.Get());
    double* y = h + n;
    Ipp8u* work = spec.WorkSize() > 0 ? block.Get() + Bytes(2LL * n) : nullptr;
    std::memcpy(h, shrt, Bytes(nS));
    std::memset(h + nS, 0, Bytes(n - nS));
    IppStatus st = RealFFTFwdPerm(h, h, spec.Get(), work);
    for (long long pos = 0; st == ippStsNoErr && pos < total; pos += step) {
        const int overlap = pos == 0 ? 0 : nS - 1;
        const long long outputs = std::min<long long>(step, total - pos);
        const long long count = std::min<long long>(overlap + step, nL - (pos - overlap));
        std::memcpy(y, lng + pos - overlap, Bytes(count));
        std::memset(y + count, 0, Bytes(n - count));
        if ((st = RealFFTFwdPerm(y, y, spec.Get(), work)) != ippStsNoErr) {
            break;
        }
        PermMul(h, y, n);
        if ((st = RealFFTInvPerm(y, y, spec.Get(), work)) != ippStsNoErr) {
            break;
        }
        std::memcpy(dst + pos, y + overlap, Bytes(outputs));
    }
    return st;
}

} // namespace

IppStatus ippsConv_64f(const Ipp64f* pSrc1, int src1Len, const Ipp64f* pSrc2, int src2Len, Ipp64f* pDst)
{
    if (pSrc1 == nullptr || pSrc2 == nullptr || pDst == nullptr) {
        return ippStsNullPtrErr;
    }
    if (src1Len < 1 || src2Len < 1) {
        return ippStsSizeErr;
    }
    // With equal lengths the first input is the long one.
    const bool firstLong = src1Len >= src2Len;
    const double* lng = firstLong ? pSrc1 : pSrc2;
    const double* shrt = firstLong ? pSrc2 : pSrc1;
    const int nL = firstLong ? src1Len : src2Len, nS = firstLong ? src2Len : src1Len;
    // The result's length is a 32-bit count too: a longer one is a length out
    // of range, refused before anything is touched.
    const long long outputs = static_cast<long long>(nL) + nS - 1;
    if (outputs > INT_MAX) {
        return ippStsSizeErr;
    }
    const int total = static_cast<int>(outputs);
    if (total < kDirectBelowOutputs || nS < kDirectBelowShort) {
        Direct(lng, nL, shrt, nS, total, pDst);
        return ippStsNoErr;
    }
    if (nL < static_cast<long long>(kOverlapSaveRatio) * nS) {
        return WholeByFFT(lng, nL, shrt, nS, total, pDst);
    }
    return OverlapSave(lng, nL, shrt, nS, total, pDst);
}

} // namespace own
