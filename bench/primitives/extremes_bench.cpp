// The own vector extremes (ippsMin_64f, ippsMax_64f, ippsMinIndx_64f,
// ippsMaxIndx_64f) against std::minmax_element over the same std::vector of
// noise, at 1 024, 65 536 and 1 048 576 doubles (in the first cache, in the
// second, in memory). Each round times a block of calls of both sides,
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
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/primitives/bench_support.h"
#include "primitives/statistics/statistics.h"

namespace {

double ThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e9 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec);
}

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

template <class F>
double BlockNs(F ACall, int ACalls)
{
    ACall();
    const double start = ThreadNs();
    for (int i = 0; i < ACalls; ++i)
        ACall();
    return (ThreadNs() - start) / ACalls;
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    const std::size_t n = AValues.size();
    return n % 2 ? AValues[n / 2] : (AValues[n / 2 - 1] + AValues[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const double ghz = ClockGhz();
    std::printf("clock %.2f GHz; CPU ns per call over %d rounds (min, median)\n", ghz, rounds);
    std::printf("%-16s %8s %10s %10s %10s %10s %8s %8s %8s\n", "", "doubles", "own min", "own med", "std min",
                "std med", "d/ns", "d/cycle", "ratio");
    struct Entry {
        const char* name;
        IppStatus (*call)(const Ipp64f*, int, Ipp64f*, int*);
    };
    const Entry entries[] = {
        {"ippsMin_64f", [](const Ipp64f* s, int n, Ipp64f* v, int*) { return own::ippsMin_64f(s, n, v); }},
        {"ippsMax_64f", [](const Ipp64f* s, int n, Ipp64f* v, int*) { return own::ippsMax_64f(s, n, v); }},
        {"ippsMinIndx_64f", [](const Ipp64f* s, int n, Ipp64f* v, int* i) { return own::ippsMinIndx_64f(s, n, v, i); }},
        {"ippsMaxIndx_64f", [](const Ipp64f* s, int n, Ipp64f* v, int* i) { return own::ippsMaxIndx_64f(s, n, v, i); }},
    };
    bool ok = true;
    for (const int n : {1024, 65536, 1 << 20}) {
        const std::vector<double> x = bench::Noise(static_cast<std::size_t>(n));
        const int calls = std::max(4, (1 << 24) / n);
        // The reference's answer, which every own call must give.
        const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
        for (const Entry& e : entries) {
            double value = 0;
            int index = -1;
            const bool minimum = std::strstr(e.name, "Min") != nullptr;
            const double* want = minimum ? &*lo : &*hi;
            e.call(x.data(), n, &value, &index);
            if (value != *want || (std::strstr(e.name, "Indx") && index != want - x.data())) {
                std::printf("%-16s %8d gives %g at %d, not %g at %td: FAILED\n", e.name, n, value, index, *want,
                            want - x.data());
                ok = false;
                continue;
            }
            const auto own = [&] {
                e.call(x.data(), n, &value, &index);
                benchmark::DoNotOptimize(value);
                benchmark::DoNotOptimize(index);
            };
            const auto reference = [&] {
                const auto result = std::minmax_element(x.begin(), x.end());
                benchmark::DoNotOptimize(result);
            };
            std::vector<double> owns, references, ratios;
            for (int r = 0; r < rounds; ++r) {
                const double a1 = BlockNs(own, calls), b1 = BlockNs(reference, calls), b2 = BlockNs(reference, calls),
                             a2 = BlockNs(own, calls);
                owns.insert(owns.end(), {a1, a2});
                references.insert(references.end(), {b1, b2});
                ratios.push_back((a1 + a2) / (b1 + b2));
            }
            const double best = *std::min_element(owns.begin(), owns.end());
            std::printf("%-16s %8d %10.1f %10.1f %10.1f %10.1f %8.2f %8.2f %8.3f\n", e.name, n, best, Median(owns),
                        *std::min_element(references.begin(), references.end()), Median(references), n / best,
                        ghz > 0 ? n / best / ghz : 0.0, Median(ratios));
            std::fflush(stdout);
        }
    }
    return ok ? 0 : 1;
}
