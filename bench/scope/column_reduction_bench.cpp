// The trace's reduction to pixel columns (ReduceToColumnRows: each column's
// lowest and highest row) against a plain loop that takes each column's
// std::minmax_element and rounds the two rows the same way, over the same
// std::vector, 1 920 columns of 100 000, 1 000 000 and 10 000 000 samples.
//
// The samples are a slow sine with a fine saw and a single-sample spike now
// and then, as a trace a reduction must not lose spikes of. Before timing,
// the program prints the samples and columns covered and how many spikes
// reach their row, and fails unless both sides give the same rows for every
// column, the columns cover every sample and every spike is drawn.
//
// The own reduction runs twice: from the samples, and from the block
// extremes a whole SetYData copy takes of them (taken once, before timing:
// their cost is the copy's). Each round times a block of reductions of each
// own side and of the reference, alternated A-B-B-A; the table gives the
// CPU ms per reduction of this thread (min and median over the rounds), the
// samples per ns of the own side at its best and the median of the
// per-round ratios own / reference.
//
//   bench_scope_column_reduction_bench [--rounds=N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_timing.h"
#include "primitives/binding/startup.h"
#include "scope/channels/column_reduction.h"

namespace {

constexpr int Columns = 1920, Rows = 400;

using benchtiming::BlockMs;
using benchtiming::Median;

// The column split of the reduction: column j ends at this sample.
std::int64_t ColumnEnd(std::int64_t ACount, int AColumn)
{
    return AColumn == Columns - 1 ? ACount - 1 : (std::int64_t{AColumn} + 1) * ACount / Columns - 1;
}

// A row as the trace rounds it: through single precision, to nearest.
std::int32_t Row(double AValue)
{
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(std::clamp(AValue, -1e7, 1e7))));
}

struct Scale {
    double base = 0, factor = 1;
};

// The plain reduction: each column's std::minmax_element and its two rows.
void ReferenceRows(const std::vector<double>& AValues, const Scale& AScale, std::vector<std::int32_t>& ARows)
{
    const std::int64_t n = static_cast<std::int64_t>(AValues.size());
    std::int64_t first = 0;
    for (int j = 0; j < Columns; ++j) {
        const std::int64_t e = ColumnEnd(n, j);
        const auto [lo, hi] = std::minmax_element(AValues.begin() + first, AValues.begin() + e + 1);
        ARows[2 * static_cast<std::size_t>(j)] = Row(AScale.base - *lo * AScale.factor);
        ARows[2 * static_cast<std::size_t>(j) + 1] = Row(AScale.base - *hi * AScale.factor);
        first = e;
    }
}

bool RunCase(int APoints, int ARounds)
{
    std::vector<double> y(static_cast<std::size_t>(APoints));
    const double rate = 2 * 3.14159265358979 / APoints * 3;
    for (int i = 0; i < APoints; ++i)
        y[static_cast<std::size_t>(i)] = std::sin(i * rate) * 0.35 + (i % 13) * 0.005;
    std::vector<int> spikes;
    for (int i = APoints / 7; i < APoints; i += APoints / 5) {
        y[static_cast<std::size_t>(i)] += 0.45;
        spikes.push_back(i);
    }
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    // Rows 0 (the largest) to Rows - 1 (the smallest), as the plot maps them.
    Scale scale;
    scale.factor = (Rows - 1) / (*hi - *lo);
    scale.base = *hi * scale.factor;
    std::vector<std::int32_t> own(2 * Columns), reference(2 * Columns), fromBlocks(2 * Columns);
    ReduceToColumnRows(y.data(), APoints, Columns, scale.base, scale.factor, false, own.data());
    ReferenceRows(y, scale, reference);
    // The block extremes a whole SetYData copy takes (their cost is the
    // copy's, not timed here).
    std::vector<double> copied(y.size());
    TNZBlockExtremes blocks;
    CopyWithBlockExtremes(y.data(), APoints, copied.data(), blocks);
    ReduceToColumnRows(copied.data(), APoints, Columns, scale.base, scale.factor, false, fromBlocks.data(), &blocks);

    std::printf("%d samples to %d columns\n", APoints, Columns);
    const std::int64_t lastEnd = ColumnEnd(APoints, Columns - 1);
    int same = 0;
    for (int j = 0; j < Columns; ++j)
        same += own[2 * static_cast<std::size_t>(j)] == reference[2 * static_cast<std::size_t>(j)] &&
                own[2 * static_cast<std::size_t>(j) + 1] == reference[2 * static_cast<std::size_t>(j) + 1];
    const bool blocksSame = fromBlocks == own && !blocks.Low.empty();
    // A spike is drawn when the column holding it reaches its row.
    int drawn = 0;
    for (const int s : spikes) {
        const int j = static_cast<int>(std::int64_t{s} * Columns / APoints);
        bool reached = false;
        for (int k = std::max(0, j - 1); k <= std::min(Columns - 1, j + 1); ++k) {
            const std::int64_t begin = k == 0 ? 0 : ColumnEnd(APoints, k - 1), end = ColumnEnd(APoints, k);
            if (s >= begin && s <= end)
                reached = reached || own[2 * static_cast<std::size_t>(k) + 1] ==
                                         Row(scale.base - y[static_cast<std::size_t>(s)] * scale.factor);
        }
        drawn += reached;
    }
    std::printf("  columns 0 .. %d cover samples 0 .. %lld of %d; %d of %d columns as the reference; %d of %zu "
                "spikes drawn; from block extremes %s\n",
                Columns - 1, static_cast<long long>(lastEnd), APoints, same, Columns, drawn, spikes.size(),
                blocksSame ? "the same" : "DIFFERENT");
    if (lastEnd != APoints - 1 || same != Columns || drawn != static_cast<int>(spikes.size()) || !blocksSame) {
        std::printf("  FAILED: the reduction does not give every column's extremes\n");
        return false;
    }

    // Blocks of about 30 ms of the reference.
    const auto ownSide = [&] {
        ReduceToColumnRows(y.data(), APoints, Columns, scale.base, scale.factor, false, own.data());
        benchmark::DoNotOptimize(own.data());
        benchmark::ClobberMemory();
    };
    const auto blocksSide = [&] {
        ReduceToColumnRows(copied.data(), APoints, Columns, scale.base, scale.factor, false, fromBlocks.data(),
                           &blocks);
        benchmark::DoNotOptimize(fromBlocks.data());
        benchmark::ClobberMemory();
    };
    const auto referenceSide = [&] {
        ReferenceRows(y, scale, reference);
        benchmark::DoNotOptimize(reference.data());
        benchmark::ClobberMemory();
    };
    const double once = BlockMs(referenceSide, 1);
    const int calls = std::clamp(static_cast<int>(30.0 / std::max(once, 0.001)), 1, 1000);
    // Each own side against the reference, A-B-B-A.
    struct Side {
        const char* name;
        std::function<void()> run;
        std::vector<double> own, reference, ratios;
    };
    Side sides[] = {{"samples", ownSide, {}, {}, {}}, {"block extremes", blocksSide, {}, {}, {}}};
    for (int r = 0; r < ARounds; ++r)
        for (Side& side : sides) {
            const double a1 = BlockMs(side.run, calls), b1 = BlockMs(referenceSide, calls),
                         b2 = BlockMs(referenceSide, calls), a2 = BlockMs(side.run, calls);
            side.own.insert(side.own.end(), {a1, a2});
            side.reference.insert(side.reference.end(), {b1, b2});
            side.ratios.push_back((a1 + a2) / (b1 + b2));
        }
    std::printf("  CPU ms per reduction over %d rounds of %d (min, median), own against the reference:\n", ARounds,
                calls);
    for (const Side& side : sides) {
        const double best = *std::min_element(side.own.begin(), side.own.end());
        std::printf("    from %-15s own %8.3f %8.3f   reference %8.3f %8.3f   own %5.2f samples/ns   ratio %.3f\n",
                    side.name, best, Median(side.own), *std::min_element(side.reference.begin(), side.reference.end()),
                    Median(side.reference), APoints / (best * 1e6), Median(side.ratios));
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 7;
    if (!benchtiming::ReadRounds(argc, argv, rounds)) return 2;
    StartUpPrimitives();
    bool ok = true;
    for (const int points : {100000, 1000000, 10000000})
        ok = RunCase(points, rounds) && ok;
    return ok ? 0 : 1;
}
