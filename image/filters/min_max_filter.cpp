// Minimum and maximum filters: the extreme of each channel over the mask,
// taken first down the mask's columns and then across its width, both passes
// running over whole rows of bytes so that they vectorise.

#include "image/common/c_helpers.h"
#include "image/common/image_checks.h"
#include "image/filters/rank_filters.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace own {
namespace {

// The covered row is one aligned block: past INT_MAX bytes none can hold it
// (and the row kernels count bytes in an int). Kept out of line: what the
// test proves about the width would only change how the row loops compile.
[[gnu::noinline]] bool CoveredRowTooLong(int width, int maskWidth, int pixelBytes)
{
    return (std::int64_t{width} + maskWidth - 1) * pixelBytes > INT32_MAX;
}

template <bool Max>
inline Ipp8u Extreme(Ipp8u a, Ipp8u b)
{
    return Max ? std::max(a, b) : std::min(a, b);
}

// out[k] = extreme of rows[k + r * step], r < rows, for k < bytes.
template <bool Max>
void VerticalExtreme_8u(const Ipp8u* top, int step, int rows, Ipp8u* out, int bytes)
{
    std::copy(top, top + bytes, out);
    for (int r = 1; r < rows; ++r) {
        const Ipp8u* row = RowAt(top, step, r);
        for (int k = 0; k < bytes; ++k)
            out[k] = Extreme<Max>(out[k], row[k]);
    }
}

// out[k] = extreme of line[k + i * nch], i < taps, for k < bytes.
template <bool Max>
void HorizontalExtreme_8u(const Ipp8u* line, int nch, int taps, Ipp8u* out, int bytes)
{
    std::copy(line, line + bytes, out);
    for (int i = 1; i < taps; ++i) {
        const Ipp8u* shifted = line + static_cast<std::ptrdiff_t>(i) * nch;
        for (int k = 0; k < bytes; ++k)
            out[k] = Extreme<Max>(out[k], shifted[k]);
    }
}

template <bool Max, int Nch>
IppStatus ExtremeFilter(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, ImageSize mask,
                        ImagePoint anchor)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (roi.width <= 0 || roi.height <= 0) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    if (IppStatus st = CheckMaskAnchor(mask, anchor)) return st;
    constexpr auto copy = Nch == 1 ? CopyImage_8u_C1R : Nch == 3 ? CopyImage_8u_C3R : CopyImage_8u_C4R;
    if (mask.width == 1 && mask.height == 1) return copy(src, srcStep, dst, dstStep, roi);

    const Ipp8u* origin = RowAt(src, srcStep, -anchor.y) - static_cast<std::ptrdiff_t>(Nch) * anchor.x;
    if (mask.width == 1 || mask.height == 1) {
        // One pass straight from the source: no work row needed. Rows of more
        // than INT_MAX bytes go in strips of whole pixels.
        constexpr std::ptrdiff_t kStrip = INT32_MAX / Nch * Nch;
        const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(roi.width) * Nch;
        for (int y = 0; y < roi.height; ++y)
            for (std::ptrdiff_t at = 0; at < rowBytes; at += kStrip) {
                const Ipp8u* top = RowAt(origin, srcStep, y) + at;
                Ipp8u* out = RowAt(dst, dstStep, y) + at;
                const int n = static_cast<int>(std::min(kStrip, rowBytes - at));
                if (mask.width == 1)
                    VerticalExtreme_8u<Max>(top, srcStep, mask.height, out, n);
                else
                    HorizontalExtreme_8u<Max>(top, Nch, mask.width, out, n);
            }
        return StatusOk;
    }
    if (CoveredRowTooLong(roi.width, mask.width, Nch)) return StatusNoMemory;
    const int bytes = roi.width * Nch;
    const int covered = (roi.width + mask.width - 1) * Nch;
    auto* columns = static_cast<Ipp8u*>(AlignedMalloc_8u(covered));
    if (columns == nullptr) return StatusNoMemory;
    for (int y = 0; y < roi.height; ++y) {
        VerticalExtreme_8u<Max>(RowAt(origin, srcStep, y), srcStep, mask.height, columns, covered);
        HorizontalExtreme_8u<Max>(columns, Nch, mask.width, RowAt(dst, dstStep, y), bytes);
    }
    AlignedFree(columns);
    return StatusOk;
}

} // namespace

OWN_DEFINE_MASK_FILTER(ippiFilterMin_8u_C1R, ExtremeFilter<false, 1>)
OWN_DEFINE_MASK_FILTER(ippiFilterMin_8u_C3R, ExtremeFilter<false, 3>)
OWN_DEFINE_MASK_FILTER(ippiFilterMin_8u_C4R, ExtremeFilter<false, 4>)
OWN_DEFINE_MASK_FILTER(ippiFilterMax_8u_C1R, ExtremeFilter<true, 1>)
OWN_DEFINE_MASK_FILTER(ippiFilterMax_8u_C3R, ExtremeFilter<true, 3>)
OWN_DEFINE_MASK_FILTER(ippiFilterMax_8u_C4R, ExtremeFilter<true, 4>)

} // namespace own
