#pragma once
// The row engine of the 8-bit pixel operations: dst channel c of every pixel :=
// f(c, a, b) with a and b the same channel of the two operand pixels. A layout
// is a pixel of Stride bytes of which the first Count are processed (C1, C3,
// C4, AC4: the alpha byte of AC4 is neither read as a result nor written).
// Operands may be the same region (in place): each element is read before it
// is written. Unary operations pass the source as both operands.

#include "primitives/binding/ipp_types.h"
#include "primitives/image_side/image_rows.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace own {

template <int Stride, int Count>
struct PixelLayout {
    static constexpr int stride = Stride;
    static constexpr int count = Count;
};
using LayoutC1 = PixelLayout<1, 1>;
using LayoutC3 = PixelLayout<3, 3>;
using LayoutC4 = PixelLayout<4, 4>;
using LayoutAC4 = PixelLayout<4, 3>;

template <class L, class F>
void MapPixels(const Ipp8u* a, int aStep, const Ipp8u* b, int bStep, Ipp8u* dst, int dstStep, IppiSize roi, F f)
{
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* ra = RowAt(a, aStep, y);
        const Ipp8u* rb = RowAt(b, bStep, y);
        Ipp8u* rd = RowAt(dst, dstStep, y);
        if constexpr (L::stride == 1) {
            // In place the operands are the destination element itself, never a
            // neighbour, so no iteration depends on another.
#pragma GCC ivdep
            for (std::ptrdiff_t x = 0; x < roi.width; ++x)
                rd[x] = f(0, ra[x], rb[x]);
        } else {
            for (std::ptrdiff_t x = 0; x < roi.width; ++x)
                for (int c = 0; c < L::count; ++c) {
                    const std::ptrdiff_t i = x * L::stride + c;
                    rd[i] = f(c, ra[i], rb[i]);
                }
        }
    }
}

// Calls f with the scale-factor rule for sf as a function of the exact
// non-negative result v (at most 65025): v x 2^-sf rounded to nearest with ties
// to even, saturated to 255, in 32-bit integers. One rule per range of sf keeps
// each pixel loop free of tests on sf.
template <class F>
void WithScaleRule(int sf, F&& f)
{
    if (sf == 0) {
        f([](int v) { return static_cast<Ipp8u>(v < 255 ? v : 255); });
    } else if (sf > 0) {
        const int shift = sf > 30 ? 30 : sf, bias = (1 << (shift - 1)) - 1;
        f([shift, bias](int v) {
            const int q = (v + bias + ((v >> shift) & 1)) >> shift;
            return static_cast<Ipp8u>(q < 255 ? q : 255);
        });
    } else if (sf > -8) {
        f([shift = -sf](int v) {
            const int q = v << shift;
            return static_cast<Ipp8u>(q < 255 ? q : 255);
        });
    } else {
        f([](int v) { return static_cast<Ipp8u>(v != 0 ? 255 : 0); });
    }
}

// The region of a C3 or C4 layout taken as one-channel rows of width x
// channels bytes: f(offset, bytes) runs once when that fits an int, else once
// a strip of whole pixels whose bytes do (offset: the strip's first byte in
// every row). The first status other than 0 ends it; the checks f makes fail
// alike for every strip, and the first strip is at offset 0.
template <class L, class F>
IppStatus ForByteRows(IppiSize roi, F f)
{
    constexpr std::int64_t kMostPixels = INT_MAX / L::stride;
    std::int64_t x = 0;
    do {
        const std::int64_t pixels = std::min<std::int64_t>(kMostPixels, roi.width - x);
        const IppiSize bytes{static_cast<int>(pixels * L::stride), roi.height};
        if (const IppStatus status = f(static_cast<std::ptrdiff_t>(x * L::stride), bytes)) return status;
        x += pixels;
    } while (x < roi.width);
    return 0;
}

} // namespace own
