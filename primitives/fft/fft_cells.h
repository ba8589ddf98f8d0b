#pragma once
// What an FFT record runs. Every transform falls in one cell of its record:
// in place or not, and where its source and its destination start (see
// FFTPlaceOf). When the record is made, the route table (fft_routes.cpp)
// gives each cell its kernel; a transform looks its cell up and runs that
// kernel, which chooses nothing more by instruction set or order.

#include <cstdint>

#include "primitives/binding/ipp_types.h"

namespace own {

struct FFTSpecRecord;

// The plans a complex transform of 2^m points (a complex record's own, or
// the half-length plan of a real one) can run; each kernel runs one of them.
enum class FFTRoute : unsigned char {
    Passes,                   // radix-4 (and radix-2) passes; in place after a bit reversal
    Registers,                // the whole transform in vector registers
    RegistersPlaced,          // in registers, a copy for the source's place (and the destination's)
    Blocked,                  // 512-point blocks joined by radix-2 stages
    BlockedRotated,           // blocked, the data kept rotated onto whole lines
    Split,                    // rows, then columns; the rows gather the source themselves
    FirstPasses,              // split, the first passes made over the whole source at once
    FirstPassesInOrder,       // as FirstPasses, the source read in order, groups written bit-reversed
    FirstPassesInOrderSkewed, // as FirstPassesInOrder, a copy per destination line skew
    SplitRotated,             // split of 2^14 or 2^15 kept rotated onto whole lines
    FourStep,                 // rows and columns of two smaller plans, with transposes
    RegisterRows,             // split, the rows gathered from the source and transformed in registers
    FirstPassesApart, // as FirstPassesInOrder on whole lines of the work buffer, the last pass into the destination
};

// The transform of 2^m values from src into dst (src itself in place) in
// natural order, scaled when the record's flag for the direction is set;
// `work` holds the record's work size (null when that is 0).
using FFTKernelRun = void (*)(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void* work);

struct FFTKernel {
    const char* name;
    FFTRoute route;
    FFTKernelRun forward, inverse;
};

// The row bits of each level of a record's split plan, top first: 0 for the
// blocked plan and past the last level (whose rows are small plans).
inline constexpr int kFFTMaxSplitLevels = 3;
struct FFTSplitShape {
    int rowBits[kFFTMaxSplitLevels];

    int At(int depth) const { return depth < kFFTMaxSplitLevels ? rowBits[depth] : 0; }
};

// The real transforms' pipelines around the half-length complex plan. The
// forward: src holds N reals, dst gets the packed spectrum (src may be dst).
// The inverse: from the packed spectrum at src with X[N/2] = xHalf into N
// reals at dst. `pBuffer` is the caller's work buffer or null.
using FFTRealForwardRun = IppStatus (*)(const FFTSpecRecord* spec, const double* src, double* dst, Ipp8u* pBuffer);
using FFTRealInverseRun = IppStatus (*)(const FFTSpecRecord* spec, const double* src, double xHalf, double* dst,
                                        Ipp8u* pBuffer);

// The real inverse recombines into the destination, which the half-length
// transform then works in place, or into the work buffer, from which it
// transforms into the destination (Apart), or, with a half-length transform
// in four steps, as their first step gathers the sequences (Gathered).
enum class FFTRealInvRoute : unsigned char { IntoDestination, Apart, Gathered };
// The real forward recombines in place in the destination, where the
// half-length transform put its result, or from the work buffer, where the
// transform ran on whole lines, into the destination (Apart).
enum class FFTRealFwdRoute : unsigned char { InDestination, Apart };

struct FFTRealForwardKernel {
    const char* name;
    FFTRealFwdRoute route;
    FFTRealForwardRun run;
};
struct FFTRealInverseKernel {
    const char* name;
    FFTRealInvRoute route;
    FFTRealInverseRun run;
};

// Where data start: on a 64-byte cache line, 16, 32 or 48 bytes into one,
// or anywhere else.
inline constexpr int kFFTPlaces = 5;
inline int FFTPlaceOf(const void* p)
{
    const auto into = reinterpret_cast<std::uintptr_t>(p) & 63;
    return into == 0 ? 0 : into % 16 == 0 ? static_cast<int>(into / 16) : 4;
}

// The place of the work buffer's lines (FFTWorkLines), where the real
// transforms' apart ways keep the half-length values: on a cache line.
inline constexpr int kFFTWorkLinePlace = 0;

// A record's kernels: by in place or not, then the source's and the
// destination's place (in place the source's place is the destination's).
// For a real record also its ways around the half-length plan and, for each
// way, the half-length kernel it runs (see FFTChooseCells).
struct FFTCells {
    template <class Kernel>
    using Table = const Kernel* [2][kFFTPlaces][kFFTPlaces];

    Table<FFTKernel> complex;
    Table<FFTRealInverseKernel> realInverse;
    Table<FFTRealForwardKernel> realForward;
    Table<FFTKernel> realForwardHalf;
    Table<FFTKernel> realInverseHalf;

    template <class Kernel>
    static const Kernel& At(const Table<Kernel>& table, const void* src, const void* dst)
    {
        return *table[src == dst ? 1 : 0][FFTPlaceOf(src)][FFTPlaceOf(dst)];
    }
    const FFTKernel& Of(const void* src, const void* dst) const { return At(complex, src, dst); }
    const FFTRealInverseKernel& RealInverseOf(const void* src, const void* dst) const
    {
        return At(realInverse, src, dst);
    }
    const FFTRealForwardKernel& RealForwardOf(const void* src, const void* dst) const
    {
        return At(realForward, src, dst);
    }
};

// The kernels that can serve a cell, the route table's first choice first:
// the record keeps the one measured fastest on the processor (fft_choose.h).
inline constexpr int kFFTMaxCandidates = 4;
template <class Kernel>
struct FFTCandidateList {
    const Kernel* kernels[kFFTMaxCandidates];
    int count;
};

// Every cell's candidates, laid out as FFTCells.
struct FFTCellCandidates {
    template <class Kernel>
    using Table = FFTCandidateList<Kernel>[2][kFFTPlaces][kFFTPlaces];

    Table<FFTKernel> complex;
    Table<FFTRealInverseKernel> realInverse;
    Table<FFTRealForwardKernel> realForward;
};

} // namespace own
