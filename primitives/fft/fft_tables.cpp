/*
 * Computes the sines of one quadrant, then derives the twiddle tables from them by index
 * arithmetic and sign changes. FFTSinTable must run first; an FFTSinView over its result feeds the
 * triplet and pass tables. The bit-reversal table needs only the order, and FFTRoot stands apart,
 * evaluating its own cosine and sine.
 */
#include "primitives/fft/fft_tables.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "primitives/support/aligned_block.h"
#include "primitives/support/crt.h"

namespace own {

void* FFTAlloc(std::size_t bytes)
{
    if (bytes == 0 || bytes > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    return LineAlignedMalloc_8u(static_cast<int>(bytes));
}

void FFTFree(void* block) { AlignedFree(block); }

// N/4 + 1 doubles take 2N + 8 bytes: 40 for N = 16, rounded up to 48.
std::size_t FFTSinTableBytes(int order) { return FFTRound16(2 * (std::size_t{1} << order) + 8); }

void FFTSinTable(int order, double* table)
{
    const std::size_t n = std::size_t{1} << order;
    const std::size_t quarter = n / 4;
    const double delta = 6.283185307179586 / static_cast<double>(n);
    // Sines are accurate near 0, so the upper half of the quadrant is taken
    // from the cosine of the complementary angle.
    for (std::size_t i = 0; i <= quarter; ++i) {
        if (i <= n / 8) {
            table[i] = CRTSin(static_cast<double>(i) * delta);
        } else {
            // For N = 16, entry 3 is cos(delta), which equals sin(3 delta).
            table[i] = CRTCos(static_cast<double>(quarter - i) * delta);
        }
    }
}

// With P = 16 and e = 5, the second branch gives (-s[1], -s[3]), the cosine and negated sine of
// 112.5 degrees. Every index stays within 0 ... q.
Ipp64fc FFTSinView::Twiddle(std::size_t e) const
{
    const std::size_t p = points, q = p / 4;
    if (e <= q) {
        return {(*this)[q - e], -(*this)[e]};
    }
    if (e <= 2 * q) {
        return {-(*this)[e - q], -(*this)[2 * q - e]};
    }
    if (e <= 3 * q) {
        return {-(*this)[3 * q - e], (*this)[e - 2 * q]};
    }
    return {(*this)[e - 3 * q], (*this)[p - e]};
}

std::size_t FFTBitRevTableBytes(int order) { return FFTRound16(4 * ((std::size_t{1} << order) / 4 + 1)); }

// Holds the swap pairs with i < r, a 0, the nonzero fixed points in descending order, and a
// closing 0. Order 4 gives 4, 8, 0, 12, 0. Index 0 maps to itself and is left out of both lists,
// so 0 can end them; pairs and fixed points together always fill Q + 1 words.
void FFTBitRevTable(int order, Ipp32s* table)
{
    const std::size_t q = (std::size_t{1} << order) / 4;
    const int bits = order - 2;
    std::size_t k = 0;
    for (std::size_t i = 1; i < q; ++i) {
        const std::size_t r = FFTBitReversed(i, bits);
        if (i < r) {
            table[k++] = static_cast<Ipp32s>(4 * i);
            table[k++] = static_cast<Ipp32s>(4 * r);
        }
    }
    table[k++] = 0;
    for (std::size_t i = q - 1; i >= 1; --i) {
        if (FFTBitReversed(i, bits) == i) {
            table[k++] = static_cast<Ipp32s>(4 * i);
        }
    }
    table[q] = 0;
}

std::size_t FFTTripletTableBytes(int order) { return 16 * ((std::size_t{1} << order) + 1); }

void FFTTwiddleTriplets(const FFTSinView& sin, Ipp64fc* table)
{
    // The last exponent is 3P/4, still in Twiddle's range. At P = 8 the nine values fill the room
    // of P + 1 exactly.
    for (std::size_t i = 0; i <= sin.points / 4; ++i) {
        table[3 * i] = sin.Twiddle(i);
        table[3 * i + 1] = sin.Twiddle(2 * i);
        table[3 * i + 2] = sin.Twiddle(3 * i);
    }
}

void FFTPassTwiddles(const FFTSinView& sin, Ipp64fc* table)
{
    const std::size_t p = sin.points;
    for (std::size_t g = FFTFirstPassGroup(p); g <= p; g *= 4) {
        Ipp64fc* pass = table + FFTPassOffset(p, g);
        // W_G^j equals W_P^(j P/G), so one view of P points serves every group size.
        const std::size_t q = g / 4, step = p / g;
        for (std::size_t j = 0; j < q; ++j) {
            pass[j] = sin.Twiddle(j * step);
            pass[q + j] = sin.Twiddle(2 * j * step);
            pass[2 * q + j] = sin.Twiddle(3 * j * step);
        }
    }
    Ipp64fc* header = table + FFTPassHeader(p);
    // All nine slots are cleared because odd orders set just the first. For P = 512 the header
    // starts at 504 and ends exactly at the P + 1 values of room.
    for (std::size_t k = 0; k < 9; ++k) {
        header[k] = {0.0, 0.0};
    }
    if (FFTFirstPassGroup(p) == 32) {
        header[0] = sin.Twiddle(p / 8);
        return;
    }
    for (std::size_t a = 1; a <= 3; ++a) {
        for (std::size_t b = 1; b <= 3; ++b) {
            header[3 * (a - 1) + (b - 1)] = sin.Twiddle(a * b * (p / 16));
        }
    }
}

Ipp64fc* FFTWorkLines(void* work, std::size_t bytes)
{
    // The absolute address is rounded, not the offset, so up to 63 bytes beyond `bytes` may be
    // skipped.
    const auto address = reinterpret_cast<std::uintptr_t>(work) + bytes;
    return reinterpret_cast<Ipp64fc*>((address + 63) & ~std::uintptr_t{63});
}

Ipp64fc FFTRoot(int j, int n)
{
    // j must not be negative: the remainder keeps its sign, and it indexes the table below. For j
    // = 12, n = 32, 96 is a multiple of 32 and entry 3 is returned.
    j %= n;
    constexpr double kHalfRoot = 0.70710678118654752440;
    if ((8 * j) % n == 0) {
        static const Ipp64fc kEighths[8] = {{1, 0},  {kHalfRoot, -kHalfRoot}, {0, -1}, {-kHalfRoot, -kHalfRoot},
                                            {-1, 0}, {-kHalfRoot, kHalfRoot}, {0, 1},  {kHalfRoot, kHalfRoot}};
        return kEighths[8 * j / n];
    }
    const long double angle = -2.0L * 3.141592653589793238462643383279502884L * j / n;
    return {static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle))};
}

} // namespace own
