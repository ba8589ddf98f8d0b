/*
 * Applies a one-dimensional float kernel to 8-bit images, either down the columns or along the
 * rows. The public entry points fix the channel count and forward to one of two loops, which check
 * the arguments, form each sum in double and turn it into a byte with ToByte. The column loop
 * works on plain bytes, since a byte and its vertical neighbours belong to the same channel, while
 * the row loop has to step by whole pixels. No state is kept between calls.
 */
#include "image/filters/row_column_filters.h"

#include "primitives/image_side/image_rows.h"

#include <cstddef>
#include <cstdint>

namespace own {
namespace {

// Rounds by adding one half and truncating, so 2.5 becomes 3. The range test must come before the
// cast, because converting a double outside the byte range is undefined. A NaN fails each
// comparison and ends as 0.
Ipp8u ToByte(double v)
{
    if (v > 0) v += 0.5;
    if (v > 255.0) return 255;
    if (v >= 0) return static_cast<Ipp8u>(v);
    return 0;
}

// The window reaches anchor - (n - 1) .. anchor around each pixel; an anchor
// outside the kernel would send it anywhere (-34, after the other checks).
// Out of line, so that what it proves leaves the row loops as they compiled.
[[gnu::noinline]] bool AnchorOutside(int anchor, int n) { return anchor < 0 || anchor >= n; }

// Column filter over rows of `bytes` bytes: never mixes neighbouring bytes.
IppStatus Columns(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, std::ptrdiff_t bytes, int height,
                  const Ipp32f* k, int n, int anchor)
{
    if (src == nullptr || dst == nullptr || k == nullptr) return StatusNullPointer;
    if (bytes < 1 || height < 1 || n < 1) return StatusSizeError;
    if (srcStep < bytes || dstStep < bytes) return StatusStepError;
    if (AnchorOutside(anchor, n)) return StatusAnchorError;
    for (int y = 0; y < height; ++y) {
        Ipp8u* d = RowAt(dst, dstStep, y);
        // First source row of the window, where the last tap applies: with n = 3 and anchor = 1
        // the sum covers rows y - 1 to y + 1, k[2] weighing y - 1 and k[0] weighing y + 1. Unless
        // anchor is n - 1, it lies above src for the first rows.
        const Ipp8u* top = RowAt(RowAt(src, srcStep, y), srcStep, anchor - (n - 1));
        for (std::ptrdiff_t x = 0; x < bytes; ++x) {
            double sum = 0.0;
            for (int i = n - 1; i >= 0; --i)
                sum += static_cast<double>(k[i]) * RowAt(top, srcStep, n - 1 - i)[x];
            d[x] = ToByte(sum);
        }
    }
    return StatusOk;
}

template <int Channels>
IppStatus Rows(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f* k, int n, int anchor)
{
    if (src == nullptr || dst == nullptr || k == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi) || n < 1) return StatusSizeError;
    // The 64-bit arithmetic keeps a large width from overflowing. For three channels, width 10 and
    // n = 5 the source step must be at least 42 and the destination step at least 30.
    if (srcStep < Channels * (std::int64_t{roi.width} + n - 1) || dstStep < Channels * std::int64_t{roi.width})
        return StatusStepError;
    if (AnchorOutside(anchor, n)) return StatusAnchorError;
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* d = RowAt(dst, dstStep, y);
        const Ipp8u* s = RowAt(src, srcStep, y);
        for (std::ptrdiff_t x = 0; x < roi.width; ++x)
            for (int c = 0; c < Channels; ++c) {
                // Channel c of the leftmost pixel in the window; adding multiples of Channels
                // below stays on that channel.
                const Ipp8u* left = s + (x + anchor - (n - 1)) * Channels + c;
                double sum = 0.0;
                for (int i = n - 1; i >= 0; --i)
                    sum += static_cast<double>(k[i]) * left[(n - 1 - i) * Channels];
                d[x * Channels + c] = ToByte(sum);
            }
    }
    return StatusOk;
}

} // namespace

IppStatus ippiFilterColumn32f_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                     const Ipp32f* pKernel, int kernelSize, int anchor)
{
    return Columns(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, pKernel, kernelSize, anchor);
}
IppStatus ippiFilterColumn32f_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                     const Ipp32f* pKernel, int kernelSize, int anchor)
{
    // Tested ahead of Columns so that a bad width wins over a null pointer; Columns itself tests
    // the pointers first.
    if (roiSize.width < 1) return StatusSizeError;
    return Columns(pSrc, srcStep, pDst, dstStep, 3 * std::ptrdiff_t{roiSize.width}, roiSize.height, pKernel, kernelSize,
                   anchor);
}
IppStatus ippiFilterColumn32f_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                     const Ipp32f* pKernel, int kernelSize, int anchor)
{
    if (roiSize.width < 1) return StatusSizeError;
    return Columns(pSrc, srcStep, pDst, dstStep, 4 * std::ptrdiff_t{roiSize.width}, roiSize.height, pKernel, kernelSize,
                   anchor);
}
IppStatus ippiFilterRow32f_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                  const Ipp32f* pKernel, int kernelSize, int anchor)
{
    return Rows<1>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel, kernelSize, anchor);
}
IppStatus ippiFilterRow32f_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                  const Ipp32f* pKernel, int kernelSize, int anchor)
{
    return Rows<3>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel, kernelSize, anchor);
}
IppStatus ippiFilterRow32f_8u_C4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                  const Ipp32f* pKernel, int kernelSize, int anchor)
{
    return Rows<4>(pSrc, srcStep, pDst, dstStep, roiSize, pKernel, kernelSize, anchor);
}

} // namespace own
