// The scaled addition and a three-channel copy of a 1920 x 1080 image, each
// beside a plain per-byte loop computing the same bytes.

#include "bench/primitives/bench_support.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/copy/set_copy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The own routines and the plain loops work on the same seeded bytes, made before the timed loop,
// and write to a buffer of their own. main registers the addition once per scale factor and the
// copy once, runs them all through one reporter and pairs the rows by name prefix. The scale
// factor travels as the benchmark argument, which is why it shows up in the prefixes of the
// addition rows.
constexpr int kWidth = 1920, kHeight = 1080;

std::vector<Ipp8u> Bytes(std::size_t n, unsigned seed)
{
    // The same seed yields the same bytes, so the own and the plain function get equal operands
    // although each builds its own.
    std::mt19937 rng(seed);
    std::vector<Ipp8u> v(n);
    for (auto& x : v)
        x = static_cast<Ipp8u>(rng());
    return v;
}

void OwnAdd(benchmark::State& state)
{
    const int sf = static_cast<int>(state.range(0));
    // Different seeds keep the operands from being equal; PlainAdd uses the same two.
    auto a = Bytes(kWidth * kHeight, 1), b = Bytes(kWidth * kHeight, 2);
    std::vector<Ipp8u> d(kWidth * kHeight);
    for (auto _ : state) {
        own::ippiAdd_8u_C1RSfs(a.data(), kWidth, b.data(), kWidth, d.data(), kWidth, {kWidth, kHeight}, sf);
        benchmark::DoNotOptimize(d.data());
    }
}

// The plain loop: the exact sum, rounded to nearest with ties to even for sf
// >= 1, saturated.
void PlainAdd(benchmark::State& state)
{
    const int sf = static_cast<int>(state.range(0));
    auto a = Bytes(kWidth * kHeight, 1), b = Bytes(kWidth * kHeight, 2);
    std::vector<Ipp8u> d(kWidth * kHeight);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The cast comes first so that the index is computed in size_t.
                const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
                // The sum is held in an int, so 200 + 100 stays 300 until the saturation below.
                int v = a[i] + b[i];
                // Half the divisor less one, plus the lowest bit of the truncated quotient, sends
                // ties to the even neighbour. With sf = 1, v = 5 gives (5 + 0 + 0) >> 1 = 2 and v
                // = 7 gives (7 + 0 + 1) >> 1 = 4. The test on sf keeps sf = 0 from shifting by -1.
                if (sf > 0) v = (v + (1 << (sf - 1)) - 1 + ((v >> sf) & 1)) >> sf;
                // The clamp matters for sf = 0 only: at sf = 1 the largest sum, 510, already comes
                // down to 255.
                d[i] = static_cast<Ipp8u>(v > 255 ? 255 : v);
            }
        benchmark::DoNotOptimize(d.data());
    }
}

void OwnCopy(benchmark::State& state)
{
    auto a = Bytes(kWidth * kHeight * 3, 3);
    std::vector<Ipp8u> d(kWidth * kHeight * 3);
    for (auto _ : state) {
        own::ippiCopy_8u_C3R(a.data(), kWidth * 3, d.data(), kWidth * 3, {kWidth, kHeight});
        benchmark::DoNotOptimize(d.data());
    }
}

void PlainCopy(benchmark::State& state)
{
    auto a = Bytes(kWidth * kHeight * 3, 3);
    std::vector<Ipp8u> d(kWidth * kHeight * 3);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth * 3; ++x) {
                // x counts bytes, three to a pixel, so a row is 5760 bytes long.
                const std::size_t i = static_cast<std::size_t>(y) * kWidth * 3 + x;
                d[i] = a[i];
            }
        benchmark::DoNotOptimize(d.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The argument becomes part of the benchmark's name, so these values must agree with the 0 and
    // 1 in the prefixes given to PrintRatios.
    for (int sf : {0, 1}) {
        bench::Repeated(benchmark::RegisterBenchmark("OwnAdd", OwnAdd)->Arg(sf)->Unit(benchmark::kMicrosecond));
        bench::Repeated(benchmark::RegisterBenchmark("PlainAdd", PlainAdd)->Arg(sf)->Unit(benchmark::kMicrosecond));
    }
    bench::Repeated(benchmark::RegisterBenchmark("OwnCopy", OwnCopy)->Unit(benchmark::kMicrosecond));
    bench::Repeated(benchmark::RegisterBenchmark("PlainCopy", PlainCopy)->Unit(benchmark::kMicrosecond));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ms", "plain ms",
                         {{"ippiAdd_8u_C1RSfs sf 0", "OwnAdd/0", "PlainAdd/0", 1000},
                          {"ippiAdd_8u_C1RSfs sf 1", "OwnAdd/1", "PlainAdd/1", 1000},
                          {"ippiCopy_8u_C3R", "OwnCopy/", "PlainCopy/", 1000}});
    benchmark::Shutdown();
}
