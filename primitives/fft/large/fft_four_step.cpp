#include "primitives/fft/large/fft_four_step.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_simd.h"
#include "primitives/fft/real/fft_real_recomb.h"

namespace own {

using namespace fft_simd;

namespace {

constexpr std::size_t Points(int order) { return std::size_t{1} << order; }

constexpr std::size_t kLow = 64;
// The room of one row's low factors, to the next line.
constexpr std::size_t kLowRoom = kLow + 4;

// Each copied sequence is a line longer than a power of two, so that the
// sequences side by side do not share one cache set.
constexpr std::size_t kPad = 4;

// Byte offsets of the work buffer's parts from its first cache line: the
// copies, the small transforms' results, then the small plans' work.
struct WorkLayout {
    std::size_t copies, results, small, total;
};

WorkLayout Layout(const FFTFourStepPlan& plan)
{
    const std::size_t part = 16 * plan.side * plan.stride;
    const std::size_t small = static_cast<std::size_t>(std::max(plan.rows->workSize, plan.columns->workSize));
    return {0, part, 2 * part, 2 * part + FFTRound64(small)};
}

// The values of a and b side by side, a's first (a0 b0 a1 b1 ...), into
// out[0] and out[1].
template <class V>
FFT_INLINE void Zip(V a, V b, V* out)
{
    if constexpr (kLanes<V> == 4) {
        out[0] = __builtin_shufflevector(a, b, 0, 1, 8, 9, 2, 3, 10, 11);
        out[1] = __builtin_shufflevector(a, b, 4, 5, 12, 13, 6, 7, 14, 15);
    } else if constexpr (kLanes<V> == 2) {
        Transpose2(a, b, out);
    } else {
        out[0] = a;
        out[1] = b;
    }
}

// Four complex values of four rows (one vector each) exchanged so that vector
// i holds value i of every row; two of two rows with V4, one of one with V2.
template <class V>
FFT_INLINE void Transpose(V* r)
{
    if constexpr (kLanes<V> == 4) {
        V t01[2], t23[2];
        Zip(r[0], r[1], t01);
        Zip(r[2], r[3], t23);
        r[0] = __builtin_shufflevector(t01[0], t23[0], 0, 1, 2, 3, 8, 9, 10, 11);
        r[1] = __builtin_shufflevector(t01[0], t23[0], 4, 5, 6, 7, 12, 13, 14, 15);
        r[2] = __builtin_shufflevector(t01[1], t23[1], 0, 1, 2, 3, 8, 9, 10, 11);
        r[3] = __builtin_shufflevector(t01[1], t23[1], 4, 5, 6, 7, 12, 13, 14, 15);
    } else if constexpr (kLanes<V> == 2) {
        Transpose2(r[0], r[1], r);
    }
}

// The `count` rows of `side` values at from (one row every fromStride values)
// into `side` rows of `count` values at to (one every toStride), times the
// factor when scaled; the rows `ahead` rows on asked for meanwhile.
template <class V>
FFT_INLINE void Gather(const Ipp64fc* from, std::size_t fromStride, std::size_t count, std::size_t side, Ipp64fc* to,
                       std::size_t toStride)
{
    constexpr std::size_t L = kLanes<V>;
    constexpr std::size_t kAhead = 8;
    for (std::size_t r = 0; r < count; r += L) {
        for (std::size_t i = 0; i < L && r + kAhead < count; ++i) {
            const Ipp64fc* next = from + (r + kAhead + i) * fromStride;
            __builtin_prefetch(next);
            __builtin_prefetch(next + side - 1);
        }
        for (std::size_t c = 0; c < side; c += L) {
            V v[L];
            for (std::size_t i = 0; i < L; ++i) {
                v[i] = Load<V>(from + (r + i) * fromStride + c);
            }
            Transpose(v);
            for (std::size_t i = 0; i < L; ++i) {
                Store(to + (c + i) * toStride + r, v[i]);
            }
        }
    }
}

// The reverse: `side` rows of `count` values at from into `count` rows of
// `side` values at to, times the factor when scaled.
template <class V>
FFT_INLINE void Scatter(const Ipp64fc* from, std::size_t fromStride, std::size_t count, std::size_t side, Ipp64fc* to,
                        std::size_t toStride, bool scaled, double factor)
{
    constexpr std::size_t L = kLanes<V>;
    V f{};
    for (std::size_t i = 0; i < 2 * L; ++i) {
        f[i] = factor;
    }
    for (std::size_t r = 0; r < count; r += L) {
        for (std::size_t c = 0; c < side; c += L) {
            V v[L];
            for (std::size_t i = 0; i < L; ++i) {
                v[i] = Load<V>(from + (c + i) * fromStride + r);
                if (scaled) {
                    v[i] *= f;
                }
            }
            Transpose(v);
            for (std::size_t i = 0; i < L; ++i) {
                Store(to + (r + i) * toStride + c, v[i]);
            }
        }
    }
}

// Whether the rows at p (an even number of values long) start an odd number
// of values into a cache line: then half the two-value vectors read or
// written along them at even positions would cross a line.
bool OddIntoLine(const Ipp64fc* p) { return (reinterpret_cast<std::uintptr_t>(p) & 16) != 0; }

// Gather for rows an odd number of values into a line, two values a vector:
// the pairs taken one value on, so that no load crosses a line, and each
// row's first and last value read alone.
FFT_INLINE void GatherShifted(const Ipp64fc* from, std::size_t fromStride, std::size_t count, std::size_t side,
                              Ipp64fc* to, std::size_t toStride)
{
    constexpr std::size_t kAhead = 8;
    for (std::size_t r = 0; r < count; r += 2) {
        for (std::size_t i = 0; i < 2 && r + kAhead < count; ++i) {
            const Ipp64fc* next = from + (r + kAhead + i) * fromStride;
            __builtin_prefetch(next);
            __builtin_prefetch(next + side - 1);
        }
        const Ipp64fc* row0 = from + r * fromStride;
        const Ipp64fc* row1 = row0 + fromStride;
        Store4(to + r, Load4(row0, row1));
        for (std::size_t c = 1; c + 1 < side; c += 2) {
            V4 v[2] = {Load4(row0 + c), Load4(row1 + c)};
            Transpose(v);
            Store4(to + c * toStride + r, v[0]);
            Store4(to + (c + 1) * toStride + r, v[1]);
        }
        Store4(to + (side - 1) * toStride + r, Load4(row0 + side - 1, row1 + side - 1));
    }
}

// Scatter likewise for rows an odd number of values into a line.
FFT_INLINE void ScatterShifted(const Ipp64fc* from, std::size_t fromStride, std::size_t count, std::size_t side,
                               Ipp64fc* to, std::size_t toStride, bool scaled, double factor)
{
    const V4 f{factor, factor, factor, factor};
    const auto column = [&](std::size_t c, std::size_t r) {
        const V4 v = Load4(from + c * fromStride + r);
        return scaled ? v * f : v;
    };
    for (std::size_t r = 0; r < count; r += 2) {
        Ipp64fc* row0 = to + r * toStride;
        Ipp64fc* row1 = row0 + toStride;
        const V4 first = column(0, r);
        Store2(row0, Low(first));
        Store2(row1, High(first));
        for (std::size_t c = 1; c + 1 < side; c += 2) {
            V4 v[2] = {column(c, r), column(c + 1, r)};
            Transpose(v);
            Store4(row0 + c, v[0]);
            Store4(row1 + c, v[1]);
        }
        const V4 last = column(side - 1, r);
        Store2(row0 + side - 1, Low(last));
        Store2(row1 + side - 1, High(last));
    }
}

// A transformed sequence of row n2 times W_N^(n2 k1) (its conjugate
// inverse), each twiddle the product of its two factors.
template <class W, bool kShifted = false>
FFT_INLINE void TwiddleRow(const FFTFourStepPlan* plan, std::size_t n2, const Ipp64fc* from, Ipp64fc* to, bool inverse)
{
    [[maybe_unused]] W previous{};
    const std::size_t n1 = Points(plan->rowBits);
    const Ipp64fc* low = plan->low + n2 * kLowRoom;
    const Ipp64fc* high = plan->high + n2 * (n1 / kLow);
    for (std::size_t a = 0; a < n1 / kLow; ++a) {
        const V2 h = Load2(high + a);
        W spread{};
        for (std::size_t i = 0; i < kLanes<W>; ++i) {
            spread[2 * i] = h[0];
            spread[2 * i + 1] = h[1];
        }
        const Twiddle<false, W> factor(spread);
        const Ipp64fc* f = from + a * kLow;
        Ipp64fc* t = to + a * kLow;
        for (std::size_t b = 0; b < kLow; b += kLanes<W>) {
            const W w = factor * Load<W>(low + b);
            const W v = Load<W>(f + b);
            const W product = inverse ? Twiddle<true, W>(w) * v : Twiddle<false, W>(w) * v;
            if constexpr (kShifted) {
                // Each pair written one value back, with the value before it.
                if (a == 0 && b == 0) {
                    Store2(t, Low(product));
                } else {
                    Store4(t + b - 1, __builtin_shufflevector(previous, product, 2, 3, 4, 5));
                }
                previous = product;
            } else {
                Store(t + b, product);
            }
        }
    }
    if constexpr (kShifted) {
        Store2(to + n1 - 1, High(previous));
    }
}

struct Parts {
    Ipp64fc* copies;
    Ipp64fc* results;
    void* small;
};

Parts WorkParts(const FFTFourStepPlan& plan, Ipp64fc* work)
{
    const WorkLayout layout = Layout(plan);
    return {work + layout.copies / 16, work + layout.results / 16, work + layout.small / 16};
}

// The rows of count x side values at from (one every fromStride) into the
// columns at to, by Gather; with two values a vector, from rows an odd number
// of values into a line, by GatherShifted. Scatter back likewise.
template <class W>
FFT_INLINE void GatherLines(const Ipp64fc* from, std::size_t fromStride, std::size_t count, std::size_t side,
                            Ipp64fc* to, std::size_t toStride)
{
    if constexpr (kLanes<W> == 2) {
        if (OddIntoLine(from)) {
            GatherShifted(from, fromStride, count, side, to, toStride);
            return;
        }
    }
    Gather<W>(from, fromStride, count, side, to, toStride);
}

template <class W>
FFT_INLINE void ScatterLines(const Ipp64fc* from, std::size_t fromStride, std::size_t count, std::size_t side,
                             Ipp64fc* to, std::size_t toStride, bool scaled, double factor)
{
    if constexpr (kLanes<W> == 2) {
        if (OddIntoLine(to)) {
            ScatterShifted(from, fromStride, count, side, to, toStride, scaled, factor);
            return;
        }
    }
    Scatter<W>(from, fromStride, count, side, to, toStride, scaled, factor);
}

// Step one: the sequences x[N2 n1 + n2], `side` at a time, transformed and
// multiplied by W_N^(n2 k1): into row n2 of dst, or (in place, dst null)
// back where they were read, x[N2 k1 + n2].
// gather(batch, copies) puts the batch's `side` sequences into the copies,
// sequence(batch, b) is the one in copy b: c + b of the batch from c.
template <class W, class GatherSequences, class Sequence>
FFT_INLINE void RowsRunWith(const FFTFourStepPlan* plan, Ipp64fc* src, Ipp64fc* dst, Ipp64fc* work, bool inverse,
                            GatherSequences gather, Sequence sequence)
{
    const Parts parts = WorkParts(*plan, work);
    const std::size_t n1 = Points(plan->rowBits), n2 = Points(plan->columnBits);
    const bool dstShifted = kLanes<W> == 2 && dst != nullptr && OddIntoLine(dst);
    for (std::size_t batch = 0; batch < n2 / plan->side; ++batch) {
        const std::size_t c = batch * plan->side;
        gather(batch, parts.copies);
        for (std::size_t b = 0; b < plan->side; ++b) {
            // Each copy transformed where it lies, so that a batch keeps half
            // the lines in the second-level cache beside the large arrays'.
            Ipp64fc* const result = parts.copies + b * plan->stride;
            const std::size_t row = sequence(batch, b);
            FFTRun(plan->rows, result, result, plan->rowBits, parts.small, inverse);
            if constexpr (kLanes<W> == 2) {
                if (dstShifted) {
                    TwiddleRow<W, true>(plan, row, result, dst + row * n1, inverse);
                    continue;
                }
            }
            TwiddleRow<W>(plan, row, result, dst != nullptr ? dst + row * n1 : result, inverse);
        }
        if (dst == nullptr) {
            ScatterLines<W>(parts.copies, plan->stride, n1, plan->side, src + c, n2, false, 1.0);
        }
    }
}

template <class W>
FFT_INLINE void RowsRunBody(const FFTFourStepPlan* plan, Ipp64fc* src, Ipp64fc* dst, Ipp64fc* work, bool inverse)
{
    const std::size_t n1 = Points(plan->rowBits), n2 = Points(plan->columnBits);
    RowsRunWith<W>(
        plan, src, dst, work, inverse,
        [&](std::size_t batch, Ipp64fc* copies)
            FFT_LAMBDA_INLINE { GatherLines<W>(src + batch * plan->side, n2, n1, plan->side, copies, plan->stride); },
        [&](std::size_t batch, std::size_t b) FFT_LAMBDA_INLINE { return batch * plan->side + b; });
}

FFT_DISPATCHED_WIDE(RowsRun, (const FFTFourStepPlan* plan, Ipp64fc* src, Ipp64fc* dst, Ipp64fc* work, bool inverse),
                    (plan, src, dst, work, inverse))

// Step one of the inverse, its sequences recombined from a real record's
// spectrum as they are gathered, by groups of columns with their mirrors.
template <class W>
FFT_INLINE void RecombinedRowsRunBody(const FFTFourStepPlan* plan, const Ipp64fc* spectrum, double xHalf,
                                      const Ipp64fc* table, Ipp64fc* dst, Ipp64fc* work)
{
    const std::size_t n1 = Points(plan->rowBits), n2 = Points(plan->columnBits);
    RowsRunWith<W>(
        plan, nullptr, dst, work, true,
        [&](std::size_t batch, Ipp64fc* copies) FFT_LAMBDA_INLINE {
            RealRecombInvGroup(spectrum, xHalf, n1 * n2, n2, batch, plan->side, table, copies, plan->stride);
        },
        [&](std::size_t batch, std::size_t b)
            FFT_LAMBDA_INLINE { return RealRecombInvGroupColumn(n2, plan->side, batch, b); });
}

FFT_DISPATCHED_WIDE(RecombinedRowsRun,
                    (const FFTFourStepPlan* plan, const Ipp64fc* spectrum, double xHalf, const Ipp64fc* table,
                     Ipp64fc* dst, Ipp64fc* work),
                    (plan, spectrum, xHalf, table, dst, work))

// Step two: the columns of dst, `side` at a time, transformed in place.
template <class W>
FFT_INLINE void ColumnsRunBody(const FFTFourStepPlan* plan, Ipp64fc* dst, Ipp64fc* work, bool inverse, bool scaled,
                               double factor)
{
    const Parts parts = WorkParts(*plan, work);
    const std::size_t n1 = Points(plan->rowBits), n2 = Points(plan->columnBits);
    for (std::size_t c = 0; c < n1; c += plan->side) {
        GatherLines<W>(dst + c, n1, n2, plan->side, parts.copies, plan->stride);
        for (std::size_t b = 0; b < plan->side; ++b) {
            Ipp64fc* const copy = parts.copies + b * plan->stride; // as in step one
            FFTRun(plan->columns, copy, copy, plan->columnBits, parts.small, inverse);
        }
        ScatterLines<W>(parts.copies, plan->stride, n2, plan->side, dst + c, n1, scaled, factor);
    }
}

FFT_DISPATCHED_WIDE(ColumnsRun,
                    (const FFTFourStepPlan* plan, Ipp64fc* dst, Ipp64fc* work, bool inverse, bool scaled,
                     double factor),
                    (plan, dst, work, inverse, scaled, factor))

// Step two in place, after step one in place: the rows of x (the columns
// the steps out of place transform) transformed where they are, from a copy
// on a line as those are, so that the bits are the same. With twice as many
// rows as columns (N1 = 2 N2), two rows at a time, their results stored with
// the values side by side: the square of value pairs that one transpose puts
// in order.
template <class W>
FFT_INLINE void InPlaceRowsRunBody(const FFTFourStepPlan* plan, Ipp64fc* x, Ipp64fc* work, bool inverse, bool scaled,
                                   double factor)
{
    const Parts parts = WorkParts(*plan, work);
    const std::size_t n1 = Points(plan->rowBits), n2 = Points(plan->columnBits);
    const std::size_t together = n1 / n2;
    W f{};
    for (std::size_t i = 0; i < 2 * kLanes<W>; ++i) {
        f[i] = factor;
    }
    const auto result = [&](std::size_t h, std::size_t k) FFT_LAMBDA_INLINE {
        W v = Load<W>(parts.results + h * n2 + k);
        return scaled ? v * f : v;
    };
    for (std::size_t r = 0; r < n1; r += together) {
        Ipp64fc* row = x + r * n2;
        for (std::size_t h = 0; h < together; ++h) {
            std::memcpy(parts.copies, row + h * n2, n2 * sizeof(Ipp64fc));
            FFTRun(plan->columns, parts.copies, parts.results + h * n2, plan->columnBits, parts.small, inverse);
        }
        if (together == 1) {
            for (std::size_t k = 0; k < n2; k += kLanes<W>) {
                Store(row + k, result(0, k));
            }
            continue;
        }
        for (std::size_t k = 0; k < n2; k += kLanes<W>) {
            W pairs[2];
            Zip(result(0, k), result(1, k), pairs);
            Store(row + 2 * k, pairs[0]);
            Store(row + 2 * k + kLanes<W>, pairs[1]);
        }
    }
}

FFT_DISPATCHED_WIDE(InPlaceRowsRun,
                    (const FFTFourStepPlan* plan, Ipp64fc* x, Ipp64fc* work, bool inverse, bool scaled, double factor),
                    (plan, x, work, inverse, scaled, factor))

// The n x n elements of E values at x (element (i, j) at E (n i + j))
// transposed in place, in tiles.
template <std::size_t E>
void TransposeSquare(Ipp64fc* x, std::size_t n)
{
    constexpr std::size_t kTile = 8;
    for (std::size_t bi = 0; bi < n; bi += kTile) {
        for (std::size_t bj = bi; bj < n; bj += kTile) {
            for (std::size_t i = bi; i < bi + kTile; ++i) {
                for (std::size_t j = std::max(bj, i + 1); j < bj + kTile; ++j) {
                    std::swap_ranges(x + (i * n + j) * E, x + (i * n + j + 1) * E, x + (j * n + i) * E);
                }
            }
        }
    }
}

} // namespace

IppStatus FFTFourStepInit(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, FFTPlanMaker makePlan)
{
    auto* plan = static_cast<FFTFourStepPlan*>(FFTAlloc(sizeof(FFTFourStepPlan)));
    if (plan == nullptr) {
        return ippStsMemAllocErr;
    }
    *plan = {};
    spec->fourStep = plan;
    plan->rowBits = (order + 1) / 2;
    plan->columnBits = order / 2;
    const std::size_t n1 = Points(plan->rowBits), n2 = Points(plan->columnBits);
    plan->side = n1 <= 1024 ? 32 : n1 <= 2048 ? 16 : n1 <= 4096 ? 8 : 4;
    plan->stride = n1 + kPad;
    if (const IppStatus status = makePlan(&plan->rows, plan->rowBits, sinTable, sinOrder); status != ippStsNoErr) {
        return status;
    }
    if (const IppStatus status = makePlan(&plan->columns, plan->columnBits, sinTable, sinOrder);
        status != ippStsNoErr) {
        return status;
    }
    plan->low = static_cast<Ipp64fc*>(FFTAlloc(16 * n2 * kLowRoom));
    plan->high = static_cast<Ipp64fc*>(FFTAlloc(16 * n2 * (n1 / kLow)));
    if (plan->low == nullptr || plan->high == nullptr) {
        return ippStsMemAllocErr;
    }
    const FFTSinView sin(sinTable, sinOrder, order);
    const std::size_t mask = n1 * n2 - 1;
    for (std::size_t r = 0; r < n2; ++r) {
        for (std::size_t b = 0; b < kLowRoom; ++b) {
            plan->low[r * kLowRoom + b] = sin.Twiddle((r * b) & mask);
        }
        for (std::size_t a = 0; a < n1 / kLow; ++a) {
            plan->high[r * (n1 / kLow) + a] = sin.Twiddle((r * kLow * a) & mask);
        }
    }
    spec->workSize = std::max(spec->workSize, static_cast<Ipp32s>(Layout(*plan).total + 64));
    return ippStsNoErr;
}

namespace {

template <bool Inv>
void FourStep(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int, void* work)
{
    const FFTFourStepPlan* plan = spec->fourStep;
    Ipp64fc* lines = FFTWorkLines(work, 0);
    const bool scaled = (Inv ? spec->inverseScaled : spec->forwardScaled) == 1;
    if (src != dst) {
        RowsRun(plan, const_cast<Ipp64fc*>(src), dst, lines, Inv);
        ColumnsRun(plan, dst, lines, Inv, scaled, spec->scaleFactor);
        return;
    }
    // In place the first step leaves its results where it read them, the
    // second transforms them as rows, and the N1 x N2 result is transposed:
    // as a square of values, or (N1 = 2 N2) of the pairs of values the second
    // step left side by side.
    RowsRun(plan, dst, nullptr, lines, Inv);
    InPlaceRowsRun(plan, dst, lines, Inv, scaled, spec->scaleFactor);
    const std::size_t n2 = Points(plan->columnBits);
    if (plan->rowBits == plan->columnBits) {
        TransposeSquare<1>(dst, n2);
    } else {
        TransposeSquare<2>(dst, n2);
    }
}

} // namespace

const FFTKernel kFFTFourStep = {"FourStep", FFTRoute::FourStep, FourStep<false>, FourStep<true>};

void FFTFourStepRealInverse(const FFTSpecRecord* spec, const Ipp64fc* spectrum, double xHalf, Ipp64fc* dst, void* work)
{
    const FFTFourStepPlan* plan = spec->fourStep;
    Ipp64fc* lines = FFTWorkLines(work, 0);
    RecombinedRowsRun(plan, spectrum, xHalf, spec->recombInv, dst, lines);
    ColumnsRun(plan, dst, lines, true, spec->inverseScaled == 1, spec->scaleFactor);
}

} // namespace own
