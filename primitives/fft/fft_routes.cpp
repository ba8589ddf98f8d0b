#include "primitives/fft/fft_routes.h"

#include <algorithm>
#include <iterator>

#include "primitives/fft/kernels/fft_passes.h"
#include "primitives/fft/kernels/fft_registers.h"
#include "primitives/fft/kernels/fft_split_steps.h"
#include "primitives/fft/kernels/fft_steps.h"
#include "primitives/fft/large/fft_four_step.h"
#include "primitives/fft/large/fft_large.h"
#include "primitives/fft/real/fft_real_pipeline.h"

// A build may leave routes out (a mask of RouteBit(FFTRoute::...)), so that
// scripts/fft-pair can time a route against what runs without it.
#ifndef OWN_FFT_ROUTES_OFF
#define OWN_FFT_ROUTES_OFF 0
#endif

namespace own {

namespace {

enum class Where : unsigned char { Either, OutOfPlace, InPlace };
// Any copy; only where the copies run are AVX-512's, AVX2's (with FMA) or the
// baseline's.
enum class Isa : unsigned char { Any, Avx512, Avx2Only, BaselineOnly };
// The records a rule serves: complex and real ones (the real ones' half-length
// plans), complex ones only, or real ones only.
enum class For : unsigned char { Both, Complex, Real };

// Places (see FFTPlaceOf) as bit masks.
constexpr unsigned kLine = 1u << 0;
constexpr unsigned kSkewed = (1u << 1) | (1u << 2) | (1u << 3); // 16, 32 or 48 bytes into a line
constexpr unsigned kOffLine = kSkewed | (1u << 4);
constexpr unsigned kOddValues = (1u << 1) | (1u << 3); // 16 or 48 bytes into a line
constexpr unsigned kAny = kLine | kOffLine;

// The kernels a rule runs: one for all its orders, or one an order from its
// first.
struct Kernels {
    const FFTKernel* first;
    int count;
};
constexpr Kernels One(const FFTKernel& kernel) { return {&kernel, 1}; }
template <int N>
constexpr Kernels ByOrder(const FFTKernel (&kernels)[N])
{
    return {kernels, N};
}

struct Rule {
    int lo, hi; // orders m of the complex plan
    Where where;
    unsigned src, dst;
    Isa isa;
    Kernels kernels;
    For records = For::Both;
};

// The first rule that holds for a cell gives its kernel; beside each, what it
// gains over the rules after it that would take its cells without it
// (primitives/fft/MEASUREMENTS.md has the figures, the machines and the
// trials left out; scripts/fft-route-gains measures them again). A rule that
// does not gain 5 % has no place here, nor its kernel.
constexpr Rule kRules[] = {
    // A copy per source and destination skew: +10 % to +24 % over the one for lines.
    {9, 9, Where::Either, kSkewed, kAny, Isa::Avx512, One(kFFTPlaced512Avx512)},
    // Column pairs from the second value on, no load across a line: +5 % to +23 %.
    {7, 7, Where::Either, kOddValues, kAny, Isa::Avx2Only, One(kFFTShifted128Avx2)},
    // The whole transform in registers: +47 % to +67 % over Passes.
    {5, 9, Where::Either, kAny, kAny, Isa::Avx512, ByOrder(kFFTRegistersAvx512)},
    // In registers, from 2^8 radix steps held in them: +27 % to +77 % over Passes, +18 % to +38 % over Blocked.
    {5, 11, Where::Either, kAny, kAny, Isa::Avx2Only, ByOrder(kFFTRegistersAvx2)},
    // Radix steps with every butterfly in registers: +21 % to +25 % over Passes.
    {5, 5, Where::Either, kAny, kAny, Isa::BaselineOnly, One(kFFTSteps32Baseline)},
    // The steps on split pairs of values: +19 % to +42 % over Passes, +7 % to +14 % over Blocked.
    {6, 11, Where::Either, kAny, kAny, Isa::BaselineOnly, ByOrder(kFFTSplitStepsBaseline)},
    // Four steps, each within the second-level cache: +84 % to +104 % over Split.
    {kFFTFourStepMinOrder, kFFTFourStepMaxOrder, Where::Either, kAny, kAny, Isa::Any, One(kFFTFourStep)},
    // The data kept rotated onto whole lines: +15 % to +19 % over Blocked.
    {10, 11, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, One(kFFTBlockedRotatedAvx512)},
    // The plain route of these orders.
    {10, 11, Where::Either, kAny, kAny, Isa::Any, One(kFFTBlocked)},
    // The data kept rotated onto whole lines: +10 % to +11 % over FirstPasses.
    {14, 15, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, ByOrder(kFFTSplitRotatedAvx512)},
    // The source read in order, a copy per destination skew: +10 % to +12 % over FirstPasses.
    {16, 16, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, One(kFFTFirstPassesInOrderSkewed)},
    // The source read in order (1 MB outgrows the second-level cache): +13 % to +16 % over FirstPasses.
    {16, 16, Where::OutOfPlace, kAny, kLine, Isa::Any, One(kFFTFirstPassesInOrder)},
    // The same, one value a vector, no load across a line: +3 % to +20 % over Split (five processes of six +10 %).
    {16, 16, Where::OutOfPlace, kAny, kSkewed, Isa::BaselineOnly, One(kFFTFirstPassesInOrder)},
    // Eight rows of 512 gathered four at a time, in radix steps: +11 % to +18 % over Split.
    {12, 12, Where::Either, kAny, kAny, Isa::Avx2Only, One(kFFTRegisterRowsAvx2[0])},
    // Eight rows of 1024 gathered four at a time, in place from a copy: +9 % to +21 % over FirstPassesApart.
    {13, 13, Where::Either, kAny, kAny, Isa::Avx2Only, One(kFFTRegisterRowsAvx2[1])},
    // The rows' first steps read straight from the source: +6 % to +17 % over Split (real records +5 % to +15 %).
    {12, 15, Where::Either, kAny, kAny, Isa::BaselineOnly, One(kFFTRegisterRowsBaseline)},
    // Passes and rows on whole lines of the work: +5 % to +20 % over FirstPassesInOrder, in place +43 % to +89 % over Split.
    {14, 15, Where::Either, kAny, kAny, Isa::Avx2Only, One(kFFTFirstPassesApart), For::Complex},
    {16, 16, Where::Either, kAny, kSkewed, Isa::Avx2Only, One(kFFTFirstPassesApart), For::Complex},
    {16, 16, Where::InPlace, kAny, kAny, Isa::Avx2Only, One(kFFTFirstPassesApart), For::Complex},
    // The same for real records' half-length plans: +4 % to +32 % over FirstPassesInOrder.
    {14, 16, Where::OutOfPlace, kAny, kSkewed, Isa::Avx2Only, One(kFFTFirstPassesApart), For::Real},
    // The source read in order, pairs of one line's groups together: +12 % to +19 % over FirstPasses.
    {13, 16, Where::OutOfPlace, kAny, kAny, Isa::Avx2Only, One(kFFTFirstPassesInOrder)},
    // Into a destination on a line too (real records' half-length plans from 2^15), a candidate the choosing times
    // beside it.
    {16, 16, Where::OutOfPlace, kAny, kLine, Isa::Avx2Only, One(kFFTFirstPassesApart), For::Complex},
    {15, 16, Where::OutOfPlace, kAny, kLine, Isa::Avx2Only, One(kFFTFirstPassesApart), For::Real},
    // The first passes over the whole source at once: +9 % to +10 % over Split.
    {12, 16, Where::OutOfPlace, kAny, kAny, Isa::Avx512, One(kFFTFirstPasses)},
    // The plain route of 2^12 and up.
    {12, 30, Where::Either, kAny, kAny, Isa::Any, One(kFFTSplit)},
    // The plain route up to 2^9.
    {0, 9, Where::Either, kAny, kAny, Isa::Any, One(kFFTPasses)},
};

// The row bits of a split level of the orders (0: the blocked plan); the
// first rule that holds for the level's order and the copy gives them.
struct SplitRule {
    int lo, hi; // orders of the level
    Isa isa;
    int rowBits;
};

constexpr SplitRule kSplitRules[] = {
    // Eight rows of 512 (1024 at 2^13), at every level: the columns a pair at a time in registers, in one pass:
    // +5 % to +10 %.
    {12, 13, Isa::Avx2Only, 3},
    // The same for 2^16, eight rows of 8192 (each within the second-level cache): no pass of its columns through
    // the work buffer over 1 MB; complex +13 % to +38 % (the inverse into 48 bytes in from 16 or 32 -2 % / -4 %),
    // real 2^17 +2 % to +25 %.
    {16, 16, Isa::Avx2Only, 3},
    // The plain levels: the blocked plan up to 2^11; sixteen rows at 2^12-2^16, so that a group of four columns
    // touches only 16 rows a power of two apart (all in one set of the data cache), their rows plans of 2^8 to
    // 2^12; above, columns of at most 512 points, so that orders up to 2^30 need at most three levels.
    {10, 11, Isa::Any, 0},
    {12, 16, Isa::Any, 4},
    {17, 17, Isa::Any, 8},
    {18, 20, Isa::Any, 9},
    {21, 22, Isa::Any, 8},
    {23, 30, Isa::Any, 9},
};

template <class Kernel>
struct RealRule {
    int lo, hi; // real orders
    Where where;
    unsigned src, dst;
    Isa isa;
    const Kernel* kernel;
};

constexpr RealRule<FFTRealInverseKernel> kRealInvRules[] = {
    // From the work buffer the half-length transform reads its source
    // bit-reversed (the four steps out of place, without transposes):
    // +7 % to +68 % over IntoDestination.
    {19, 19, Where::OutOfPlace, kAny, kAny, Isa::Avx512, &kFFTRealInverseApart},
    {12, 18, Where::OutOfPlace, kAny, kAny, Isa::Any, &kFFTRealInverseApart},
    {11, 11, Where::OutOfPlace, kAny, kOffLine, Isa::Avx512, &kFFTRealInverseApart},
    // The half-length sequences recombined as the four steps gather them:
    // no pass of its own recombines, and no transpose ends the steps;
    // +12 % to +17 % over IntoDestination.
    {19, 19, Where::OutOfPlace, kAny, kAny, Isa::Avx2Only, &kFFTRealInverseGathered},
    // The plain way; on AVX2 at 2^19 only in place, where Gathered cannot
    // serve (apart it is slower in every cell).
    {0, 18, Where::Either, kAny, kAny, Isa::Any, &kFFTRealInverseIntoDestination},
    {19, 19, Where::InPlace, kAny, kAny, Isa::Avx2Only, &kFFTRealInverseIntoDestination},
    {19, 19, Where::Either, kAny, kAny, Isa::Avx512, &kFFTRealInverseIntoDestination},
    {19, 19, Where::Either, kAny, kAny, Isa::BaselineOnly, &kFFTRealInverseIntoDestination},
    {20, 30, Where::Either, kAny, kAny, Isa::Any, &kFFTRealInverseIntoDestination},
};

constexpr RealRule<FFTRealForwardKernel> kRealFwdRules[] = {
    // The half-length transform on whole lines of the work, where the AVX2
    // passes would take vectors across lines: +5 % to +14 % over InDestination.
    {11, 16, Where::OutOfPlace, kAny, kOffLine, Isa::Avx2Only, &kFFTRealForwardApart},
    // The plain way.
    {0, 30, Where::Either, kAny, kAny, Isa::Any, &kFFTRealForwardInDestination},
};

// Every rule names one kernel, or one for each of its orders.
constexpr bool KernelsCoverOrders()
{
    return std::all_of(std::begin(kRules), std::end(kRules), [](const Rule& rule) {
        return rule.kernels.count == 1 || rule.kernels.count == rule.hi - rule.lo + 1;
    });
}
static_assert(KernelsCoverOrders());

// Every order of a split level has its levels on every copy, none with
// columns of more than 512 points.
constexpr bool SplitRulesCoverOrders()
{
    for (int order = 10; order <= 30; ++order) {
        if (std::none_of(std::begin(kSplitRules), std::end(kSplitRules), [&](const SplitRule& rule) {
                return rule.isa == Isa::Any && rule.lo <= order && order <= rule.hi;
            })) {
            return false;
        }
    }
    return std::all_of(std::begin(kSplitRules), std::end(kSplitRules),
                       [](const SplitRule& rule) { return rule.rowBits >= 0 && rule.rowBits <= 9; });
}
static_assert(SplitRulesCoverOrders());

constexpr unsigned RouteBit(FFTRoute route) { return 1u << static_cast<unsigned>(route); }
constexpr unsigned RouteBit(FFTRealInvRoute route) { return 1u << (16 + static_cast<unsigned>(route)); }
constexpr unsigned RouteBit(FFTRealFwdRoute route) { return 1u << (24 + static_cast<unsigned>(route)); }
constexpr unsigned kRoutesOff = OWN_FFT_ROUTES_OFF;

bool Holds(Isa isa, SimdLevel level)
{
    switch (isa) {
    case Isa::Avx512: return level == SimdLevel::Avx512;
    case Isa::Avx2Only: return level == SimdLevel::Avx2;
    case Isa::BaselineOnly: return level == SimdLevel::Baseline;
    default: return true;
    }
}

bool Holds(Where where, bool inPlace) { return where == Where::Either || (where == Where::InPlace) == inPlace; }

bool Holds(unsigned places, int place) { return (places >> place & 1u) != 0; }

bool Holds(For records, bool ofReal) { return records == For::Both || (records == For::Real) == ofReal; }

template <class R>
bool Covers(const R& rule, int order, bool inPlace, int src, int dst, SimdLevel level)
{
    return rule.lo <= order && order <= rule.hi && Holds(rule.where, inPlace) && Holds(rule.src, src) &&
           Holds(rule.dst, dst) && Holds(rule.isa, level);
}

// Adds the kernel to the list unless it is there or the list is full.
template <class Kernel>
void Add(FFTCandidateList<Kernel>& list, const Kernel* kernel)
{
    if (list.count < kFFTMaxCandidates &&
        std::find(list.kernels, list.kernels + list.count, kernel) == list.kernels + list.count) {
        list.kernels[list.count++] = kernel;
    }
}

// Whether a kernel whose tables are of the kind may run beside the cell's
// first: it reads the first's tables or none (so that a record of the
// process's choice builds no more than one of the first choices), the tables
// have a shape at the order, and the four steps' record holds their plans in
// place of the other tables.
bool Beside(FFTTables tables, FFTTables first, int m, const FFTSplitShape& split)
{
    return (tables == first || (tables == FFTTables::Nothing && first != FFTTables::FourStep)) &&
           FFTTablesHaveShape(tables, m, split);
}

FFTCandidateList<FFTKernel> ComplexKernels(int m, bool inPlace, int src, int dst, bool ofReal, SimdLevel level,
                                           const FFTSplitShape& split)
{
    FFTCandidateList<FFTKernel> list{};
    for (const Rule& rule : kRules) {
        if (!Covers(rule, m, inPlace, src, dst, level) || !Holds(rule.records, ofReal)) {
            continue;
        }
        const FFTKernel& kernel = rule.kernels.first[rule.kernels.count == 1 ? 0 : m - rule.lo];
        if ((kRoutesOff & RouteBit(kernel.route)) != 0) {
            continue;
        }
        if (list.count == 0 || Beside(FFTTablesOf(kernel.route), FFTTablesOf(list.kernels[0]->route), m, split)) {
            Add(list, &kernel);
        }
    }
    if (list.count == 0) {
        Add(list, &kFFTSplit);
    }
    return list;
}

template <class Kernel, std::size_t N>
FFTCandidateList<Kernel> RealKernels(const RealRule<Kernel> (&rules)[N], int order, bool inPlace, int src, int dst,
                                     SimdLevel level)
{
    FFTCandidateList<Kernel> list{};
    for (const auto& rule : rules) {
        if (Covers(rule, order, inPlace, src, dst, level) && (kRoutesOff & RouteBit(rule.kernel->route)) == 0) {
            Add(list, rule.kernel);
        }
    }
    if (list.count == 0) {
        Add(list, rules[N - 1].kernel);
    }
    return list;
}

// Whether some rule takes the route at the order, wherever the data lie and
// whatever the processor.
template <class Kernel, std::size_t N, class Route>
bool Serves(const RealRule<Kernel> (&rules)[N], Route route, int order)
{
    return (kRoutesOff & RouteBit(route)) == 0 &&
           std::any_of(std::begin(rules), std::end(rules), [&](const auto& rule) {
               return rule.kernel->route == route && rule.lo <= order && order <= rule.hi;
           });
}

// The half-length kernel a real way of the cell runs. The forward
// transforms from the source into the destination, or apart onto the work
// buffer's lines: there the cell's own kernel where it works on the buffer's
// padded rows (FirstPassesApart, which writes the lines after them). The
// inverse transforms in place in the destination, or apart from the work
// buffer's lines into the destination.
const FFTKernel* RealForwardHalf(const FFTCells& cells, int inPlace, int src, int dst)
{
    const FFTKernel* own = cells.complex[inPlace][src][dst];
    if (cells.realForward[inPlace][src][dst]->route == FFTRealFwdRoute::InDestination ||
        own->route == FFTRoute::FirstPassesApart) {
        return own;
    }
    return cells.complex[0][src][kFFTWorkLinePlace];
}

const FFTKernel* RealInverseHalf(const FFTCells& cells, int inPlace, int src, int dst)
{
    switch (cells.realInverse[inPlace][src][dst]->route) {
    case FFTRealInvRoute::IntoDestination: return cells.complex[1][dst][dst];
    case FFTRealInvRoute::Apart: return cells.complex[0][kFFTWorkLinePlace][dst];
    default: return cells.complex[0][src][dst];
    }
}

} // namespace

SimdLevel FFTCopyLevel()
{
    return HasAvx512() ? SimdLevel::Avx512 : HasAvx2Fma() ? SimdLevel::Avx2 : SimdLevel::Baseline;
}

void FFTListCandidates(FFTCellCandidates& candidates, int m, int realOrder, SimdLevel level)
{
    const FFTSplitShape split = FFTChooseSplit(m, level);
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int src = 0; src < kFFTPlaces; ++src) {
            for (int dst = 0; dst < kFFTPlaces; ++dst) {
                // In place the source is the destination.
                const int from = inPlace != 0 ? dst : src;
                candidates.complex[inPlace][src][dst] =
                    ComplexKernels(m, inPlace != 0, from, dst, realOrder > 0, level, split);
                candidates.realInverse[inPlace][src][dst] =
                    realOrder > 0 ? RealKernels(kRealInvRules, realOrder, inPlace != 0, from, dst, level)
                                  : FFTCandidateList<FFTRealInverseKernel>{};
                candidates.realForward[inPlace][src][dst] =
                    realOrder > 0 ? RealKernels(kRealFwdRules, realOrder, inPlace != 0, from, dst, level)
                                  : FFTCandidateList<FFTRealForwardKernel>{};
            }
        }
    }
}

void FFTFirstCandidates(FFTCells& cells, const FFTCellCandidates& candidates, bool real)
{
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int src = 0; src < kFFTPlaces; ++src) {
            for (int dst = 0; dst < kFFTPlaces; ++dst) {
                cells.complex[inPlace][src][dst] = candidates.complex[inPlace][src][dst].kernels[0];
                cells.realInverse[inPlace][src][dst] =
                    real ? candidates.realInverse[inPlace][src][dst].kernels[0] : nullptr;
                cells.realForward[inPlace][src][dst] =
                    real ? candidates.realForward[inPlace][src][dst].kernels[0] : nullptr;
            }
        }
    }
    if (real) {
        FFTSetRealHalves(cells);
    }
}

void FFTChooseCells(FFTCells& cells, int m, int realOrder, SimdLevel level)
{
    FFTCellCandidates candidates;
    FFTListCandidates(candidates, m, realOrder, level);
    cells = FFTCells{};
    FFTFirstCandidates(cells, candidates, realOrder > 0);
}

void FFTSetRealHalves(FFTCells& cells)
{
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int src = 0; src < kFFTPlaces; ++src) {
            for (int dst = 0; dst < kFFTPlaces; ++dst) {
                cells.realForwardHalf[inPlace][src][dst] = RealForwardHalf(cells, inPlace, src, dst);
                cells.realInverseHalf[inPlace][src][dst] = RealInverseHalf(cells, inPlace, src, dst);
            }
        }
    }
}

FFTTables FFTTablesOf(FFTRoute route)
{
    switch (route) {
    case FFTRoute::Registers:
    case FFTRoute::RegistersPlaced: return FFTTables::Nothing;
    case FFTRoute::Passes: return FFTTables::Passes;
    case FFTRoute::Blocked:
    case FFTRoute::BlockedRotated: return FFTTables::Blocked;
    case FFTRoute::Split:
    case FFTRoute::FirstPasses:
    case FFTRoute::FirstPassesInOrder:
    case FFTRoute::FirstPassesInOrderSkewed:
    case FFTRoute::SplitRotated:
    case FFTRoute::RegisterRows:
    case FFTRoute::FirstPassesApart: return FFTTables::Split;
    case FFTRoute::FourStep: return FFTTables::FourStep;
    }
    return FFTTables::Split;
}

bool FFTTablesHaveShape(FFTTables tables, int m, const FFTSplitShape& split)
{
    int rest = m;
    for (int depth = 0; depth < kFFTMaxSplitLevels; ++depth) {
        rest -= split.rowBits[depth];
    }
    switch (tables) {
    case FFTTables::Passes: return m <= 9;
    case FFTTables::Blocked: return m >= 10 && split.rowBits[0] == 0;
    case FFTTables::Split: return split.rowBits[0] != 0 && rest <= 11;
    default: return true;
    }
}

FFTSplitShape FFTChooseSplit(int m, SimdLevel level)
{
    FFTSplitShape split{};
    for (int depth = 0, order = m; depth < kFFTMaxSplitLevels && order > 9; ++depth) {
        const auto rule = std::find_if(std::begin(kSplitRules), std::end(kSplitRules), [&](const SplitRule& r) {
            return r.lo <= order && order <= r.hi && Holds(r.isa, level);
        });
        const int s = rule != std::end(kSplitRules) ? rule->rowBits : 0;
        split.rowBits[depth] = s;
        if (s == 0) {
            break;
        }
        order -= s;
    }
    return split;
}

bool FFTRealInvRouteServes(FFTRealInvRoute route, int realOrder) { return Serves(kRealInvRules, route, realOrder); }

bool FFTRealFwdRouteServes(FFTRealFwdRoute route, int realOrder) { return Serves(kRealFwdRules, route, realOrder); }

} // namespace own
