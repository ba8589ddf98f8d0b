// The own complex and real FFTs against FFTW's double-precision plans
// (FFTW_MEASURE and FFTW_PATIENT, out of place), forward and inverse, at
// 2^6 ... 2^16 points (--orders= up to 2^26). Both run on the same buffers in one process,
// alternated A-B-B-A in every round, each block after a warm-up call; the
// table gives each side's best CPU ns per transform, the ratio of the bests
// and the median of the per-round ratios. Unnormalised both ways (the own
// plans divide by nothing). FFTW's plans are made as its users make them, on
// the buffers they run on: its complex-to-real plan may write over its input
// (FFTW's default there), so for the real inverse both sides get the input
// restored before every call, untimed. Where a block has several calls
// (below 2^17) each call is timed with its restore and a block of the
// restores alone is taken off: FFTW's leftovers from call to call grow to
// inf and NaN within a block, not the input a caller transforms.
//
// The own side is called both ways its callers call it: with a work buffer of
// the size its query gives ("queried"), and with none ("none"), when the call
// provides what the route it runs needs. Each line says which.
//
// The buffers are placed as callers place them: "aligned" on a cache line,
// "vector" in a std::vector of the transform's size each (where the heap
// puts it; each line ends with the bytes past a cache line it got), "16"
// and "48" that many bytes past a cache line, "SRC:DST" the source and the
// destination apart (e.g. "16:48"). Every placement and plan flag asked for
// runs, and the last lines give the worst median ratio of each.
//
//   bench_primitives_fft_bench [--rounds=N] [--orders=LO-HI]
//       [--placements=aligned,vector,16,48[,SRC:DST...]] [--plans=estimate,measure,patient]
//       [--work=queried,none] [--wisdom=FILE]
// With --wisdom FFTW's plans are read from FILE first and every plan made is
// written back to it, so that the processes after the first skip the
// planning (FFTW_MEASURE plans about an hour and a half at 2^25-2^26). The
// planning time of each case goes to stderr.
//   bench_primitives_fft_bench --profile=complex|real,fwd|inv,ORDER[,fftw] [--seconds=S]
//       [--placements=P] [--plans=F] [--work=W]
// The second form runs one side alone in a loop, for perf, with the first
// placement, plan flag and way of calling given.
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

#include "bench/bench_timing.h"
#include "bench/primitives/bench_support.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"

namespace {

enum class Kind { Complex, Real };

// Where the buffers lie: in std::vectors (where the heap puts them), or the
// source and the destination each that many bytes past a cache line.
struct Placement {
    bool vector = false;
    int src = 0, dst = 0;
};

std::string Name(Placement p)
{
    if (p.vector) return "vector";
    if (p.src == 0 && p.dst == 0) return "aligned";
    if (p.src == p.dst) return std::to_string(p.src);
    return std::to_string(p.src) + ":" + std::to_string(p.dst);
}

// "aligned", "vector", "OFFSET" for both buffers, or "SRC:DST" (bytes, each
// a multiple of 16 below 64); false for anything else.
bool ParsePlacement(const std::string& item, Placement& p)
{
    if (item == "vector") {
        p = {true, 0, 0};
        return true;
    }
    if (item == "aligned") {
        p = {};
        return true;
    }
    int src = -1, dst = -1;
    char tail = 0;
    const int got = std::sscanf(item.c_str(), "%d:%d%c", &src, &dst, &tail);
    if (got == 1) dst = src;
    const auto ok = [](int o) { return o >= 0 && o < 64 && o % 16 == 0; };
    if ((got != 1 && got != 2) || !ok(src) || !ok(dst)) return false;
    p = {false, src, dst};
    return true;
}

// How the own side was called: with the queried work buffer or without one.
const char* WorkName(bool queried) { return queried ? "queried" : "none"; }

// Bytes past a cache line.
int Into(const void* p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p) & 63); }

// One transform of one size and direction, both sides, on shared buffers.
class Case {
public:
    Case(Kind kind, bool inverse, int order, Placement placement, unsigned flag)
        : kind_(kind), inverse_(inverse), order_(order)
    {
        const std::size_t n = std::size_t{1} << order;
        // Each side's own size: n complex values, or n reals and n/2+1
        // complex values (CCS) for the real transforms.
        const std::size_t spectrum = kind == Kind::Complex ? 2 * n : n + 2;
        const std::size_t srcSize = kind == Kind::Real && !inverse ? n : spectrum;
        const std::size_t dstSize = kind == Kind::Real && inverse ? n : spectrum;
        if (placement.vector) {
            srcVector_.assign(srcSize, 0.0);
            dstVector_.assign(dstSize, 0.0);
            src_ = srcVector_.data();
            dst_ = dstVector_.data();
        } else {
            // Room for up to two cache lines more when placed.
            srcBlock_ = fftw_alloc_real(srcSize + 16);
            dstBlock_ = fftw_alloc_real(dstSize + 16);
            src_ = Place(srcBlock_, placement.src);
            dst_ = Place(dstBlock_, placement.dst);
        }
        noise_ = bench::Noise(srcSize);
        std::memcpy(src_, noise_.data(), noise_.size() * sizeof(double));
        std::memset(dst_, 0, dstSize * sizeof(double));
        const int ni = static_cast<int>(n);
        auto* csrc = reinterpret_cast<fftw_complex*>(src_);
        auto* cdst = reinterpret_cast<fftw_complex*>(dst_);
        int workSize = 0;
        if (kind == Kind::Complex) {
            own::ippsFFTInitAlloc_C_64fc(&complex_, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintFast);
            own::FFTWorkSize_C(complex_, &workSize);
            plan_ = fftw_plan_dft_1d(ni, csrc, cdst, inverse ? FFTW_BACKWARD : FFTW_FORWARD, flag);
        } else {
            own::ippsFFTInitAlloc_R_64f(&real_, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintFast);
            own::FFTWorkSize_R(real_, &workSize);
            plan_ = inverse ? fftw_plan_dft_c2r_1d(ni, csrc, dst_, flag) : fftw_plan_dft_r2c_1d(ni, src_, cdst, flag);
        }
        if (kind == Kind::Real && inverse) {
            // A CCS spectrum of reals: bins 0 and N/2 have no imaginary part.
            noise_[1] = 0.0;
            noise_[n + 1] = 0.0;
        }
        // The planner wrote over the buffers: the noise again.
        Restore();
        work_ = workSize > 0 ? static_cast<Ipp8u*>(fftw_malloc(static_cast<std::size_t>(workSize))) : nullptr;
        ownWork_ = work_;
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

    // The own side with the queried work buffer, or with none.
    void UseWork(bool queried) { ownWork_ = queried ? work_ : nullptr; }
    void Own() const
    {
        if (kind_ == Kind::Complex) {
            const auto* s = reinterpret_cast<const Ipp64fc*>(src_);
            auto* d = reinterpret_cast<Ipp64fc*>(dst_);
            inverse_ ? own::ippsFFTInv_CToC_64fc(s, d, complex_, ownWork_)
                     : own::ippsFFTFwd_CToC_64fc(s, d, complex_, ownWork_);
        } else {
            inverse_ ? own::ippsFFTInv_CCSToR_64f(src_, dst_, real_, ownWork_)
                     : own::ippsFFTFwd_RToCCS_64f(src_, dst_, real_, ownWork_);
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
    // The source as it was made, for a plan that writes over it (FFTW's
    // complex-to-real).
    void Restore() const
    {
        std::memcpy(src_, noise_.data(), noise_.size() * sizeof(double));
        benchmark::ClobberMemory();
    }
    bool FftwWritesSource() const { return kind_ == Kind::Real && inverse_; }

    // Where the heap put a vector's buffers: "  src+16 dst+48".
    std::string Where() const { return "  src+" + std::to_string(Into(src_)) + " dst+" + std::to_string(Into(dst_)); }

    // Transforms per timed block: a few milliseconds of work, at least one
    // transform (of 2^17 points and more a block is one call).
    int Calls() const { return std::max(1, (1 << 22) / ((1 << order_) * order_)); }

private:
    // Offset bytes past the block's first cache line.
    static double* Place(double* block, int offset)
    {
        const auto line = (reinterpret_cast<std::uintptr_t>(block) + 63) & ~std::uintptr_t{63};
        return reinterpret_cast<double*>(line + static_cast<std::uintptr_t>(offset));
    }

    Kind kind_;
    bool inverse_;
    int order_;
    std::vector<double> noise_;
    std::vector<double> srcVector_, dstVector_;
    double* srcBlock_ = nullptr;
    double* dstBlock_ = nullptr;
    double* src_ = nullptr;
    double* dst_ = nullptr;
    Ipp8u* work_ = nullptr;
    Ipp8u* ownWork_ = nullptr;
    IppsFFTSpec_C_64fc* complex_ = nullptr;
    IppsFFTSpec_R_64f* real_ = nullptr;
    fftw_plan plan_ = nullptr;
};

using benchtiming::BlockNs;

struct Result {
    double ownBest, fftwBest, medianRatio;
};

// CPU ns per call of a block of calls, each after `restore`: a single call
// timed alone, several timed with their restores, less a block of the
// restores alone.
template <class F, class R>
double RestoredBlockNs(F call, R restore, int calls)
{
    if (calls == 1) {
        restore();
        call();
        restore();
        const double start = benchtiming::ThreadNs();
        call();
        return benchtiming::ThreadNs() - start;
    }
    const double both = BlockNs(
        [&] {
            restore();
            call();
        },
        calls);
    return both - BlockNs(restore, calls);
}

Result Measure(const Case& c, int rounds)
{
    const int calls = c.Calls();
    const auto own = [&] { c.Own(); };
    const auto fftw = [&] { c.Fftw(); };
    const auto restore = [&] { c.Restore(); };
    // Both sides alike, so that each finds the source in the same caches.
    const auto block = [&](const auto& side) {
        return c.FftwWritesSource() ? RestoredBlockNs(side, restore, calls) : BlockNs(side, calls);
    };
    std::vector<double> ratios;
    double ownBest = 1e300, fftwBest = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const double a1 = block(own), b1 = block(fftw), b2 = block(fftw), a2 = block(own);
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

int Profile(const std::string& what, double seconds, Placement placement, unsigned flag, bool queried)
{
    char kind[16] = {}, dir[16] = {}, side[16] = {};
    int order = 0;
    if (std::sscanf(what.c_str(), "%15[a-z],%15[a-z],%d,%15s", kind, dir, &order, side) < 3 || order < 6 ||
        order > 26) {
        std::fprintf(stderr, "--profile=complex|real,fwd|inv,ORDER[,fftw]\n");
        return 2;
    }
    Case c(std::string(kind) == "real" ? Kind::Real : Kind::Complex, std::string(dir) == "inv", order, placement, flag);
    c.UseWork(queried);
    const bool fftw = std::string(side) == "fftw";
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long calls = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < c.Calls(); ++i, ++calls) {
            if (fftw && c.FftwWritesSource()) c.Restore();
            fftw ? c.Fftw() : c.Own();
        }
    }
    std::printf("%ld calls\n", calls);
    return 0;
}

// The comma-separated items of `list` that `names` knows, in the order given.
template <class T>
std::vector<T> Items(const std::string& list, const std::vector<std::pair<std::string, T>>& names, bool& ok)
{
    std::vector<T> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        const auto it = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == item; });
        if (it == names.end()) {
            std::fprintf(stderr, "unknown item %s\n", item.c_str());
            ok = false;
            return items;
        }
        items.push_back(it->second);
        start = end + 1;
    }
    return items;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 21, lo = 6, hi = 16;
    double seconds = 5;
    std::string value, profile, wisdom, placementList = "aligned,vector,16,48", planList = "measure,patient";
    std::string workList = "queried,none";
    for (int i = 1; i < argc; ++i) {
        if (Arg(argv[i], "--rounds=", value)) {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (Arg(argv[i], "--orders=", value)) {
            std::sscanf(value.c_str(), "%d-%d", &lo, &hi);
        } else if (Arg(argv[i], "--profile=", value)) {
            profile = value;
        } else if (Arg(argv[i], "--seconds=", value)) {
            seconds = std::atof(value.c_str());
        } else if (Arg(argv[i], "--placements=", value)) {
            placementList = value;
        } else if (Arg(argv[i], "--plans=", value)) {
            planList = value;
        } else if (Arg(argv[i], "--work=", value)) {
            workList = value;
        } else if (Arg(argv[i], "--wisdom=", value)) {
            wisdom = value;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    bool ok = true;
    std::vector<Placement> placements;
    for (std::size_t start = 0; ok && start <= placementList.size();) {
        const std::size_t end = std::min(placementList.find(',', start), placementList.size());
        const std::string item = placementList.substr(start, end - start);
        Placement p;
        if (!ParsePlacement(item, p)) {
            std::fprintf(stderr, "unknown placement %s\n", item.c_str());
            ok = false;
        }
        placements.push_back(p);
        start = end + 1;
    }
    const auto plans = Items<unsigned>(
        planList, {{"estimate", FFTW_ESTIMATE}, {"measure", FFTW_MEASURE}, {"patient", FFTW_PATIENT}}, ok);
    const auto works = Items<bool>(workList, {{"queried", true}, {"none", false}}, ok);
    if (!ok || placements.empty() || plans.empty() || works.empty()) return 2;
    if (!profile.empty()) return Profile(profile, seconds, placements.front(), plans.front(), works.front());
    if (!wisdom.empty())
        std::fprintf(stderr, "# wisdom %s: %s\n", wisdom.c_str(),
                     fftw_import_wisdom_from_filename(wisdom.c_str()) ? "imported" : "none yet");
    lo = std::max(lo, 6);
    hi = std::min(hi, 26);

    struct Worst {
        std::string what;
        double median = 0;
        std::string where;
    };
    std::vector<Worst> worst;
    std::printf("%-8s %-8s %-8s %-8s %5s %12s %12s %10s %10s\n", "plan", "place", "", "work", "order", "own ns",
                "FFTW ns", "best", "median");
    for (const unsigned flag : plans) {
        const char* plan = flag == FFTW_PATIENT ? "patient" : flag == FFTW_ESTIMATE ? "estimate" : "measure";
        for (const Placement placement : placements) {
            std::vector<Worst> ways;
            for (const bool queried : works) {
                ways.push_back({std::string(plan) + " " + Name(placement) + " " + WorkName(queried), 0, ""});
            }
            for (const Kind kind : {Kind::Complex, Kind::Real}) {
                for (const bool inverse : {false, true}) {
                    const char* label =
                        kind == Kind::Complex ? (inverse ? "C inv" : "C fwd") : (inverse ? "R inv" : "R fwd");
                    for (int order = lo; order <= hi; ++order) {
                        const auto planStart = std::chrono::steady_clock::now();
                        Case c(kind, inverse, order, placement, flag);
                        std::fprintf(
                            stderr, "# plan %s %s %s %d: %.1f s\n", plan, Name(placement).c_str(), label, order,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - planStart).count());
                        if (!wisdom.empty()) fftw_export_wisdom_to_filename(wisdom.c_str());
                        for (std::size_t way = 0; way < works.size(); ++way) {
                            c.UseWork(works[way]);
                            const Result r = Measure(c, rounds);
                            std::printf("%-8s %-8s %-8s %-8s %5d %12.1f %12.1f %10.3f %10.3f%s\n", plan,
                                        Name(placement).c_str(), label, WorkName(works[way]), order, r.ownBest,
                                        r.fftwBest, r.ownBest / r.fftwBest, r.medianRatio,
                                        placement.vector ? c.Where().c_str() : "");
                            std::fflush(stdout);
                            Worst& w = ways[way];
                            if (r.medianRatio > w.median) {
                                w.median = r.medianRatio;
                                w.where = std::string(label) + " " + std::to_string(order);
                            }
                        }
                    }
                }
            }
            worst.insert(worst.end(), ways.begin(), ways.end());
        }
    }
    std::printf("\nworst median own/FFTW (orders %d-%d, %d rounds):\n", lo, hi, rounds);
    for (const Worst& w : worst) {
        std::printf("  %-24s %6.3f  (%s)\n", w.what.c_str(), w.median, w.where.c_str());
    }
    return 0;
}
