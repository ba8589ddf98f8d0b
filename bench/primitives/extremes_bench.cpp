// The own vector extremes (ippsMin_64f, ippsMax_64f, ippsMinIndx_64f,
// ippsMaxIndx_64f, ippsMinMax_64f, ippsMinMaxIndx_64f) against
// std::minmax_element over the same std::vector of noise, at 1 024, 65 536
// and 1 048 576 doubles (in the first cache, in the second, in memory). Each round times a block of calls of both sides,
// alternated A-B-B-A; the table gives each side's CPU ns per call (min and
// median over the rounds), the doubles per ns and per cycle of the own side
// at its best (cycles from the clock /proc/cpuinfo reports), and the median
// of the per-round ratios own / std::minmax_element.
//
//   bench_primitives_extremes_bench [--rounds=N]
// Set OWN_SIMD_LIMIT=baseline to time the copies without AVX2.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_timing.h"
#include "bench/primitives/bench_support.h"
#include "primitives/statistics/statistics.h"

namespace {

using benchtiming::Median;

// The first clock rate /proc/cpuinfo names, in GHz (0 when it names none).
double ClockGhz()
{
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("cpu MHz", 0) == 0) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) return std::atof(line.c_str() + colon + 1) / 1000.0;
        }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    if (!benchtiming::ReadRounds(argc, argv, rounds)) return 2;
    const double ghz = ClockGhz();
    std::printf("clock %.2f GHz; CPU ns per call over %d rounds (min, median)\n", ghz, rounds);
    std::printf("%-18s %8s %10s %10s %10s %10s %8s %8s %8s\n", "", "doubles", "own min", "own med", "std min",
                "std med", "d/ns", "d/cycle", "ratio");
    // Each call gives a minimum and a maximum with their indexes (-1 where
    // it finds none), checked against the reference's.
    struct Entry {
        const char* name;
        IppStatus (*call)(const Ipp64f*, int, Ipp64f*, int*, Ipp64f*, int*);
    };
    const Entry entries[] = {
        {"ippsMin_64f",
         [](const Ipp64f* s, int n, Ipp64f* v, int*, Ipp64f*, int*) { return own::ippsMin_64f(s, n, v); }},
        {"ippsMax_64f",
         [](const Ipp64f* s, int n, Ipp64f*, int*, Ipp64f* w, int*) { return own::ippsMax_64f(s, n, w); }},
        {"ippsMinIndx_64f",
         [](const Ipp64f* s, int n, Ipp64f* v, int* i, Ipp64f*, int*) { return own::ippsMinIndx_64f(s, n, v, i); }},
        {"ippsMaxIndx_64f",
         [](const Ipp64f* s, int n, Ipp64f*, int*, Ipp64f* w, int* j) { return own::ippsMaxIndx_64f(s, n, w, j); }},
        {"ippsMinMax_64f",
         [](const Ipp64f* s, int n, Ipp64f* v, int*, Ipp64f* w, int*) { return own::ippsMinMax_64f(s, n, v, w); }},
        {"ippsMinMaxIndx_64f", [](const Ipp64f* s, int n, Ipp64f* v, int* i, Ipp64f* w,
                                  int* j) { return own::ippsMinMaxIndx_64f(s, n, v, i, w, j); }},
    };
    bool ok = true;
    for (const int n : {1024, 65536, 1 << 20}) {
        const std::vector<double> x = bench::Noise(static_cast<std::size_t>(n));
        const int calls = std::max(4, (1 << 24) / n);
        // The reference's answer, which every own call must give (its
        // maximum is the last of equal ones; the own calls give the first).
        const auto lo = std::min_element(x.begin(), x.end());
        const auto hi = std::max_element(x.begin(), x.end());
        for (const Entry& e : entries) {
            const bool minimum = std::strstr(e.name, "Min") != nullptr;
            const bool maximum = std::strstr(e.name, "Max") != nullptr;
            const bool indexes = std::strstr(e.name, "Indx") != nullptr;
            double low = 0, high = 0;
            int lowIndex = -1, highIndex = -1;
            e.call(x.data(), n, &low, &lowIndex, &high, &highIndex);
            const bool right = (!minimum || (low == *lo && (!indexes || lowIndex == lo - x.begin()))) &&
                               (!maximum || (high == *hi && (!indexes || highIndex == hi - x.begin())));
            if (!right) {
                std::printf("%-18s %8d gives %g at %d and %g at %d, not %g at %td and %g at %td: FAILED\n", e.name, n,
                            low, lowIndex, high, highIndex, *lo, lo - x.begin(), *hi, hi - x.begin());
                ok = false;
                continue;
            }
            const auto own = [&] {
                e.call(x.data(), n, &low, &lowIndex, &high, &highIndex);
                benchmark::DoNotOptimize(low);
                benchmark::DoNotOptimize(high);
                benchmark::DoNotOptimize(lowIndex);
                benchmark::DoNotOptimize(highIndex);
            };
            const auto reference = [&] {
                const auto result = std::minmax_element(x.begin(), x.end());
                benchmark::DoNotOptimize(result);
            };
            const benchtiming::PairTimes t = benchtiming::AlternateABBA(own, reference, calls, rounds);
            const double best = benchtiming::Least(t.a);
            std::printf("%-18s %8d %10.1f %10.1f %10.1f %10.1f %8.2f %8.2f %8.3f\n", e.name, n, best, Median(t.a),
                        benchtiming::Least(t.b), Median(t.b), n / best, ghz > 0 ? n / best / ghz : 0.0,
                        Median(t.ratios));
            std::fflush(stdout);
        }
    }
    return ok ? 0 : 1;
}
