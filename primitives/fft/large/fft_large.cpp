#include "primitives/fft/large/fft_large.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_columns.h"
#include "primitives/fft/kernels/fft_kernels.h"
#include "primitives/fft/kernels/fft_passes.h"
#include "primitives/fft/kernels/fft_registers.h"
#include "primitives/fft/kernels/fft_split_steps.h"

namespace own {

using namespace fft_simd;
using fft_kernels::Passes;

namespace {

// The work buffer a transform asks for is 64 bytes per row of a plan with
// these row bits (callers size their memory by it); the split levels the
// route table gives (fft_routes.cpp) need no more.
constexpr signed char kWorkRowBits[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 7,
                                          7, 8, 9, 9, 9, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9};

// The values (a cache line) by which padded rows are longer than their values.
constexpr std::size_t kRowPad = 4;
// FirstPassesApart's data start this many bytes past the twiddle block in
// the 4 KB in which addresses share first-level cache sets and the bits a
// load is matched against earlier stores by: with the data in the lines just
// below the twiddles there, its first passes run markedly slower, and where a
// caller's buffer or a fresh block lies is chance.
constexpr std::size_t kApartPeriod = 4096;
constexpr std::size_t kApartPlace = 2560;
constexpr std::size_t kBlockPoints = 512;
constexpr std::size_t kBatchPoints = 2048; // 32 KB of complex values
// The 512-point pass table, and the room it takes, to the next cache line:
// the tables after it start on a line (the plan's block does).
constexpr std::size_t kBlockTripletBytes = 8208;
constexpr std::size_t kBlockTripletRoom = FFTRound64(kBlockTripletBytes);

constexpr std::size_t Points(int order) { return std::size_t{1} << order; }

std::size_t BlockedBytes(int order) { return 16 * (Points(order) / 4) + kBlockTripletRoom; }

// A table of `count` complex values, to the next cache line.
std::size_t TableRoom(std::size_t count) { return FFTRound64(16 * count) / 16; }

Ipp64fc* InitBlocked(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, Ipp64fc* cursor)
{
    FFTPassTwiddles(FFTSinView(sinTable, sinOrder, 9), cursor);
    Ipp64fc* quarter = cursor + kBlockTripletRoom / 16;
    spec->quarterTwiddles = quarter;
    const FFTSinView sin(sinTable, sinOrder, order);
    for (std::size_t k = 0; k < Points(order) / 4; ++k) {
        quarter[k] = sin.Twiddle(k);
    }
    return quarter + Points(order) / 4;
}

// The sizes of a plan of the order, its levels from `rowBits` on.
FFTLargeSize LevelSizes(const int* rowBits, int order)
{
    const int s = rowBits[0];
    if (s == 0) {
        return {BlockedBytes(order), 0, 0};
    }
    const int sub = order - s;
    FFTLargeSize size = sub <= 9 ? FFTLargeSize{16 * TableRoom(Points(sub) + 1), 0, 0} : LevelSizes(rowBits + 1, sub);
    size.block += 16 * (Points(order) + TableRoom(Points(s) + 1));
    size.scratch += 64 * Points(s) + FFTBitRevTableBytes(s);
    size.work = std::max({size.work, 64 * Points(s), std::size_t{64} << kWorkRowBits[order]});
    return size;
}

// Builds split level (order, depth) at the cursor, inner levels first, and
// returns the end of its tables.
Ipp64fc* InitLevel(FFTSpecRecord* spec, int order, int depth, const double* sinTable, int sinOrder, Ipp64fc* cursor,
                   void* scratch)
{
    const int s = spec->split.At(depth), sub = order - s;
    const std::size_t rows = Points(s), rowLength = Points(sub), n = Points(order);
    if (sub <= 9) {
        FFTPassTwiddles(FFTSinView(sinTable, sinOrder, sub), cursor);
        cursor += TableRoom(rowLength + 1);
    } else if (spec->split.At(depth + 1) != 0) {
        cursor = InitLevel(spec, sub, depth + 1, sinTable, sinOrder, cursor, scratch);
    } else {
        cursor = InitBlocked(spec, sub, sinTable, sinOrder, cursor);
    }
    spec->levelTriplets[depth] = cursor;
    FFTTwiddleTriplets(FFTSinView(sinTable, sinOrder, s), cursor);
    cursor += TableRoom(rows + 1);
    spec->levelColumnTwiddles[depth] = cursor;

    // T(i, k) = W_N^(rev(i) * k): the powers of each column in row order,
    // bit-reversed like the rows they multiply, stored four columns side by
    // side in the order the transform gathers them.
    auto* columns = static_cast<Ipp64fc*>(scratch);
    auto* rev = reinterpret_cast<Ipp32s*>(columns + 4 * rows);
    FFTBitRevTable(s, rev);
    const FFTSinView sin(sinTable, sinOrder, order);
    for (std::size_t g = 0; g < rowLength; g += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            const std::size_t k = g + c;
            for (std::size_t r = 0; r < rows; ++r) {
                columns[c * rows + r] = sin.Twiddle((r * k) & (n - 1));
            }
            FFTBitRevInPlace(columns + c * rows, rows, rev);
        }
        for (std::size_t i = 0; i < rows; ++i) {
            for (std::size_t c = 0; c < 4; ++c) {
                *cursor++ = columns[c * rows + i];
            }
        }
    }
    return cursor;
}

// Where a plan still has to take its bit-reversed input from: the values
// values[0], values[stride], values[2 stride], ...; none when values is null
// (the data are bit-reversed already, and with firstDone their small
// transforms' first passes made too). Part p of P equal parts of the
// bit-reversed sequence is the source from rev(p) with P times the stride.
struct Source {
    const Ipp64fc* values;
    std::size_t stride;
    bool firstDone = false;

    Source Part(std::size_t reversedIndex, std::size_t parts) const
    {
        return {values + reversedIndex * stride, stride * parts};
    }
};

// f(inverse, from a source) with both flags as compile-time values
// (std::bool_constant), for the bodies templated on them.
template <class F>
FFT_INLINE void WithFlags(bool inverse, bool fromSource, F f)
{
    if (fromSource) {
        inverse ? f(std::true_type{}, std::true_type{}) : f(std::false_type{}, std::true_type{});
    } else {
        inverse ? f(std::true_type{}, std::false_type{}) : f(std::false_type{}, std::false_type{});
    }
}

// `count` consecutive small transforms of `length` points (then scaled), in
// batches of up to kBatchPoints values that stay in the data cache through
// all their passes; with a source, each batch reads its part of it.
template <bool Inv, bool FromSource, class W>
FFT_INLINE void SmallTransforms(Ipp64fc* x, std::size_t length, std::size_t count, const Ipp64fc* triplets, bool scaled,
                                double factor, Source source)
{
    const std::size_t perBatch = std::min(count, std::max<std::size_t>(1, kBatchPoints / length));
    const std::size_t batches = count / perBatch;
    std::size_t rev = 0;
    for (std::size_t b = 0; b < batches; ++b, rev = fft_kernels::NextReversed(rev, batches / 2)) {
        Ipp64fc* batch = x + b * perBatch * length;
        if constexpr (FromSource) {
            const Source part = source.Part(rev, batches);
            Passes<Inv, true, W>(batch, length, triplets, perBatch, part.values, part.stride);
        } else if (source.firstDone) {
            fft_kernels::LaterPasses<Inv, W>(batch, length, triplets, perBatch,
                                             (__builtin_ctzll(length) & 1) != 0 ? 32 : 64);
        } else {
            Passes<Inv, false, W>(batch, length, triplets, perBatch);
        }
        if (scaled) {
            fft_kernels::Scale(factor, reinterpret_cast<double*>(batch), 2 * perBatch * length);
        }
    }
}

// The twiddles w = W_2M^k of a radix-2 stage joining blocks of M, k < M/2, as
// every stride-th entry of the quarter table (stride = N/2M).
template <class V>
struct StageTwiddles {
    const Ipp64fc* quarter;
    std::size_t stride;
    // Entries below this index start a group of lanes that Twiddle::At may
    // read (it reads one double past the group): all but the table's last.
    std::size_t atEnd;

    // The twiddles k ... k + lanes - 1 split for the products; side by side
    // in the table (stride 1) read split by the load unit.
    template <bool Inv>
    FFT_INLINE Twiddle<Inv, V> Split(std::size_t k, std::size_t from = 0) const
    {
        if constexpr (kLanes<V> == 4) {
            if (stride == 1 && from + k < atEnd) {
                return Twiddle<Inv, V>::At(quarter + from + k);
            }
        }
        return Twiddle<Inv, V>(At(k, from));
    }

    // k ... k + lanes - 1, from entry `from` on.
    FFT_INLINE V At(std::size_t k, std::size_t from = 0) const
    {
        const Ipp64fc* t = quarter + (from + k) * stride;
        if constexpr (kLanes<V> == 4) {
            return stride == 1 ? Load8(t) : Load8(t, t + stride, t + 2 * stride, t + 3 * stride);
        } else if constexpr (kLanes<V> == 1) {
            return Load2(t);
        } else {
            return Load4(t, t + stride);
        }
    }
    // The wrapped group of lanes: k ... k + tail - 1, then 0 ... 3 - tail.
    FFT_INLINE V8 Wrapped(std::size_t k, std::size_t tail, std::size_t from = 0) const
    {
        const auto at = [&](std::size_t lane) FFT_LAMBDA_INLINE {
            return quarter + (from + (lane < tail ? k + lane : lane - tail)) * stride;
        };
        return Load8(at(0), at(1), at(2), at(3));
    }
};

// One radix-2 join in registers: (a, b) <- (a + wb, a - wb) and
// (a2, b2) <- (a2 + r, a2 - r), r = -i w b2 (+i inverse); the rotation's sign
// change made inside the sums (`RotSums`).
template <bool Inv, class V>
FFT_INLINE void Join(V& a, V& b, V& a2, V& b2, const Twiddle<Inv, V>& w)
{
    const V t = w * b, t2 = w * b2;
    b = a - t;
    a = a + t;
    RotSums<Inv>(a2, t2, a2, b2);
}

// Calls f(k, load, store, twiddle source) for every k of a stage's blocks of M
// (k < M/2), as many at a time as V holds; data that start `skew` values
// before a cache line go from k = skew, whole lines, with one wrapped group of
// lanes (the last 4 - skew and the first skew) at the end (see LineSkew).
template <bool Inv, class V, class F>
FFT_INLINE void ForEachK(std::size_t half, std::size_t skew, F f)
{
    const auto load = [](const Ipp64fc* p) FFT_LAMBDA_INLINE { return Load<V>(p); };
    const auto store = [](Ipp64fc* p, V v) FFT_LAMBDA_INLINE { Store(p, v); };
    for (std::size_t k = skew; k + kLanes<V> <= half; k += kLanes<V>) {
        f(k, load, store, [k](const StageTwiddles<V>& t, std::size_t from) FFT_LAMBDA_INLINE {
            return t.template Split<Inv>(k, from);
        });
    }
    if constexpr (kLanes<V> == 4) {
        if (skew != 0) {
            const std::size_t tail = 4 - skew, k = half - tail, back = half - tail;
            f(
                k, [back, tail](const Ipp64fc* q) FFT_LAMBDA_INLINE { return fft_kernels::LoadWrapped(q, back, tail); },
                [back, tail](Ipp64fc* q, V8 r) FFT_LAMBDA_INLINE { fft_kernels::StoreWrapped(q, back, tail, r); },
                [k, tail](const StageTwiddles<V>& t, std::size_t from)
                    FFT_LAMBDA_INLINE { return Twiddle<Inv, V>(t.Wrapped(k, tail, from)); });
        }
    }
}

// The radix-2 stage joining blocks of M.
// Held: x's first line is held apart (see BlockedRotated), and x is on a line.
template <bool Inv, class V, bool Held = false>
FFT_INLINE void JoinStage(Ipp64fc* x, std::size_t n, std::size_t m, const Ipp64fc* quarter, std::size_t skew,
                          const fft_kernels::HeldLine* held = nullptr)
{
    const std::size_t half = m / 2;
    const StageTwiddles<V> tw{quarter, n / (2 * m), n / 4 - 4};
    for (std::size_t p = 0; p < n; p += 2 * m) {
        Ipp64fc* u = x + p;
        ForEachK<Inv, V>(half, skew,
                         [u, m, half, &tw, held](std::size_t k, auto load, auto store, auto twiddle) FFT_LAMBDA_INLINE {
                             Ipp64fc* at = u + k;
                             Ipp64fc* lead = at;
                             if constexpr (Held) {
                                 lead = at == held->at ? held->held : at;
                             }
                             V a = load(lead), b = load(at + m), a2 = load(at + half), b2 = load(at + m + half);
                             Join<Inv, V>(a, b, a2, b2, twiddle(tw, 0));
                             store(lead, a);
                             store(at + m, b);
                             store(at + half, a2);
                             store(at + m + half, b2);
                         });
    }
}

// The stages joining blocks of M and of 2M at once, with the same products
// and sums as one after the other: the eight values k + (0, 1/2, 1, 3/2, 2,
// 5/2, 3, 7/2) M of each group of 4M are read and written once for both.
// Held: x's first line is held apart (see BlockedRotated), and x is on a line.
template <bool Inv, class V, bool Held = false>
FFT_INLINE void JoinTwoStages(Ipp64fc* x, std::size_t n, std::size_t m, const Ipp64fc* quarter, std::size_t skew,
                              const fft_kernels::HeldLine* held = nullptr)
{
    const std::size_t half = m / 2;
    const StageTwiddles<V> first{quarter, n / (2 * m), n / 4 - 4}, second{quarter, n / (4 * m), n / 4 - 4};
    for (std::size_t p = 0; p < n; p += 4 * m) {
        Ipp64fc* u = x + p;
        ForEachK<Inv, V>(
            half, skew,
            [u, m, half, &first, &second, held](std::size_t k, auto load, auto store, auto twiddle) FFT_LAMBDA_INLINE {
                Ipp64fc* at = u + k;
                const std::size_t offset[8] = {0, half, m, m + half, 2 * m, 2 * m + half, 3 * m, 3 * m + half};
                Ipp64fc* lead = at;
                if constexpr (Held) {
                    lead = at == held->at ? held->held : at;
                }
                V y[8];
                y[0] = load(lead);
                for (int i = 1; i < 8; ++i) {
                    y[i] = load(at + offset[i]);
                }
                const Twiddle<Inv, V> w1 = twiddle(first, 0);
                Join<Inv, V>(y[0], y[2], y[1], y[3], w1);
                Join<Inv, V>(y[4], y[6], y[5], y[7], w1);
                Join<Inv, V>(y[0], y[4], y[2], y[6], twiddle(second, 0));
                Join<Inv, V>(y[1], y[5], y[3], y[7], twiddle(second, half));
                store(lead, y[0]);
                for (int i = 1; i < 8; ++i) {
                    store(at + offset[i], y[i]);
                }
            });
    }
}

// The line of data Ahead values into a line whose first values end a and
// whose others begin b.
template <std::size_t Ahead>
FFT_INLINE V8 Straddle(V8 a, V8 b)
{
    return Concat<4 - static_cast<int>(Ahead)>(a, b);
}

// The last stages of a blocked plan of two or four blocks kept rotated (see
// BlockedRotated), joined as JoinStage (Regions = 4: the values k + (0, 1/2,
// 1, 3/2) M) or JoinTwoStages (8) join them, from the lines at y (the first
// one held) into x = y + Ahead in natural order, a whole line of x a store:
// each made of two results side by side. A line of x lies where the second
// of its results was read, so k runs downwards, every line stored once the
// vectors it covers are read; the lines across two regions last, as the
// first vector of each region is read before all the others.
template <bool Inv, int Regions, std::size_t Ahead>
FFT_INLINE void JoinRotated(Ipp64fc* y, const Ipp64fc* quarter, const fft_kernels::HeldLine& held)
{
    constexpr std::size_t m = kBlockPoints, half = m / 2, n = Regions * half;
    // The lanes before and from Ahead values into a line.
    constexpr unsigned kLow = (1u << (2 * Ahead)) - 1, kHigh = 0xffu & ~kLow;
    const StageTwiddles<V8> first{quarter, n / (2 * m), n / 4 - 4}, second{quarter, n / (4 * m), n / 4 - 4};
    const auto join = [&](std::size_t k, V8* v) FFT_LAMBDA_INLINE {
        const Twiddle<Inv, V8> w1 = first.Split<Inv>(k);
        Join<Inv, V8>(v[0], v[2], v[1], v[3], w1);
        if constexpr (Regions == 8) {
            Join<Inv, V8>(v[4], v[6], v[5], v[7], w1);
            Join<Inv, V8>(v[0], v[4], v[2], v[6], second.Split<Inv>(k));
            Join<Inv, V8>(v[1], v[5], v[3], v[7], second.Split<Inv>(k, half));
        }
    };
    const auto load = [&](std::size_t k, V8* v) FFT_LAMBDA_INLINE {
#pragma GCC unroll 8
        for (int i = 0; i < Regions; ++i) {
            v[i] = Load8(y + k + i * half);
        }
    };
    V8 bottom[Regions], top[Regions], above[Regions];
    // The first line begins before x: it is read where it is held.
    bottom[0] = Load8(held.held);
#pragma GCC unroll 8
    for (int i = 1; i < Regions; ++i) {
        bottom[i] = Load8(y + i * half);
    }
    load(half - 4, top);
    join(half - 4, top);
#pragma GCC unroll 8
    for (int i = 0; i < Regions; ++i) {
        above[i] = top[i];
    }
    for (std::size_t k = half - 8; k != 0; k -= 4) {
        V8 v[Regions];
        load(k, v);
        join(k, v);
#pragma GCC unroll 8
        for (int i = 0; i < Regions; ++i) {
            Store8(y + k + 4 + i * half, Straddle<Ahead>(v[i], above[i]));
            above[i] = v[i];
        }
    }
    join(0, bottom);
#pragma GCC unroll 8
    for (int i = 0; i < Regions; ++i) {
        Store8(y + 4 + i * half, Straddle<Ahead>(bottom[i], above[i]));
    }
#pragma GCC unroll 8
    for (int i = 1; i < Regions; ++i) {
        Store8(y + i * half, Straddle<Ahead>(top[i - 1], bottom[i]));
    }
    fft_kernels::StoreLanes<kHigh>(y, Straddle<Ahead>(bottom[0], bottom[0]));
    fft_kernels::StoreLanes<kLow>(y + n, Straddle<Ahead>(top[Regions - 1], top[Regions - 1]));
}

// Two or four blocks into a destination 16, 32 or 48 bytes into a cache line
// (Ahead values past one) kept rotated until the joins: position p at y + p,
// y the line start before x, so that every pass reads and writes whole lines.
// Off a line they would take vectors across two lines or wrap their lanes in
// every pass. The first line, which begins before x, is held on the stack;
// the joins then write x whole lines at a time.
template <bool Inv>
FFT_INLINE void BlockedRotated(Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter, bool scaled,
                               double factor, Source source, std::size_t ahead)
{
    Ipp64fc* y = x - ahead;
    alignas(64) Ipp64fc line[4];
    const fft_kernels::HeldLine held{y, line};
    const std::size_t count = n / kBlockPoints;
    fft_kernels::LaterPasses<Inv, V8>(y, kBlockPoints, triplets, count,
                                      fft_kernels::FirstPasses<Inv, true, V8>(
                                          y, kBlockPoints, triplets, count, source.values, source.stride, false, &held),
                                      &held);
    if (scaled) {
        fft_kernels::Scale(factor, reinterpret_cast<double*>(line), 8);
        fft_kernels::Scale(factor, reinterpret_cast<double*>(y + 4), 2 * (n - 4));
    }
    // One copy of the passes for every placement, one of the joins each.
    const bool two = n == 2 * kBlockPoints;
    switch (ahead) {
    case 1: two ? JoinRotated<Inv, 4, 1>(y, quarter, held) : JoinRotated<Inv, 8, 1>(y, quarter, held); break;
    case 2: two ? JoinRotated<Inv, 4, 2>(y, quarter, held) : JoinRotated<Inv, 8, 2>(y, quarter, held); break;
    default: two ? JoinRotated<Inv, 4, 3>(y, quarter, held) : JoinRotated<Inv, 8, 3>(y, quarter, held); break;
    }
}

// The blocked plan: 512-point blocks by the order-9 passes (then scaled), then
// radix-2 stages joining blocks of M = 512, 1024, ... with w = W_2M^k, read
// from the quarter table (k < M/2) or as -i times it; two stages at a time
// where there are two left.
template <bool Inv, bool FromSource, class W>
FFT_INLINE void Blocked(Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter, bool scaled,
                        double factor, Source source)
{
    SmallTransforms<Inv, FromSource, W>(x, kBlockPoints, n / kBlockPoints, triplets, scaled, factor, source);
    // As many k per register as W holds (V8: four, on AVX-512; V2: one).
    using V = std::conditional_t<kLanes<W> == 4, V8, std::conditional_t<kLanes<W> == 1, V2, V4>>;
    const std::size_t skew = fft_kernels::LineSkew<V>(x);
    for (std::size_t m = kBlockPoints; 2 * m <= n;) {
        if (4 * m <= n) {
            JoinTwoStages<Inv, V>(x, n, m, quarter, skew);
            m *= 4;
        } else {
            JoinStage<Inv, V>(x, n, m, quarter, skew);
            m *= 2;
        }
    }
}

template <class W>
FFT_INLINE void BlockedRunBody(bool inverse, Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter,
                               bool scaled, double factor, Source source)
{
    WithFlags(inverse, source.values != nullptr, [&](auto inv, auto fromSource) FFT_LAMBDA_INLINE {
        Blocked<inv(), fromSource(), W>(x, n, triplets, quarter, scaled, factor, source);
    });
}

FFT_DISPATCHED_WIDE(BlockedRun,
                    (bool inverse, Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter,
                     bool scaled, double factor, Source source),
                    (inverse, x, n, triplets, quarter, scaled, factor, source))

// Blocked plans of 2^10 and 2^11 points from a source into a destination
// `ahead` values past a cache line (1 to 3), rotated; AVX-512 only (the
// caller asks). Apart from the plain blocked plan, whose copy stays as it is.
OWN_TARGET_AVX512_FMA void BlockedRotatedRun(bool inverse, std::size_t ahead, Ipp64fc* x, std::size_t n,
                                             const Ipp64fc* triplets, const Ipp64fc* quarter, bool scaled,
                                             double factor, Source source)
{
    inverse ? BlockedRotated<true>(x, n, triplets, quarter, scaled, factor, source, ahead)
            : BlockedRotated<false>(x, n, triplets, quarter, scaled, factor, source, ahead);
}

// The columns of sixteen rows of `length` values kept rotated (position p at
// y + p, the first line held), written to x = y + Ahead in natural order, a
// whole line of x a store: group g's columns g + Lead ... g + Lead + 3 (Lead =
// 4 - Ahead) are read from y's lines g and g + 4 and go to line g + 4, so the
// groups run downwards, each writing a line no later group reads. The group
// at either end (columns length - Ahead ... length - 1 and 0 ... Lead - 1)
// reads lines length - 4 and 0, which the others overwrite or read: it is
// made first and stored last, row k's line 0 joined from its results for rows
// k - 1 and k (the parts of the first and the last line of x by mask).
template <bool Inv, std::size_t Ahead>
FFT_INLINE void ColumnsRotated(Ipp64fc* y, std::size_t length, const Ipp64fc* twiddles, const Ipp64fc* triplets,
                               const fft_kernels::HeldLine& held)
{
    constexpr int kLead = 4 - static_cast<int>(Ahead);
    constexpr unsigned kLow = (1u << (2 * Ahead)) - 1, kHigh = 0xffu & ~kLow;
    const fft_columns::SixteenRowTwiddles<Inv> w(triplets);
    const Ipp64fc* firstTwiddles = twiddles;
    const Ipp64fc* lastTwiddles = twiddles + 16 * (length - 4);
    V8 ends[16];
    fft_columns::SixteenRows<Inv>(
        [y, length, &held](std::size_t k) FFT_LAMBDA_INLINE {
            const Ipp64fc* row = y + k * length;
            return Concat<kLead>(Load8(row + length - 4), Load8(k == 0 ? held.held : row));
        },
        [firstTwiddles, lastTwiddles](std::size_t k)
            FFT_LAMBDA_INLINE { return Concat<kLead>(Load8(lastTwiddles + 4 * k), Load8(firstTwiddles + 4 * k)); },
        [&ends](std::size_t k, V8 v) FFT_LAMBDA_INLINE { ends[k] = v; }, w);
    for (std::size_t g = length - 8;; g -= 4) {
        const Ipp64fc* from = y + g;
        Ipp64fc* to = y + g + 4;
        const Ipp64fc* t = twiddles + 16 * g;
        const Ipp64fc* firstLine = g == 0 ? held.held : from;
        fft_columns::SixteenRows<Inv>(
            [from, firstLine, length](std::size_t k) FFT_LAMBDA_INLINE {
                const Ipp64fc* row = from + k * length;
                return Concat<kLead>(Load8(k == 0 ? firstLine : row), Load8(row + 4));
            },
            [t](std::size_t k) FFT_LAMBDA_INLINE { return Concat<kLead>(Load8(t + 4 * k), Load8(t + 64 + 4 * k)); },
            [to, length](std::size_t k, V8 v) FFT_LAMBDA_INLINE { Store8(to + k * length, v); }, w);
        if (g == 0) {
            break;
        }
    }
    fft_kernels::StoreLanes<kHigh>(y, ends[0]);
    for (std::size_t k = 1; k < 16; ++k) {
        Store8(y + k * length, fft_kernels::Blend<Ahead>(ends[k - 1], ends[k]));
    }
    fft_kernels::StoreLanes<kLow>(y + 16 * length, ends[15]);
}

// The split plan of 2^14 or 2^15 points (sixteen blocked rows of two or four
// blocks) from a source into x, Ahead values past a cache line: its data kept
// rotated, as the blocked plans' (see BlockedRotated), through the first
// passes and the rows, so that every one of them works on whole lines; the
// columns then put x together in natural order. Off a line the first passes
// would write their groups across lines and the rows take the wrapped lanes
// of every pass.
template <bool Inv, std::size_t Ahead, std::size_t Blocks>
FFT_INLINE void SplitRotated(const FFTSpecRecord* spec, Ipp64fc* x, const Ipp64fc* source, bool scaled, double factor)
{
    constexpr std::size_t rows = 16, length = Blocks * kBlockPoints;
    Ipp64fc* y = x - Ahead;
    alignas(64) Ipp64fc line[4];
    const fft_kernels::HeldLine held{y, line};
    const Ipp64fc* triplets = spec->twiddleBlock;
    const std::size_t g = fft_kernels::FirstPasses<Inv, true, V8>(
        y, kBlockPoints, triplets, rows * length / kBlockPoints, source, 1, false, &held);
    // The rows' last stages, as the blocked plan joins them (two blocks by one
    // stage, four by two at once).
    const auto join = [&](Ipp64fc* row, const fft_kernels::HeldLine* at) FFT_LAMBDA_INLINE {
        if constexpr (Blocks == 4) {
            at != nullptr ? JoinTwoStages<Inv, V8, true>(row, length, kBlockPoints, spec->quarterTwiddles, 0, at)
                          : JoinTwoStages<Inv, V8>(row, length, kBlockPoints, spec->quarterTwiddles, 0);
        } else {
            static_assert(Blocks == 2);
            at != nullptr ? JoinStage<Inv, V8, true>(row, length, kBlockPoints, spec->quarterTwiddles, 0, at)
                          : JoinStage<Inv, V8>(row, length, kBlockPoints, spec->quarterTwiddles, 0);
        }
    };
    for (std::size_t i = 0; i < rows; ++i) {
        Ipp64fc* row = y + i * length;
        if (i == 0) {
            fft_kernels::LaterPasses<Inv, V8>(row, kBlockPoints, triplets, length / kBlockPoints, g, &held);
            if (scaled) {
                fft_kernels::Scale(factor, reinterpret_cast<double*>(line), 8);
                fft_kernels::Scale(factor, reinterpret_cast<double*>(row + 4), 2 * (length - 4));
            }
            join(row, &held);
            continue;
        }
        fft_kernels::LaterPasses<Inv, V8>(row, kBlockPoints, triplets, length / kBlockPoints, g);
        if (scaled) {
            fft_kernels::Scale(factor, reinterpret_cast<double*>(row), 2 * length);
        }
        join(row, nullptr);
    }
    ColumnsRotated<Inv, Ahead>(y, length, spec->levelColumnTwiddles[0], spec->levelTriplets[0], held);
}

template <std::size_t Blocks>
FFT_INLINE void SplitRotatedBody(bool inverse, std::size_t ahead, const FFTSpecRecord* spec, Ipp64fc* x,
                                 const Ipp64fc* source, bool scaled, double factor)
{
    switch (ahead) {
    case 1:
        inverse ? SplitRotated<true, 1, Blocks>(spec, x, source, scaled, factor)
                : SplitRotated<false, 1, Blocks>(spec, x, source, scaled, factor);
        break;
    case 2:
        inverse ? SplitRotated<true, 2, Blocks>(spec, x, source, scaled, factor)
                : SplitRotated<false, 2, Blocks>(spec, x, source, scaled, factor);
        break;
    default:
        inverse ? SplitRotated<true, 3, Blocks>(spec, x, source, scaled, factor)
                : SplitRotated<false, 3, Blocks>(spec, x, source, scaled, factor);
        break;
    }
}

// Orders 14 and 15, AVX-512 only; a function each, so that 2^15's code stays
// as compact as it is alone.
OWN_TARGET_AVX512_FMA void SplitRotatedRun14(bool inverse, std::size_t ahead, const FFTSpecRecord* spec, Ipp64fc* x,
                                             const Ipp64fc* source, bool scaled, double factor)
{
    SplitRotatedBody<2>(inverse, ahead, spec, x, source, scaled, factor);
}

OWN_TARGET_AVX512_FMA void SplitRotatedRun15(bool inverse, std::size_t ahead, const FFTSpecRecord* spec, Ipp64fc* x,
                                             const Ipp64fc* source, bool scaled, double factor)
{
    SplitRotatedBody<4>(inverse, ahead, spec, x, source, scaled, factor);
}

// Rows of a split level that are small plans, each scaled after its passes.
template <class W>
FFT_INLINE void SmallRowsRunBody(bool inverse, Ipp64fc* x, std::size_t rows, std::size_t length,
                                 const Ipp64fc* triplets, bool scaled, double factor, Source source)
{
    WithFlags(inverse, source.values != nullptr, [&](auto inv, auto fromSource) FFT_LAMBDA_INLINE {
        SmallTransforms<inv(), fromSource(), W>(x, length, rows, triplets, scaled, factor, source);
    });
}

FFT_DISPATCHED_WIDE(SmallRowsRun,
                    (bool inverse, Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* triplets,
                     bool scaled, double factor, Source source),
                    (inverse, x, rows, length, triplets, scaled, factor, source))

// The rows of a one-level split plan, 2^8 to 2^10 points each (to 2^11 on the
// baseline copy), transformed in registers: row i holds the values
// rev(i) + R n1 of the source. Four rows at a time, the four residues of a
// line of the source (taken from where its lines start), are gathered into a
// stack array on lines, L values of a row to a vector built of one load a
// lane (none across two lines), from which the register kernel writes each
// row to its place; the baseline copy's split steps read each row from the
// source themselves. Four rows of 1024 (64 KB) outgrow the first-level cache,
// but two at a time read every line of the source twice as often. In place the
// data are bit-reversed already: each row holds its values, in bit-reversed
// order, gathered alone.
constexpr std::size_t kGatherRows = 4;
constexpr std::size_t kGatherPoints = kGatherRows * 1024;

template <class W>
FFT_INLINE W LoadLanes(const Ipp64fc* p, std::size_t stride)
{
    if constexpr (kLanes<W> == 4) {
        return Load8(p, p + stride, p + 2 * stride, p + 3 * stride);
    } else if constexpr (kLanes<W> == 2) {
        return Load4(p, p + stride);
    } else {
        return Load2(p);
    }
}

// The first residue of a line of the source.
inline std::size_t LineStartResidue(const Ipp64fc* source)
{
    return (4 - (reinterpret_cast<std::uintptr_t>(source) & 63) / 16) % 4;
}

template <class W, void (*RowTransform)(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse)>
FFT_INLINE void RegisterRowsBody(bool inverse, Ipp64fc* x, int s, int sub, const Ipp64fc* source, bool scaled,
                                 double factor)
{
    constexpr std::size_t L = kLanes<W>;
    const std::size_t rows = Points(s), length = Points(sub);
    if (length > (L == 1 ? kGatherPoints : kGatherPoints / kGatherRows)) {
        __builtin_unreachable(); // the rule table keeps the rows to 1024 points, 2048 on the baseline
    }
    alignas(64) Ipp64fc gathered[kGatherPoints];
    const auto transform = [&](const Ipp64fc* in, Ipp64fc* row) FFT_LAMBDA_INLINE {
        RowTransform(in, row, sub, inverse);
        if (scaled) {
            fft_kernels::Scale(factor, reinterpret_cast<double*>(row), 2 * length);
        }
    };
    if (source == nullptr) {
        for (std::size_t i = 0; i < rows; ++i) {
            Ipp64fc* row = x + i * length;
            for (std::size_t t = 0, r = 0; t < length; ++t, r = fft_kernels::NextReversed(r, length / 2)) {
                gathered[t] = row[r];
            }
            transform(gathered, row);
        }
        return;
    }
    if constexpr (L == 1) {
        // One value a vector: the first step of each row reads its values
        // straight from the source, the rows of a line's residues one after
        // the other, so that the lines the first brought in serve the next.
        const std::size_t start = LineStartResidue(source);
        for (std::size_t j = 0; j < rows; ++j) {
            const std::size_t residue = (start + j) & (rows - 1);
            Ipp64fc* row = x + FFTBitReversed(residue, s) * length;
            FFTStridedInSplitStepsBaseline(source + residue, rows, row, sub, inverse);
            if (scaled) {
                fft_kernels::Scale(factor, reinterpret_cast<double*>(row), 2 * length);
            }
        }
        return;
    }
    const std::size_t start = LineStartResidue(source);
    for (std::size_t j = 0; j < rows; j += kGatherRows) {
        std::size_t residue[kGatherRows];
        for (std::size_t l = 0; l < kGatherRows; ++l) {
            residue[l] = (start + j + l) & (rows - 1);
        }
        for (std::size_t n1 = 0; n1 < length; n1 += L) {
            const Ipp64fc* from = source + rows * n1;
#pragma GCC unroll 4
            for (std::size_t l = 0; l < kGatherRows; ++l) {
                Store(gathered + l * length + n1, LoadLanes<W>(from + residue[l], rows));
            }
        }
        for (std::size_t l = 0; l < kGatherRows; ++l) {
            transform(gathered + l * length, x + FFTBitReversed(residue[l], s) * length);
        }
    }
}

// The AVX2 copy's rows are 512 or 1024 points, its radix steps (each body
// with its row length a constant).
OWN_TARGET_AVX2_FMA void RegisterRowsAvx2(bool inverse, Ipp64fc* x, int s, int sub, const Ipp64fc* source, bool scaled,
                                          double factor)
{
    if (sub == 10) {
        RegisterRowsBody<V4, FFTStepsRowAvx2>(inverse, x, s, 10, source, scaled, factor);
    } else {
        RegisterRowsBody<V4, FFTStepsRowAvx2>(inverse, x, s, 9, source, scaled, factor);
    }
}

void RegisterRowsBaseline(bool inverse, Ipp64fc* x, int s, int sub, const Ipp64fc* source, bool scaled, double factor)
{
    RegisterRowsBody<V2, FFTInSplitStepsBaseline>(inverse, x, s, sub, source, scaled, factor);
}

// The columns of a split level, four at a time through the work buffer; the
// twiddle table is read strictly in order. Written to `out`: in place, or
// (FirstPassesApart) from the data on whole lines into the destination.
template <bool Inv, class W>
FFT_INLINE void Columns(Ipp64fc* x, Ipp64fc* out, std::size_t rows, std::size_t length, fft_columns::RowPlaces places,
                        const Ipp64fc* twiddles, const Ipp64fc* triplets, Ipp64fc* work)
{
    if constexpr (kLanes<W> == 4) {
        if (rows == 16 && out == x) {
            fft_columns::SixteenRowColumns<Inv>(x, length, twiddles, triplets);
            return;
        }
    } else if constexpr (kLanes<W> == 2) {
        if (rows == 8) {
            fft_columns::EightRowColumnPairs<Inv>(x, out, length, places, twiddles);
            return;
        }
        // Into data off a line in groups of whole lines (the offset a lead of 3, 2 or 1 values).
        switch (reinterpret_cast<std::uintptr_t>(out) & 63) {
        case 16: fft_columns::SkewedColumnPairs<Inv, 3>(x, out, length, places, rows, twiddles, triplets, work); return;
        case 32: fft_columns::SkewedColumnPairs<Inv, 2>(x, out, length, places, rows, twiddles, triplets, work); return;
        case 48: fft_columns::SkewedColumnPairs<Inv, 1>(x, out, length, places, rows, twiddles, triplets, work); return;
        default: break;
        }
    }
    for (std::size_t g = 0; g < length; g += 4, twiddles += 4 * rows) {
        fft_columns::FourColumns<Inv, W>(x + g, out + g, length, places, rows, twiddles, triplets, work);
    }
}

// The rows of x lie as `places` says (side by side, or padded: AVX2 only).
template <class W>
FFT_INLINE void ColumnsRunBody(bool inverse, Ipp64fc* x, Ipp64fc* out, std::size_t rows, std::size_t length,
                               fft_columns::RowPlaces places, const Ipp64fc* twiddles, const Ipp64fc* triplets,
                               Ipp64fc* work)
{
    if constexpr (kLanes<W> != 2) {
        places = {length, 0, 0};
    }
    if (inverse) {
        Columns<true, W>(x, out, rows, length, places, twiddles, triplets, work);
    } else {
        Columns<false, W>(x, out, rows, length, places, twiddles, triplets, work);
    }
}

FFT_DISPATCHED_WIDE(ColumnsRun,
                    (bool inverse, Ipp64fc* x, Ipp64fc* out, std::size_t rows, std::size_t length,
                     fft_columns::RowPlaces places, const Ipp64fc* twiddles, const Ipp64fc* triplets, Ipp64fc* work),
                    (inverse, x, out, rows, length, places, twiddles, triplets, work))

// The bit-reversed copy of the source into x with the first passes of its
// `count` small transforms of `length` points, made over the whole at once.
// Of 2^16 values (1 MB) the source, x and the column twiddles no longer fit
// the second-level cache together, and the source, read in bit-reversed
// order, would come from the next level a line at a time where no
// prefetcher foresees it (nor asking for the lines of the groups ahead
// helps): the source is read in order into x, its groups written in
// bit-reversed order instead (also with the source off a line, read by whole
// lines). Into x off a line that holds with AVX-512, whose groups go out a
// whole line a store with their end lines in part (see
// GroupReader::WriteLines; the groups in order, stored across two lines out of
// order, cost more). Smaller transforms stay in the second-level cache, where
// writing the groups out of order costs more than it saves.
// With rowBits (AVX2 only), x is laid out in padded rows of 2^rowBits values
// (see fft_kernels::PaddedAt).
template <class W>
FFT_INLINE void FirstPassesRunBody(bool inverse, Ipp64fc* x, std::size_t length, std::size_t count,
                                   const Ipp64fc* triplets, Source source, bool skewed, bool inOrder,
                                   std::size_t rowBits)
{
    if constexpr (kLanes<W> == 2) {
        if (rowBits != 0) {
            inverse ? fft_kernels::FirstPasses<true, true, W, 0, kRowPad>(x, length, triplets, count, source.values,
                                                                          source.stride, inOrder, nullptr, rowBits)
                    : fft_kernels::FirstPasses<false, true, W, 0, kRowPad>(x, length, triplets, count, source.values,
                                                                           source.stride, inOrder, nullptr, rowBits);
            return;
        }
    }
    const auto into = skewed ? reinterpret_cast<std::uintptr_t>(x) & 63 : 0;
    const auto run = [&](auto ahead) FFT_LAMBDA_INLINE {
        constexpr int kAhead = decltype(ahead)::value;
        inverse ? fft_kernels::FirstPasses<true, true, W, kAhead>(x, length, triplets, count, source.values,
                                                                  source.stride, inOrder)
                : fft_kernels::FirstPasses<false, true, W, kAhead>(x, length, triplets, count, source.values,
                                                                   source.stride, inOrder);
    };
    if constexpr (kLanes<W> == 4) {
        switch (into) {
        case 16: run(std::integral_constant<int, 1>{}); return;
        case 32: run(std::integral_constant<int, 2>{}); return;
        case 48: run(std::integral_constant<int, 3>{}); return;
        default: break;
        }
    }
    run(std::integral_constant<int, 0>{});
}

FFT_DISPATCHED_WIDE(FirstPassesRun,
                    (bool inverse, Ipp64fc* x, std::size_t length, std::size_t count, const Ipp64fc* triplets,
                     Source source, bool skewed, bool inOrder, std::size_t rowBits),
                    (inverse, x, length, count, triplets, source, skewed, inOrder, rowBits))

// The points of the small transforms a plan of the order is made of, its
// levels from `rowBits` on.
std::size_t SmallLength(int order, const int* rowBits)
{
    const int s = rowBits[0];
    if (s == 0) {
        return kBlockPoints;
    }
    return order - s <= 9 ? Points(order - s) : SmallLength(order - s, rowBits + 1);
}

// The rows of a padded group (as 2^bits): the rows that the small
// transforms take in one batch, side by side, or one row where the rows are
// larger plans.
std::size_t PaddedGroupBits(int order, int s)
{
    const int sub = order - s;
    if (sub > 9 || Points(sub) >= kBatchPoints) {
        return 0;
    }
    return static_cast<std::size_t>(std::min(s, __builtin_ctzll(kBatchPoints) - sub));
}

struct LargeRun {
    const FFTSpecRecord* spec;
    Ipp64fc* work;
    bool inverse;
    bool scaled;
    double factor;

    LargeRun(const FFTSpecRecord* record, void* buffer, bool inv)
        : spec(record),
          work(static_cast<Ipp64fc*>(buffer)),
          inverse(inv),
          scaled((inv ? record->inverseScaled : record->forwardScaled) == 1),
          factor(record->scaleFactor)
    {}

    void Blocked(Ipp64fc* x, int order, Source source) const
    {
        BlockedRun(inverse, x, Points(order), spec->twiddleBlock, spec->quarterTwiddles, scaled, factor, source);
    }

    // Rows first (recursively), then the columns. Because the data arrive
    // bit-reversed, row i holds the indices = rev(i) (mod R); the twiddles
    // T(i, k) and the column transforms leave X[k + A*i] at element i*A + k
    // of `out` (x unless given). The top level's rows are the record's.
    // Padded: x's rows lie in padded groups (see ApartData).
    void Split(Ipp64fc* x, int order, int depth, Source source, Ipp64fc* out = nullptr, bool padded = false) const
    {
        const int s = spec->split.At(depth), sub = order - s;
        const std::size_t rows = Points(s), length = Points(sub);
        const fft_columns::RowPlaces places{length, padded ? kRowPad : 0, padded ? PaddedGroupBits(order, s) : 0};
        if (depth >= kFFTMaxSplitLevels) {
            __builtin_unreachable(); // the split table keeps orders <= 30 within three levels
        }
        if (sub <= 9 && padded) {
            const std::size_t perGroup = std::size_t{1} << places.groupBits;
            for (std::size_t i = 0; i < rows; i += perGroup) {
                SmallRowsRun(inverse, x + places.At(i), perGroup, length, spec->twiddleBlock, scaled, factor, source);
            }
        } else if (sub <= 9) {
            SmallRowsRun(inverse, x, rows, length, spec->twiddleBlock, scaled, factor, source);
        } else {
            std::size_t rev = 0;
            for (std::size_t i = 0; i < rows; ++i, rev = fft_kernels::NextReversed(rev, rows / 2)) {
                const Source row = source.values != nullptr ? source.Part(rev, rows) : source;
                if (spec->split.At(depth + 1) != 0) {
                    Split(x + places.At(i), sub, depth + 1, row);
                } else {
                    Blocked(x + places.At(i), sub, row);
                }
            }
        }
        ColumnsRun(inverse, x, out != nullptr ? out : x, rows, length, places, spec->levelColumnTwiddles[depth],
                   spec->levelTriplets[depth], work);
    }

    // The first passes take the source over the whole transform at once,
    // whole lines of it side by side in each vector, where the rows would
    // each gather one value of every line it reads. In order: the source read
    // in order, the groups written bit-reversed; skewed: with AVX-512, a copy
    // for each place of x off a line.
    // Apart: everything but the columns' last pass on whole lines of the
    // work buffer (see ApartData), which that pass leaves for the destination.
    void FromFirstPasses(Ipp64fc* x, int order, const Ipp64fc* source, bool inOrder, bool skewed, bool apart) const
    {
        const int s = spec->split.rowBits[0];
        const std::size_t length = SmallLength(order, spec->split.rowBits);
        Ipp64fc* data = apart ? FFTApartData(spec, work, order) : x;
        const std::size_t rowBits = apart ? static_cast<std::size_t>(order - s) + PaddedGroupBits(order, s) : 0;
        FirstPassesRun(inverse, data, length, Points(order) / length, spec->twiddleBlock, {source, 1}, skewed, inOrder,
                       rowBits);
        Split(data, order, 0, {nullptr, 0, true}, x, apart);
    }

    // Split with its rows in registers (see RegisterRowsBody).
    template <class Rows>
    void RegisterRows(Ipp64fc* x, int order, Rows rows) const
    {
        const int s = spec->split.rowBits[0];
        rows(s, order - s);
        ColumnsRun(inverse, x, x, Points(s), Points(order - s), {Points(order - s), 0, 0}, spec->levelColumnTwiddles[0],
                   spec->levelTriplets[0], work);
    }
};

// The large plans, each as it takes its data: from the source, or in place
// from the data bit-reversed first.
using LargePlan = void (*)(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source);

void SplitPlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.Split(x, order, 0, {source, 1});
}

void BlockedPlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.Blocked(x, order, {source, 1});
}

// The values a destination 16, 32 or 48 bytes into a line lies past the
// line's start: its place (see FFTPlaceOf).
std::size_t AheadOf(const Ipp64fc* x) { return static_cast<std::size_t>(FFTPlaceOf(x)); }

void BlockedRotatedPlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    BlockedRotatedRun(run.inverse, AheadOf(x), x, Points(order), run.spec->twiddleBlock, run.spec->quarterTwiddles,
                      run.scaled, run.factor, {source, 1});
}

void SplitRotated14Plan(const LargeRun& run, Ipp64fc* x, int, const Ipp64fc* source)
{
    SplitRotatedRun14(run.inverse, AheadOf(x), run.spec, x, source, run.scaled, run.factor);
}

void SplitRotated15Plan(const LargeRun& run, Ipp64fc* x, int, const Ipp64fc* source)
{
    SplitRotatedRun15(run.inverse, AheadOf(x), run.spec, x, source, run.scaled, run.factor);
}

void FirstPassesPlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.FromFirstPasses(x, order, source, false, false, false);
}

void FirstPassesInOrderPlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.FromFirstPasses(x, order, source, true, false, false);
}

void FirstPassesInOrderSkewedPlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.FromFirstPasses(x, order, source, true, true, false);
}

void RegisterRowsAvx2Plan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.RegisterRows(x, order,
                     [&](int s, int sub) { RegisterRowsAvx2(run.inverse, x, s, sub, source, run.scaled, run.factor); });
}

void RegisterRowsBaselinePlan(const LargeRun& run, Ipp64fc* x, int order, const Ipp64fc* source)
{
    run.RegisterRows(x, order, [&](int s, int sub) {
        RegisterRowsBaseline(run.inverse, x, s, sub, source, run.scaled, run.factor);
    });
}

template <bool Inv, LargePlan Plan>
void OnBitReversed(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work)
{
    if (src == dst) {
        FFTBitRevInPlace(dst, Points(m), spec->bitRevTable);
    }
    Plan(LargeRun(spec, work, Inv), dst, m, src == dst ? nullptr : src);
}

// Its first passes read the whole source into the work buffer before its
// columns write the destination: in place the data are the source.
template <bool Inv>
void FirstPassesApartCell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work)
{
    LargeRun(spec, work, Inv).FromFirstPasses(dst, m, src, true, false, true);
}

// In place the 1024-point rows take the data from a copy on whole lines of the
// work buffer (the room FirstPassesApart keeps), as from a source: the bits
// of out of place, without the bit reversal in place and the rows gathered one
// value at a time. Without that room (no such record), as after the bit reversal.
template <bool Inv>
void RegisterRowsCopiedCell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work)
{
    if (src == dst && spec->apartWorkSize > 0) {
        Ipp64fc* copy = FFTApartData(spec, work, m);
        std::memcpy(copy, src, sizeof(Ipp64fc) << m);
        src = copy;
    } else if (src == dst) {
        FFTBitRevInPlace(dst, Points(m), spec->bitRevTable);
        src = nullptr;
    }
    RegisterRowsAvx2Plan(LargeRun(spec, work, Inv), dst, m, src);
}

template <LargePlan Plan>
constexpr FFTKernel Large(const char* name, FFTRoute route)
{
    return {name, route, OnBitReversed<false, Plan>, OnBitReversed<true, Plan>};
}

} // namespace

const FFTKernel kFFTBlocked = Large<BlockedPlan>("Blocked", FFTRoute::Blocked);
const FFTKernel kFFTBlockedRotatedAvx512 = Large<BlockedRotatedPlan>("BlockedRotatedAvx512", FFTRoute::BlockedRotated);
const FFTKernel kFFTSplit = Large<SplitPlan>("Split", FFTRoute::Split);
const FFTKernel kFFTSplitRotatedAvx512[2] = {
    Large<SplitRotated14Plan>("SplitRotated14Avx512", FFTRoute::SplitRotated),
    Large<SplitRotated15Plan>("SplitRotated15Avx512", FFTRoute::SplitRotated),
};
const FFTKernel kFFTFirstPasses = Large<FirstPassesPlan>("FirstPasses", FFTRoute::FirstPasses);
const FFTKernel kFFTFirstPassesInOrder =
    Large<FirstPassesInOrderPlan>("FirstPassesInOrder", FFTRoute::FirstPassesInOrder);
const FFTKernel kFFTFirstPassesInOrderSkewed =
    Large<FirstPassesInOrderSkewedPlan>("FirstPassesInOrderSkewed", FFTRoute::FirstPassesInOrderSkewed);
const FFTKernel kFFTFirstPassesApart = {"FirstPassesApart", FFTRoute::FirstPassesApart, FirstPassesApartCell<false>,
                                        FirstPassesApartCell<true>};
const FFTKernel kFFTRegisterRowsAvx2[2] = {
    Large<RegisterRowsAvx2Plan>("RegisterRows512Avx2", FFTRoute::RegisterRows),
    {"RegisterRows1024Avx2", FFTRoute::RegisterRows, RegisterRowsCopiedCell<false>, RegisterRowsCopiedCell<true>},
};
const FFTKernel kFFTRegisterRowsBaseline =
    Large<RegisterRowsBaselinePlan>("RegisterRowsBaseline", FFTRoute::RegisterRows);

Ipp64fc* FFTApartData(const FFTSpecRecord* spec, void* work, int order)
{
    const std::size_t columns = FFTLargeSizes(spec->split, order).work;
    if (spec->apartWorkSize == 0) {
        // No room kept for the place (a real record's half-length values).
        return FFTWorkLines(work, columns);
    }
    const auto after = reinterpret_cast<std::uintptr_t>(work) + columns;
    const auto place = reinterpret_cast<std::uintptr_t>(spec->twiddleBlock) + kApartPlace;
    return reinterpret_cast<Ipp64fc*>(after + ((place - after) & (kApartPeriod - 1)));
}

FFTLargeSize FFTLargeSizes(const FFTSplitShape& split, int order) { return LevelSizes(split.rowBits, order); }

void FFTInitLarge(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, void* block, void* scratch,
                  bool apartRoom)
{
    auto* cursor = static_cast<Ipp64fc*>(block);
    spec->twiddleBlock = cursor;
    spec->workSize = static_cast<Ipp32s>(FFTLargeSizes(spec->split, order).work);
    const int s = spec->split.rowBits[0];
    if (apartRoom) {
        // The data after the columns' part, at their place against the
        // twiddles (see FFTApartData).
        spec->apartWorkSize = static_cast<Ipp32s>(kApartPeriod + 16 * (Points(order) + kRowPad * Points(s)));
        spec->workSize += spec->apartWorkSize;
    }
    if (s == 0) {
        InitBlocked(spec, order, sinTable, sinOrder, cursor);
    } else {
        InitLevel(spec, order, 0, sinTable, sinOrder, cursor, scratch);
    }
}

} // namespace own
