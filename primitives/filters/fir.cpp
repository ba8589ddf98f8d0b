#include "primitives/filters/fir.h"

#include <cstring>

#include "primitives/support/aligned_block.h"
#include "primitives/filters/dot_prod_kernel.h"
#include "primitives/fft/fft_packed.h"
#include "primitives/fft/fft_real.h"
#include "primitives/vectors/vector_copy.h"

namespace own {

namespace {

constexpr IppStatus kFIRLenErr = -26; // tap count below 1
constexpr int kFFTMinTaps = 32;       // fewer taps never use the FFT
constexpr int kFFTMinBlock = 512;     // shorter blocks never use the FFT

constexpr std::size_t Up16(std::size_t bytes) { return (bytes + 15) & ~std::size_t{15}; }

constexpr std::size_t Bytes(int count) { return static_cast<std::size_t>(count) * sizeof(double); }

// Outputs out[k] = sum taps[h] * v[k + h], h = 0 ... n-1, each summed from the
// oldest sample to the newest in extended precision and rounded once, like
// the single-sample call: four outputs share one pass over the taps.
void FilterWindow(const double* taps, int n, const double* v, int count, double* out)
{
    int k = 0;
    // The bound is the count less a step: k + 4 could pass INT_MAX.
    for (; k <= count - 4; k += 4) {
        long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        const double* p = v + k;
        for (int h = 0; h < n; ++h) {
            const long double t = taps[h];
            s0 += t * p[h];
            s1 += t * p[h + 1];
            s2 += t * p[h + 2];
            s3 += t * p[h + 3];
        }
        out[k] = static_cast<double>(s0);
        out[k + 1] = static_cast<double>(s1);
        out[k + 2] = static_cast<double>(s2);
        out[k + 3] = static_cast<double>(s3);
    }
    for (; k < count; ++k) {
        DotProdKernel_64f(taps, v + k, n, out + k);
    }
}

void Direct(IppsFIRState_64f* s, const double* src, double* dst, int m)
{
    const int n = s->tapCount, threshold = s->blockThreshold, u = threshold - 1;
    double* w = s->delayLine;
    const int i = s->index;
    s->index = 0;
    if (m > threshold) {
        std::memcpy(w + i + n, src, Bytes(threshold));
        FilterWindow(s->taps, n, w + i + 1, u, dst);
        std::memcpy(w, src + m - n, Bytes(n));
        FilterWindow(s->taps, n, src + u + 1 - n, m - u, dst + u);
    } else {
        std::memcpy(w + i + n, src, Bytes(m));
        FilterWindow(s->taps, n, w + i + 1, m, dst);
        ippsMove_64f(w + i + m, w, n);
    }
}

// One overlap-save block in the block buffer: forward, product with the taps
// spectrum, inverse. A real transform reading `input` writes the buffer.
IppStatus Convolve(IppsFIRState_64f* s, const double* input)
{
    const int n = s->fftLength;
    if (const IppStatus st = RealFFTFwdPerm(input, s->blockBuffer, s->fftSpec, s->fftWork); st != ippStsNoErr) {
        return st;
    }
    PermMul(s->tapsSpectrum, s->blockBuffer, n);
    return RealFFTInvPerm(s->blockBuffer, s->blockBuffer, s->fftSpec, s->fftWork);
}

// One overlap-save transform of m <= B new samples after the n-1 of the
// history. The input is in the block buffer before any output is written, so
// dst may be src.
IppStatus FFTBlock(IppsFIRState_64f* s, const double* src, double* dst, int m)
{
    const int n = s->tapCount, bigN = s->fftLength;
    double* w = s->delayLine;
    double* buf = s->blockBuffer;
    const int i = s->index;
    s->index = 0;
    std::memcpy(buf, w + i + 1, Bytes(n - 1));
    std::memcpy(buf + n - 1, src, Bytes(m));
    std::memcpy(w, buf + m - 1, Bytes(n));
    std::memset(buf + n - 1 + m, 0, Bytes(bigN - (n - 1 + m)));
    if (const IppStatus st = Convolve(s, buf); st != ippStsNoErr) {
        return st;
    }
    std::memcpy(dst, buf + n - 1, Bytes(m));
    return ippStsNoErr;
}

// Overlap-save: each transform of N samples, the first n-1 of them history,
// gives B = N - n + 1 new outputs. Out of place, the later transforms read
// their input where it lies; in place, each block is taken into the buffer
// before its outputs are written, and the values transformed are the same.
IppStatus ThroughFFT(IppsFIRState_64f* s, const double* src, double* dst, int m)
{
    const int n = s->tapCount, bigN = s->fftLength, b = bigN - n + 1;
    if (m <= b || src == dst) {
        for (int k = 0; k < m; k += b) {
            if (const IppStatus st = FFTBlock(s, src + k, dst + k, m - k < b ? m - k : b); st != ippStsNoErr) {
                return st;
            }
        }
        return ippStsNoErr;
    }
    if (const IppStatus st = FFTBlock(s, src, dst, b); st != ippStsNoErr) {
        return st;
    }
    double* buf = s->blockBuffer;
    std::memcpy(s->delayLine, src + m - n, Bytes(n));
    const int rest = m - b;
    for (int k = 0; k < rest; k += b) {
        const double* input = src + b - n + 1 + k;
        IppStatus st;
        if (rest - k >= bigN) {
            st = Convolve(s, input);
        } else {
            const int count = rest + n - 1 - k < bigN ? rest + n - 1 - k : bigN;
            std::memcpy(buf, input, Bytes(count));
            std::memset(buf + count, 0, Bytes(bigN - count));
            st = Convolve(s, buf);
        }
        if (st != ippStsNoErr) {
            return st;
        }
        std::memcpy(dst + b + k, buf + n - 1, Bytes(rest - k < b ? rest - k : b));
    }
    return ippStsNoErr;
}

// In place, the direct form takes its input through a piece of the stack, each
// piece copied before its outputs overwrite it. A piece of a multiple of four
// samples keeps the outputs' grouping by four, and so their bits, those of one
// call out of place.
constexpr int kInPlacePiece = 512;

void DirectInPlace(IppsFIRState_64f* s, double* data, int m)
{
    double piece[kInPlacePiece];
    for (int k = 0; k < m; k += kInPlacePiece) {
        const int count = m - k < kInPlacePiece ? m - k : kInPlacePiece;
        std::memcpy(piece, data + k, Bytes(count));
        Direct(s, piece, data + k, count);
    }
}

} // namespace

IppStatus ippsFIRInitAlloc_64f(IppsFIRState_64f** ppState, const Ipp64f* pTaps, int tapsLen, const Ipp64f* pDlyLine)
{
    if (ppState == nullptr || pTaps == nullptr) {
        return ippStsNullPtrErr;
    }
    if (tapsLen <= 0) {
        return kFIRLenErr;
    }
    const int n = tapsLen;
    // N is twice the smallest power of two above n: 32 to 63 taps give 128.
    int order = 0;
    if (n >= kFFTMinTaps) {
        int k = 2;
        while ((std::size_t{1} << k) <= static_cast<std::size_t>(n)) {
            ++k;
        }
        order = k + 1;
    }
    const std::size_t header = Up16(sizeof(IppsFIRState_64f));
    const std::size_t tapsBytes = Up16(8 * static_cast<std::size_t>(n));
    const std::size_t delayBytes = (24 * static_cast<std::size_t>(n) + 47) & ~std::size_t{15};
    const std::size_t spectrumBytes = order > 0 ? Up16(std::size_t{8} << order) : 0;
    const std::size_t arrays = header + tapsBytes + delayBytes + 2 * spectrumBytes;
    // A state whose block cannot be had is refused before any FFT record is made
    // (a tap count near INT_MAX would ask for an order the FFT has not).
    if (!FitsAlignedMalloc8u(arrays, 1)) {
        return ippStsMemAllocErr;
    }
    IppsFFTSpec_R_64f* spec = nullptr;
    int fftLength = -1, workSize = 0;
    if (order > 0) {
        // An FFT record that cannot be made is reported with its own status (-9 when
        // memory is short), not as a null pointer.
        if (const IppStatus st = ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone);
            st != ippStsNoErr) {
            return st;
        }
        if (const IppStatus st = FFTWorkSize_R(spec, &workSize); st != ippStsNoErr) {
            ippsFFTFree_R_64f(spec);
            return st;
        }
        fftLength = 1 << order;
    }
    const std::size_t total = arrays + static_cast<std::size_t>(workSize);
    auto* block =
        FitsAlignedMalloc8u(total, 1) ? static_cast<Ipp8u*>(AlignedMalloc_8u(static_cast<int>(total))) : nullptr;
    if (block == nullptr) {
        if (spec != nullptr) {
            ippsFFTFree_R_64f(spec);
        }
        return ippStsMemAllocErr;
    }
    auto* s = reinterpret_cast<IppsFIRState_64f*>(block);
    std::memset(s, 0, sizeof *s);
    s->tag = kFIRStateTag;
    s->taps = reinterpret_cast<double*>(block + header);
    s->delayLine = reinterpret_cast<double*>(block + header + tapsBytes);
    s->tapCount = n;
    s->blockThreshold = ((n + 3) & ~3) + 1;
    s->fftSpec = spec;
    s->fftLength = fftLength;
    s->index = 0;
    s->fftWorkSize = workSize;
    s->allocated = 1;
    for (int h = 0; h < n; ++h) {
        s->taps[h] = pTaps[n - 1 - h];
    }
    if (pDlyLine != nullptr) {
        for (int j = 0; j < n; ++j) {
            s->delayLine[j] = pDlyLine[n - 1 - j];
        }
    } else {
        ippsZero_64f(s->delayLine, n);
    }
    if (spec != nullptr) {
        Ipp8u* arrays = block + header + tapsBytes + delayBytes;
        s->tapsSpectrum = reinterpret_cast<double*>(arrays);
        s->blockBuffer = reinterpret_cast<double*>(arrays + spectrumBytes);
        s->fftWork = workSize > 0 ? arrays + 2 * spectrumBytes : nullptr;
        std::memcpy(s->tapsSpectrum, pTaps, Bytes(n));
        std::memset(s->tapsSpectrum + n, 0, Bytes(fftLength - n));
        if (const IppStatus st = RealFFTFwdPerm(s->tapsSpectrum, s->tapsSpectrum, spec, s->fftWork);
            st != ippStsNoErr) {
            ippsFFTFree_R_64f(spec);
            AlignedFree(block);
            return st;
        }
    }
    // Written only now, so that a failed creation never leaves the caller a
    // pointer to freed memory.
    *ppState = s;
    return ippStsNoErr;
}

IppStatus ippsFIRFree_64f(IppsFIRState_64f* pState)
{
    if (pState == nullptr) {
        return ippStsNullPtrErr;
    }
    if (pState->tag != kFIRStateTag) {
        return ippStsContextMatchErr;
    }
    // The tag goes first, so that a stale pointer to a live block is refused.
    pState->tag = 0;
    if (pState->allocated == 1) {
        if (pState->fftSpec != nullptr) {
            ippsFFTFree_R_64f(pState->fftSpec);
        }
        AlignedFree(pState);
    }
    return ippStsNoErr;
}

IppStatus ippsFIROne_64f(Ipp64f src, Ipp64f* pDstVal, IppsFIRState_64f* pState)
{
    if (pState == nullptr || pDstVal == nullptr) {
        return ippStsNullPtrErr;
    }
    if (pState->tag != kFIRStateTag) {
        return ippStsContextMatchErr;
    }
    // The doubled write keeps the last n samples contiguous whatever the index.
    const int n = pState->tapCount;
    int i = pState->index;
    pState->delayLine[i] = src;
    pState->delayLine[i + n] = src;
    if (++i == n) {
        i = 0;
    }
    pState->index = i;
    DotProdKernel_64f(pState->taps, pState->delayLine + i, n, pDstVal);
    return ippStsNoErr;
}

IppStatus ippsFIR_64f(const Ipp64f* pSrc, Ipp64f* pDst, int numIters, IppsFIRState_64f* pState)
{
    if (pState == nullptr || pSrc == nullptr || pDst == nullptr) {
        return ippStsNullPtrErr;
    }
    if (numIters <= 0) {
        return ippStsSizeErr;
    }
    if (pState->tag != kFIRStateTag) {
        return ippStsContextMatchErr;
    }
    if (numIters >= kFFTMinBlock && pState->fftLength > 0) {
        return ThroughFFT(pState, pSrc, pDst, numIters);
    }
    if (pSrc == pDst) {
        DirectInPlace(pState, pDst, numIters);
    } else {
        Direct(pState, pSrc, pDst, numIters);
    }
    return ippStsNoErr;
}

} // namespace own
