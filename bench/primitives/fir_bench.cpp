// The own FIR filter beside a plain direct-form loop (the compiler's best at
// -O3): ns per output sample for single-sample calls with 41 taps and for
// 1024-sample blocks with 41 and 512 taps (the latter through the FFT), out
// of place and in place.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/primitives/bench_support.h"
#include "primitives/filters/fir.h"

namespace {

constexpr int kBlock = 1024;

void OwnSingle(benchmark::State& state)
{
    const int taps = static_cast<int>(state.range(0));
    const std::vector<double> h = bench::Noise(static_cast<std::size_t>(taps)), x = bench::Noise(kBlock);
    IppsFIRState_64f* fir = nullptr;
    own::ippsFIRInitAlloc_64f(&fir, h.data(), taps, nullptr);
    double y = 0;
    for (auto _ : state) {
        for (const double v : x) {
            own::ippsFIROne_64f(v, &y, fir);
            benchmark::DoNotOptimize(y);
        }
    }
    own::ippsFIRFree_64f(fir);
}

// A second argument of 1 filters in place, the block copied in before each call.
void OwnBlock(benchmark::State& state)
{
    const int taps = static_cast<int>(state.range(0));
    const bool inPlace = state.range(1) != 0;
    const std::vector<double> h = bench::Noise(static_cast<std::size_t>(taps)), x = bench::Noise(kBlock);
    std::vector<double> y(kBlock);
    IppsFIRState_64f* fir = nullptr;
    own::ippsFIRInitAlloc_64f(&fir, h.data(), taps, nullptr);
    for (auto _ : state) {
        if (inPlace) {
            std::memcpy(y.data(), x.data(), kBlock * sizeof(double));
        }
        own::ippsFIR_64f(inPlace ? y.data() : x.data(), y.data(), kBlock, fir);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    own::ippsFIRFree_64f(fir);
}

// y[k] = sum h[j] x[k - j], the history kept in front of the block; tap by tap
// over all outputs, the order the compiler vectorises.
void DirectLoop(benchmark::State& state)
{
    const int taps = static_cast<int>(state.range(0));
    const std::vector<double> h = bench::Noise(static_cast<std::size_t>(taps)), noise = bench::Noise(kBlock);
    std::vector<double> line(static_cast<std::size_t>(taps - 1 + kBlock), 0.0), y(kBlock);
    for (auto _ : state) {
        std::memmove(line.data(), line.data() + kBlock, static_cast<std::size_t>(taps - 1) * sizeof(double));
        std::memcpy(line.data() + taps - 1, noise.data(), kBlock * sizeof(double));
        const double* x = line.data() + taps - 1;
        std::fill(y.begin(), y.end(), 0.0);
        for (int j = 0; j < taps; ++j) {
            const double hj = h[static_cast<std::size_t>(j)];
            for (int k = 0; k < kBlock; ++k) {
                y[static_cast<std::size_t>(k)] += hj * x[k - j];
            }
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::Repeated(benchmark::RegisterBenchmark("OwnSingle", OwnSingle)->Arg(41));
    for (const int taps : {41, 512}) {
        bench::Repeated(benchmark::RegisterBenchmark("OwnBlock", OwnBlock)->Args({taps, 0}));
        bench::Repeated(benchmark::RegisterBenchmark("OwnBlock", OwnBlock)->Args({taps, 1}));
        bench::Repeated(benchmark::RegisterBenchmark("DirectLoop", DirectLoop)->Arg(taps));
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ns/sample", "loop ns/sample",
                         {{"single, 41 taps", "OwnSingle/41", "DirectLoop/41", kBlock},
                          {"block 1024, 41 taps", "OwnBlock/41/0", "DirectLoop/41", kBlock},
                          {"in place, 41 taps", "OwnBlock/41/1", "DirectLoop/41", kBlock},
                          {"block 1024, 512 taps", "OwnBlock/512/0", "DirectLoop/512", kBlock},
                          {"in place, 512 taps", "OwnBlock/512/1", "DirectLoop/512", kBlock}});
    benchmark::Shutdown();
    return 0;
}
