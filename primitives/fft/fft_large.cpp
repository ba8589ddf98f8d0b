#include "primitives/fft/fft_large.h"

#include <algorithm>
#include <type_traits>

#include "primitives/fft/fft_columns.h"
#include "primitives/fft/fft_kernels.h"
#include "primitives/fft/fft_passes.h"
#include "primitives/fft/fft_tables.h"

namespace own {

using namespace fft_simd;
using fft_kernels::Passes;

namespace {

// Row bits per order, chosen so that columns stay within 512 points and
// orders up to 30 need at most three levels. Orders 13 to 16 take 16 rows, so
// that a group of four columns touches only 16 rows a power of two apart (all
// in one set of the data cache); their rows are plans of orders 9 to 12.
constexpr signed char kSplitBits[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4,
                                        4, 8, 9, 9, 9, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9};

// The work buffer a transform asks for is 64 bytes per row of a plan with
// these row bits (callers size their memory by it); the plans above need no
// more.
constexpr signed char kWorkRowBits[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 7,
                                          7, 8, 9, 9, 9, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9};

constexpr int kMaxSplitLevels = 3;
constexpr std::size_t kBlockPoints = 512;
constexpr std::size_t kBatchPoints = 2048;  // 32 KB of complex values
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

// Builds split level (order, depth) at the cursor, inner levels first, and
// returns the end of its tables.
Ipp64fc* InitLevel(FFTSpecRecord* spec, int order, int depth, const double* sinTable, int sinOrder, Ipp64fc* cursor,
                   void* scratch)
{
    const int s = FFTSplitBits(order), sub = order - s;
    const std::size_t rows = Points(s), rowLength = Points(sub), n = Points(order);
    if (sub <= 9) {
        FFTPassTwiddles(FFTSinView(sinTable, sinOrder, sub), cursor);
        cursor += TableRoom(rowLength + 1);
    } else if (FFTSplitBits(sub) != 0) {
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
// (the data are bit-reversed already). Part p of P equal parts of the
// bit-reversed sequence is the source from rev(p) with P times the stride.
struct Source {
    const Ipp64fc* values;
    std::size_t stride;

    Source Part(std::size_t reversedIndex, std::size_t parts) const
    {
        return {values + reversedIndex * stride, stride * parts};
    }
};

// `count` consecutive small transforms of `length` points (then scaled), in
// batches of up to kBatchPoints values that stay in the data cache through
// all their passes; with a source, each batch reads its part of it.
template <bool Inv, bool FromSource, class W>
FFT_INLINE void SmallTransforms(Ipp64fc* x, std::size_t length, std::size_t count, const Ipp64fc* triplets,
                                bool scaled, double factor, Source source)
{
    const std::size_t perBatch = std::min(count, std::max<std::size_t>(1, kBatchPoints / length));
    const std::size_t batches = count / perBatch;
    std::size_t rev = 0;
    for (std::size_t b = 0; b < batches; ++b, rev = fft_kernels::NextReversed(rev, batches / 2)) {
        Ipp64fc* batch = x + b * perBatch * length;
        if constexpr (FromSource) {
            const Source part = source.Part(rev, batches);
            Passes<Inv, true, W>(batch, length, triplets, perBatch, part.values, part.stride);
        } else {
            Passes<Inv, false, W>(batch, length, triplets, perBatch);
        }
        if (scaled) {
            fft_kernels::Scale(factor, reinterpret_cast<double*>(batch), 2 * perBatch * length);
        }
    }
}

// The blocked plan: 512-point blocks by the order-9 passes (then scaled), then
// radix-2 stages joining blocks of M = 512, 1024, ...
// with w = W_2M^k, read from the quarter table (k < M/2) or as -i times it.
template <bool Inv, bool FromSource, class W>
FFT_INLINE void Blocked(Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter, bool scaled,
                        double factor, Source source)
{
    SmallTransforms<Inv, FromSource, W>(x, kBlockPoints, n / kBlockPoints, triplets, scaled, factor, source);
    // As many k per register as W holds (V8: four, on AVX-512).
    using V = std::conditional_t<kLanes<W> == 4, V8, V4>;
    const std::size_t skew = fft_kernels::LineSkew<V>(x);
    for (std::size_t m = kBlockPoints; 2 * m <= n; m *= 2) {
        const std::size_t stride = n / (2 * m), half = m / 2;
        const auto twiddle = [quarter, stride](std::size_t k) FFT_LAMBDA_INLINE {
            const Ipp64fc* t = quarter + k * stride;
            if constexpr (kLanes<V> == 4) {
                return stride == 1 ? Load8(t) : Load8(t, t + stride, t + 2 * stride, t + 3 * stride);
            } else {
                return Load4(t, t + stride);
            }
        };
        const auto join = [half](Ipp64fc* u, Ipp64fc* v, const Twiddle<Inv, V>& w, auto load, auto store)
            FFT_LAMBDA_INLINE {
                const V a = load(u), b = w * load(v);
                store(u, a + b);
                store(v, a - b);
                const V a2 = load(u + half), b2 = Rot<Inv>(w * load(v + half));
                store(u + half, a2 + b2);
                store(v + half, a2 - b2);
            };
        const auto load = [](const Ipp64fc* p) FFT_LAMBDA_INLINE { return Load<V>(p); };
        const auto store = [](Ipp64fc* p, V v) FFT_LAMBDA_INLINE { Store(p, v); };
        for (std::size_t p = 0; p < n; p += 2 * m) {
            Ipp64fc* u = x + p;
            Ipp64fc* v = u + m;
            for (std::size_t k = skew; k + kLanes<V> <= half; k += kLanes<V>) {
                join(u + k, v + k, Twiddle<Inv, V>(twiddle(k)), load, store);
            }
            if constexpr (kLanes<V> == 4) {
                // The last 4 - skew lanes and the first skew (see LineSkew).
                if (skew != 0) {
                    const std::size_t tail = 4 - skew, k = half - tail, back = half - tail;
                    const auto at = [&](std::size_t lane) FFT_LAMBDA_INLINE {
                        return quarter + (lane < tail ? k + lane : lane - tail) * stride;
                    };
                    const V8 wv = stride == 1 ? fft_kernels::LoadWrapped(quarter + k, back, tail)
                                              : Load8(at(0), at(1), at(2), at(3));
                    join(u + k, v + k, Twiddle<Inv, V>(wv),
                         [back, tail](const Ipp64fc* q) FFT_LAMBDA_INLINE {
                             return fft_kernels::LoadWrapped(q, back, tail);
                         },
                         [back, tail](Ipp64fc* q, V8 r) FFT_LAMBDA_INLINE {
                             fft_kernels::StoreWrapped(q, back, tail, r);
                         });
                }
            }
        }
    }
}

template <class W>
FFT_INLINE void BlockedRunBody(bool inverse, Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter,
                           bool scaled, double factor, Source source)
{
    if (source.values != nullptr) {
        inverse ? Blocked<true, true, W>(x, n, triplets, quarter, scaled, factor, source)
                : Blocked<false, true, W>(x, n, triplets, quarter, scaled, factor, source);
    } else {
        inverse ? Blocked<true, false, W>(x, n, triplets, quarter, scaled, factor, source)
                : Blocked<false, false, W>(x, n, triplets, quarter, scaled, factor, source);
    }
}

FFT_DISPATCHED_WIDE(BlockedRun, (bool inverse, Ipp64fc* x, std::size_t n, const Ipp64fc* triplets, const Ipp64fc* quarter, bool scaled, double factor, Source source), (inverse, x, n, triplets, quarter, scaled, factor, source))

// Rows of a split level that are small plans, each scaled after its passes.
template <bool Inv, bool FromSource, class W>
FFT_INLINE void SmallRows(Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* triplets, bool scaled,
                          double factor, Source source)
{
    SmallTransforms<Inv, FromSource, W>(x, length, rows, triplets, scaled, factor, source);
}

template <class W>
FFT_INLINE void SmallRowsRunBody(bool inverse, Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* triplets,
                             bool scaled, double factor, Source source)
{
    if (source.values != nullptr) {
        inverse ? SmallRows<true, true, W>(x, rows, length, triplets, scaled, factor, source)
                : SmallRows<false, true, W>(x, rows, length, triplets, scaled, factor, source);
    } else {
        inverse ? SmallRows<true, false, W>(x, rows, length, triplets, scaled, factor, source)
                : SmallRows<false, false, W>(x, rows, length, triplets, scaled, factor, source);
    }
}

FFT_DISPATCHED_WIDE(SmallRowsRun, (bool inverse, Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* triplets, bool scaled, double factor, Source source), (inverse, x, rows, length, triplets, scaled, factor, source))

// The columns of a split level, four at a time through the work buffer; the
// twiddle table is read strictly in order.
template <bool Inv, class W>
FFT_INLINE void Columns(Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* twiddles,
                        const Ipp64fc* triplets, Ipp64fc* work)
{
    if constexpr (kLanes<W> == 4) {
        if (rows == 16) {
            fft_columns::SixteenRowColumns<Inv>(x, length, twiddles, triplets);
            return;
        }
    }
    for (std::size_t g = 0; g < length; g += 4, twiddles += 4 * rows) {
        fft_columns::FourColumns<Inv, W>(x + g, length, rows, twiddles, triplets, work);
    }
}

template <class W>
FFT_INLINE void ColumnsRunBody(bool inverse, Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* twiddles,
                           const Ipp64fc* triplets, Ipp64fc* work)
{
    if (inverse) {
        Columns<true, W>(x, rows, length, twiddles, triplets, work);
    } else {
        Columns<false, W>(x, rows, length, twiddles, triplets, work);
    }
}

FFT_DISPATCHED_WIDE(ColumnsRun, (bool inverse, Ipp64fc* x, std::size_t rows, std::size_t length, const Ipp64fc* twiddles, const Ipp64fc* triplets, Ipp64fc* work), (inverse, x, rows, length, twiddles, triplets, work))

struct LargeRun {
    const FFTSpecRecord* spec;
    Ipp64fc* work;
    bool inverse;
    bool scaled;
    double factor;

    void Blocked(Ipp64fc* x, int order, Source source) const
    {
        BlockedRun(inverse, x, Points(order), spec->twiddleBlock, spec->quarterTwiddles, scaled, factor, source);
    }

    // Rows first (recursively), then the columns. Because the data arrive
    // bit-reversed, row i holds the indices = rev(i) (mod R); the twiddles
    // T(i, k) and the column transforms leave X[k + A*i] at element i*A + k.
    void Split(Ipp64fc* x, int order, int depth, Source source) const
    {
        const int s = FFTSplitBits(order), sub = order - s;
        const std::size_t rows = Points(s), length = Points(sub);
        if (depth >= kMaxSplitLevels) {
            __builtin_unreachable();  // the split table keeps orders <= 30 within three levels
        }
        if (sub <= 9) {
            SmallRowsRun(inverse, x, rows, length, spec->twiddleBlock, scaled, factor, source);
        } else {
            std::size_t rev = 0;
            for (std::size_t i = 0; i < rows; ++i, rev = fft_kernels::NextReversed(rev, rows / 2)) {
                const Source row = source.values != nullptr ? source.Part(rev, rows) : source;
                if (FFTSplitBits(sub) != 0) {
                    Split(x + i * length, sub, depth + 1, row);
                } else {
                    Blocked(x + i * length, sub, row);
                }
            }
        }
        ColumnsRun(inverse, x, rows, length, spec->levelColumnTwiddles[depth], spec->levelTriplets[depth], work);
    }

    void Run(Ipp64fc* x, int order, const Ipp64fc* source) const
    {
        if (FFTSplitBits(order) != 0) {
            Split(x, order, 0, {source, 1});
        } else {
            Blocked(x, order, {source, 1});
        }
    }
};

}  // namespace

int FFTSplitBits(int order) { return order >= 0 && order <= 30 ? kSplitBits[order] : 0; }

FFTLargeSize FFTLargeSizes(int order)
{
    const int s = FFTSplitBits(order);
    if (s == 0) {
        return {BlockedBytes(order), 0, 0};
    }
    const int sub = order - s;
    FFTLargeSize size = sub <= 9 ? FFTLargeSize{16 * TableRoom(Points(sub) + 1), 0, 0} : FFTLargeSizes(sub);
    size.block += 16 * (Points(order) + TableRoom(Points(s) + 1));
    size.scratch += 64 * Points(s) + FFTBitRevTableBytes(s);
    size.work = std::max({size.work, 64 * Points(s), std::size_t{64} << kWorkRowBits[order]});
    return size;
}

void FFTInitLarge(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, void* block, void* scratch)
{
    auto* cursor = static_cast<Ipp64fc*>(block);
    spec->twiddleBlock = cursor;
    spec->workSize = static_cast<Ipp32s>(FFTLargeSizes(order).work);
    if (FFTSplitBits(order) == 0) {
        InitBlocked(spec, order, sinTable, sinOrder, cursor);
    } else {
        InitLevel(spec, order, 0, sinTable, sinOrder, cursor, scratch);
    }
}

void FFTLargeFwd(const FFTSpecRecord* spec, Ipp64fc* data, int order, void* work, const Ipp64fc* source)
{
    LargeRun{spec, static_cast<Ipp64fc*>(work), false, spec->forwardScaled == 1, spec->scaleFactor}.Run(data, order,
                                                                                                       source);
}

void FFTLargeInv(const FFTSpecRecord* spec, Ipp64fc* data, int order, void* work, const Ipp64fc* source)
{
    LargeRun{spec, static_cast<Ipp64fc*>(work), true, spec->inverseScaled == 1, spec->scaleFactor}.Run(data, order,
                                                                                                      source);
}

}  // namespace own
