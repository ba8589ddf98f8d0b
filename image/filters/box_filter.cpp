// Box filters: the mean of each channel under the mask. Masks of up to 8100
// pixels keep integer column sums and divide by a multiply-and-shift pair;
// larger masks keep float column sums; the three-channel 3x3 mask has a path
// of its own. Column sums are carried from row to row, so the cost per pixel
// does not grow with the mask height.

#include "image/common/c_helpers.h"
#include "image/common/image_checks.h"
#include "image/filters/box_filter_core.h"
#include "image/filters/rank_filters.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace own {
namespace {

constexpr int kLargestFixedArea = 8100; // the largest area whose products stay below 2^32

// Masks up to this width sum their columns afresh for every pixel (a loop over
// whole rows that vectorises); wider ones keep a running sum along the row.
constexpr int kDirectSumWidth = 8;

// One row of means from the column sums: each window summed afresh.
OWN_ALWAYS_INLINE void DirectRowBody(const Ipp32s* sums, Ipp32s* window, int nch, int maskWidth, std::uint32_t mult,
                                     int shift, Ipp8u* out, int bytes)
{
    std::copy(sums, sums + bytes, window);
    for (int i = 1; i < maskWidth; ++i) {
        const Ipp32s* column = sums + i * nch;
        for (int k = 0; k < bytes; ++k)
            window[k] += column[k];
    }
    for (int k = 0; k < bytes; ++k)
        out[k] = static_cast<Ipp8u>((static_cast<std::uint32_t>(window[k]) * mult) >> shift);
}

// The column sums move down one row.
OWN_ALWAYS_INLINE void MoveDownBody(Ipp32s* sums, const Ipp8u* below, const Ipp8u* top, int covered)
{
    for (int k = 0; k < covered; ++k)
        sums[k] += below[k] - top[k];
}

OWN_DISPATCHED(DirectRow,
               (const Ipp32s* sums, Ipp32s* window, int nch, int maskWidth, std::uint32_t mult, int shift, Ipp8u* out,
                int bytes),
               DirectRowBody, (sums, window, nch, maskWidth, mult, shift, out, bytes))
OWN_DISPATCHED(MoveDown, (Ipp32s * sums, const Ipp8u* below, const Ipp8u* top, int covered), MoveDownBody,
               (sums, below, top, covered))

template <int Nch>
IppStatus BoxFilterFixed_8u(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, ImageSize mask,
                            ImagePoint anchor)
{
    const int area = mask.width * mask.height;
    const float x = static_cast<float>(1.0L / area);
    int shift = 0, multiplier = 0;
    FloatToFixedScale(x, &shift, &multiplier);
    const std::uint32_t mult = static_cast<std::uint32_t>(multiplier);

    // The sums of the covered row and the window row are one block of at most INT_MAX elements.
    if ((std::int64_t{mask.width} + 2 * std::int64_t{roi.width} - 1) * Nch > INT32_MAX) return StatusNoMemory;
    const int covered = (mask.width + roi.width - 1) * Nch;
    const int bytes = roi.width * Nch;
    Ipp32s* sums = AlignedMalloc_32s(covered + bytes);
    if (sums == nullptr) return StatusNoMemory;
    Ipp32s* window = sums + covered;

    const Ipp8u* origin = RowAt(src, srcStep, -anchor.y) - static_cast<std::ptrdiff_t>(Nch) * anchor.x;
    std::fill(sums, sums + covered, 0);
    for (int r = 0; r < mask.height; ++r) {
        const Ipp8u* row = RowAt(origin, srcStep, r);
        for (int k = 0; k < covered; ++k)
            sums[k] += row[k];
    }
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* out = RowAt(dst, dstStep, y);
        if (mask.width <= kDirectSumWidth) {
            DirectRow(sums, window, Nch, mask.width, mult, shift, out, bytes);
        } else {
            for (int c = 0; c < Nch; ++c) {
                Ipp32s running = 0;
                for (int i = 0; i < mask.width; ++i)
                    running += sums[i * Nch + c];
                for (int px = 0; px < roi.width; ++px) {
                    out[px * Nch + c] = static_cast<Ipp8u>((static_cast<std::uint32_t>(running) * mult) >> shift);
                    if (px + 1 < roi.width) running += sums[(px + mask.width) * Nch + c] - sums[px * Nch + c];
                }
            }
        }
        if (y + 1 < roi.height)
            MoveDown(sums, RowAt(origin, srcStep, y + mask.height), RowAt(origin, srcStep, y), covered);
    }
    AlignedFree(sums);
    return StatusOk;
}

// Three channels, 3x3: floor(s / 9) as (s x 29128) >> 18, exact for s <= 2295.
// Column sums of a chunk of the row live on the stack.
void BoxFilter3x3_8u(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, ImagePoint anchor)
{
    constexpr int kChunk = 768;
    const Ipp8u* origin = RowAt(src, srcStep, -anchor.y) - static_cast<std::ptrdiff_t>(3) * anchor.x;
    const std::ptrdiff_t bytes = std::ptrdiff_t{roi.width} * 3;
    Ipp16u columns[kChunk + 6];
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* a = RowAt(origin, srcStep, y);
        const Ipp8u* b = RowAt(a, srcStep, 1);
        const Ipp8u* c = RowAt(a, srcStep, 2);
        Ipp8u* out = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t k0 = 0; k0 < bytes; k0 += kChunk) {
            const int n = static_cast<int>(std::min<std::ptrdiff_t>(kChunk, bytes - k0));
            for (int i = 0; i < n + 6; ++i)
                columns[i] = static_cast<Ipp16u>(a[k0 + i] + b[k0 + i] + c[k0 + i]);
            for (int i = 0; i < n; ++i) {
                const std::uint32_t s = columns[i] + columns[i + 3] + columns[i + 6];
                out[k0 + i] = static_cast<Ipp8u>((s * 29128u) >> 18);
            }
        }
    }
}

template <int Nch>
IppStatus FilterBox(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, ImageSize mask,
                    ImagePoint anchor)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (IppStatus st = CheckMaskAnchor(mask, anchor)) return st;
    if (static_cast<long long>(mask.width) * mask.height > kLargestFixedArea) {
        if constexpr (Nch == 4)
            return BoxFilterRowSums_8u_C4(src, srcStep, dst, dstStep, roi.width, roi.height, mask.width, mask.height,
                                          anchor.x, anchor.y);
        else
            return BoxFilterRowSums_8u(src, srcStep, dst, dstStep, roi.width, roi.height, mask.width, mask.height,
                                       anchor.x, anchor.y, Nch);
    }
    if (Nch == 3 && mask.width == 3 && mask.height == 3) {
        BoxFilter3x3_8u(src, srcStep, dst, dstStep, roi, anchor);
        return StatusOk;
    }
    return BoxFilterFixed_8u<Nch>(src, srcStep, dst, dstStep, roi, mask, anchor);
}

} // namespace

OWN_DEFINE_MASK_FILTER(ippiFilterBox_8u_C1R, FilterBox<1>)
OWN_DEFINE_MASK_FILTER(ippiFilterBox_8u_C3R, FilterBox<3>)
OWN_DEFINE_MASK_FILTER(ippiFilterBox_8u_C4R, FilterBox<4>)

} // namespace own
