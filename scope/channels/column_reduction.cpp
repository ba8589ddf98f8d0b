// The reduction of a trace to pixel columns and the block extremes it reads.

#include "scope/channels/column_reduction.h"

#include "primitives/statistics/plain_extremes.h"
#include "scope/base/scope_math.h"

void CopyWithBlockExtremes(const double* AValues, std::int64_t ACount, double* ADest, TNZBlockExtremes& AExtremes)
{
    static_assert(TNZBlockExtremes::Block == own::ExtremesBlock);
    const std::size_t blocks = static_cast<std::size_t>(ACount / TNZBlockExtremes::Block);
    AExtremes.Low.resize(blocks);
    AExtremes.High.resize(blocks);
    if (!own::CopyBlockExtremes(AValues, static_cast<std::size_t>(ACount), ADest, AExtremes.Low.data(),
                                AExtremes.High.data())) {
        AExtremes.Low.clear();
        AExtremes.High.clear();
    }
}

namespace {

// The extremes of the values [AFrom, ATo] of a column: the samples outside
// the whole blocks it holds, and those blocks' extremes. False when the
// column holds no whole block (or a NaN: then there are no blocks).
bool ColumnExtremesFromBlocks(const double* AValues, std::int64_t AFrom, std::int64_t ATo,
                              const TNZBlockExtremes& ABlocks, std::int64_t AFirst, double& ALow, double& AHigh)
{
    constexpr std::int64_t B = TNZBlockExtremes::Block;
    const std::int64_t blocks = static_cast<std::int64_t>(ABlocks.Low.size());
    const std::int64_t from = AFirst + AFrom, to = AFirst + ATo;
    const std::int64_t b0 = (from + B - 1) / B, b1 = std::min((to + 1) / B, blocks);
    if (b0 >= b1) return false;
    double lo = ABlocks.Low[static_cast<std::size_t>(b0)], hi = ABlocks.High[static_cast<std::size_t>(b0)];
    for (std::int64_t b = b0 + 1; b < b1; ++b) {
        lo = std::min(lo, ABlocks.Low[static_cast<std::size_t>(b)]);
        hi = std::max(hi, ABlocks.High[static_cast<std::size_t>(b)]);
    }
    double l = 0, h = 0;
    const std::int64_t head = b0 * B - from, tail = to + 1 - b1 * B;
    if (head > 0 && own::PlainExtremes(AValues + AFrom, static_cast<std::size_t>(head), l, h)) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
    if (tail > 0 && own::PlainExtremes(AValues + (b1 * B - AFirst), static_cast<std::size_t>(tail), l, h)) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
    ALow = lo;
    AHigh = hi;
    return true;
}

// Columns read from block extremes read the samples around their ends
// only, each end far from the last and cold (the copy streams them past the
// caches): they are asked for this many columns ahead, so that the waits
// for memory overlap.
constexpr int ColumnsAhead = 16;

// Asks for the block of samples around AValues[AIndex] (the values held in
// [0, ACount), the buffer's index AFirst at AValues[0]).
void PrefetchBlockAround(const double* AValues, std::int64_t ACount, std::int64_t AFirst, std::int64_t AIndex)
{
    constexpr std::int64_t B = TNZBlockExtremes::Block;
    const std::int64_t from = std::max<std::int64_t>((AFirst + AIndex) / B * B - AFirst, 0);
    const std::int64_t to = std::min<std::int64_t>(from + B, ACount);
    // One cache line holds eight values.
    for (std::int64_t i = from; i < to; i += 8)
        __builtin_prefetch(AValues + i);
    __builtin_prefetch(AValues + to - 1);
}

} // namespace

bool BlockRangeExtremes(const double* AValues, std::int64_t AFrom, std::int64_t ATo, const TNZBlockExtremes& ABlocks,
                        double& ALow, double& AHigh)
{
    if (AFrom >= ATo || ABlocks.Low.empty()) return false;
    const double* values = AValues + AFrom;
    return ColumnExtremesFromBlocks(values, 0, ATo - AFrom - 1, ABlocks, AFrom, ALow, AHigh) ||
           own::PlainExtremes(values, static_cast<std::size_t>(ATo - AFrom), ALow, AHigh);
}

void ReduceToColumnRows(const double* AValues, std::int64_t ACount, int AColumns, double ABase, double AFactor,
                        bool ALog, std::int32_t* ARows, const TNZBlockExtremes* ABlocks, std::int64_t AFirst)
{
    auto value = [&](std::int64_t i) { return ALog ? SLog(AValues[i]) * AFactor : AValues[i] * AFactor; };
    // On a linear scale the extremes of the scaled values are the scaled
    // extremes of the values (rounding keeps the order of the products), so
    // the vectorised pass (or the blocks' extremes) finds them; NaNs take
    // the element-by-element path.
    const bool linear = !ALog && std::isfinite(AFactor) && AFactor != 0;
    const bool blocks = linear && ABlocks && !ABlocks->Low.empty();
    const auto columnEnd = [ACount, AColumns](int j) {
        return j == AColumns - 1 ? ACount - 1 : (std::int64_t{j} + 1) * ACount / AColumns - 1;
    };
    std::int64_t first = 0;
    for (int j = 0; j < AColumns; ++j) {
        const std::int64_t e = columnEnd(j);
        if (blocks && j + ColumnsAhead < AColumns)
            PrefetchBlockAround(AValues, ACount, AFirst, columnEnd(j + ColumnsAhead));
        double a = 0, b = 0;
        double lo = 0, hi = 0;
        if (e == first + 1) {
            // A column of two samples draws them in their order.
            a = value(first);
            b = value(e);
        } else if ((blocks && ColumnExtremesFromBlocks(AValues, first, e, *ABlocks, AFirst, lo, hi)) ||
                   (linear && own::PlainExtremes(AValues + first, static_cast<std::size_t>(e - first + 1), lo, hi))) {
            a = (AFactor > 0 ? lo : hi) * AFactor;
            b = (AFactor > 0 ? hi : lo) * AFactor;
        } else {
            a = b = value(first);
            for (std::int64_t i = first + 1; i <= e; ++i) {
                const double v = value(i);
                a = std::min(a, v);
                b = std::max(b, v);
            }
        }
        ARows[2 * j] = TracePixel(ABase - a);
        ARows[2 * j + 1] = TracePixel(ABase - b);
        first = e;
    }
}
