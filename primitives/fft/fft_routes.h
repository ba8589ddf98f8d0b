#pragma once
// Which code runs a transform. The whole choice is the rule table in
// fft_routes.cpp; an FFT record (`FFTSpecRecord`) resolves it once, when it is made, for every
// placement of its source and destination, and a transform only looks its
// route up.

#include <cstdint>

namespace own {

// The ways a complex transform of 2^m points (a complex FFT record's own, or
// the half-length plan of a real one) can run.
enum class FFTRoute : unsigned char {
    Passes,                   // radix-4 (and radix-2) passes; in place after a bit reversal
    Registers,                // the whole transform in vector registers, one copy for any placement
    RegistersPlaced,          // 2^9 in AVX-512 registers, a copy per source (off a line) and destination skew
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

// The real inverse's recombination: into the destination, which the
// half-length transform then works in place, or into the work buffer, from
// which it transforms into the destination.
enum class FFTRealInvRoute : unsigned char { IntoDestination, Apart };

// The real forward's recombination: in place in the destination, where the
// half-length transform put its result, or from the work buffer, where the
// transform ran on whole lines, into the destination.
enum class FFTRealFwdRoute : unsigned char { InDestination, Apart };

// Where data start: on a 64-byte cache line, 16, 32 or 48 bytes into one,
// or anywhere else.
inline constexpr int kFFTPlaces = 5;
inline int FFTPlaceOf(const void* p)
{
    const auto into = reinterpret_cast<std::uintptr_t>(p) & 63;
    return into == 0 ? 0 : into % 16 == 0 ? static_cast<int>(into / 16) : 4;
}

// An FFT record's routes: by in place or not, then the source's and the
// destination's place.
struct FFTRoutes {
    FFTRoute complex[2][kFFTPlaces][kFFTPlaces];
    FFTRealInvRoute realInverse[2][kFFTPlaces][kFFTPlaces];
    FFTRealFwdRoute realForward[2][kFFTPlaces][kFFTPlaces];

    FFTRoute Of(const void* src, const void* dst) const
    {
        return complex[src == dst ? 1 : 0][FFTPlaceOf(src)][FFTPlaceOf(dst)];
    }
    FFTRealInvRoute RealInverseOf(const void* src, const void* dst) const
    {
        return realInverse[src == dst ? 1 : 0][FFTPlaceOf(src)][FFTPlaceOf(dst)];
    }
    FFTRealFwdRoute RealForwardOf(const void* src, const void* dst) const
    {
        return realForward[src == dst ? 1 : 0][FFTPlaceOf(src)][FFTPlaceOf(dst)];
    }
};

// The routes of the complex plan of 2^m points and, for a real FFT record
// (realOrder = m + 1; 0 for a complex one), of its recombinations, on this
// processor.
void FFTChooseRoutes(FFTRoutes& routes, int m, int realOrder);

// Whether a route is taken anywhere for the plan of 2^m points (what its
// tables and work size must allow for).
bool FFTRouteServes(FFTRoute route, int m);
// Whether a record's routes take the route in some placement (on this processor).
bool FFTRoutesTake(const FFTRoutes& routes, FFTRoute route);
bool FFTRealInvRouteServes(FFTRealInvRoute route, int realOrder);
bool FFTRealFwdRouteServes(FFTRealFwdRoute route, int realOrder);

} // namespace own
