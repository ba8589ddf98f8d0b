// ippsStdDev_64f (two passes: the mean, then the squared deviations from it)
// against the one pass it replaced, kept here as the reference: sums of the
// elements and of their squares in extended precision, len * Q - S^2. Both run
// over the same std::vector of noise around 1000 at 1 024, 65 536 and
// 1 000 000 doubles, alternated A-B-B-A; the table gives each side's CPU ns
// per call (min and median over the rounds) and the median of the per-round
// ratios two passes / one pass. The rows after it show what the one pass
// gives for data far from zero.
//
//   bench_primitives_stddev_bench [--rounds=N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_timing.h"
#include "primitives/statistics/statistics.h"

namespace {

using benchtiming::Least;
using benchtiming::Median;

// The one pass: two partial sums of the elements and two of their squares over
// groups of four, the tail into the first ones.
[[gnu::noinline]] double OnePassStdDev(const double* x, int len)
{
    long double s0 = 0.0L, s1 = 0.0L, q0 = 0.0L, q1 = 0.0L;
    const int whole = len & ~3;
    for (int i = 0; i < whole; i += 4) {
        const long double x0 = x[i], x1 = x[i + 1], x2 = x[i + 2], x3 = x[i + 3];
        s0 += x0;
        s0 += x2;
        s1 += x1;
        s1 += x3;
        q0 += x0 * x0 + x2 * x2;
        q1 += x1 * x1 + x3 * x3;
    }
    for (int i = whole; i < len; ++i) {
        const long double v = x[i];
        s0 += v;
        q0 += v * v;
    }
    const long double n = len, s = s0 + s1;
    const long double d = n * (q0 + q1) - s * s;
    return d > 0.0L ? static_cast<double>(std::sqrt(d / (n * (n - 1.0L)))) : 0.0;
}

std::vector<double> NoiseAround(double mean, double spread, int n)
{
    std::mt19937_64 gen(42);
    std::normal_distribution<double> noise(mean, spread);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v)
        x = noise(gen);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    if (!benchtiming::ReadRounds(argc, argv, rounds)) return 2;
    std::printf("CPU ns per call over %d rounds (min, median)\n", rounds);
    std::printf("%8s %12s %12s %12s %12s %8s\n", "doubles", "2-pass min", "2-pass med", "1-pass min", "1-pass med",
                "ratio");
    for (const int n : {1024, 65536, 1000000}) {
        const std::vector<double> x = NoiseAround(1000.0, 1.0, n);
        const int calls = std::max(4, (1 << 23) / n);
        double twoPass = 0, onePass = 0;
        const benchtiming::PairTimes t = benchtiming::AlternateABBA(
            [&] {
                own::ippsStdDev_64f(x.data(), n, &twoPass);
                benchmark::DoNotOptimize(twoPass);
            },
            [&] {
                onePass = OnePassStdDev(x.data(), n);
                benchmark::DoNotOptimize(onePass);
            },
            calls, rounds);
        std::printf("%8d %12.0f %12.0f %12.0f %12.0f %8.3f\n", n, Least(t.a), Median(t.a), Least(t.b), Median(t.b),
                    Median(t.ratios));
        std::fflush(stdout);
    }
    std::printf("\n%8s %8s %8s %22s %22s\n", "mean", "spread", "doubles", "2 passes", "1 pass");
    struct Far {
        double mean, spread;
        int n;
    };
    for (const Far f : {Far{1.7e9, 1e-3, 1000}, Far{1e10, 1.0, 1000}, Far{1e8, 1.0, 100000}}) {
        const std::vector<double> x = NoiseAround(f.mean, f.spread, f.n);
        double sd = 0;
        own::ippsStdDev_64f(x.data(), f.n, &sd);
        std::printf("%8g %8g %8d %22.15g %22.15g\n", f.mean, f.spread, f.n, sd, OnePassStdDev(x.data(), f.n));
    }
    return 0;
}
