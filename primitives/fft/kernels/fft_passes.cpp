#include "primitives/fft/kernels/fft_passes.h"

#include <utility>

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/kernels/fft_kernels.h"

namespace own {

using namespace fft_simd;
using fft_kernels::Passes;

template <class W>
FFT_INLINE void BitRevByTable(Ipp64fc* x, std::size_t n, const Ipp32s* table)
{
    // A stored value v stands for element v/2; each table entry moves four
    // elements, because the top and bottom bits of an index trade places:
    // (x[i], x[i+1]) and (x[h+i], x[h+i+1]) trade with the transposed pairs at
    // j, so each side is two 256-bit loads, two lane exchanges and two stores
    // (one value a load and a store in the baseline copy, whose 256-bit
    // vectors the compiler would move a double at a time).
    const std::size_t h = n / 2;
    const Ipp32s* t = table;
    for (; *t != 0; t += 2) {
        const std::size_t i = static_cast<std::size_t>(t[0]) / 2, j = static_cast<std::size_t>(t[1]) / 2;
        if constexpr (kLanes<W> == 1) {
            const V2 a0 = Load2(x + i), a1 = Load2(x + i + 1), b0 = Load2(x + h + i), b1 = Load2(x + h + i + 1);
            const V2 c0 = Load2(x + j), c1 = Load2(x + j + 1), d0 = Load2(x + h + j), d1 = Load2(x + h + j + 1);
            Store2(x + i, c0);
            Store2(x + i + 1, d0);
            Store2(x + h + i, c1);
            Store2(x + h + i + 1, d1);
            Store2(x + j, a0);
            Store2(x + j + 1, b0);
            Store2(x + h + j, a1);
            Store2(x + h + j + 1, b1);
        } else {
            const V4 a = Load4(x + i), b = Load4(x + h + i), c = Load4(x + j), d = Load4(x + h + j);
            Store4(x + i, __builtin_shufflevector(c, d, 0, 1, 4, 5));
            Store4(x + h + i, __builtin_shufflevector(c, d, 2, 3, 6, 7));
            Store4(x + j, __builtin_shufflevector(a, b, 0, 1, 4, 5));
            Store4(x + h + j, __builtin_shufflevector(a, b, 2, 3, 6, 7));
        }
    }
    ++t;
    std::swap(x[1], x[h]);
    for (; *t != 0; ++t) {
        const std::size_t i = static_cast<std::size_t>(*t) / 2;
        std::swap(x[i + 1], x[h + i]);
    }
}

// With four complex values per register: the index of N = 2^m values as
// a*N/4 + 4b + c (a, c < 4) reverses into rev(c)*N/4 + 4 rev(b) + rev(a), so
// the tile of the four cache lines of middle part b (one line per a) trades
// with the tile of rev(b), each transposed with rev applied to both of its
// indices. Every line is read and written once, whole.
FFT_INLINE void BitRevByTiles(Ipp64fc* x, std::size_t n)
{
    const std::size_t quarter = n / 4, middles = n / 16;
    const auto load = [&](std::size_t b, V8* t) {
        for (std::size_t a = 0; a < 4; ++a) {
            t[a] = Load8(x + a * quarter + 4 * b);
        }
    };
    // Line a of the new tile is (t[0][r], t[2][r], t[1][r], t[3][r]), r = rev(a).
    const auto store = [&](std::size_t b, const V8* t) {
        V8 lanes[4];
        Transpose4(t[0], t[2], t[1], t[3], lanes);
        Ipp64fc* p = x + 4 * b;
        Store8(p, lanes[0]);
        Store8(p + quarter, lanes[2]);
        Store8(p + 2 * quarter, lanes[1]);
        Store8(p + 3 * quarter, lanes[3]);
    };
    std::size_t rev = 0;
    for (std::size_t b = 0; b < middles; ++b, rev = fft_kernels::NextReversed(rev, middles / 2)) {
        if (b > rev) {
            continue;
        }
        V8 tb[4], tr[4];
        load(b, tb);
        if (b == rev) {
            store(b, tb);
            continue;
        }
        load(rev, tr);
        store(rev, tb);
        store(b, tr);
    }
}

template <class W>
FFT_INLINE void FFTBitRevInPlaceBody(Ipp64fc* x, std::size_t n, const Ipp32s* table)
{
    if constexpr (kLanes<W> == 4) {
        if (n >= 16) {
            BitRevByTiles(x, n);
            return;
        }
    }
    BitRevByTable<W>(x, n, table);
}

FFT_DISPATCHED_WIDE(FFTBitRevInPlace, (Ipp64fc * data, std::size_t n, const Ipp32s* table), (data, n, table))

template <class W>
FFT_INLINE void FFTPassesFwdBody(Ipp64fc* data, std::size_t n, const Ipp64fc* triplets)
{
    Passes<false, false, W>(data, n, triplets);
}

FFT_DISPATCHED_WIDE(FFTPassesFwd, (Ipp64fc * data, std::size_t n, const Ipp64fc* triplets), (data, n, triplets))

template <class W>
FFT_INLINE void FFTPassesInvBody(Ipp64fc* data, std::size_t n, const Ipp64fc* triplets)
{
    Passes<true, false, W>(data, n, triplets);
}

FFT_DISPATCHED_WIDE(FFTPassesInv, (Ipp64fc * data, std::size_t n, const Ipp64fc* triplets), (data, n, triplets))

template <class W>
FFT_INLINE void FFTPassesFromFwdBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets)
{
    Passes<false, true, W>(dst, n, triplets, 1, src);
}

FFT_DISPATCHED_WIDE(FFTPassesFromFwd, (const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets),
                    (src, dst, n, triplets))

template <class W>
FFT_INLINE void FFTPassesFromInvBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets)
{
    Passes<true, true, W>(dst, n, triplets, 1, src);
}

FFT_DISPATCHED_WIDE(FFTPassesFromInv, (const Ipp64fc* src, Ipp64fc* dst, std::size_t n, const Ipp64fc* triplets),
                    (src, dst, n, triplets))

FFT_INLINE void FFTScaleBody(double factor, double* data, std::size_t count)
{
    fft_kernels::Scale(factor, data, count);
}

FFT_DISPATCHED(FFTScale, (double factor, double* data, std::size_t count), (factor, data, count))

namespace {

template <bool Inv>
void PassesCell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void*)
{
    const std::size_t n = std::size_t{1} << m;
    if (src == dst) {
        FFTBitRevInPlace(dst, n, spec->bitRevTable);
        Inv ? FFTPassesInv(dst, n, spec->twiddleBlock) : FFTPassesFwd(dst, n, spec->twiddleBlock);
    } else {
        Inv ? FFTPassesFromInv(src, dst, n, spec->twiddleBlock) : FFTPassesFromFwd(src, dst, n, spec->twiddleBlock);
    }
    FFTScaleAsAsked<Inv>(spec, dst, m);
}

} // namespace

const FFTKernel kFFTPasses = {"Passes", FFTRoute::Passes, PassesCell<false>, PassesCell<true>};

} // namespace own
