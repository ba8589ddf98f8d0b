#pragma once
// The column transforms of a split level, four columns at a time. The four
// columns are held side by side in the work buffer (row i at work + 4i, two
// 256-bit values per row), so every butterfly works on all four at once with
// one twiddle broadcast to both lanes: no shuffles to build per-lane twiddles
// and no half-width first passes. The gather with the column twiddles is fused
// into the first pass and the scatter into the last one.

#include <cstddef>

#include "primitives/fft/fft_simd.h"

namespace own::fft_columns {

using namespace fft_simd;

// Row i of four columns: columns 0 and 1 in lo, 2 and 3 in hi.
struct Row4 {
    V4 lo, hi;
};

FFT_INLINE Row4 LoadRow(const Ipp64fc* p) { return {Load4(p), Load4(p + 2)}; }
FFT_INLINE void StoreRow(Ipp64fc* p, const Row4& r)
{
    Store4(p, r.lo);
    Store4(p + 2, r.hi);
}

template <bool Inv>
FFT_INLINE Row4 Mul(const Twiddle<Inv, V4>& w, const Row4& r)
{
    return {w * r.lo, w * r.hi};
}

template <bool Inv>
FFT_INLINE void Butterfly4(Row4& a, Row4& b, Row4& c, Row4& d)
{
    fft_simd::Butterfly4<Inv>(a.lo, b.lo, c.lo, d.lo);
    fft_simd::Butterfly4<Inv>(a.hi, b.hi, c.hi, d.hi);
}

// One twiddle for all four columns.
template <bool Inv>
FFT_INLINE Twiddle<Inv, V4> Broadcast(const Ipp64fc* w)
{
    const V2 v = Load2(w);
    return Twiddle<Inv, V4>(Join(v, v));
}

// Gather with the column twiddles (read in order, four per row) and the
// radix-4 pass over groups of four rows.
template <bool Inv>
FFT_INLINE void GatherFirstPass(const Ipp64fc* x, std::size_t length, std::size_t rows, const Ipp64fc* twiddles,
                                Ipp64fc* work)
{
    for (std::size_t i = 0; i < rows; i += 4) {
        Row4 y[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const Ipp64fc* row = x + (i + k) * length;
            const Ipp64fc* t = twiddles + 4 * (i + k);
            y[k] = {Twiddle<Inv, V4>(Load4(t)) * Load4(row), Twiddle<Inv, V4>(Load4(t + 2)) * Load4(row + 2)};
        }
        Butterfly4<Inv>(y[0], y[1], y[2], y[3]);
        for (std::size_t k = 0; k < 4; ++k) {
            StoreRow(work + 4 * (i + k), y[k]);
        }
    }
}

// The radix-2 pass over groups of eight rows with W8^k (odd row orders).
template <bool Inv>
FFT_INLINE void Radix2Pass(Ipp64fc* work, std::size_t rows, const Ipp64fc* triplets)
{
    const V2 w81v = Load2(triplets + 3 * (rows / 8));
    const Twiddle<Inv, V4> w81(Join(w81v, w81v)), w83(NegRe(Join(w81v, w81v)));
    for (std::size_t i = 0; i < rows; i += 8) {
        Ipp64fc* p = work + 4 * i;
        const Row4 t1 = Mul(w81, LoadRow(p + 20)), t3 = Mul(w83, LoadRow(p + 28));
        Row4 t2 = LoadRow(p + 24);
        t2 = {Rot<Inv>(t2.lo), Rot<Inv>(t2.hi)};
        const Row4 t[4] = {LoadRow(p + 16), t1, t2, t3};
        for (std::size_t k = 0; k < 4; ++k) {
            const Row4 a = LoadRow(p + 4 * k);
            StoreRow(p + 4 * k, {a.lo + t[k].lo, a.hi + t[k].hi});
            StoreRow(p + 4 * k + 16, {a.lo - t[k].lo, a.hi - t[k].hi});
        }
    }
}

// Radix-4 pass with group size g over the rows in the work buffer, written to
// `out` with a row stride of `outStride` values (the work buffer itself, or the
// data for the last pass).
template <bool Inv>
FFT_INLINE void Radix4Pass(Ipp64fc* work, std::size_t rows, std::size_t g, const Ipp64fc* triplets, Ipp64fc* out,
                           std::size_t outStride)
{
    const std::size_t q = g / 4, stride = 3 * (rows / g);
    for (std::size_t j = 0; j < q; ++j) {
        const Ipp64fc* t = triplets + j * stride;
        const Twiddle<Inv, V4> w1 = Broadcast<Inv>(t), w2 = Broadcast<Inv>(t + 1), w3 = Broadcast<Inv>(t + 2);
        for (std::size_t base = j; base < rows; base += g) {
            const Ipp64fc* p = work + 4 * base;
            Row4 a = LoadRow(p), b = Mul(w2, LoadRow(p + 4 * q)), c = Mul(w1, LoadRow(p + 8 * q)),
                 d = Mul(w3, LoadRow(p + 12 * q));
            Butterfly4<Inv>(a, b, c, d);
            Ipp64fc* o = out + base * outStride;
            StoreRow(o, a);
            StoreRow(o + q * outStride, b);
            StoreRow(o + 2 * q * outStride, c);
            StoreRow(o + 3 * q * outStride, d);
        }
    }
}

// Columns g ... g + 3 of `rows` (16 ... 512) rows of `length` values: twiddled,
// transformed over the rows (bit-reversed on entry) and written back in place.
template <bool Inv>
FFT_INLINE void FourColumns(Ipp64fc* x, std::size_t length, std::size_t rows, const Ipp64fc* twiddles,
                            const Ipp64fc* triplets, Ipp64fc* work)
{
    GatherFirstPass<Inv>(x, length, rows, twiddles, work);
    std::size_t g = 16;
    if ((__builtin_ctzll(rows) & 1) != 0) {
        Radix2Pass<Inv>(work, rows, triplets);
        g = 32;
    }
    for (; g < rows; g *= 4) {
        Radix4Pass<Inv>(work, rows, g, triplets, work, 4);
    }
    Radix4Pass<Inv>(work, rows, rows, triplets, x, length);
}

}  // namespace own::fft_columns
