// The own complex and real FFTs against FFTW's double-precision plans
// (FFTW_MEASURE, out of place), forward and inverse, at 2^8 ... 2^16 points.
// Both run on the same aligned buffers in one process, alternated A-B-B-A in
// every round, each block after a warm-up call; the table gives each side's
// best CPU ns per transform, the ratio of the bests and the median of the
// per-round ratios. Unnormalised both ways (the own plans divide by nothing).
// FFTW's complex-to-real plan is asked to keep its input, as the own inverse
// does.
//
//   bench_primitives_fft_bench [--rounds=N] [--orders=LO-HI] [--offset=B]
//   bench_primitives_fft_bench --profile=complex|real,fwd|inv,ORDER[,fftw] [--seconds=S] [--offset=B]
// The second form runs one side alone in a loop, for perf. The buffers are
// where fftw_malloc puts them (32-byte aligned here, so on a cache line or
// half a line in, by the heap's state), or with --offset B bytes past a
// cache line (0, 16, 32 or 48), to time either placement on purpose.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/primitives/bench_support.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"

namespace {

enum class Kind { Complex, Real };

// One transform of one size and direction, both sides, on shared buffers.
class Case {
public:
    Case(Kind kind, bool inverse, int order, int offset) : kind_(kind), inverse_(inverse), order_(order)
    {
        const std::size_t n = std::size_t{1} << order;
        // Room for n complex values covers every layout (CCS takes n + 2 doubles),
        // and for up to two cache lines more when placed.
        srcBlock_ = fftw_alloc_real(2 * n + 2 + 16);
        dstBlock_ = fftw_alloc_real(2 * n + 2 + 16);
        src_ = Place(srcBlock_, offset);
        dst_ = Place(dstBlock_, offset);
        const std::vector<double> noise = bench::Noise(2 * n + 2);
        std::memcpy(src_, noise.data(), noise.size() * sizeof(double));
        std::memset(dst_, 0, (2 * n + 2) * sizeof(double));
        const int ni = static_cast<int>(n);
        auto* csrc = reinterpret_cast<fftw_complex*>(src_);
        auto* cdst = reinterpret_cast<fftw_complex*>(dst_);
        int workSize = 0;
        if (kind == Kind::Complex) {
            own::ippsFFTInitAlloc_C_64fc(&complex_, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintFast);
            own::FFTWorkSize_C(complex_, &workSize);
            plan_ = fftw_plan_dft_1d(ni, csrc, cdst, inverse ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_MEASURE);
        } else {
            own::ippsFFTInitAlloc_R_64f(&real_, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintFast);
            own::FFTWorkSize_R(real_, &workSize);
            plan_ = inverse ? fftw_plan_dft_c2r_1d(ni, csrc, dst_, FFTW_MEASURE | FFTW_PRESERVE_INPUT)
                            : fftw_plan_dft_r2c_1d(ni, src_, cdst, FFTW_MEASURE);
            if (inverse) {
                // A CCS spectrum of a real signal: bins 0 and N/2 are real.
                src_[1] = 0.0;
                src_[n + 1] = 0.0;
            }
        }
        // FFTW_MEASURE wrote over the buffers: the noise again.
        std::memcpy(src_, noise.data(), noise.size() * sizeof(double));
        if (kind == Kind::Real && inverse) {
            src_[1] = 0.0;
            src_[n + 1] = 0.0;
        }
        work_ = workSize > 0 ? static_cast<Ipp8u*>(fftw_malloc(static_cast<std::size_t>(workSize))) : nullptr;
    }
    ~Case()
    {
        if (complex_) own::ippsFFTFree_C_64fc(complex_);
        if (real_) own::ippsFFTFree_R_64f(real_);
        fftw_destroy_plan(plan_);
        fftw_free(work_);
        fftw_free(srcBlock_);
        fftw_free(dstBlock_);
    }
    Case(const Case&) = delete;
    Case& operator=(const Case&) = delete;

    void Own() const
    {
        if (kind_ == Kind::Complex) {
            const auto* s = reinterpret_cast<const Ipp64fc*>(src_);
            auto* d = reinterpret_cast<Ipp64fc*>(dst_);
            inverse_ ? own::ippsFFTInv_CToC_64fc(s, d, complex_, work_) : own::ippsFFTFwd_CToC_64fc(s, d, complex_, work_);
        } else {
            inverse_ ? own::ippsFFTInv_CCSToR_64f(src_, dst_, real_, work_)
                     : own::ippsFFTFwd_RToCCS_64f(src_, dst_, real_, work_);
        }
        benchmark::DoNotOptimize(dst_);
        benchmark::ClobberMemory();
    }
    void Fftw() const
    {
        fftw_execute(plan_);
        benchmark::DoNotOptimize(dst_);
        benchmark::ClobberMemory();
    }

    // Transforms per timed block: a few milliseconds of work.
    int Calls() const { return std::max(4, (1 << 22) / ((1 << order_) * order_)); }

private:
    // The block itself for a negative offset, else offset bytes past its
    // first cache line.
    static double* Place(double* block, int offset)
    {
        if (offset < 0) return block;
        const auto line = (reinterpret_cast<std::uintptr_t>(block) + 63) & ~std::uintptr_t{63};
        return reinterpret_cast<double*>(line + static_cast<std::uintptr_t>(offset));
    }

    Kind kind_;
    bool inverse_;
    int order_;
    double* srcBlock_ = nullptr;
    double* dstBlock_ = nullptr;
    double* src_ = nullptr;
    double* dst_ = nullptr;
    Ipp8u* work_ = nullptr;
    IppsFFTSpec_C_64fc* complex_ = nullptr;
    IppsFFTSpec_R_64f* real_ = nullptr;
    fftw_plan plan_ = nullptr;
};

// CPU time of this thread in ns: on a shared machine the time the thread
// was not running is left out.
double ThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e9 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec);
}

// CPU ns per call of a block of `calls` calls, after one warm-up call.
template <class F>
double Block(F call, int calls)
{
    call();
    const double start = ThreadNs();
    for (int i = 0; i < calls; ++i) {
        call();
    }
    return (ThreadNs() - start) / calls;
}

struct Result {
    double ownBest, fftwBest, medianRatio;
};

Result Measure(const Case& c, int rounds)
{
    const int calls = c.Calls();
    const auto own = [&] { c.Own(); };
    const auto fftw = [&] { c.Fftw(); };
    std::vector<double> ratios;
    double ownBest = 1e300, fftwBest = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const double a1 = Block(own, calls), b1 = Block(fftw, calls), b2 = Block(fftw, calls), a2 = Block(own, calls);
        ownBest = std::min({ownBest, a1, a2});
        fftwBest = std::min({fftwBest, b1, b2});
        ratios.push_back((a1 + a2) / (b1 + b2));
    }
    std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
    return {ownBest, fftwBest, ratios[rounds / 2]};
}

bool Arg(const char* arg, const char* name, std::string& value)
{
    const std::size_t len = std::strlen(name);
    if (std::strncmp(arg, name, len) != 0) return false;
    value = arg + len;
    return true;
}

int Profile(const std::string& what, double seconds, int offset)
{
    char kind[16] = {}, dir[16] = {}, side[16] = {};
    int order = 0;
    if (std::sscanf(what.c_str(), "%15[a-z],%15[a-z],%d,%15s", kind, dir, &order, side) < 3 || order < 8 ||
        order > 16) {
        std::fprintf(stderr, "--profile=complex|real,fwd|inv,ORDER[,fftw]\n");
        return 2;
    }
    const Case c(std::string(kind) == "real" ? Kind::Real : Kind::Complex, std::string(dir) == "inv", order, offset);
    const bool fftw = std::string(side) == "fftw";
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long calls = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < c.Calls(); ++i, ++calls) {
            fftw ? c.Fftw() : c.Own();
        }
    }
    std::printf("%ld calls\n", calls);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 21, lo = 8, hi = 16, offset = -1;
    double seconds = 5;
    std::string value, profile;
    for (int i = 1; i < argc; ++i) {
        if (Arg(argv[i], "--rounds=", value)) {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (Arg(argv[i], "--orders=", value)) {
            std::sscanf(value.c_str(), "%d-%d", &lo, &hi);
        } else if (Arg(argv[i], "--profile=", value)) {
            profile = value;
        } else if (Arg(argv[i], "--seconds=", value)) {
            seconds = std::atof(value.c_str());
        } else if (Arg(argv[i], "--offset=", value)) {
            offset = std::atoi(value.c_str()) & 48;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!profile.empty()) return Profile(profile, seconds, offset);
    lo = std::max(lo, 8);
    hi = std::min(hi, 16);

    std::printf("%-8s %5s %12s %12s %10s %10s\n", "", "order", "own ns", "FFTW ns", "best", "median");
    for (const Kind kind : {Kind::Complex, Kind::Real}) {
        for (const bool inverse : {false, true}) {
            const char* label = kind == Kind::Complex ? (inverse ? "C inv" : "C fwd") : (inverse ? "R inv" : "R fwd");
            for (int order = lo; order <= hi; ++order) {
                const Case c(kind, inverse, order, offset);
                const Result r = Measure(c, rounds);
                std::printf("%-8s %5d %12.1f %12.1f %10.3f %10.3f\n", label, order, r.ownBest, r.fftwBest,
                            r.ownBest / r.fftwBest, r.medianRatio);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
