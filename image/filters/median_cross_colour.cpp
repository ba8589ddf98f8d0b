// Medians over a fixed, centred neighbourhood: the per-channel median of the
// plus-shaped cross (five or nine pixels) and the vector median of a 3x3 or
// 5x5 square, the pixel whose summed colour distance to the others is least.

#include "image/filters/median_select.h"
#include "image/filters/rank_filters.h"
#include "primitives/image_side/image_rows.h"

#include <cstddef>
#include <cstdlib>

namespace own {
namespace {

IppStatus CheckCoded(const Ipp8u* src, int srcStep, const Ipp8u* dst, int dstStep, ImageSize roi, int mask)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (roi.width <= 0 || roi.height <= 0) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    if (mask != 33 && mask != 55) return StatusMaskSizeError;
    return StatusOk;
}

// Pixel: bytes a pixel; Channels: the leading bytes filtered (AC4 leaves its fourth alone).
template <int Pixel, int Channels>
IppStatus MedianCross_8u(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, int mask)
{
    if (IppStatus st = CheckCoded(src, srcStep, dst, dstStep, roi, mask)) return st;
    const std::ptrdiff_t v = srcStep;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* row = RowAt(src, srcStep, y);
        Ipp8u* out = RowAt(dst, dstStep, y);
        for (int x = 0; x < roi.width; ++x)
            for (int c = 0; c < Channels; ++c) {
                const Ipp8u* p = row + x * Pixel + c;
                if (mask == 33) {
                    out[x * Pixel + c] = Median5(p[-v], p[-Pixel], p[0], p[Pixel], p[v]);
                } else {
                    int a0 = p[-2 * v], a1 = p[-v], a2 = p[-2 * Pixel];
                    int a3 = p[-Pixel], a4 = p[0], a5 = p[Pixel];
                    int a6 = p[2 * Pixel], a7 = p[v], a8 = p[2 * v];
                    Sort3(a0, a1, a2);
                    Sort3(a3, a4, a5);
                    Sort3(a6, a7, a8);
                    out[x * Pixel + c] = static_cast<Ipp8u>(MedianOfSortedTriples(a0, a1, a2, a3, a4, a5, a6, a7, a8));
                }
            }
    }
    return StatusOk;
}

// For every window pixel the sum of its colour distances (sum of absolute
// differences of the first three bytes) to the others; the least sum wins, the
// first in row-major order on a tie.
template <int Pixel>
IppStatus MedianColorCore_8u(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, int mask)
{
    if (IppStatus st = CheckCoded(src, srcStep, dst, dstStep, roi, mask)) return st;
    const int side = mask == 33 ? 3 : 5, half = side / 2, cells = side * side;
    const Ipp8u* window[25];
    int sums[25];
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* out = RowAt(dst, dstStep, y);
        for (int x = 0; x < roi.width; ++x) {
            for (int j = 0; j < side; ++j)
                for (int i = 0; i < side; ++i)
                    window[j * side + i] = RowAt(src, srcStep, y - half + j) + (x - half + i) * Pixel;
            for (int k = 0; k < cells; ++k)
                sums[k] = 0;
            for (int k = 0; k < cells; ++k)
                for (int l = k + 1; l < cells; ++l) {
                    const Ipp8u* a = window[k];
                    const Ipp8u* b = window[l];
                    const int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                    sums[k] += d;
                    sums[l] += d;
                }
            int best = 0;
            for (int k = 1; k < cells; ++k)
                if (sums[k] < sums[best]) best = k;
            for (int c = 0; c < 3; ++c)
                out[x * Pixel + c] = window[best][c];
        }
    }
    return StatusOk;
}

} // namespace

#define OWN_CODED(name, call)                                                                                          \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi, int mask)                                  \
    {                                                                                                                  \
        return call(s, ss, d, ds, roi, mask);                                                                          \
    }
OWN_CODED(ippiFilterMedianCross_8u_C1R, (MedianCross_8u<1, 1>))
OWN_CODED(ippiFilterMedianCross_8u_C3R, (MedianCross_8u<3, 3>))
OWN_CODED(ippiFilterMedianCross_8u_AC4R, (MedianCross_8u<4, 3>))
OWN_CODED(ippiFilterMedianColor_8u_C3R, MedianColorCore_8u<3>)
OWN_CODED(ippiFilterMedianColor_8u_AC4R, MedianColorCore_8u<4>)
#undef OWN_CODED

} // namespace own
