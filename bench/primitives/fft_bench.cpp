// The own complex and real FFTs side by side with FFTW's double-precision
// plans (FFTW_MEASURE), forward and out of place, at 2^8 to 2^12 and 2^16
// points; prints CPU ns per transform and the ratio own/FFTW for each size.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "primitives/fft_complex.h"
#include "primitives/fft_real.h"

namespace {

constexpr int kOrders[] = {8, 9, 10, 11, 12, 16};

std::vector<double> Noise(std::size_t count)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v(count);
    for (auto& x : v) {
        x = u(rng);
    }
    return v;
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
    const std::vector<double> noise = Noise(2 * n);
    std::vector<Ipp64fc> src(n), dst(n);
    std::memcpy(src.data(), noise.data(), n * sizeof(Ipp64fc));
    for (auto _ : state) {
        own::ippsFFTFwd_CToC_64fc(src.data(), dst.data(), spec, work.empty() ? nullptr : work.data());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    own::ippsFFTFree_C_64fc(spec);
}

void FftwComplex(benchmark::State& state)
{
    const int n = 1 << state.range(0);
    auto* in = fftw_alloc_complex(n);
    auto* out = fftw_alloc_complex(n);
    const fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_MEASURE);
    const std::vector<double> noise = Noise(2 * static_cast<std::size_t>(n));
    std::memcpy(in, noise.data(), noise.size() * sizeof(double));
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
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
    const std::vector<double> src = Noise(n);
    std::vector<double> dst(n + 2);
    for (auto _ : state) {
        own::ippsFFTFwd_RToCCS_64f(src.data(), dst.data(), spec, work.empty() ? nullptr : work.data());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    own::ippsFFTFree_R_64f(spec);
}

void FftwReal(benchmark::State& state)
{
    const int n = 1 << state.range(0);
    auto* in = fftw_alloc_real(n);
    auto* out = fftw_alloc_complex(n / 2 + 1);
    const fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const std::vector<double> noise = Noise(static_cast<std::size_t>(n));
    std::memcpy(in, noise.data(), noise.size() * sizeof(double));
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

// Keeps the least CPU time of each benchmark over its repetitions, which is
// the measure least disturbed by other work on the machine, for the ratio
// table at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                ns_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\n%-8s %8s %12s %12s %10s\n", "kind", "points", "own ns", "FFTW ns", "own/FFTW");
        for (const char* kind : {"Complex", "Real"}) {
            for (const int order : kOrders) {
                char ownName[32], fftwName[32];
                std::snprintf(ownName, sizeof ownName, "Own%s/%d", kind, order);
                std::snprintf(fftwName, sizeof fftwName, "Fftw%s/%d", kind, order);
                const auto own = ns_.find(ownName);
                const auto fftw = ns_.find(fftwName);
                if (own == ns_.end() || fftw == ns_.end()) {
                    continue;
                }
                std::printf("%-8s %8d %12.1f %12.1f %10.2f\n", kind, 1 << order, own->second, fftw->second,
                            own->second / fftw->second);
            }
        }
    }

private:
    std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv)
{
    for (const int order : kOrders) {
        using Bench = void (*)(benchmark::State&);
        const std::pair<const char*, Bench> benches[] = {
            {"OwnComplex", OwnComplex}, {"FftwComplex", FftwComplex}, {"OwnReal", OwnReal}, {"FftwReal", FftwReal}};
        for (const auto& [name, fn] : benches) {
            benchmark::RegisterBenchmark(name, fn)->Arg(order)->Repetitions(5)->DisplayAggregatesOnly()->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
