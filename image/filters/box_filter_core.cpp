/*
 * Averages a rectangular window around each pixel by keeping one running sum per source column and
 * sliding over those sums. Both entry points only choose how many bytes make a pixel and how many
 * of them are averaged, then hand over to RowSums. For each output row RowSums slides along the
 * column sums, then moves them down one source row. Source rows are read again as they leave the
 * window, after output has been written, so src and dst must not overlap.
 */
#include "image/filters/box_filter_core.h"

#include "image/common/image_types.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"

#include <cstddef>
#include <cstdint>

namespace own {
namespace {

// pixel: bytes a pixel; filtered: its leading bytes averaged.
IppStatus RowSums(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height, int maskWidth,
                  int maskHeight, int anchorX, int anchorY, int pixel, int filtered)
{
    // Worked out in size_t, so large widths do not wrap an int before the limit test below.
    std::size_t bytes = sizeof(float) * static_cast<std::size_t>(filtered) *
                        (static_cast<std::size_t>(maskWidth) + static_cast<std::size_t>(width) + 2);
    bytes = (bytes + 15) & ~std::size_t{15};
    if (bytes > INT32_MAX) return StatusNoMemory; // more than one aligned block holds
    const int columns = maskWidth + width - 1;
    auto* sums = static_cast<float*>(AlignedMalloc_8u(static_cast<int>(bytes)));
    if (sums == nullptr) return StatusNoMemory;

    // Column sums are whole numbers, exact in floats while maskHeight x 255 < 2^24;
    // the running sums along a row are exact in doubles for any practical mask.
    const Ipp8u* origin = RowAt(src, srcStep, -anchorY) - static_cast<std::ptrdiff_t>(anchorX) * pixel;
    for (int col = 0; col < columns; ++col)
        for (int ch = 0; ch < filtered; ++ch) {
            int sum = 0;
            for (int r = 0; r < maskHeight; ++r)
                sum += RowAt(origin, srcStep, r)[col * pixel + ch];
            sums[col * filtered + ch] = static_cast<float>(sum);
        }

    const float scale = 1.0f / static_cast<float>(maskWidth * maskHeight);
    // Lifts a mean that the float scale puts a rounding error below a whole number.
    const long double lift = 9.0e-6f;
    for (int y = 0; y < height; ++y) {
        Ipp8u* out = RowAt(dst, dstStep, y);
        for (int ch = 0; ch < filtered; ++ch) {
            // Restarted for every row and channel, so nothing carries over from the row before.
            long double running = 0.0L;
            for (int k = 0; k < maskWidth; ++k)
                running += sums[k * filtered + ch];
            for (int x = 0; x < width; ++x) {
                // With a 100 x 100 mask over bytes of 255 the sum is 2550000; times the float
                // 0.0001 it is about 254.9999936, which would truncate to 254, and the lift brings
                // it to 255.
                out[x * pixel + ch] = static_cast<Ipp8u>(running * scale + lift);
                // No slide after the last pixel: it would use a column sum past the last one
                // filled.
                if (x + 1 < width) running += sums[(x + maskWidth) * filtered + ch] - sums[x * filtered + ch];
            }
        }
        // After the last output row the row below the window may not be readable, so the sums stay
        // put.
        if (y + 1 < height) {
            const Ipp8u* topRow = RowAt(origin, srcStep, y);
            const Ipp8u* belowRow = RowAt(origin, srcStep, y + maskHeight);
            for (int col = 0; col < columns; ++col)
                for (int ch = 0; ch < filtered; ++ch) {
                    float& s = sums[col * filtered + ch];
                    s = static_cast<float>(s + belowRow[col * pixel + ch] - topRow[col * pixel + ch]);
                }
        }
    }
    AlignedFree(sums);
    return StatusOk;
}

} // namespace

IppStatus BoxFilterRowSums_8u(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height,
                              int maskWidth, int maskHeight, int anchorX, int anchorY, int channels)
{
    // Four channels become four-byte pixels with three bytes averaged; the fourth byte of dst is
    // not written.
    return RowSums(src, srcStep, dst, dstStep, width, height, maskWidth, maskHeight, anchorX, anchorY, channels,
                   channels == 1 ? 1 : 3);
}

IppStatus BoxFilterRowSums_8u_C4(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height,
                                 int maskWidth, int maskHeight, int anchorX, int anchorY)
{
    return RowSums(src, srcStep, dst, dstStep, width, height, maskWidth, maskHeight, anchorX, anchorY, 4, 4);
}

} // namespace own
