// The own IIR filters beside a plain transposed direct-form loop in float (the
// compiler's best at -O3): ns per sample for 1024-sample blocks, arbitrary
// order 2 and 8, and a cascade of 4 biquad sections. The own filters keep
// their running values in extended precision, which the plain loop does not.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/primitives/bench_support.h"
#include "primitives/filters/iir.h"

namespace {

// Samples per timed call, also handed to PrintRatios for each row, whose columns are per sample.
constexpr int kBlock = 1024;

std::vector<float> Floats(const std::vector<double>& v) { return std::vector<float>(v.begin(), v.end()); }

// b from noise; a = (1, small noise...) keeps the filter stable enough for timing.
std::vector<float> Taps(int order)
{
    // Layout is b[0..order] followed by a[0..order]: for order 2, six floats with b at 0..2 and a
    // at 3..5, so a[0] sits at index 3.
    std::vector<float> taps = Floats(bench::Noise(static_cast<std::size_t>(2 * order + 2)));
    taps[static_cast<std::size_t>(order) + 1] = 1.0f;
    // The factor shrinks with the order (0.25 for order 2, 0.0625 for order 8), so the magnitudes
    // of a[1..order] sum to at most half the largest noise magnitude.
    for (int k = 1; k <= order; ++k)
        taps[static_cast<std::size_t>(order + 1 + k)] *= 0.5f / static_cast<float>(order);
    return taps;
}

void OwnArbitrary(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const std::vector<float> taps = Taps(order), x = Floats(bench::Noise(kBlock));
    std::vector<float> y(kBlock);
    IppsIIRState_32f* iir = nullptr;
    // Made once, outside the timed loop, so set-up is not measured and every block runs through
    // the same state.
    own::ippsIIRInitAlloc_32f(&iir, taps.data(), order, nullptr);
    for (auto _ : state) {
        own::ippsIIR_32f(x.data(), y.data(), kBlock, iir);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    own::ippsIIRFree_32f(iir);
}

void PlainArbitrary(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const std::vector<float> taps = Taps(order), x = Floats(bench::Noise(kBlock));
    const float* b = taps.data();
    const float* a = taps.data() + order + 1;
    // One element more than the order: d[order] is never written and stays zero, so the last step
    // of the delay update needs no special case. The delays carry over from block to block.
    std::vector<float> y(kBlock), d(static_cast<std::size_t>(order) + 1, 0.0f);
    for (auto _ : state) {
        for (int n = 0; n < kBlock; ++n) {
            const float in = x[static_cast<std::size_t>(n)];
            const float out = b[0] * in + d[0];
            // Ascending j matters: d[j] takes the old d[j + 1] before the next step overwrites it.
            // a[0] is not read, which is right only because Taps sets it to 1.
            for (int j = 0; j < order; ++j)
                d[static_cast<std::size_t>(j)] = d[static_cast<std::size_t>(j) + 1] + b[j + 1] * in - a[j + 1] * out;
            y[static_cast<std::size_t>(n)] = out;
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

constexpr int kSections = 4;

// Six floats per section, b0 b1 b2 a0 a1 a2, with b0 and a0 set to 1. For noise within -1..1 the
// scaling gives |a1| <= 0.5 and |a2| <= 0.25, which keeps each section's poles inside the unit
// circle.
std::vector<float> BiQuadTaps()
{
    std::vector<float> taps = Floats(bench::Noise(6 * kSections));
    for (int s = 0; s < kSections; ++s) {
        float* t = taps.data() + 6 * s;
        t[0] = 1.0f;
        t[3] = 1.0f;
        t[4] *= 0.5f;
        t[5] *= 0.25f;
    }
    return taps;
}

void OwnBiQuad(benchmark::State& state)
{
    const std::vector<float> taps = BiQuadTaps(), x = Floats(bench::Noise(kBlock));
    std::vector<float> y(kBlock);
    int size = 0;
    own::ippsIIRGetStateSize_BiQuad_32f(kSections, &size);
    // The state is built in this buffer, which must outlive the loop; hence no ippsIIRFree call
    // here.
    std::vector<Ipp8u> buffer(static_cast<std::size_t>(size));
    IppsIIRState_32f* iir = nullptr;
    own::ippsIIRInit_BiQuad_32f(&iir, taps.data(), kSections, nullptr, buffer.data());
    for (auto _ : state) {
        own::ippsIIR_32f(x.data(), y.data(), kBlock, iir);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

void PlainBiQuad(benchmark::State& state)
{
    const std::vector<float> taps = BiQuadTaps(), x = Floats(bench::Noise(kBlock));
    std::vector<float> y(kBlock), d(2 * kSections, 0.0f);
    for (auto _ : state) {
        for (int n = 0; n < kBlock; ++n) {
            float v = x[static_cast<std::size_t>(n)];
            for (int s = 0; s < kSections; ++s) {
                const float* t = taps.data() + 6 * s;
                // Two delays per section: section 1 reads taps from index 6 and delays from index
                // 2.
                float* ds = d.data() + 2 * s;
                const float out = t[0] * v + ds[0];
                // Must precede the next line, since it needs the old ds[1].
                ds[0] = t[1] * v + ds[1] - t[4] * out;
                ds[1] = t[2] * v - t[5] * out;
                // The section's output is the next one's input.
                v = out;
            }
            y[static_cast<std::size_t>(n)] = v;
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const int order : {2, 8}) {
        bench::Repeated(benchmark::RegisterBenchmark("OwnArbitrary", OwnArbitrary)->Arg(order));
        bench::Repeated(benchmark::RegisterBenchmark("PlainArbitrary", PlainArbitrary)->Arg(order));
    }
    // The function ignores this argument; it only gives the row its name, "OwnBiQuad/4", which the
    // table below spells out, so a changed kSections needs those strings changed too.
    bench::Repeated(benchmark::RegisterBenchmark("OwnBiQuad", OwnBiQuad)->Arg(kSections));
    bench::Repeated(benchmark::RegisterBenchmark("PlainBiQuad", PlainBiQuad)->Arg(kSections));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ns/sample", "loop ns/sample",
                         {{"order 2, block 1024", "OwnArbitrary/2", "PlainArbitrary/2", kBlock},
                          {"order 8, block 1024", "OwnArbitrary/8", "PlainArbitrary/8", kBlock},
                          {"4 biquads, block 1024", "OwnBiQuad/4", "PlainBiQuad/4", kBlock}});
    benchmark::Shutdown();
    return 0;
}
