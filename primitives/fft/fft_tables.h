#pragma once
// Tables of the FFT engine, all built once when an FFT record is created and read
// out of one sine table by quadrant symmetry, so that a transform evaluates no
// trigonometric function.

#include <cstddef>

#include "primitives/binding/ipp_types.h"

namespace own {

// Aligned blocks of the engine (on a cache line, 64 bytes, so that the tables
// a 64-byte vector reads do not cross lines; not zeroed); null when the
// request cannot be met.
void* FFTAlloc(std::size_t bytes);
void FFTFree(void* block);

inline constexpr std::size_t FFTRound16(std::size_t bytes) { return (bytes + 15) & ~std::size_t{15}; }
inline constexpr std::size_t FFTRound64(std::size_t bytes) { return (bytes + 63) & ~std::size_t{63}; }

// i with its lowest `bits` bits in reverse order.
inline constexpr std::size_t FFTBitReversed(std::size_t i, int bits)
{
    std::size_t r = 0;
    for (int b = 0; b < bits; ++b) {
        r = (r << 1) | ((i >> b) & 1);
    }
    return r;
}

// Sine table of an order: N/4 + 1 doubles, entry i = sin(2*pi*i/N).
std::size_t FFTSinTableBytes(int order);
void FFTSinTable(int order, double* table);

// Runs fn(sine table of the order) with a temporary table; -9 when it cannot
// be allocated, else fn's status.
template <class Fn>
IppStatus FFTWithSinTable(int order, Fn fn)
{
    auto* table = static_cast<double*>(FFTAlloc(FFTSinTableBytes(order)));
    if (table == nullptr) {
        return ippStsMemAllocErr;
    }
    FFTSinTable(order, table);
    const IppStatus status = fn(static_cast<const double*>(table));
    FFTFree(table);
    return status;
}

// A sine table of order sinOrder seen as the table of order `order`, read with
// stride 2^(sinOrder - order).
struct FFTSinView {
    const double* table;
    std::size_t stride;
    std::size_t points; // P = 2^order

    FFTSinView(const double* sinTable, int sinOrder, int order)
        : table(sinTable), stride(std::size_t{1} << (sinOrder - order)), points(std::size_t{1} << order)
    {}
    double operator[](std::size_t i) const { return table[i * stride]; }
    // W^e = (cos(2*pi*e/P), -sin(2*pi*e/P)), 0 <= e < P, by quadrant.
    Ipp64fc Twiddle(std::size_t e) const;
};

// Bit-reversal table of 2^order points (order >= 3): Q + 1 words, Q = N/4.
std::size_t FFTBitRevTableBytes(int order);
void FFTBitRevTable(int order, Ipp32s* table);

// Triplet table of 2^order points: entries i = 0 ... P/4 of (W^i, W^2i, W^3i).
// Room is kept for P + 1 complex values.
std::size_t FFTTripletTableBytes(int order);
void FFTTwiddleTriplets(const FFTSinView& sin, Ipp64fc* table);

// Pass table of 2^order points (3 <= order <= 9), in the room of the triplet
// table, laid out as the radix passes read it: for each radix-4 pass of group
// size G (64, 256 for even orders; 32, 128, 512 for odd), from entry (G - G0)/4
// (G0 the first of them), W_G^j for j = 0 ... G/4 - 1, then W_G^2j, then
// W_G^3j, so that neighbouring j load as one vector. After the last pass, at
// entry FFTPassHeader(P), the first passes' constants: W16^(a*b) for a, b = 1
// ... 3 (even orders), or W8 alone (odd orders).
inline std::size_t FFTFirstPassGroup(std::size_t points) { return (__builtin_ctzll(points) & 1) != 0 ? 32 : 64; }
inline std::size_t FFTPassOffset(std::size_t points, std::size_t g) { return (g - FFTFirstPassGroup(points)) / 4; }
inline std::size_t FFTPassHeader(std::size_t points) { return points - FFTFirstPassGroup(points) / 4; }
void FFTPassTwiddles(const FFTSinView& sin, Ipp64fc* table);

// The first cache line at or after `bytes` into a work buffer: where a
// transform keeps a whole array of values in it (the work size counts the
// line's room).
Ipp64fc* FFTWorkLines(void* work, std::size_t bytes);

// exp(-2 pi i j / n), from extended precision rounded once; the multiples of
// an eighth turn exact. For the tables of kernels that make their own.
Ipp64fc FFTRoot(int j, int n);

} // namespace own
