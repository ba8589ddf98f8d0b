// Median filters of odd rectangular masks. Three- and five-tap lines (one row
// or one column) use selection networks, the 3x3 square sorts each column of
// three once and takes the median of three sorted columns, wider masks slide a
// 256-bin histogram along each row, and one-column masks of seven rows or more
// sort each column. All give the exact median.

#include "image/common/c_helpers.h"
#include "image/common/image_checks.h"
#include "image/filters/median_select.h"
#include "image/filters/rank_filters.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"
#include "primitives/support/avx2_dispatch.h"

#include <algorithm>
#include <cstddef>

namespace own {
namespace {

// Median of Taps (3 or 5) bytes spaced `spacing` bytes apart around each of
// the bytes centre[0 .. bytes - 1].
template <int Taps>
void LineMedian(const Ipp8u* centre, std::ptrdiff_t spacing, Ipp8u* dst, int bytes)
{
    const Ipp8u* a = centre - spacing;
    const Ipp8u* b = centre + spacing;
    if constexpr (Taps == 3) {
        for (int k = 0; k < bytes; ++k) dst[k] = Median3(a[k], centre[k], b[k]);
    } else {
        const Ipp8u* aa = centre - 2 * spacing;
        const Ipp8u* bb = centre + 2 * spacing;
        for (int k = 0; k < bytes; ++k) dst[k] = Median5(aa[k], a[k], centre[k], b[k], bb[k]);
    }
}

template <int Taps>
void LineMedianRows(const Ipp8u* centre, int srcStep, std::ptrdiff_t spacing, Ipp8u* dst, int dstStep, int bytes,
                    int height)
{
    for (int y = 0; y < height; ++y) LineMedian<Taps>(RowAt(centre, srcStep, y), spacing, RowAt(dst, dstStep, y), bytes);
}

// 3x3: each column of three (one byte position, rows above, centre, below) is
// sorted once into lows, middles and highs; the output is the median of the
// sorted columns to the left, at and to the right of it. The row is processed
// in chunks held on the stack.
template <int Nch>
OWN_ALWAYS_INLINE void Square3RowBody(const Ipp8u* a, const Ipp8u* b, const Ipp8u* c, Ipp8u* out, int bytes)
{
    constexpr int kChunk = 1024;
    Ipp8u lo[kChunk + 2 * Nch], mid[kChunk + 2 * Nch], hi[kChunk + 2 * Nch];
    for (int k0 = 0; k0 < bytes; k0 += kChunk) {
        const int n = std::min(kChunk, bytes - k0);
        const std::ptrdiff_t first = k0 - Nch;
        for (int i = 0; i < n + 2 * Nch; ++i) {
            const Ipp8u p = a[first + i], q = b[first + i], r = c[first + i];
            lo[i] = std::min(std::min(p, q), r);
            mid[i] = Median3(p, q, r);
            hi[i] = std::max(std::max(p, q), r);
        }
        for (int i = 0; i < n; ++i)
            out[k0 + i] = MedianOfSortedTriples(lo[i], mid[i], hi[i], lo[i + Nch], mid[i + Nch], hi[i + Nch],
                                                lo[i + 2 * Nch], mid[i + 2 * Nch], hi[i + 2 * Nch]);
    }
}

#define SQUARE3_ROW_PARAMS (const Ipp8u* a, const Ipp8u* b, const Ipp8u* c, Ipp8u* out, int bytes)
OWN_AVX2_DISPATCHED(Square3Row1, SQUARE3_ROW_PARAMS, Square3RowBody<1>, (a, b, c, out, bytes))
OWN_AVX2_DISPATCHED(Square3Row3, SQUARE3_ROW_PARAMS, Square3RowBody<3>, (a, b, c, out, bytes))
OWN_AVX2_DISPATCHED(Square3Row4, SQUARE3_ROW_PARAMS, Square3RowBody<4>, (a, b, c, out, bytes))
#undef SQUARE3_ROW_PARAMS

template <int Nch>
void MedianSquare_8u(const Ipp8u* centre, int srcStep, Ipp8u* dst, int dstStep, int width, int height)
{
    constexpr auto row = Nch == 1 ? Square3Row1 : Nch == 3 ? Square3Row3 : Square3Row4;
    for (int y = 0; y < height; ++y) {
        const Ipp8u* b = RowAt(centre, srcStep, y);
        row(RowAt(b, srcStep, -1), b, RowAt(b, srcStep, 1), RowAt(dst, dstStep, y), width * Nch);
    }
}

// Running histogram along each row, per channel: the window's median m and the
// count s of its samples not above m are updated as one column leaves and one
// enters. The counts are cleared after each row by clearing the last window.
void MedianHistogram_8u(const Ipp8u* topLeft, int srcStep, Ipp8u* dst, int dstStep, int width, int height, int maskW,
                     int maskH, int nch)
{
    Ipp32s count[256];
    FillBytes(count, 0, sizeof count);
    const int threshold = maskW * maskH / 2 + 1;
    for (int c = 0; c < nch; ++c)
        for (int y = 0; y < height; ++y) {
            const Ipp8u* base = RowAt(topLeft, srcStep, y) + c;
            Ipp8u* out = RowAt(dst, dstStep, y) + c;
            for (int j = 0; j < maskH; ++j)
                for (int i = 0; i < maskW; ++i) ++count[RowAt(base, srcStep, j)[i * nch]];
            int m = -1, s = 0;
            while (s < threshold) s += count[++m];
            for (int x = 0; x + 1 < width; ++x) {
                out[x * nch] = static_cast<Ipp8u>(m);
                for (int j = 0; j < maskH; ++j) {
                    const Ipp8u* row = RowAt(base, srcStep, j);
                    const int leaving = row[x * nch], entering = row[(x + maskW) * nch];
                    --count[leaving];
                    ++count[entering];
                    s += (entering <= m) - (leaving <= m);
                }
                if (s < threshold) {
                    while (s < threshold) s += count[++m];
                } else {
                    while (s >= threshold) s -= count[m--];
                    s += count[++m];
                }
            }
            out[(width - 1) * nch] = static_cast<Ipp8u>(m);
            for (int j = 0; j < maskH; ++j)
                for (int i = 0; i < maskW; ++i) count[RowAt(base, srcStep, j)[(width - 1 + i) * nch]] = 0;
        }
}

// One-column masks of seven rows or more: each column is sorted far enough to
// place its middle element.
IppStatus MedianColumnSort_8u(const Ipp8u* top, int srcStep, Ipp8u* dst, int dstStep, int width, int height, int maskH,
                           int nch)
{
    Ipp32s* column = AlignedMalloc_32s(maskH);
    if (column == nullptr) return StatusNoMemory;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < width * nch; ++k) {
            for (int j = 0; j < maskH; ++j) column[j] = RowAt(top, srcStep, y + j)[k];
            for (int last = maskH - 1; last >= maskH / 2; --last)
                for (int i = 0; i < last; ++i)
                    if (column[i] > column[i + 1]) std::swap(column[i], column[i + 1]);
            RowAt(dst, dstStep, y)[k] = static_cast<Ipp8u>(column[maskH / 2]);
        }
    AlignedFree(column);
    return StatusOk;
}

// The masks without a kernel of their own: one-column masks sort, wider ones
// slide the histogram.
IppStatus MedianEngine_8u(const Ipp8u* topLeft, int srcStep, Ipp8u* dst, int dstStep, int width, int height,
                          int maskW, int maskH, int nch)
{
    if (maskW == 1) return MedianColumnSort_8u(topLeft, srcStep, dst, dstStep, width, height, maskH, nch);
    MedianHistogram_8u(topLeft, srcStep, dst, dstStep, width, height, maskW, maskH, nch);
    return StatusOk;
}

template <int Nch>
IppStatus Median(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, ImageSize mask,
                 ImagePoint anchor)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (roi.width <= 0 || roi.height <= 0) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    if (mask.width % 2 == 0 || mask.height % 2 == 0) return StatusMaskSizeError;
    if (IppStatus st = CheckMaskAnchor(mask, anchor)) return st;

    const Ipp8u* centre =
        RowAt(src, srcStep, mask.height / 2 - anchor.y) + static_cast<std::ptrdiff_t>(Nch) * (mask.width / 2 - anchor.x);
    const Ipp8u* topLeft = RowAt(src, srcStep, -anchor.y) - static_cast<std::ptrdiff_t>(Nch) * anchor.x;
    const int bytes = roi.width * Nch;
    const int code = 10 * mask.width + mask.height;
    switch (code) {
    case 11: {
        constexpr auto copy = Nch == 1 ? CopyImage_8u_C1R : Nch == 3 ? CopyImage_8u_C3R : CopyImage_8u_C4R;
        return copy(centre, srcStep, dst, dstStep, roi);
    }
    case 13: LineMedianRows<3>(centre, srcStep, srcStep, dst, dstStep, bytes, roi.height); return StatusOk;
    case 15: LineMedianRows<5>(centre, srcStep, srcStep, dst, dstStep, bytes, roi.height); return StatusOk;
    case 31: LineMedianRows<3>(centre, srcStep, Nch, dst, dstStep, bytes, roi.height); return StatusOk;
    case 51: LineMedianRows<5>(centre, srcStep, Nch, dst, dstStep, bytes, roi.height); return StatusOk;
    case 33: MedianSquare_8u<Nch>(centre, srcStep, dst, dstStep, roi.width, roi.height); return StatusOk;
    default: break;
    }
    return MedianEngine_8u(topLeft, srcStep, dst, dstStep, roi.width, roi.height, mask.width, mask.height, Nch);
}

} // namespace

OWN_DEFINE_MASK_FILTER(ippiFilterMedian_8u_C1R, Median<1>)
OWN_DEFINE_MASK_FILTER(ippiFilterMedian_8u_C3R, Median<3>)
OWN_DEFINE_MASK_FILTER(ippiFilterMedian_8u_C4R, Median<4>)

} // namespace own
