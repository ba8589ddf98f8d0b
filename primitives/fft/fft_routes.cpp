#include "primitives/fft/fft_routes.h"

#include <algorithm>
#include <iterator>

#include "primitives/fft/large/fft_four_step.h"
#include "primitives/support/simd_dispatch.h"

// A build may leave routes out (a mask of RouteBit(FFTRoute::...)), so that
// scripts/fft-pair can time a route against what runs without it.
#ifndef OWN_FFT_ROUTES_OFF
#define OWN_FFT_ROUTES_OFF 0
#endif

namespace own {

namespace {

enum class Where : unsigned char { Either, OutOfPlace, InPlace };
// Any copy; AVX2+FMA or AVX-512; only AVX-512; only AVX2+FMA (not where
// AVX-512 runs); only the baseline copy.
enum class Isa : unsigned char { Any, Avx2OrWider, Avx512, Avx2Only, BaselineOnly };

// Places (see FFTPlaceOf) as bit masks.
constexpr unsigned kLine = 1u << 0;
constexpr unsigned kSkewed = (1u << 1) | (1u << 2) | (1u << 3); // 16, 32 or 48 bytes into a line
constexpr unsigned kOffLine = kSkewed | (1u << 4);
constexpr unsigned kOddValues = (1u << 1) | (1u << 3); // 16 or 48 bytes into a line
constexpr unsigned kAny = kLine | kOffLine;

struct Rule {
    int lo, hi; // orders m of the complex plan
    Where where;
    unsigned src, dst;
    Isa isa;
    FFTRoute route;
};

// The first rule that holds for a cell is its route. Beside each rule: the
// median gain of its route over what takes its cells without it (the rule
// after it that holds), from scripts/fft-route-gains: the median over the
// route's cells of each process's B/A, three processes, AVX-512 machine
// (the narrower copies measured on it with OWN_SIMD_LIMIT).
// A route stays only with a gain of 5 % or more. "Any" instruction set means
// the route's passes run as the AVX-512, AVX2+FMA or baseline copy picked on
// first use (FFT_DISPATCHED); "Avx512" rules hold only where that copy is the
// AVX-512 one, "Avx2OrWider" ones where it is the AVX2+FMA or the AVX-512
// one, "Avx2Only" ones only where it is the AVX2+FMA one, "BaselineOnly"
// ones only where it is the baseline one (OWN_SIMD_LIMIT lowers the choice
// and the rules alike).
//
// Gone for gaining less than 5 %: rows of 2^12
// and 2^13 made in a work-buffer array on a line (0.96-1.01), first passes
// with a copy per destination skew at 2^12-2^13 (0.97-1.00).
constexpr Rule kRules[] = {
    // 2^9 in registers from a source 16, 32 or 48 bytes into a line, a copy
    // per source and destination skew (12 a direction): +10 % / +22 % / +24 %
    // over Registers. (Copies for a destination off a line and the source on
    // one gained nothing: 0.98-1.00.)
    {9, 9, Where::Either, kSkewed, kAny, Isa::Avx512, FFTRoute::RegistersPlaced},
    // 2^5-2^9 in registers over Passes: AVX-512 +47 % / +67 % / +67 %;
    // AVX2 (two values a vector) +27 % / +30 % / +32 % (2^9 +9 % to +14 %);
    // baseline (one value a vector, radix-8 steps) by order +22 % / +23 % /
    // +25 %, +29 % / +20 % / +30 %, +21 % / +19 % / +20 %, +42 % / +42 % /
    // +39 %, +23 % / +38 % / +36 % (2^5 ... 2^9; cells +13 % to +45 %); from
    // 2^7 on split pairs of values since: times 0.86-0.95 of the one-value
    // steps at 2^8, 0.82-0.84 at 2^9, 2^7 about the same; 2^6 too since, on
    // the AMD EPYC Zen 5 (scripts/fft-pair, sources 0/16 by destinations
    // 0/16/48, two processes, B/A by cell): forward 0.91-0.94, inverse
    // 0.94-0.97 (2^5 so: 1.3, left out).
    // AVX2 runs 2^8-2^9 in radix steps since: +73 % / +76 % / +77 % (2^8)
    // and +62 % / +60 % / +57 % (2^9) over Passes, medians of the cells
    // source 0/16 by destination 0/48. 2^9's steps since with each value
    // read once and their rotations without register copies (same bits),
    // over the steps before (AMD EPYC Zen 5, scripts/fft-pair, sources 0/16
    // by destinations 0/16/48, two processes, B/A by cell): source on a line
    // 0.95-0.97, source 16 bytes in 0.90-0.94; 2^8 so 0.96-0.98, left out.
    // (2^8-2^9 with each step's twiddles applied by the next as it reads its
    // values, by duplicating loads, a shuffle fewer a product: 1.02-1.15.)
    // 2^7 on AVX2 from a source an odd number of values into a line (16 or
    // 48 bytes), its column pairs taken from the second value on, so that
    // no load crosses a line, over Registers (scripts/fft-pair, sources 16
    // and 48 by destinations 0 and 32, two processes, by cell): forward
    // +16 % to +23 % / +10 % to +14 %, inverse +10 % to +12 % / +5 % to
    // +7 %. (A source 32 bytes in crosses no line: level.)
    {7, 7, Where::Either, kOddValues, kAny, Isa::Avx2Only, FFTRoute::RegistersPlaced},
    {5, 9, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Registers},
    // 2^10-2^11 on AVX2 in radix steps (16 x 8 x 8, 4 x 8 x 8 x 8) over
    // Blocked, the same cells: +28 % / +36 % / +33 % (2^10), +38 % / +35 % /
    // +18 % (2^11; cells +7 % to +56 %). 2^11's steps since taken backwards
    // (transposed), out of place into a destination 0 or 32 bytes into a
    // line through the destination instead of the stack array, elsewhere
    // through the stack array (same bits): over the forward steps
    // (scripts/fft-pair, sources 0/16 by destinations 0/16/32/48, two
    // processes, B/A by cell) source on a line 0.90-0.94, source 16 bytes in
    // 0.96-0.97, destination 16 or 48 bytes in 0.98-1.03; medians of the eight
    // cells through the destination 0.948 / 0.947. (Through the destination
    // at 48 bytes in 0.99-1.07, at 2^9-2^10 0.95-1.13: not taken.)
    // 2^11 out of place into a destination 16 or 48 bytes into a line
    // through the destination one value on (its pairs on whole lines, its
    // last value in the first), the last step's pairs stored on whole lines
    // from two groups' lanes, over the stack array with stores across lines
    // (scripts/fft-pair, sources 0/16/48 by destinations 16/48, two
    // processes, B/A by cell): forward 0.72-0.74 / 0.71-0.73, inverse
    // 0.71-0.74 / 0.71-0.74, medians 0.73 / 0.72; the stores on whole lines alone, through the
    // stack array, 0.83-0.88. (The source's pairs from its second value on
    // a source 16 or 48 bytes in: 0.97-1.03, left out.)
    // 2^10 from a source 16 or 48 bytes into a line, the first step's pairs
    // across a line loaded by halves, over single loads (AMD EPYC Zen 5,
    // scripts/fft-pair, source 16 by destinations 0/16/48, two processes by
    // three link layouts, B/A medians by cell): forward 0.92-0.93, inverse
    // 0.93-0.94 (each process and layout 0.88-0.97); source 48 (one layout)
    // 0.91-0.96. Tried and left out on the same machine: halves at 2^9
    // (1.01-1.02); 2^9-2^10 by the steps taken backwards as 2^11 (0.93-0.98
    // only from a source 16 bytes in into a destination on a line, elsewhere
    // 1.00-1.13); the first step of 2^10 with its twiddles stored once
    // instead of spread (0.97-1.05); its sixteen-point rotations on the
    // adders instead of multiply-adds by one (other bits, 0.95-0.99 over
    // single loads: less than the halves alone).
    // 2^10's first-step twiddles laid out group by group (one stream), over
    // laid out by rows (AMD EPYC Zen 5, scripts/fft-pair, sources
    // 0/16/32/48 by destinations 0/16/48, two processes, B/A by cell; same
    // bits): sources 0 and 32 0.90-0.97, 16 0.92-0.98, 48 0.93-1.00. Without
    // the halves then: 1.03-1.08 from sources 16 and 48 (kept). The shared
    // steps read each value once since, and 2^9 runs them instead of a copy
    // of its own that did (same bits; over the copies, two processes,
    // medians by order 0.99-1.02). 2^11's own twiddled steps and first step
    // read so, with the groups four at a time: 0.95-0.99 by cell (two
    // processes), left out.
    {10, 11, Where::Either, kAny, kAny, Isa::Avx2Only, FFTRoute::Registers},
    // The baseline copy likewise in radix-8 steps on split pairs of values
    // (2 x 8 x 8 x 8, 4 x 8 x 8 x 8) over Blocked, one process, source and
    // destination on a line: 2^10 +7 % / +14 %, 2^11 +12 % / +13 % (forward
    // / inverse), before the steps were scheduled by register pressure
    // (+6 % to +11 % more) and 2^10 went to 8 x 4 x 8 x 4 (+3 % to +5 %).
    {10, 11, Where::Either, kAny, kAny, Isa::BaselineOnly, FFTRoute::Registers},
    // 2^17-2^26, four steps: +97 % / +104 % / +98 % over Split (2^17-2^18);
    // AVX2 +85 % / +88 % / +84 %. The AVX2 copy's steps since on whole lines
    // of arrays 16 or 48 bytes into a line and its small transforms in place
    // in their copies, over the tree before (scripts/fft-pair, sources 0/16
    // by destinations 0/48, two processes by two link layouts, B/A medians by
    // cell): destination 48 bytes in 2^17 0.91-0.93, 2^18 0.89-0.90, 2^19
    // 0.88-0.89; on a line (in place only) 2^17 0.96-0.98, 2^18 0.93-0.95,
    // 2^19 0.91-0.92. The small transforms in place in their copies with the
    // AVX-512 and baseline copies too (the same cells, B/A by cell): AVX-512
    // two processes 2^17 0.93-0.98, 2^18 0.90-0.99, one process 2^19
    // 0.86-0.97, 2^20 0.93-1.01; baseline two processes 2^17-2^18
    // 0.955-1.007 (level, and the code one case fewer).
    {kFFTFourStepMinOrder, kFFTFourStepMaxOrder, Where::Either, kAny, kAny, Isa::Any, FFTRoute::FourStep},
    // 2^10-2^11 into a destination off a line: +19 % / +15 % / +15 % over Blocked.
    {10, 11, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, FFTRoute::BlockedRotated},
    {10, 11, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Blocked},
    // 2^14-2^15 into a destination off a line: +11 % / +11 % / +10 % over FirstPasses.
    {14, 15, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, FFTRoute::SplitRotated},
    // 2^16, the source read in order (1 MB no longer fits the second-level
    // cache beside the destination): off a line +11 % / +12 % / +10 % over
    // first passes with skewed copies, on a line +13 % / +14 % / +13 % over
    // FirstPasses (AVX2 +14 % / +15 % / +16 %).
    {16, 16, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, FFTRoute::FirstPassesInOrderSkewed},
    {16, 16, Where::OutOfPlace, kAny, kLine, Isa::Any, FFTRoute::FirstPassesInOrder},
    // The baseline copy likewise into a destination 16, 32 or 48 bytes into
    // a line (one value a vector: no load crosses a line), over Split, whose
    // second level reads its rows 256 values apart from the source
    // (scripts/fft-pair, sources 0/16 by destinations 16/48, two processes,
    // B/A by cell): forward 0.89-0.97, inverse 0.92-0.97; medians over the
    // cells by process +5.7 % / +5.9 %, again on a loaded machine +3.9 % /
    // +5.6 % (cells 0.90-0.98). In bench_primitives_fft_bench's vectors
    // (source and destination 16 bytes in), forward, three processes each:
    // 362-376 us a transform against 422-479 us before (own/FFTW 1.65-1.70
    // against 2.04-2.08). (Apart there, in padded rows of the work as the
    // AVX2 copy below, took 0.965-0.990 of this: left out.)
    {16, 16, Where::OutOfPlace, kAny, kSkewed, Isa::BaselineOnly, FFTRoute::FirstPassesInOrder},
    // 2^13-2^16 likewise with the AVX2 copy (two values a vector), where the
    // groups read bit-reversed take one value pair of each line they touch,
    // all lines of one cache set: +12 % to +19 % over FirstPasses, which on
    // AVX2 costs as much as Split (2^16 off a line +10 % to +13 %), one
    // process. 2^12 over Split: +1 % to +3 %; with the groups that share a
    // line of a destination off it written one after the other, +2 % to
    // +8 % by cell, medians +3.5 % / +3.7 % / +3.5 % (three processes,
    // sources 0 and 16 bytes into a line, destinations 0 to 48): left out.
    // 2^12 on AVX2, the rows (256 points) in radix steps, gathered four at
    // a time from the lines of the source, over Split: scripts/fft-pair
    // against the tree before, sources 0/16/32 by destinations 0/48, medians
    // over the cells by process +18 % / +12 % / +11 % (cells +6 % to +26 %);
    // the real transforms of 2^13 over it (two processes) +2 % / +5 %
    // (forward), -2 % / +4 % (inverse). In place too, after the bit reversal, so
    // that in place gives the bits of out of place (not timed). 2^13 (rows of
    // 512) over FirstPassesInOrder: +11 % / +4 % / +4 % (+8 % to +10 % with
    // the destination off a line, -3 % to +3 % on one), left out; rows of
    // 2^10-2^11 (2^14-2^15), gathered one or two at a time, lose.
    // Its split since eight rows of 512 on the AVX2 copy (see FFTSplitBits),
    // the columns a pair at a time in registers in one pass, over sixteen
    // rows of 256 (AMD EPYC Zen 5, scripts/fft-pair, sources 0/16 by
    // destinations 0/16/48, two processes, B/A by cell): forward 0.93-0.95 /
    // 0.91-0.93, inverse 0.92-0.94 / 0.90-0.93 (on a loaded machine
    // 0.84-0.93); the real transforms of 2^13 forward 0.94-1.00 / 0.94-1.00,
    // inverse 0.90-0.98 / 0.93-0.97; 2^16, whose rows of 2^12 split so too,
    // 0.83-0.92 / 0.82-0.91. Tried and left out on the same machine: the
    // column pairs from the second value on into data an odd number of
    // values into a line (no pair across two lines) 0.96-1.01; 2^13 as eight
    // rows of 1024, gathered two at a time, over FirstPassesApart level in a
    // profile loop (its rows cost what its columns save).
    {12, 12, Where::Either, kAny, kAny, Isa::Avx2Only, FFTRoute::RegisterRows},
    // 2^12-2^15 on the baseline copy, the rows (256 to 2048 points) in
    // split steps whose first step reads its values straight from the
    // source, over Split (scripts/fft-pair, sources 0/16 by destinations
    // 0/48, medians over the cells by process, two processes): forward
    // 2^12 +7 % / +7 %, 2^13 +6 % / +9 %, 2^14 +14 % / +15 %, 2^15 +14 % /
    // +13 %; inverse +6 % / +6 %, +6 % / +7 %, +13 % / +13 %, +15 % / +11 %
    // (cells +3 % to +17 %). With the rows gathered into the stack array
    // first, 2^12 was level with Split (-1 % to +1 %). In place too, its
    // rows each gathered in bit-reversed order, so that in place gives the
    // bits of out of place (not timed). Again by scripts/fft-route-gains,
    // three processes, medians by order and direction: 2^12 +4 % to +7 %,
    // 2^13 +8 % to +9 %, 2^14 +15 % to +17 %, 2^15 +12 % to +15 %.
    {12, 15, Where::Either, kAny, kAny, Isa::BaselineOnly, FFTRoute::RegisterRows},
    // The AVX2 copy's 2^13-2^14 into a destination 16, 32 or 48 bytes into
    // a line, apart: the first passes and the rows on whole lines of the
    // work buffer (the AVX2 passes take data off a line in vectors across two lines), the
    // columns' last pass into the destination by its whole lines. 2^13 from
    // a source on a line into one 48 bytes in, one process, profile loop:
    // 36.3 us a call before, 27.5 after (first passes 10.4 -> 6.9 us, rows
    // 12.6 -> 8.6, columns 10.4 -> 10.0). Over FirstPassesInOrder
    // (scripts/fft-pair, sources 0 and 16 bytes in by destinations 16 and
    // 48, one process, B/A by cell): 2^13 0.89 to 0.95, 2^14 0.89 to 0.94
    // but one cell 1.08; 2^15 0.95 to 1.07 and 2^16 0.96 to 1.12 (the source,
    // the work and the destination no longer fit the second-level cache
    // together), left out. Again by
    // scripts/fft-route-gains, three processes, medians by order and
    // direction: 2^13 +5 % to +12 %, 2^14 +9 % to +10 % (cells -7 % to +18 %).
    // The work's rows since a line longer than their values, so that the
    // columns' reads of sixteen rows fall in sixteen sets of the data cache,
    // not one: over the rows a power of two apart (scripts/fft-pair, the same
    // cells, two processes, B/A by cell) 2^13 0.88 to 0.94, 2^14 0.73 to 0.89.
    // So padded, over FirstPassesInOrder (route off on side B, sources 0 and
    // 16 bytes in, B/A medians of the cells by process): destinations 16 and
    // 48 bytes in, two processes, 2^13 +2 % / +6 % (one noisy process; cells
    // -1 % to +10 %), 2^14 +20 % / +16 %, 2^15 +14 % / +14 %, 2^16 +6 % /
    // +8 %; on a line, five processes, 2^14 +2 % / +13 % / +8 % / +5 % / +8 %
    // (cells -2 % to +16 %), 2^15 +6 % / +9 % / +7 % / +5 % / +9 %, but
    // against the tree before on a loaded machine (two processes) level
    // (2^14 -3 % to +1 %, 2^15 -1 % to +4 % by cell), where the cells off a
    // line kept +4 % to +16 % (2^14-2^16) and 2^13 -5 % to +3 %: on a line
    // left out, and so 2^13 (-6 % / +5 % / -7 % / -5 % / -6 %) and 2^16
    // (+0 % / -0 %) on a line. (2^12's rows in padded rows of the work and its columns from
    // there into the destination, over RegisterRows: cells -6 % to +5 %, off
    // a line -3 % to -6 %: left out.)
    // At 2^13 a line of padding after every row split the row transforms'
    // batches of four rows into one row a call (their share of the time
    // 34 % -> 40 %); with the line after every four rows instead (a column's
    // sixteen values then in four cache sets, four lines each), and the
    // route into destinations on a line too, against the tree before
    // (scripts/fft-pair, sources 0 and 16 bytes in by destinations 0 and 16,
    // two processes, B/A medians of the cells by process): on a line 2^13
    // 0.919 / 0.901 (cells 0.874 to 0.951), 2^14 0.921 / 0.917, 2^15 0.952 /
    // 0.952, 2^16 0.976 / 0.964 (left out); off a line 2^13 0.915 / 0.915,
    // 2^14-2^16 0.954 to 1.000.
    // In place too, where the first passes read the data whole into the
    // work buffer before the columns write them (no bit reversal in place
    // first), over Split (scripts/fft-pair with the source as the
    // destination, destinations 0 and 16 bytes in, two processes, B/A by
    // cell): 2^13 0.62 to 0.70, 2^14 0.54 to 0.65, 2^15 0.53 to 0.62, 2^16
    // 0.54 to 0.60 off a line, 0.53 to 0.66 on one.
    // Its AVX2 passes since one radix-4 pass at a time and its first passes
    // by pairs of values (same bits), over the tree before (scripts/fft-pair,
    // AMD EPYC Zen 5, sources 0/16 by destinations 0/16/48, two processes by
    // two link layouts, B/A medians by order): 2^13 0.91-0.95, 2^14
    // 0.91-0.95, 2^15 0.95-0.97, 2^16 0.98-0.99.
    {13, 15, Where::Either, kAny, kAny, Isa::Avx2Only, FFTRoute::FirstPassesApart},
    {16, 16, Where::Either, kAny, kSkewed, Isa::Avx2Only, FFTRoute::FirstPassesApart},
    {16, 16, Where::InPlace, kAny, kAny, Isa::Avx2Only, FFTRoute::FirstPassesApart},
    // The half-length transforms of real records take it too, but only out
    // of place into a destination off a line (see ComplexRoute; the work
    // then grows by the transform for them as well): over FirstPassesInOrder
    // (scripts/fft-pair against the tree before, source 16 bytes into a line
    // by destinations 16 and 48, two processes, B/A by cell) real inverses
    // of 2^15 0.89 to 0.93, 2^16 0.89 to 0.94, 2^17 0.93 to 0.99, 2^14 0.97
    // to 0.99; real forwards of 2^17 0.93 to 0.96 (the forwards of 2^14-2^16
    // into a destination off a line run their half transform onto a line,
    // see kRealFwdRules).
    {13, 16, Where::OutOfPlace, kAny, kAny, Isa::Avx2Only, FFTRoute::FirstPassesInOrder},
    // 2^12-2^16 from a source: +9 % / +10 % / +10 % over Split; AVX2 +1.4 %
    // / +0.6 % / +0.9 % (the real transforms over it by cell -5 % to +6 %,
    // median +1 %), so there Split takes these cells.
    {12, 16, Where::OutOfPlace, kAny, kAny, Isa::Avx512, FFTRoute::FirstPasses},
    // 2^12 and up in place, and 2^27 and up: the plain route of these orders.
    {12, 30, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Split},
    // Up to 2^9 wherever registers are not used: the plain route.
    {0, 9, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Passes},
};

template <class Route>
struct RealRule {
    int lo, hi; // real orders
    Where where;
    unsigned src, dst;
    Isa isa;
    Route route;
};
using RealInvRule = RealRule<FFTRealInvRoute>;
using RealFwdRule = RealRule<FFTRealFwdRoute>;

// Apart over IntoDestination, AVX-512: +15 % to +68 % by cell (median over
// three processes) at 2^12-2^17 and at 2^11 off a line; at 2^18 +21 % / +23 %
// / +22 %, 2^19 +7 % / +7 % / +2 %, 2^20 +7 % / +8 % / +8 % (medians over a
// destination on a line and 16 bytes in); 2^21 gains only off a line.
// AVX2 (destinations on a line, 16 and 8 bytes in, medians over them by
// process): 2^12 +8 % / +7 % / +4 %, 2^13-2^18 +8 % to +35 % (by cell +6 %
// to +74 %); under 5 % in two processes of three at 2^11 off a line (+4 % /
// +5 % / +4 %), 2^19 (+5 % / +3 % / -2 %) and 2^20 (+0.6 % / +4.5 % / +5.0 %).
// Baseline (two processes, 7 rounds, by cell): 2^14-2^18 +5 % to +15 % (one
// cell of 2^14 +4.8 %), 2^11 and 2^19-2^20 -2 % to +1 %; 2^12-2^13 first +2 %
// to +4.6 %, timed again on the present kernels (scripts/fft-pair, sources 0
// and 16 bytes into a line by destinations 0, 16 and 48, medians over the
// cells by process) 2^12 +9.5 % / +7.7 % / +8.4 %, 2^13 +6.7 % / +5.1 % /
// +7.0 % (by cell +3 % to +10 %).
constexpr RealInvRule kRealInvRules[] = {
    // 2^12 to 2^18 reals from another array: the transform from another
    // array (its first passes read the source bit-reversed; the four steps
    // out of place, without the transposes) costs less than the bit reversal
    // in place and the passes. Of the four steps' orders: 2^20 and 2^22,
    // whose four steps in place end by transposing two squares and
    // interleaving their rows; 2^19 only on AVX-512; 2^21 gains nothing.
    {19, 19, Where::OutOfPlace, kAny, kAny, Isa::Avx512, FFTRealInvRoute::Apart},
    {20, 20, Where::OutOfPlace, kAny, kAny, Isa::Any, FFTRealInvRoute::Apart},
    {22, 22, Where::OutOfPlace, kAny, kAny, Isa::Any, FFTRealInvRoute::Apart},
    {12, 18, Where::OutOfPlace, kAny, kAny, Isa::Any, FFTRealInvRoute::Apart},
    // 2^11 likewise on AVX-512 where the destination is off a line (on a
    // line the passes in place cost as little).
    {11, 11, Where::OutOfPlace, kAny, kOffLine, Isa::Avx512, FFTRealInvRoute::Apart},
    {0, 30, Where::Either, kAny, kAny, Isa::Any, FFTRealInvRoute::IntoDestination},
};

// Apart over InDestination, AVX2 (scripts/fft-pair, sources 16 and 32 bytes
// into a line by destinations 16 and 48 in, medians over the cells by
// process, two processes): 2^11 +7 % / +10 %, 2^12 +9 % / +9 % (again
// +7 % / +11 % and +5 % / +11 %), 2^14 +11 % / +12 %, 2^15 +13 % / +10 %,
// 2^16 +12 % / +14 %; 2^17 +4 % / +4 % (again +7 % / +5 % / +3 % / +4 %;
// by cell, sources 32 and 16 bytes in by destinations 32 and 48, two
// processes: 32:32 +5 % / +5 %, the other cells -2.5 % to +3 %),
// left out, and 2^10 (-5 %) and 2^18 (-2 %) lose. 2^13 first +3 % / +4 %,
// after the AVX2 radix steps +6 % / +6 % / +4.5 % / +5 % (four processes,
// sources 0, 16 and 32 bytes in by destinations 16 and 48; by cell +1 % to
// +8 %). The AVX2 copy's passes have no handling
// of data off a line: there every other vector of every pass would cross two
// lines.
constexpr RealFwdRule kRealFwdRules[] = {
    // 2^11-2^16 reals into another array off a line: the
    // half-length transform into the work buffer, on whole lines, then the
    // recombination from there into the destination. (In place not timed.)
    // At 2^14-2^16 from 16 or 48 bytes into a line the half transform since
    // in the work's padded rows, its last pass onto the lines after them,
    // and the recombination's table read once for two steps: 0.90 to 1.00
    // of the time before by cell (scripts/fft-pair; see
    // fft_real_pipeline.cpp).
    {11, 16, Where::OutOfPlace, kAny, kOffLine, Isa::Avx2Only, FFTRealFwdRoute::Apart},
    {0, 30, Where::Either, kAny, kAny, Isa::Any, FFTRealFwdRoute::InDestination},
};

constexpr unsigned RouteBit(FFTRoute route) { return 1u << static_cast<unsigned>(route); }
constexpr unsigned RouteBit(FFTRealInvRoute route) { return 1u << (16 + static_cast<unsigned>(route)); }
constexpr unsigned RouteBit(FFTRealFwdRoute route) { return 1u << (24 + static_cast<unsigned>(route)); }
constexpr unsigned kRoutesOff = OWN_FFT_ROUTES_OFF;

// Whether the copy picked on first use is one the rule holds for.
bool Holds(Isa isa)
{
    switch (isa) {
    case Isa::Avx2OrWider: return HasAvx2Fma();
    case Isa::Avx512: return HasAvx512();
    case Isa::Avx2Only: return HasAvx2Fma() && !HasAvx512();
    case Isa::BaselineOnly: return !HasAvx2Fma();
    default: return true;
    }
}

bool Holds(Where where, bool inPlace) { return where == Where::Either || (where == Where::InPlace) == inPlace; }

bool Holds(unsigned places, int place) { return (places >> place & 1u) != 0; }

template <class R>
bool Covers(const R& rule, int m, bool inPlace, int src, int dst)
{
    return rule.lo <= m && m <= rule.hi && Holds(rule.where, inPlace) && Holds(rule.src, src) && Holds(rule.dst, dst) &&
           (kRoutesOff & RouteBit(rule.route)) == 0;
}

// Whether some rule of the table takes the route at the order, wherever the
// data lie and whatever the processor.
template <class Rules, class Route>
bool Serves(const Rules& rules, Route route, int order)
{
    return (kRoutesOff & RouteBit(route)) == 0 &&
           std::any_of(std::begin(rules), std::end(rules),
                       [&](const auto& rule) { return rule.route == route && rule.lo <= order && order <= rule.hi; });
}

// A real record's half-length transform takes the padded rows only out of
// place into a destination off a line: the real forward apart keeps its
// half-length result, on a line, where those rows lie, unless its half
// transform takes them itself (see fft_real_pipeline.cpp).
FFTRoute ComplexRoute(int m, bool inPlace, int src, int dst, bool ofReal)
{
    for (const Rule& rule : kRules) {
        if (ofReal && rule.route == FFTRoute::FirstPassesApart && (inPlace || (kSkewed & (1u << dst)) == 0)) {
            continue;
        }
        if (Covers(rule, m, inPlace, src, dst) && Holds(rule.isa)) {
            return rule.route;
        }
    }
    return FFTRoute::Split;
}

template <class Rules>
auto RealRoute(const Rules& rules, int order, bool inPlace, int src, int dst)
{
    for (const auto& rule : rules) {
        if (Covers(rule, order, inPlace, src, dst) && Holds(rule.isa)) {
            return rule.route;
        }
    }
    return decltype(rules[0].route){};
}

} // namespace

void FFTChooseRoutes(FFTRoutes& routes, int m, int realOrder)
{
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int src = 0; src < kFFTPlaces; ++src) {
            for (int dst = 0; dst < kFFTPlaces; ++dst) {
                // In place the source is the destination.
                const int from = inPlace != 0 ? dst : src;
                routes.complex[inPlace][src][dst] = ComplexRoute(m, inPlace != 0, from, dst, realOrder > 0);
                routes.realInverse[inPlace][src][dst] =
                    realOrder > 0 ? RealRoute(kRealInvRules, realOrder, inPlace != 0, from, dst)
                                  : FFTRealInvRoute::IntoDestination;
                routes.realForward[inPlace][src][dst] =
                    realOrder > 0 ? RealRoute(kRealFwdRules, realOrder, inPlace != 0, from, dst)
                                  : FFTRealFwdRoute::InDestination;
            }
        }
    }
}

bool FFTRouteServes(FFTRoute route, int m) { return Serves(kRules, route, m); }

bool FFTRoutesTake(const FFTRoutes& routes, FFTRoute route)
{
    const FFTRoute* all = &routes.complex[0][0][0];
    return std::find(all, all + std::size(routes.complex) * kFFTPlaces * kFFTPlaces, route) !=
           all + std::size(routes.complex) * kFFTPlaces * kFFTPlaces;
}

bool FFTRealInvRouteServes(FFTRealInvRoute route, int realOrder) { return Serves(kRealInvRules, route, realOrder); }

bool FFTRealFwdRouteServes(FFTRealFwdRoute route, int realOrder) { return Serves(kRealFwdRules, route, realOrder); }

} // namespace own
