// The own complex and real FFTs side by side with FFTW's double-precision
// plans (FFTW_MEASURE), forward and out of place, at 2^8 to 2^12 and 2^16
// points; prints CPU ns per transform and the ratio own/FFTW for each size.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "bench/primitives/bench_support.h"

namespace {

constexpr int kOrders[] = {8, 9, 10, 11, 12, 16};

// Runs one transform per iteration; `out` is kept live so the work is not elided.
template <class Transform>
void TimeTransforms(benchmark::State& state, void* out, Transform transform)
{
    for (auto _ : state) {
        transform();
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

void OwnComplex(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << order;
    IppsFFTSpec_C_64fc* spec = nullptr;
    own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintFast);
    int workSize = 0;
    own::FFTWorkSize_C(spec, &workSize);
    std::vector<Ipp8u> work(static_cast<std::size_t>(workSize));
    const std::vector<double> noise = bench::Noise(2 * n);
    std::vector<Ipp64fc> src(n), dst(n);
    std::memcpy(src.data(), noise.data(), n * sizeof(Ipp64fc));
    TimeTransforms(state, dst.data(), [&] {
        own::ippsFFTFwd_CToC_64fc(src.data(), dst.data(), spec, work.empty() ? nullptr : work.data());
    });
    own::ippsFFTFree_C_64fc(spec);
}

void FftwComplex(benchmark::State& state)
{
    const int n = 1 << state.range(0);
    auto* in = fftw_alloc_complex(n);
    auto* out = fftw_alloc_complex(n);
    const fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_MEASURE);
    const std::vector<double> noise = bench::Noise(2 * static_cast<std::size_t>(n));
    std::memcpy(in, noise.data(), noise.size() * sizeof(double));
    TimeTransforms(state, out, [&] { fftw_execute(plan); });
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

void OwnReal(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << order;
    IppsFFTSpec_R_64f* spec = nullptr;
    own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintFast);
    int workSize = 0;
    own::FFTWorkSize_R(spec, &workSize);
    std::vector<Ipp8u> work(static_cast<std::size_t>(workSize));
    const std::vector<double> src = bench::Noise(n);
    std::vector<double> dst(n + 2);
    TimeTransforms(state, dst.data(), [&] {
        own::ippsFFTFwd_RToCCS_64f(src.data(), dst.data(), spec, work.empty() ? nullptr : work.data());
    });
    own::ippsFFTFree_R_64f(spec);
}

void FftwReal(benchmark::State& state)
{
    const int n = 1 << state.range(0);
    auto* in = fftw_alloc_real(n);
    auto* out = fftw_alloc_complex(n / 2 + 1);
    const fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const std::vector<double> noise = bench::Noise(static_cast<std::size_t>(n));
    std::memcpy(in, noise.data(), noise.size() * sizeof(double));
    TimeTransforms(state, out, [&] { fftw_execute(plan); });
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<bench::RatioRow> rows;
    for (const char* kind : {"Complex", "Real"}) {
        for (const int order : kOrders) {
            char label[32], own[32], fftw[32];
            std::snprintf(label, sizeof label, "%s %d", kind, 1 << order);
            std::snprintf(own, sizeof own, "Own%s/%d", kind, order);
            std::snprintf(fftw, sizeof fftw, "Fftw%s/%d", kind, order);
            rows.push_back({label, own, fftw});
        }
    }
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> benches[] = {
        {"OwnComplex", OwnComplex}, {"FftwComplex", FftwComplex}, {"OwnReal", OwnReal}, {"FftwReal", FftwReal}};
    for (const int order : kOrders) {
        for (const auto& [name, fn] : benches) {
            bench::Repeated(benchmark::RegisterBenchmark(name, fn)->Arg(order));
        }
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ns", "FFTW ns", rows);
    benchmark::Shutdown();
    return 0;
}
