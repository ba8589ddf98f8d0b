// What making an FFT record costs beside FFTW's planning of the same
// transform: the own InitAlloc the first time for its kind and order in the
// process (when it times the candidates of its cells), the same again (a
// repeated record, which takes the process's choice), and FFTW's plan of
// the forward transform with FFTW_MEASURE on std::vector buffers, afresh
// (its wisdom forgotten first). Wall-clock ms, since the choosing's timing
// runs are what is measured; one core (taskset).
//
//   bench_primitives_fft_init_bench [--orders=LO-HI] [--repeats=N] [--kinds=CR] [--fftw=0] [--cells=1]
// With --cells=1 each order's line is followed by the cells whose kernels
// the choosing took other than the route table's first candidate.
// Each order's first records are the process's first of their order only
// when the orders run in processes of their own (--orders=K-K): a lower
// order's four steps make the plans of higher orders' rows first. With
// --fftw=0 FFTW does not plan (for the trees to compare the repeated costs).
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/primitives/fft_records.h"
#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/fft/fft_routes.h"
#include "primitives/fft/fft_spec.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// ms of one own InitAlloc (and its Free, untimed).
double OwnInitMs(bool real, int order)
{
    const auto start = std::chrono::steady_clock::now();
    double ms = 0;
    if (real) {
        IppsFFTSpec_R_64f* spec = nullptr;
        own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone);
        ms = MsSince(start);
        own::ippsFFTFree_R_64f(spec);
    } else {
        IppsFFTSpec_C_64fc* spec = nullptr;
        own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone);
        ms = MsSince(start);
        own::ippsFFTFree_C_64fc(spec);
    }
    return ms;
}

// ms of FFTW_MEASURE's plan of the forward transform, on buffers as users
// make them.
double FftwPlanMs(bool real, int order)
{
    const std::size_t n = std::size_t{1} << order;
    std::vector<double> src(2 * n + 2), dst(2 * n + 2);
    fftw_forget_wisdom();
    const int ni = static_cast<int>(n);
    const auto start = std::chrono::steady_clock::now();
    fftw_plan plan =
        real ? fftw_plan_dft_r2c_1d(ni, src.data(), reinterpret_cast<fftw_complex*>(dst.data()), FFTW_MEASURE)
             : fftw_plan_dft_1d(ni, reinterpret_cast<fftw_complex*>(src.data()),
                                reinterpret_cast<fftw_complex*>(dst.data()), FFTW_FORWARD, FFTW_MEASURE);
    const double ms = MsSince(start);
    fftw_destroy_plan(plan);
    return ms;
}

// The cells of a record of the kind and order that run other kernels than
// the table's first candidates, a line each.
void PrintMoved(bool real, int order)
{
    own::FFTSpecRecord* spec = bench::MakeFFTRecord(real, order);
    own::FFTCells first{};
    own::FFTChooseCells(first, real ? order - 1 : order, real ? order : 0, own::FFTCopyLevel());
    const char* const places[] = {"0", "16", "32", "48", "other"};
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int s = 0; s < own::kFFTPlaces; ++s) {
            for (int d = 0; d < own::kFFTPlaces; ++d) {
                if (inPlace == 1 && s != d) continue;
                const char* kernel = spec->cells.complex[inPlace][s][d]->name;
                const bool moved = kernel != first.complex[inPlace][s][d]->name;
                const bool movedForward =
                    real && spec->cells.realForward[inPlace][s][d] != first.realForward[inPlace][s][d];
                const bool movedInverse =
                    real && spec->cells.realInverse[inPlace][s][d] != first.realInverse[inPlace][s][d];
                if (moved || movedForward || movedInverse) {
                    std::printf("  %s %s -> %s: %s (table: %s)%s%s%s%s\n", inPlace ? "in place" : "apart", places[s],
                                places[d], kernel, first.complex[inPlace][s][d]->name,
                                movedForward ? ", forward way " : "",
                                movedForward ? spec->cells.realForward[inPlace][s][d]->name : "",
                                movedInverse ? ", inverse way " : "",
                                movedInverse ? spec->cells.realInverse[inPlace][s][d]->name : "");
                }
            }
        }
    }
    bench::FreeFFTRecord(real, spec);
}

bool Arg(const char* arg, const char* name, std::string& value)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0) return false;
    value = arg + length;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int lo = 6, hi = 22, repeats = 21;
    bool fftw = true, cells = false;
    std::string kinds = "CR", value;
    for (int i = 1; i < argc; ++i) {
        if (Arg(argv[i], "--orders=", value)) {
            lo = std::atoi(value.c_str());
            const std::size_t dash = value.find('-');
            hi = dash == std::string::npos ? lo : std::atoi(value.c_str() + dash + 1);
        } else if (Arg(argv[i], "--repeats=", value)) {
            repeats = std::max(1, std::atoi(value.c_str()));
        } else if (Arg(argv[i], "--kinds=", value)) {
            kinds = value;
        } else if (Arg(argv[i], "--fftw=", value)) {
            fftw = value != "0";
        } else if (Arg(argv[i], "--cells=", value)) {
            cells = value != "0";
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::printf("%-7s %5s %12s %14s %14s %14s %10s\n", "kind", "order", "first ms", "repeat min ms", "repeat med ms",
                "FFTW plan ms", "first/FFTW");
    for (const char kind : kinds) {
        const bool real = kind == 'R';
        for (int order = lo; order <= hi; ++order) {
            const double first = OwnInitMs(real, order);
            std::vector<double> again(static_cast<std::size_t>(repeats));
            for (double& ms : again) {
                ms = OwnInitMs(real, order);
            }
            std::sort(again.begin(), again.end());
            const double plan = fftw ? FftwPlanMs(real, order) : 0.0;
            std::printf("%-7s %5d %12.3f %14.4f %14.4f %14.1f %10.4f\n", real ? "real" : "complex", order, first,
                        again.front(), again[again.size() / 2], plan, fftw ? first / plan : 0.0);
            if (cells) {
                PrintMoved(real, order);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
