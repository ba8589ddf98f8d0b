#pragma once
// The column transforms of a split level, four columns at a time. The four
// columns are held side by side in the work buffer (row i at work + 4i, two
// 256-bit values per row), so every butterfly works on all four at once with
// one twiddle broadcast to both lanes: no shuffles to build per-lane twiddles
// and no half-width first passes. The gather with the column twiddles is fused
// into the first pass and the scatter into the last one.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "primitives/fft/kernels/fft_simd.h"

namespace own::fft_columns {

using namespace fft_simd;

// Where row r of a split level's data lies: rows of `length` values, with
// `pad` values (a cache line, or none) after every 2^groupBits rows, so that
// a column's values fall in several sets of the data cache while the rows of
// a group stay side by side for the row transforms' batches.
struct RowPlaces {
    std::size_t length, pad, groupBits;
    FFT_INLINE std::size_t At(std::size_t r) const { return r * length + (r >> groupBits) * pad; }
};

// Row i of four columns: with V4 columns 0 and 1 in lo, 2 and 3 in hi; with V8
// all four in one register; with V2 (the baseline, whose registers hold one
// value) one a register, as a V4 there is built and split through memory.
template <class W>
struct Row4 {
    V4 lo, hi;
};
template <>
struct Row4<V8> {
    V8 v;
};
template <>
struct Row4<V2> {
    V2 c[4];
};

template <class W>
FFT_INLINE Row4<W> LoadRow(const Ipp64fc* p)
{
    if constexpr (kLanes<W> == 4) {
        return {Load8(p)};
    } else if constexpr (kLanes<W> == 1) {
        return {{Load2(p), Load2(p + 1), Load2(p + 2), Load2(p + 3)}};
    } else {
        return {Load4(p), Load4(p + 2)};
    }
}
template <class W>
FFT_INLINE void StoreRow(Ipp64fc* p, const Row4<W>& r)
{
    if constexpr (kLanes<W> == 4) {
        Store8(p, r.v);
    } else if constexpr (kLanes<W> == 1) {
        for (int i = 0; i < 4; ++i)
            Store2(p + i, r.c[i]);
    } else {
        Store4(p, r.lo);
        Store4(p + 2, r.hi);
    }
}

// Lane by lane: f(vector) on each register of the row.
template <class W, class F>
FFT_INLINE Row4<W> Map(const Row4<W>& a, F f)
{
    if constexpr (kLanes<W> == 4) {
        return {f(a.v)};
    } else if constexpr (kLanes<W> == 1) {
        return {{f(a.c[0]), f(a.c[1]), f(a.c[2]), f(a.c[3])}};
    } else {
        return {f(a.lo), f(a.hi)};
    }
}
template <class W, class F>
FFT_INLINE Row4<W> Map(const Row4<W>& a, const Row4<W>& b, F f)
{
    if constexpr (kLanes<W> == 4) {
        return {f(a.v, b.v)};
    } else if constexpr (kLanes<W> == 1) {
        return {{f(a.c[0], b.c[0]), f(a.c[1], b.c[1]), f(a.c[2], b.c[2]), f(a.c[3], b.c[3])}};
    } else {
        return {f(a.lo, b.lo), f(a.hi, b.hi)};
    }
}

// One twiddle for all four columns, split for the row's registers; the
// product fused into the multiply-add wherever there is one (no sign change).
template <bool Inv, class W>
struct RowTwiddle {
    using V = std::conditional_t<kLanes<W> == 4, V8, std::conditional_t<kLanes<W> == 1, V2, V4>>;
    Twiddle<Inv, V, kLanes<W> != 1> w;
    FFT_INLINE static V Spread(V2 v)
    {
        const V4 v4 = Join(v, v);
        if constexpr (kLanes<W> == 1) {
            return v;
        } else if constexpr (kLanes<W> == 4) {
            return __builtin_shufflevector(v4, v4, 0, 1, 2, 3, 4, 5, 6, 7);
        } else {
            return v4;
        }
    }
    FFT_INLINE explicit RowTwiddle(V2 v) : w(Spread(v)) {}
    FFT_INLINE Row4<W> operator*(const Row4<W>& r) const
    {
        if constexpr (kLanes<W> == 4) {
            return {w * r.v};
        } else if constexpr (kLanes<W> == 1) {
            return {{w * r.c[0], w * r.c[1], w * r.c[2], w * r.c[3]}};
        } else {
            return {w * r.lo, w * r.hi};
        }
    }
};

template <bool Inv, class W>
FFT_INLINE void Butterfly4(Row4<W>& a, Row4<W>& b, Row4<W>& c, Row4<W>& d)
{
    if constexpr (kLanes<W> == 4) {
        fft_simd::Butterfly4<Inv>(a.v, b.v, c.v, d.v);
    } else if constexpr (kLanes<W> == 1) {
        for (int i = 0; i < 4; ++i)
            fft_simd::Butterfly4<Inv>(a.c[i], b.c[i], c.c[i], d.c[i]);
    } else {
        fft_simd::Butterfly4<Inv>(a.lo, b.lo, c.lo, d.lo);
        fft_simd::Butterfly4<Inv>(a.hi, b.hi, c.hi, d.hi);
    }
}

// Gather with the column twiddles (read in order, four per row) and the
// radix-4 pass over groups of four rows.
template <bool Inv, class W>
FFT_INLINE void GatherFirstPass(const Ipp64fc* x, RowPlaces places, std::size_t rows, const Ipp64fc* twiddles,
                                Ipp64fc* work)
{
    for (std::size_t i = 0; i < rows; i += 4) {
        Row4<W> y[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const Ipp64fc* row = x + places.At(i + k);
            const Ipp64fc* t = twiddles + 4 * (i + k);
            if constexpr (kLanes<W> == 4) {
                y[k] = {Twiddle<Inv, V8>(Load8(t)) * Load8(row)};
            } else if constexpr (kLanes<W> == 1) {
                for (int c = 0; c < 4; ++c)
                    y[k].c[c] = Twiddle<Inv, V2>(Load2(t + c)) * Load2(row + c);
            } else {
                y[k] = {Twiddle<Inv, V4, true>(Load4(t)) * Load4(row),
                        Twiddle<Inv, V4, true>(Load4(t + 2)) * Load4(row + 2)};
            }
        }
        Butterfly4<Inv>(y[0], y[1], y[2], y[3]);
        for (std::size_t k = 0; k < 4; ++k) {
            StoreRow(work + 4 * (i + k), y[k]);
        }
    }
}

// The radix-2 pass over groups of eight rows with W8^k (odd row orders).
template <bool Inv, class W>
FFT_INLINE void Radix2Pass(Ipp64fc* work, std::size_t rows, const Ipp64fc* triplets)
{
    const V2 w81v = Load2(triplets + 3 * (rows / 8));
    const RowTwiddle<Inv, W> w81(w81v), w83(NegRe(w81v));
    const auto add = [](auto a, auto b) FFT_LAMBDA_INLINE { return a + b; };
    const auto sub = [](auto a, auto b) FFT_LAMBDA_INLINE { return a - b; };
    for (std::size_t i = 0; i < rows; i += 8) {
        Ipp64fc* p = work + 4 * i;
        const Row4<W> t1 = w81 * LoadRow<W>(p + 20), t3 = w83 * LoadRow<W>(p + 28);
        const Row4<W> t2 = Map(LoadRow<W>(p + 24), [](auto v) FFT_LAMBDA_INLINE { return Rot<Inv>(v); });
        const Row4<W> t[4] = {LoadRow<W>(p + 16), t1, t2, t3};
        for (std::size_t k = 0; k < 4; ++k) {
            const Row4<W> a = LoadRow<W>(p + 4 * k);
            StoreRow(p + 4 * k, Map(a, t[k], add));
            StoreRow(p + 4 * k + 16, Map(a, t[k], sub));
        }
    }
}

// Radix-4 pass with group size g over the rows in the work buffer, written to
// `out` with a row stride of `outStride` values (the work buffer itself, or the
// data for the last pass).
template <bool Inv, class W>
FFT_INLINE void Radix4Pass(Ipp64fc* work, std::size_t rows, std::size_t g, const Ipp64fc* triplets, Ipp64fc* out,
                           std::size_t outStride)
{
    const std::size_t q = g / 4, stride = 3 * (rows / g);
    for (std::size_t j = 0; j < q; ++j) {
        const Ipp64fc* t = triplets + j * stride;
        const RowTwiddle<Inv, W> w1(Load2(t)), w2(Load2(t + 1)), w3(Load2(t + 2));
        for (std::size_t base = j; base < rows; base += g) {
            const Ipp64fc* p = work + 4 * base;
            Row4<W> a = LoadRow<W>(p), b = w2 * LoadRow<W>(p + 4 * q), c = w1 * LoadRow<W>(p + 8 * q),
                    d = w3 * LoadRow<W>(p + 12 * q);
            Butterfly4<Inv>(a, b, c, d);
            Ipp64fc* o = out + base * outStride;
            StoreRow(o, a);
            StoreRow(o + q * outStride, b);
            StoreRow(o + 2 * q * outStride, c);
            StoreRow(o + 3 * q * outStride, d);
        }
    }
}

// The twiddles of the last pass over sixteen rows, W16^(j*t) for j = 1 ... 3
// (entry 3(j - 1) + t - 1), from the triplet table, for all four columns.
template <bool Inv>
struct SixteenRowTwiddles {
    Twiddle<Inv, V8> w[9];
    FFT_INLINE explicit SixteenRowTwiddles(const Ipp64fc* triplets)
    {
        for (std::size_t i = 0; i < 9; ++i) {
            w[i] = RowTwiddle<Inv, V8>(Load2(triplets + 3 + i)).w;
        }
    }
};

// Sixteen rows of four columns held in registers (AVX-512 has room for all):
// the same two radix-4 passes without the trip through the work buffer.
// load(k) gives row k of the four columns, twiddle(k) their column twiddles,
// store(k, v) writes row k back.
template <bool Inv, class Load, class TwiddleRow, class StoreRow>
FFT_INLINE void SixteenRows(Load load, TwiddleRow twiddle, StoreRow store, const SixteenRowTwiddles<Inv>& tw)
{
    V8 y[16];
    // Unrolled in full: as a loop (which the compiler made of the skewed
    // copies, two loads and a concatenation a row), every row went through the
    // stack before the butterflies. (The stores below are unrolled anyway.)
#pragma GCC unroll 16
    for (std::size_t k = 0; k < 16; ++k) {
        y[k] = Twiddle<Inv, V8>(twiddle(k)) * load(k);
    }
    for (std::size_t i = 0; i < 16; i += 4) {
        fft_simd::Butterfly4<Inv>(y[i], y[i + 1], y[i + 2], y[i + 3]);
    }
    for (std::size_t j = 0; j < 4; ++j) {
        V8 a = y[j], b = y[j + 4], c = y[j + 8], d = y[j + 12];
        if (j != 0) {
            const Twiddle<Inv, V8>* w = tw.w + 3 * (j - 1);
            b = w[1] * b;
            c = w[0] * c;
            d = w[2] * d;
        }
        fft_simd::Butterfly4<Inv>(a, b, c, d);
        y[j] = a;
        y[j + 4] = b;
        y[j + 8] = c;
        y[j + 12] = d;
    }
    // The rows lie in one set of the data cache, which holds fewer than
    // sixteen lines: written last row first, the lines read last are written
    // while they are still there, and only the first rows' lines come again.
    for (std::size_t k = 16; k-- > 0;) {
        store(k, y[k]);
    }
}

// The columns of data whose first cache line starts Lead values in: groups of
// columns g + Lead ... g + Lead + 3, whole lines, each with the upper lanes of
// group g's twiddles and the lower ones of the next group's; then the columns
// at either end (length - 4 + Lead ... length - 1, 0 ... Lead - 1) as one
// more group.
template <bool Inv, int Lead>
FFT_INLINE void SkewedSixteenRowColumns(Ipp64fc* x, std::size_t length, const Ipp64fc* twiddles,
                                        const SixteenRowTwiddles<Inv>& w)
{
    for (std::size_t g = 0; g + 4 < length; g += 4, twiddles += 64) {
        Ipp64fc* p = x + g + Lead;
        const Ipp64fc* t = twiddles;
        SixteenRows<Inv>([p, length](std::size_t k) FFT_LAMBDA_INLINE { return Load8(p + k * length); },
                         [t](std::size_t k)
                             FFT_LAMBDA_INLINE { return Concat<Lead>(Load8(t + 4 * k), Load8(t + 64 + 4 * k)); },
                         [p, length](std::size_t k, V8 v) FFT_LAMBDA_INLINE { Store8(p + k * length, v); }, w);
    }
    // Twiddles now at the last group.
    const Ipp64fc* first = twiddles - 16 * (length - 4);
    const Ipp64fc* last = twiddles;
    std::size_t column[4];
    for (std::size_t i = 0; i < 4; ++i) {
        column[i] = (length - 4 + Lead + i) % length;
    }
    const auto at = [x, length, &column](std::size_t k, std::size_t i)
                        FFT_LAMBDA_INLINE { return x + k * length + column[i]; };
    SixteenRows<Inv>([&at](std::size_t k) FFT_LAMBDA_INLINE { return Load8(at(k, 0), at(k, 1), at(k, 2), at(k, 3)); },
                     [first, last](std::size_t k)
                         FFT_LAMBDA_INLINE { return Concat<Lead>(Load8(last + 4 * k), Load8(first + 4 * k)); },
                     [&at](std::size_t k, V8 v) FFT_LAMBDA_INLINE {
                         Store2(at(k, 0), Lane<0>(v));
                         Store2(at(k, 1), Lane<1>(v));
                         Store2(at(k, 2), Lane<2>(v));
                         Store2(at(k, 3), Lane<3>(v));
                     },
                     w);
}

// The copies for data off a line, in a function of their own (AVX-512 only,
// like every caller of the sixteen-row columns): inlined, their unrolled code
// grew the columns' function several times over and moved the copy for data
// on a line, which then ran slower with the same instructions.
template <bool Inv>
OWN_TARGET_AVX512_FMA __attribute__((noinline)) void
SkewedSixteenRowColumnsAt(std::uintptr_t into, Ipp64fc* x, std::size_t length, const Ipp64fc* twiddles,
                          const Ipp64fc* triplets)
{
    const SixteenRowTwiddles<Inv> w(triplets);
    // `into` is 16, 32 or 48 (bytes into the first line).
    if (into == 16) {
        SkewedSixteenRowColumns<Inv, 3>(x, length, twiddles, w);
    } else if (into == 32) {
        SkewedSixteenRowColumns<Inv, 2>(x, length, twiddles, w);
    } else {
        SkewedSixteenRowColumns<Inv, 1>(x, length, twiddles, w);
    }
}

// All columns of sixteen rows of `length` values in x, four at a time, with
// the twiddles of column group g at twiddles + 16 g (64 per group). The rows
// lie a power of two apart, so the sixteen cache lines a group touches share
// one set of the data cache, which holds fewer than sixteen: a line not used
// whole by one group is gone before the next group comes for the rest of it.
// Data that do not start on a line (but on a complex value's 16 bytes) are
// therefore taken in groups of whole lines, from the first line on.
template <bool Inv>
FFT_INLINE void SixteenRowColumns(Ipp64fc* x, std::size_t length, const Ipp64fc* twiddles, const Ipp64fc* triplets)
{
    const std::uintptr_t into = reinterpret_cast<std::uintptr_t>(x) & 63;
    if (into != 0 && into % 16 == 0) {
        SkewedSixteenRowColumnsAt<Inv>(into, x, length, twiddles, triplets);
        return;
    }
    const SixteenRowTwiddles<Inv> w(triplets);
    for (std::size_t g = 0; g < length; g += 4, twiddles += 64) {
        Ipp64fc* p = x + g;
        const Ipp64fc* t = twiddles;
        SixteenRows<Inv>([p, length](std::size_t k) FFT_LAMBDA_INLINE { return Load8(p + k * length); },
                         [t](std::size_t k) FFT_LAMBDA_INLINE { return Load8(t + 4 * k); },
                         [p, length](std::size_t k, V8 v) FFT_LAMBDA_INLINE { Store8(p + k * length, v); }, w);
    }
}

// Data whose first cache line starts Lead (1 ... 3) values in, with two
// columns a vector (AVX2): a group of four columns from a line's start,
// g + Lead ... g + Lead + 3, takes the column twiddles of group g (at t)
// from lane Lead on and those of the next group (at next) after them. Pair
// P (columns 2P and 2P + 1 of the four) of row r:
template <int Lead, int P>
FFT_INLINE V4 PairTwiddles(const Ipp64fc* t, const Ipp64fc* next, std::size_t r)
{
    constexpr int a = Lead + 2 * P;
    if constexpr (a + 1 < 4) {
        return Load4(t + a + 4 * r);
    } else if constexpr (a == 3) {
        return Load4(t + 3 + 4 * r, next + 4 * r);
    } else {
        return Load4(next + (a - 4) + 4 * r);
    }
}

// The passes after the first over four columns gathered in the work buffer
// (the first pass, over groups of 4, made by the gather): a radix-2 pass
// where the row count is an odd power of two, radix-4 passes, and the last one
// written to `out`, `outStride` values a row.
template <bool Inv, class W>
FFT_INLINE void ColumnPasses(Ipp64fc* work, std::size_t rows, const Ipp64fc* triplets, Ipp64fc* out,
                             std::size_t outStride)
{
    std::size_t g = 16;
    if ((__builtin_ctzll(rows) & 1) != 0) {
        Radix2Pass<Inv, W>(work, rows, triplets);
        g = 32;
    }
    for (; g < rows; g *= 4) {
        Radix4Pass<Inv, W>(work, rows, g, triplets, work, 4);
    }
    Radix4Pass<Inv, W>(work, rows, rows, triplets, out, outStride);
}

// FourColumns of columns that need not lie side by side (V4): load(r) and
// twiddles(r) give row r of the four and its column twiddles, each as two
// pairs; the results go to `out` (rows outStride apart).
template <bool Inv, class Load, class Twiddles>
FFT_INLINE void FourColumnsOf(Load load, Twiddles twiddles, std::size_t rows, const Ipp64fc* triplets, Ipp64fc* work,
                              Ipp64fc* out, std::size_t outStride)
{
    for (std::size_t i = 0; i < rows; i += 4) {
        Row4<V4> y[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const Row4<V4> v = load(i + k), t = twiddles(i + k);
            y[k] = {Twiddle<Inv, V4, true>(t.lo) * v.lo, Twiddle<Inv, V4, true>(t.hi) * v.hi};
        }
        Butterfly4<Inv>(y[0], y[1], y[2], y[3]);
        for (std::size_t k = 0; k < 4; ++k) {
            StoreRow(work + 4 * (i + k), y[k]);
        }
    }
    ColumnPasses<Inv, V4>(work, rows, triplets, out, outStride);
}

// All columns of `rows` rows of `length` values in x (placed as `places` says)
// into the same places of `out` (x itself or another array, rows `length`
// apart), whose first line starts Lead values in
// (AVX2), in groups of whole lines of `out`, as the AVX-512 copy takes them
// (see SixteenRowColumns): a group across two lines would take twice the
// lines of its cache set, gone again before the next group comes for the
// rest of them (and stores across two lines cost two). The columns at either
// end (length - 4 + Lead ... length - 1, 0 ... Lead - 1) make one more group,
// through the work buffer both ways.
template <bool Inv, int Lead>
FFT_INLINE void SkewedColumnPairs(const Ipp64fc* x, Ipp64fc* out, std::size_t length, RowPlaces places,
                                  std::size_t rows, const Ipp64fc* twiddles, const Ipp64fc* triplets, Ipp64fc* work)
{
    const std::size_t groupTwiddles = 4 * rows;
    const auto pairs = [](const Ipp64fc* t, const Ipp64fc* next) FFT_LAMBDA_INLINE {
        return [t, next](std::size_t r) FFT_LAMBDA_INLINE {
            return Row4<V4>{PairTwiddles<Lead, 0>(t, next, r), PairTwiddles<Lead, 1>(t, next, r)};
        };
    };
    for (std::size_t g = 0; g + 4 < length; g += 4, twiddles += groupTwiddles) {
        const Ipp64fc* p = x + g + Lead;
        FourColumnsOf<Inv>([p, places](std::size_t r) FFT_LAMBDA_INLINE { return LoadRow<V4>(p + places.At(r)); },
                           pairs(twiddles, twiddles + groupTwiddles), rows, triplets, work, out + g + Lead, length);
    }
    // Twiddles now at the last group.
    const Ipp64fc* first = twiddles - groupTwiddles * (length / 4 - 1);
    const Ipp64fc* column[4];
    for (std::size_t c = 0; c < 4; ++c) {
        column[c] = x + (length - 4 + Lead + c) % length;
    }
    FourColumnsOf<Inv>(
        [&column, places](std::size_t r) FFT_LAMBDA_INLINE {
            const std::size_t at = places.At(r);
            return Row4<V4>{Load4(column[0] + at, column[1] + at), Load4(column[2] + at, column[3] + at)};
        },
        pairs(twiddles, first), rows, triplets, work, work, 4);
    Ipp64fc* to[4];
    for (std::size_t c = 0; c < 4; ++c) {
        to[c] = out + (column[c] - x);
    }
    for (std::size_t r = 0; r < rows; ++r) {
        const Row4<V4> v = LoadRow<V4>(work + 4 * r);
        const std::size_t at = r * length;
        Store2(to[0] + at, Low(v.lo));
        Store2(to[1] + at, High(v.lo));
        Store2(to[2] + at, Low(v.hi));
        Store2(to[3] + at, High(v.hi));
    }
}

// All columns of eight rows of `length` values in x (AVX2; placed as
// `places` says), a pair of columns at a time wholly in registers: the column
// twiddles (the table's groups of four columns, row r of pair P at 4 r + 2 P)
// and the three radix-2 steps over the bit-reversed rows, into the same
// places of `out` (x itself, or another array of rows `length` values apart).
// The eight lines of a pair share a set of the data cache, which holds them
// all, so no pass goes through the work buffer.
template <bool Inv>
FFT_INLINE void EightRowColumnPairs(const Ipp64fc* x, Ipp64fc* out, std::size_t length, RowPlaces places,
                                    const Ipp64fc* twiddles)
{
    const V4 rootHalf = V4{} + 0.70710678118654752440;
    for (std::size_t c = 0; c < length; c += 2) {
        const Ipp64fc* t = twiddles + 8 * (c - (c & 2)) + (c & 2);
        const Ipp64fc* p = x + c;
        Ipp64fc* o = out + c;
        V4 y[8];
        y[0] = Load4(p);
#pragma GCC unroll 7
        for (std::size_t r = 1; r < 8; ++r) {
            y[r] = Twiddle<Inv, V4, true>(Load4(t + 4 * r)) * Load4(p + places.At(r));
        }
        fft_simd::Butterfly4<Inv>(y[0], y[1], y[2], y[3]);
        fft_simd::Butterfly4<Inv>(y[4], y[5], y[6], y[7]);
        // The odd half by W8^k: W8 v = (v + Rot(v)) / sqrt 2, W8^2 v = Rot(v),
        // W8^3 v = (Rot(v) - v) / sqrt 2.
        const V4 odd[4] = {y[4], (y[5] + Rot<Inv>(y[5])) * rootHalf, Rot<Inv>(y[6]),
                           (Rot<Inv>(y[7]) - y[7]) * rootHalf};
#pragma GCC unroll 4
        for (std::size_t k = 0; k < 4; ++k) {
            Store4(o + k * length, y[k] + odd[k]);
            Store4(o + (k + 4) * length, y[k] - odd[k]);
        }
    }
}

// Columns g ... g + 3 of `rows` (16 ... 512) rows of `length` values (placed
// in x as `places` says): twiddled, transformed over the rows (bit-reversed on
// entry) and written to the same places of `out` (x itself, or another array
// of rows `length` values apart).
// W is the widest vector of the caller's instruction set.
template <bool Inv, class W>
FFT_INLINE void FourColumns(const Ipp64fc* x, Ipp64fc* out, std::size_t length, RowPlaces places, std::size_t rows,
                            const Ipp64fc* twiddles, const Ipp64fc* triplets, Ipp64fc* work)
{
    GatherFirstPass<Inv, W>(x, places, rows, twiddles, work);
    ColumnPasses<Inv, W>(work, rows, triplets, out, length);
}

} // namespace own::fft_columns
