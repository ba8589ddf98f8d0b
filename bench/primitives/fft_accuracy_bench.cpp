// The own FFTs' error beside FFTW's, whichever candidate a cell runs: for
// each order, kind and direction, the relative RMS error against FFTW's
// long-double transform of FFTW's double plan (FFTW_ESTIMATE) and of every
// candidate of every cell of the own record (the record made with every
// candidate's tables, its arrays at the cell's places), the worst of them and
// its ratio to FFTW's. Not a timing: run it anywhere.
//
//   bench_primitives_fft_accuracy_bench [--orders=LO-HI]
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/primitives/bench_support.h"
#include "primitives/fft/fft_choose.h"
#include "bench/primitives/fft_records.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/fft/fft_routes.h"
#include "primitives/fft/fft_spec.h"

namespace {

// Bytes past a cache line for each place, indexed by the same place number as the cell tables. The
// order has to match that numbering, or a kernel put into one cell would be tried on arrays that
// lie at another cell's place.
constexpr std::size_t kCellOffsets[own::kFFTPlaces] = {0, 16, 32, 48, 8};

// Relative RMS of got against want (count doubles).
double RelativeRms(const double* got, const std::vector<long double>& want)
{
    // Each got[k] is widened to long double before the subtraction, so the small difference is not
    // rounded to double. For want {3, 4} and got {3, 4.5}, err is 0.25 and norm 25, which gives
    // 0.1. An all-zero want would divide by zero.
    long double err = 0, norm = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        err += (got[k] - want[k]) * (got[k] - want[k]);
        norm += want[k] * want[k];
    }
    return static_cast<double>(std::sqrt(err / norm));
}

// FFTW's long-double result of the transform of x (complex: 2n doubles;
// real forward: n reals to n/2 + 1 bins; real inverse: n/2 + 1 bins to n).
std::vector<long double> Reference(bool real, bool inverse, const std::vector<double>& x, std::size_t n)
{
    // The size of out is also the count RelativeRms compares later. For n = 64 it is 66 for real
    // forward (33 bins of two values), 64 for real inverse and 128 for complex.
    std::vector<long double> in(x.begin(), x.end()), out(real && !inverse ? n + 2 : real ? n : 2 * n);
    const int ni = static_cast<int>(n);
    // FFTW_ESTIMATE plans without touching the arrays, so the input copied in above is still there
    // at execution. The complex-to-real plan may overwrite its input when it runs, which costs
    // only this function's copy, not x.
    fftwl_plan plan =
        !real     ? fftwl_plan_dft_1d(ni, reinterpret_cast<fftwl_complex*>(in.data()),
                                      reinterpret_cast<fftwl_complex*>(out.data()), inverse ? FFTW_BACKWARD : FFTW_FORWARD,
                                      FFTW_ESTIMATE)
        : inverse ? fftwl_plan_dft_c2r_1d(ni, reinterpret_cast<fftwl_complex*>(in.data()), out.data(), FFTW_ESTIMATE)
                  : fftwl_plan_dft_r2c_1d(ni, in.data(), reinterpret_cast<fftwl_complex*>(out.data()), FFTW_ESTIMATE);
    fftwl_execute(plan);
    fftwl_destroy_plan(plan);
    return out;
}

double FftwError(bool real, bool inverse, const std::vector<double>& x, std::size_t n,
                 const std::vector<long double>& want)
{
    // A private copy, because the same x goes to the own candidates afterwards and has to stay
    // unchanged. The length of want already fits each of the three output layouts.
    std::vector<double> in(x), out(want.size());
    const int ni = static_cast<int>(n);
    fftw_plan plan =
        !real     ? fftw_plan_dft_1d(ni, reinterpret_cast<fftw_complex*>(in.data()),
                                     reinterpret_cast<fftw_complex*>(out.data()), inverse ? FFTW_BACKWARD : FFTW_FORWARD,
                                     FFTW_ESTIMATE)
        : inverse ? fftw_plan_dft_c2r_1d(ni, reinterpret_cast<fftw_complex*>(in.data()), out.data(), FFTW_ESTIMATE)
                  : fftw_plan_dft_r2c_1d(ni, in.data(), reinterpret_cast<fftw_complex*>(out.data()), FFTW_ESTIMATE);
    // Puts the input back after planning, so the result would hold even with a planner flag that
    // writes over the arrays.
    std::memcpy(in.data(), x.data(), x.size() * sizeof(double));
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    return RelativeRms(out.data(), want);
}

// Room for `bytes` at `offset` past a cache line.
struct Placed {
    // The 32 extra doubles are 256 bytes: rounding up to a line takes at most 63 and the largest
    // offset 48, so `bytes` still fit behind the pointer At returns.
    explicit Placed(std::size_t bytes) : storage(bytes / sizeof(double) + 32) {}
    double* At(std::size_t offset)
    {
        // Rounds up to the next multiple of 64: an address ending in 0x10 moves to 0x40, and one
        // already on a line stays.
        const auto line = (reinterpret_cast<std::uintptr_t>(storage.data()) + 63) & ~std::uintptr_t{63};
        return reinterpret_cast<double*>(line + offset);
    }
    std::vector<double> storage;
};

// Sets every complex cell to its i-th candidate (its last where it has
// fewer); false when none has an i-th.
bool TakeCandidate(own::FFTCells& cells, const own::FFTCellCandidates& candidates, int i)
{
    bool any = false;
    for (int p = 0; p < 2; ++p) {
        for (int s = 0; s < own::kFFTPlaces; ++s) {
            for (int d = 0; d < own::kFFTPlaces; ++d) {
                const auto& list = candidates.complex[p][s][d];
                // Tested before the index is clamped, so the longest list decides when the
                // caller's loop ends. With lists of 3 and 1, i = 2 takes kernels 2 and 0 and
                // returns true; i = 3 returns false. Every list must hold at least one kernel,
                // since the clamp uses count - 1.
                any |= i < list.count;
                cells.complex[p][s][d] = list.kernels[std::min(i, list.count - 1)];
            }
        }
    }
    return any;
}

// The worst error of the own record over every cell and candidate.
double OwnWorst(bool real, bool inverse, int order, const std::vector<double>& x, const std::vector<long double>& want,
                std::string& where)
{
    own::FFTForgetChoices();
    own::FFTSpecRecord* spec = bench::MakeFFTRecord(real, order);
    own::FFTCellCandidates candidates{};
    // A real transform of 2^order points runs on a complex one of half the size, hence order - 1:
    // order 10 lists complex candidates for 512 points. Zero stands for no real part.
    own::FFTListCandidates(candidates, real ? order - 1 : order, real ? order : 0, own::FFTCopyLevel());
    // A copy by value, put back after each cell so that trials in one cell do not carry over into
    // the next.
    const own::FFTCells chosen = spec->cells;
    // Both rooms take the larger of input and output, because in place the destination room holds
    // both: real forward at n = 64 reads 64 doubles and writes 66.
    const std::size_t bytes = std::max(x.size(), want.size()) * sizeof(double) + 64;
    Placed srcRoom(bytes), dstRoom(bytes);
    double worst = 0;
    const auto run = [&](double* src, double* dst, const std::string& what) {
        // Refilled before every call, since an in-place run, or an inverse that writes over its
        // source, would leave the next candidate a different input.
        std::memcpy(src, x.data(), x.size() * sizeof(double));
        if (real && inverse) {
            own::ippsFFTInv_CCSToR_64f(src, dst, static_cast<IppsFFTSpec_R_64f*>(spec), nullptr);
        } else if (real) {
            own::ippsFFTFwd_RToCCS_64f(src, dst, static_cast<IppsFFTSpec_R_64f*>(spec), nullptr);
        } else {
            const auto* from = reinterpret_cast<const Ipp64fc*>(src);
            auto* to = reinterpret_cast<Ipp64fc*>(dst);
            const auto* s = static_cast<IppsFFTSpec_C_64fc*>(spec);
            inverse ? own::ippsFFTInv_CToC_64fc(from, to, s, nullptr) : own::ippsFFTFwd_CToC_64fc(from, to, s, nullptr);
        }
        const double error = RelativeRms(dst, want);
        if (error > worst) {
            worst = error;
            where = what;
        }
    };
    for (int p = 0; p < 2; ++p) {
        for (int s = 0; s < own::kFFTPlaces; ++s) {
            for (int d = 0; d < own::kFFTPlaces; ++d) {
                // In place there is one array and so one offset, which leaves only the cells with
                // s == d: 5 beside the 25 out of place.
                if (p == 1 && s != d) continue;
                double* dst = dstRoom.At(kCellOffsets[d]);
                double* src = p == 1 ? dst : srcRoom.At(kCellOffsets[s]);
                const std::string cell = std::string(p ? "in place +" : "+") + std::to_string(kCellOffsets[s]) +
                                         " -> +" + std::to_string(kCellOffsets[d]) + " ";
                if (!real) {
                    const auto& list = candidates.complex[p][s][d];
                    for (int i = 0; i < list.count; ++i) {
                        // Only the cell that matches the placement of src and dst is changed; the
                        // others keep the record's own choice.
                        spec->cells.complex[p][s][d] = list.kernels[i];
                        run(src, dst, cell + list.kernels[i]->name);
                    }
                    spec->cells = chosen;
                    continue;
                }
                const auto& forwards = candidates.realForward[p][s][d];
                const auto& inverses = candidates.realInverse[p][s][d];
                // All complex cells move together, so the half-size transform runs its candidate
                // whichever cell it is looked up in. Each of these settings is paired with every
                // real kernel of the cell: 3 half candidates and 2 real kernels make 6 runs.
                for (int half = 0; TakeCandidate(spec->cells, candidates, half); ++half) {
                    for (int way = 0; way < (inverse ? inverses.count : forwards.count); ++way) {
                        if (inverse) {
                            spec->cells.realInverse[p][s][d] = inverses.kernels[way];
                        } else {
                            spec->cells.realForward[p][s][d] = forwards.kernels[way];
                        }
                        // Must follow both the complex and the real assignment and come before the
                        // run: it brings the half-transform entries, which the label reads too, in
                        // line with the cells just set.
                        own::FFTSetRealHalves(spec->cells);
                        run(src, dst,
                            cell + (inverse ? inverses.kernels[way]->name : forwards.kernels[way]->name) + " " +
                                own::FFTCells::At(inverse ? spec->cells.realInverseHalf : spec->cells.realForwardHalf,
                                                  src, dst)
                                    .name);
                    }
                }
                // TakeCandidate has changed every complex cell, even in the call that returned
                // false, so the whole table is restored.
                spec->cells = chosen;
            }
        }
    }
    bench::FreeFFTRecord(real, spec);
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    int lo = 6, hi = 22;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--orders=", 9) == 0) {
            // atoi stops at the dash, so "8-12" gives 8 and 12, while "8" alone runs just that
            // order. If LO is above HI no order runs and the final ratio prints as 0.
            lo = std::atoi(argv[i] + 9);
            const char* dash = std::strchr(argv[i] + 9, '-');
            hi = dash != nullptr ? std::atoi(dash + 1) : lo;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::printf("%-6s %5s %12s %12s %8s  %s\n", "kind", "order", "FFTW rms", "own worst", "ratio", "worst cell");
    double worstRatio = 0;
    for (int order = lo; order <= hi; ++order) {
        const std::size_t n = std::size_t{1} << order;
        for (const bool real : {false, true}) {
            for (const bool inverse : {false, true}) {
                std::vector<double> x = bench::Noise(real && inverse ? n + 2 : real ? n : 2 * n);
                if (real && inverse) {
                    // A spectrum of reals: bins 0 and N/2 have no imaginary part.
                    x[1] = 0.0;
                    // Index n + 1 is the imaginary part of bin n/2, 65 for n = 64. With a nonzero
                    // value there the input would be no spectrum of reals, and libraries could
                    // differ by more than rounding.
                    x[n + 1] = 0.0;
                }
                // One reference serves both sides, so the ratio compares errors measured against
                // the same values.
                const std::vector<long double> want = Reference(real, inverse, x, n);
                const double fftw = FftwError(real, inverse, x, n, want);
                std::string where;
                const double own = OwnWorst(real, inverse, order, x, want, where);
                worstRatio = std::max(worstRatio, own / fftw);
                std::printf("%-6s %5d %12.3e %12.3e %8.3f  %s\n",
                            real ? (inverse ? "R inv" : "R fwd") : (inverse ? "C inv" : "C fwd"), order, fftw, own,
                            own / fftw, where.c_str());
                // Shows each row as soon as it is done, even through a pipe, as large orders take
                // long.
                std::fflush(stdout);
            }
        }
    }
    std::printf("worst own/FFTW: %.3f\n", worstRatio);
    return 0;
}
