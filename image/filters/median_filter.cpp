// Median filters of odd rectangular masks. Three- and five-tap lines (one row
// or one column) use selection networks, the 3x3 square sorts each column of
// three once and takes the median of three sorted columns, the 5x5 square
// sorts each column of five once and merges five sorted columns to their
// middle value, other wider masks slide a
// 256-bin histogram along each row, and one-column masks of seven rows or more
// sort each column. All give the exact median.

#include "image/common/c_helpers.h"
#include "image/common/image_checks.h"
#include "image/filters/median_select.h"
#include "image/filters/rank_filters.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
        for (int k = 0; k < bytes; ++k)
            dst[k] = Median3(a[k], centre[k], b[k]);
    } else {
        const Ipp8u* aa = centre - 2 * spacing;
        const Ipp8u* bb = centre + 2 * spacing;
        for (int k = 0; k < bytes; ++k)
            dst[k] = Median5(aa[k], a[k], centre[k], b[k], bb[k]);
    }
}

template <int Taps>
void LineMedianRows(const Ipp8u* centre, int srcStep, std::ptrdiff_t spacing, Ipp8u* dst, int dstStep, int bytes,
                    int height)
{
    for (int y = 0; y < height; ++y)
        LineMedian<Taps>(RowAt(centre, srcStep, y), spacing, RowAt(dst, dstStep, y), bytes);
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
OWN_DISPATCHED(Square3Row1, SQUARE3_ROW_PARAMS, Square3RowBody<1>, (a, b, c, out, bytes))
OWN_DISPATCHED(Square3Row3, SQUARE3_ROW_PARAMS, Square3RowBody<3>, (a, b, c, out, bytes))
OWN_DISPATCHED(Square3Row4, SQUARE3_ROW_PARAMS, Square3RowBody<4>, (a, b, c, out, bytes))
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

// 5x5: each column of five is sorted once (a nine-comparator network), and
// the median is the 13th of the five sorted columns around it, taken by the
// network below: Batcher's odd-even merges of the sorted columns (0 with 1, 2
// with 3, those two, then column 4), kept to the comparators the 13th output
// depends on (checked on every 0-1 input with sorted columns, which by the 0-1
// principle covers all inputs). Values 0 .. 24 are the columns' entries (5
// column + rank); each step appends the smaller (0) or larger (1) of two values.
struct MergeStep {
    std::uint8_t a, b, larger;
};
constexpr MergeStep kMiddleOf25[140] = {
    {0, 5, 0},     {0, 5, 1},     {4, 9, 0},     {4, 9, 1},     {27, 26, 0},   {27, 26, 1},   {2, 7, 0},
    {2, 7, 1},     {31, 29, 0},   {31, 29, 1},   {32, 30, 0},   {32, 30, 1},   {1, 6, 0},     {1, 6, 1},
    {3, 8, 0},     {3, 8, 1},     {39, 38, 0},   {39, 38, 1},   {37, 33, 0},   {37, 33, 1},   {41, 34, 0},
    {41, 34, 1},   {42, 35, 0},   {42, 35, 1},   {40, 36, 0},   {40, 36, 1},   {10, 15, 0},   {10, 15, 1},
    {14, 19, 0},   {14, 19, 1},   {53, 52, 0},   {53, 52, 1},   {12, 17, 0},   {12, 17, 1},   {57, 55, 0},
    {57, 55, 1},   {58, 56, 0},   {58, 56, 1},   {11, 16, 0},   {11, 16, 1},   {13, 18, 0},   {13, 18, 1},
    {65, 64, 0},   {65, 64, 1},   {63, 59, 0},   {63, 59, 1},   {67, 60, 0},   {67, 60, 1},   {68, 61, 0},
    {68, 61, 1},   {66, 62, 0},   {66, 62, 1},   {25, 51, 0},   {25, 51, 1},   {50, 76, 0},   {50, 76, 1},
    {79, 78, 0},   {79, 78, 1},   {46, 72, 0},   {46, 72, 1},   {83, 81, 0},   {83, 81, 1},   {84, 82, 0},
    {84, 82, 1},   {44, 70, 0},   {44, 70, 1},   {48, 74, 0},   {48, 74, 1},   {91, 90, 0},   {91, 90, 1},
    {89, 85, 0},   {89, 85, 1},   {93, 86, 0},   {93, 86, 1},   {94, 87, 0},   {94, 87, 1},   {92, 88, 0},
    {92, 88, 1},   {43, 69, 0},   {43, 69, 1},   {28, 54, 0},   {28, 54, 1},   {105, 104, 0}, {105, 104, 1},
    {47, 73, 0},   {47, 73, 1},   {109, 107, 0}, {109, 107, 1}, {110, 108, 0}, {110, 108, 1}, {45, 71, 0},
    {45, 71, 1},   {49, 75, 0},   {49, 75, 1},   {117, 116, 0}, {117, 116, 1}, {115, 111, 0}, {115, 111, 1},
    {119, 112, 0}, {119, 112, 1}, {120, 113, 0}, {120, 113, 1}, {118, 114, 0}, {118, 114, 1}, {103, 95, 0},
    {103, 95, 1},  {121, 96, 0},  {121, 96, 1},  {122, 97, 1},  {123, 98, 0},  {123, 98, 1},  {124, 99, 0},
    {124, 99, 1},  {125, 100, 0}, {125, 100, 1}, {126, 101, 0}, {127, 102, 1}, {128, 80, 0},  {128, 80, 1},
    {77, 20, 1},   {141, 144, 0}, {135, 145, 1}, {132, 24, 1},  {139, 147, 0}, {148, 146, 0}, {130, 22, 1},
    {143, 150, 0}, {137, 151, 0}, {133, 152, 1}, {153, 149, 1}, {129, 21, 1},  {142, 155, 0}, {136, 156, 1},
    {140, 157, 0}, {131, 23, 1},  {106, 159, 0}, {138, 160, 0}, {134, 161, 1}, {162, 158, 0}, {163, 154, 1},
};

// v[0 .. 24] the sorted columns; v has room for every step's value, the
// last of which is the middle one. (Values in place, not by value: V may be a
// vector type.)
template <class V>
OWN_ALWAYS_INLINE void MiddleOfSortedColumns(V* v)
{
    int n = 25;
#pragma GCC unroll 140
    for (const MergeStep& s : kMiddleOf25) {
        const V& a = v[s.a];
        const V& b = v[s.b];
        v[n] = s.larger ? (a < b ? b : a) : (a < b ? a : b);
        ++n;
    }
}

using Bytes32 = Ipp8u __attribute__((vector_size(32)));

template <int Nch>
OWN_ALWAYS_INLINE void Square5RowBody(const Ipp8u* centre, int srcStep, Ipp8u* out, int bytes)
{
    constexpr int kChunk = 1024;
    constexpr int kSide = 2 * Nch; // bytes from a column to the one two pixels away
    alignas(32) Ipp8u sorted[5][kChunk + 2 * kSide];
    for (int k0 = 0; k0 < bytes; k0 += kChunk) {
        const int n = std::min(kChunk, bytes - k0);
        const std::ptrdiff_t first = k0 - kSide;
        const Ipp8u* rows[5];
        for (int j = 0; j < 5; ++j)
            rows[j] = RowAt(centre, srcStep, j - 2) + first;
        for (int i = 0; i < n + 2 * kSide; ++i) {
            Ipp8u c[5] = {rows[0][i], rows[1][i], rows[2][i], rows[3][i], rows[4][i]};
            constexpr int pairs[9][2] = {{0, 1}, {3, 4}, {2, 4}, {2, 3}, {0, 3}, {0, 2}, {1, 4}, {1, 3}, {1, 2}};
            for (const auto& p : pairs) {
                const Ipp8u lo = std::min(c[p[0]], c[p[1]]), hi = std::max(c[p[0]], c[p[1]]);
                c[p[0]] = lo, c[p[1]] = hi;
            }
            for (int r = 0; r < 5; ++r)
                sorted[r][i] = c[r];
        }
        int k = 0;
        for (; k + 32 <= n; k += 32) {
            Bytes32 v[25 + 140];
            for (int col = 0; col < 5; ++col)
                for (int r = 0; r < 5; ++r)
                    std::memcpy(&v[5 * col + r], sorted[r] + k + col * Nch, sizeof(Bytes32));
            MiddleOfSortedColumns(v);
            std::memcpy(out + k0 + k, &v[25 + 139], sizeof(Bytes32));
        }
        for (; k < n; ++k) {
            Ipp8u v[25 + 140];
            for (int col = 0; col < 5; ++col)
                for (int r = 0; r < 5; ++r)
                    v[5 * col + r] = sorted[r][k + col * Nch];
            MiddleOfSortedColumns(v);
            out[k0 + k] = v[25 + 139];
        }
    }
}

#define SQUARE5_ROW_PARAMS (const Ipp8u* centre, int srcStep, Ipp8u* out, int bytes)
OWN_DISPATCHED(Square5Row1, SQUARE5_ROW_PARAMS, Square5RowBody<1>, (centre, srcStep, out, bytes))
OWN_DISPATCHED(Square5Row3, SQUARE5_ROW_PARAMS, Square5RowBody<3>, (centre, srcStep, out, bytes))
OWN_DISPATCHED(Square5Row4, SQUARE5_ROW_PARAMS, Square5RowBody<4>, (centre, srcStep, out, bytes))
#undef SQUARE5_ROW_PARAMS

template <int Nch>
void MedianSquare5_8u(const Ipp8u* centre, int srcStep, Ipp8u* dst, int dstStep, int width, int height)
{
    constexpr auto row = Nch == 1 ? Square5Row1 : Nch == 3 ? Square5Row3 : Square5Row4;
    for (int y = 0; y < height; ++y)
        row(RowAt(centre, srcStep, y), srcStep, RowAt(dst, dstStep, y), width * Nch);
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
                for (int i = 0; i < maskW; ++i)
                    ++count[RowAt(base, srcStep, j)[i * nch]];
            int m = -1, s = 0;
            while (s < threshold)
                s += count[++m];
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
                    while (s < threshold)
                        s += count[++m];
                } else {
                    while (s >= threshold)
                        s -= count[m--];
                    s += count[++m];
                }
            }
            out[(width - 1) * nch] = static_cast<Ipp8u>(m);
            for (int j = 0; j < maskH; ++j)
                for (int i = 0; i < maskW; ++i)
                    count[RowAt(base, srcStep, j)[(width - 1 + i) * nch]] = 0;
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
            for (int j = 0; j < maskH; ++j)
                column[j] = RowAt(top, srcStep, y + j)[k];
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
IppStatus MedianEngine_8u(const Ipp8u* topLeft, int srcStep, Ipp8u* dst, int dstStep, int width, int height, int maskW,
                          int maskH, int nch)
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
    // A window of more than INT_MAX samples could not be counted.
    if (std::int64_t{mask.width} * mask.height > INT32_MAX) return StatusMaskSizeError;
    if (IppStatus st = CheckMaskAnchor(mask, anchor)) return st;

    const Ipp8u* centre = RowAt(src, srcStep, mask.height / 2 - anchor.y) +
                          static_cast<std::ptrdiff_t>(Nch) * (mask.width / 2 - anchor.x);
    const Ipp8u* topLeft = RowAt(src, srcStep, -anchor.y) - static_cast<std::ptrdiff_t>(Nch) * anchor.x;
    const int bytes = roi.width * Nch;
    // The special shapes are all at most 5 x 5; wider masks go to the engine.
    const int code = mask.width <= 5 && mask.height <= 5 ? 10 * mask.width + mask.height : 0;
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
    case 55: MedianSquare5_8u<Nch>(centre, srcStep, dst, dstStep, roi.width, roi.height); return StatusOk;
    default: break;
    }
    return MedianEngine_8u(topLeft, srcStep, dst, dstStep, roi.width, roi.height, mask.width, mask.height, Nch);
}

} // namespace

OWN_DEFINE_MASK_FILTER(ippiFilterMedian_8u_C1R, Median<1>)
OWN_DEFINE_MASK_FILTER(ippiFilterMedian_8u_C3R, Median<3>)
OWN_DEFINE_MASK_FILTER(ippiFilterMedian_8u_C4R, Median<4>)

} // namespace own
