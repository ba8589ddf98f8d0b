#include "primitives/fft/fft_routes.h"

#include <algorithm>
#include <iterator>

#include "primitives/fft/fft_four_step.h"
#include "primitives/support/simd_dispatch.h"

// A build may leave routes out (a mask of RouteBit(FFTRoute::...)), so that
// scripts/fft-pair can time a route against what runs without it.
#ifndef OWN_FFT_ROUTES_OFF
#define OWN_FFT_ROUTES_OFF 0
#endif

namespace own {

namespace {

enum class Where : unsigned char { Either, OutOfPlace, InPlace };
enum class Isa : unsigned char { Any, Avx2, Avx512 };

// Places (see FFTPlaceOf) as bit masks.
constexpr unsigned kLine = 1u << 0;
constexpr unsigned kSkewed = (1u << 1) | (1u << 2) | (1u << 3); // 16, 32 or 48 bytes into a line
constexpr unsigned kOffLine = kSkewed | (1u << 4);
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
// AVX-512 one, "Avx2" where it is the AVX2 or the AVX-512 one (OWN_SIMD_LIMIT
// lowers both alike).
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
    // baseline (one value a vector) 2^6-2^8 +9 % to +25 % (one process). At
    // 2^9 the baseline's sixteen registers hold too few of the 32-point
    // second step's values: Passes there, +36 % over Registers.
    {9, 9, Where::Either, kAny, kAny, Isa::Avx2, FFTRoute::Registers},
    {5, 8, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Registers},
    // 2^17-2^26, four steps: +97 % / +104 % / +98 % over Split (2^17-2^18).
    {kFFTFourStepMinOrder, kFFTFourStepMaxOrder, Where::Either, kAny, kAny, Isa::Any, FFTRoute::FourStep},
    // 2^10-2^11 into a destination off a line: +19 % / +15 % / +15 % over Blocked.
    {10, 11, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, FFTRoute::BlockedRotated},
    {10, 11, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Blocked},
    // 2^14-2^15 into a destination off a line: +11 % / +11 % / +10 % over FirstPasses.
    {14, 15, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, FFTRoute::SplitRotated},
    // 2^16, the source read in order (1 MB no longer fits the second-level
    // cache beside the destination): off a line +11 % / +12 % / +10 % over
    // first passes with skewed copies, on a line +13 % / +14 % / +13 % over
    // FirstPasses.
    {16, 16, Where::OutOfPlace, kAny, kSkewed, Isa::Avx512, FFTRoute::FirstPassesInOrderSkewed},
    {16, 16, Where::OutOfPlace, kAny, kLine, Isa::Any, FFTRoute::FirstPassesInOrder},
    // 2^12-2^16 from a source: +9 % / +10 % / +10 % over Split.
    {12, 16, Where::OutOfPlace, kAny, kAny, Isa::Any, FFTRoute::FirstPasses},
    // 2^12 and up in place, and 2^27 and up: the plain route of these orders.
    {12, 30, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Split},
    // Up to 2^9 wherever registers are not used: the plain route.
    {0, 9, Where::Either, kAny, kAny, Isa::Any, FFTRoute::Passes},
};

struct RealInvRule {
    int lo, hi; // real orders
    Where where;
    unsigned src, dst;
    FFTRealInvRoute route;
};

// Apart over IntoDestination: +15 % to +68 % by cell (median over three
// processes) at 2^12-2^17 and at 2^11 off a line; at 2^18 +21 % / +23 % /
// +22 %, 2^19 +7 % / +7 % / +2 %, 2^20 +7 % / +8 % / +8 % (medians over a
// destination on a line and 16 bytes in); 2^21 gains only off a line.
constexpr RealInvRule kRealInvRules[] = {
    // 2^12 to 2^20 reals from another array: the transform from another
    // array (its first passes read the source bit-reversed; the four steps
    // out of place, without the transposes) costs less than the bit reversal
    // in place and the passes.
    {12, 20, Where::OutOfPlace, kAny, kAny, FFTRealInvRoute::Apart},
    // 2^11 likewise where the destination is off a line (on a line the
    // passes in place cost as little).
    {11, 11, Where::OutOfPlace, kAny, kOffLine, FFTRealInvRoute::Apart},
    {0, 30, Where::Either, kAny, kAny, FFTRealInvRoute::IntoDestination},
};

constexpr unsigned RouteBit(FFTRoute route) { return 1u << static_cast<unsigned>(route); }
constexpr unsigned RouteBit(FFTRealInvRoute route) { return 1u << (16 + static_cast<unsigned>(route)); }
constexpr unsigned kRoutesOff = OWN_FFT_ROUTES_OFF;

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

FFTRoute ComplexRoute(int m, bool inPlace, int src, int dst)
{
    for (const Rule& rule : kRules) {
        const bool isa = rule.isa == Isa::Any || (rule.isa == Isa::Avx2 ? HasAvx2Fma() : HasAvx512());
        if (Covers(rule, m, inPlace, src, dst) && isa) {
            return rule.route;
        }
    }
    return FFTRoute::Split;
}

FFTRealInvRoute RealInvRoute(int order, bool inPlace, int src, int dst)
{
    for (const RealInvRule& rule : kRealInvRules) {
        if (Covers(rule, order, inPlace, src, dst)) {
            return rule.route;
        }
    }
    return FFTRealInvRoute::IntoDestination;
}

} // namespace

void FFTChooseRoutes(FFTRoutes& routes, int m, int realOrder)
{
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
        for (int src = 0; src < kFFTPlaces; ++src) {
            for (int dst = 0; dst < kFFTPlaces; ++dst) {
                // In place the source is the destination.
                const int from = inPlace != 0 ? dst : src;
                routes.complex[inPlace][src][dst] = ComplexRoute(m, inPlace != 0, from, dst);
                routes.realInverse[inPlace][src][dst] =
                    realOrder > 0 ? RealInvRoute(realOrder, inPlace != 0, from, dst) : FFTRealInvRoute::IntoDestination;
            }
        }
    }
}

bool FFTRouteServes(FFTRoute route, int m) { return Serves(kRules, route, m); }

bool FFTRealInvRouteServes(FFTRealInvRoute route, int realOrder) { return Serves(kRealInvRules, route, realOrder); }

} // namespace own
