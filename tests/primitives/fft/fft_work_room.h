#pragma once
// The cells of FFT records (in place or not, where the source and the
// destination start) run in a work buffer of exactly the size the query
// reports, and in one of exactly what a call without a buffer allocates for
// that cell, each against an inaccessible page: a way that uses more room
// than its record makes for it faults there. Up to 2^16 (real 2^17) every
// cell runs; above, where the four steps take over, one cell of each
// combination of kernels.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "primitives/fft/large/fft_large.h"
#include "primitives/fft/real/fft_real_pipeline.h"
#include "tests/primitives/fft_placed.h"
#include "tests/support/guarded_bytes.h"

namespace fft_work_room {

// Bytes past a cache line of the places the cells tell apart (see FFTPlaceOf).
inline constexpr std::size_t kCellOffsets[] = {0, 16, 32, 48, 8};
inline constexpr std::size_t kLargestCellOffset = std::ranges::max(kCellOffsets);

inline constexpr int kEveryCellUpTo = 16; // complex orders; real ones one more

// The cell running, said by the fault's handler (which may only write).
inline char gRunning[256];

inline void SayWhereAndEnd(int)
{
    const char prefix[] = "fault in the work of ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, gRunning, std::strlen(gRunning));
    _exit(3);
}

// One transform of a cell: into dst, with the work buffer given (or none).
using Call = IppStatus (*)(const void* record, bool inverse, const double* src, double* dst, Ipp8u* work);

inline IppStatus ComplexCall(const void* record, bool inverse, const double* src, double* dst, Ipp8u* work)
{
    const auto* spec = static_cast<const IppsFFTSpec_C_64fc*>(record);
    const auto* from = reinterpret_cast<const Ipp64fc*>(src);
    auto* to = reinterpret_cast<Ipp64fc*>(dst);
    return inverse ? own::ippsFFTInv_CToC_64fc(from, to, spec, work) : own::ippsFFTFwd_CToC_64fc(from, to, spec, work);
}

inline IppStatus RealCall(const void* record, bool inverse, const double* src, double* dst, Ipp8u* work)
{
    const auto* spec = static_cast<const IppsFFTSpec_R_64f*>(record);
    return inverse ? own::ippsFFTInv_CCSToR_64f(src, dst, spec, work)
                   : own::ippsFFTFwd_RToCCS_64f(src, dst, spec, work);
}

// The kernels of a cell, by name: what tells cells apart above kEveryCellUpTo
// (for a real record each way with the half-length kernel it runs).
inline std::string CellKernels(const own::FFTSpecRecord* spec, bool real, const void* src, const void* dst)
{
    using own::FFTCells;
    std::string names = std::string(spec->cells.Of(src, dst).name) + (src == dst ? " in place" : "");
    if (real) {
        names += std::string(" / ") + spec->cells.RealForwardOf(src, dst).name + " " +
                 FFTCells::At(spec->cells.realForwardHalf, src, dst).name + " / " +
                 spec->cells.RealInverseOf(src, dst).name + " " +
                 FFTCells::At(spec->cells.realInverseHalf, src, dst).name;
    }
    return names;
}

// The work a call of the cell without a buffer allocates.
inline std::size_t CellWork(const own::FFTSpecRecord* spec, bool real, bool inverse, const double* src,
                            const double* dst)
{
    if (!real) {
        return own::FFTKernelWork(spec, spec->cells.Of(src, dst), src == dst);
    }
    return inverse ? own::FFTRealInvWork(spec, src, dst) : own::FFTRealFwdWork(spec, src, dst);
}

// Runs every cell of the record both ways; false after saying on stderr what
// gave other bits. A fault ends the process with the last cell it named.
inline bool RunCells(const own::FFTSpecRecord* spec, bool real, Call call)
{
    const int order = spec->order;
    const std::size_t n = std::size_t{1} << order;
    const std::size_t values = real ? n + 2 : 2 * n; // doubles of the larger side
    const std::vector<double> input = fft_test::RandomReal(values, 5000 + order);
    int queried = 0;
    if ((real ? own::FFTWorkSize_R(static_cast<const IppsFFTSpec_R_64f*>(spec), &queried)
              : own::FFTWorkSize_C(static_cast<const IppsFFTSpec_C_64fc*>(spec), &queried)) != ippStsNoErr) {
        return false;
    }
    // One source and one destination room for all the record's cells, each
    // cell's arrays placed in them: fresh arrays of 2^22 values for every cell
    // would spend most of the run faulting their pages in.
    const std::size_t bytes = values * sizeof(double);
    const fft_test::Placed srcRoom(bytes + kLargestCellOffset, 0), dstRoom(bytes + kLargestCellOffset, 0);
    std::vector<double> first;
    std::set<std::string> seen;
    bool same = true;
    for (const bool inPlace : {false, true}) {
        for (const std::size_t srcOffset : kCellOffsets) {
            for (const std::size_t dstOffset : kCellOffsets) {
                if (inPlace && srcOffset != dstOffset) {
                    continue;
                }
                auto* dst = reinterpret_cast<double*>(dstRoom.As<unsigned char>() + dstOffset);
                double* src = inPlace ? dst : reinterpret_cast<double*>(srcRoom.As<unsigned char>() + srcOffset);
                const std::string kernels = CellKernels(spec, real, src, dst);
                if (order > kEveryCellUpTo + (real ? 1 : 0) && !seen.insert(kernels).second) {
                    continue;
                }
                for (const bool inverse : {false, true}) {
                    const std::size_t outputs = !real ? 2 * n : inverse ? n : n + 2;
                    const std::size_t work = CellWork(spec, real, inverse, src, dst);
                    const std::size_t sizes[2] = {static_cast<std::size_t>(queried), work};
                    for (int way = 0; way < 2; ++way) {
                        std::snprintf(gRunning, sizeof gRunning,
                                      "order %d%s %s, source +%zu, destination +%zu (%s): %zu bytes (%s)\n", order,
                                      real ? " real" : "", inverse ? "inverse" : "forward", srcOffset, dstOffset,
                                      kernels.c_str(), sizes[way], way == 0 ? "queried" : "without a buffer");
                        std::memcpy(src, input.data(), bytes);
                        const testsupport::GuardedBytes room(std::max<std::size_t>(sizes[way], 1), true);
                        if (call(spec, inverse, src, dst, sizes[way] > 0 ? room.data() : nullptr) != ippStsNoErr) {
                            return false;
                        }
                        if (way == 0) {
                            first.assign(dst, dst + outputs);
                        }
                    }
                    if (!std::equal(first.begin(), first.end(), dst)) {
                        std::fprintf(stderr, "other bits: %s", gRunning);
                        same = false;
                    }
                }
            }
        }
    }
    return same;
}

// The complex records of orders [complexFrom, complexTo] and the real ones of
// [realFrom, realTo], to be run in a process of its own (so that a fault
// names its cell and spares the other tests of the program), which it ends:
// 0 when every cell gave the same bits both ways, 1 when one did not, 2 when
// a record could not be made, 3 at a fault.
[[noreturn]] inline void RunRecordsAndEnd(int complexFrom, int complexTo, int realFrom, int realTo)
{
    struct sigaction fault {};
    fault.sa_handler = SayWhereAndEnd;
    sigaction(SIGSEGV, &fault, nullptr);
    bool same = true;
    for (int order = complexFrom; order <= complexTo; ++order) {
        IppsFFTSpec_C_64fc* spec = nullptr;
        if (own::ippsFFTInitAlloc_C_64fc(&spec, order, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone) != ippStsNoErr) {
            std::exit(2);
        }
        same = RunCells(spec, false, ComplexCall) && same;
        own::ippsFFTFree_C_64fc(spec);
    }
    for (int order = realFrom; order <= realTo; ++order) {
        IppsFFTSpec_R_64f* spec = nullptr;
        if (own::ippsFFTInitAlloc_R_64f(&spec, order, IPP_FFT_DIV_INV_BY_N, ippAlgHintNone) != ippStsNoErr) {
            std::exit(2);
        }
        same = RunCells(spec, true, RealCall) && same;
        own::ippsFFTFree_R_64f(spec);
    }
    std::exit(same ? 0 : 1);
}

} // namespace fft_work_room
