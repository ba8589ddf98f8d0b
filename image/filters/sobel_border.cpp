/*
 * Computes 3x3 or 5x5 Sobel responses of an 8-bit image as two one-dimensional passes. The public
 * filters choose the kernel pair by a template flag, SobelBorder validates and picks the mask
 * size, and SobelEngine works in the caller's buffer. The engine first fills a ring with the row
 * sums of the K source rows around row 0, then for each output row combines the ring vertically
 * and replaces its oldest entry. BorderIndex supplies the source position for pixels outside the
 * image.
 */
#include "image/filters/sobel_border.h"

#include "primitives/image_side/image_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace own {

// n must be at least 1. For n = 5, p = -1 gives 0 with type 1, 4 with type 2, 1 with type 3 and 0
// with type 4; p = 5 gives 4, 0, 3 and 4.
int BorderIndex(int p, int n, int type)
{
    if (p >= 0 && p < n) return p;
    switch (type) {
    case 1: return p < 0 ? 0 : n - 1;
    // The C++ remainder keeps the sign of p, so n is added and a second remainder taken: -1 % 5 is
    // -1, which becomes 4.
    case 2: return ((p % n) + n) % n;
    case 3: {
        // The period would be 0 for a single pixel, and the remainder below would divide by it.
        if (n == 1) return 0;
        const int period = 2 * n - 2;
        const int m = ((p % period) + period) % period;
        return m < n ? m : period - m;
    }
    case 4: {
        const int period = 2 * n;
        const int m = ((p % period) + period) % period;
        return m < n ? m : period - 1 - m;
    }
    default: return 0;
    }
}

namespace {

constexpr int kMask3 = 33, kMask5 = 55;

// Row and column kernels of the two filters, lowest coordinate first.
template <bool Horizontal, int K>
struct SobelKernels;
// The horizontal filter smooths along the row and subtracts the rows above from those below, so
// brightness growing downward gives a positive response.
template <>
struct SobelKernels<true, 3> {
    static constexpr int row[3] = {1, 2, 1}, column[3] = {-1, 0, 1};
};
template <>
struct SobelKernels<true, 5> {
    static constexpr int row[5] = {1, 4, 6, 4, 1}, column[5] = {-1, -2, 0, 2, 1};
};
// The positive weights are on the left here, so brightness growing to the right gives a negative
// response.
template <>
struct SobelKernels<false, 3> {
    static constexpr int row[3] = {1, 0, -1}, column[3] = {1, 2, 1};
};
template <>
struct SobelKernels<false, 5> {
    static constexpr int row[5] = {1, 2, 0, -2, -1}, column[5] = {1, 4, 6, 4, 1};
};

std::ptrdiff_t RoundUp(std::ptrdiff_t v, std::ptrdiff_t m) { return (v + m - 1) / m * m; }

Ipp8u* Align32(Ipp8u* p)
{
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return p + ((32 - a % 32) % 32);
}

// The engine. The work buffer holds, 32-byte aligned: the extended source row
// (width + 4 bytes, the border pixels on both sides) and a ring of K
// intermediate rows of W8 16-bit elements; far less than the reported size.
template <bool Horizontal, int K>
void SobelEngine(const Ipp8u* src, int srcStep, Ipp16s* dst, int dstStep, int width, int height, int border,
                 Ipp8u value, Ipp8u* buffer)
{
    using W = SobelKernels<Horizontal, K>;
    constexpr int r = K / 2;
    const std::ptrdiff_t w8 = RoundUp(width, 8);
    Ipp8u* base = Align32(buffer);
    Ipp8u* extended = base;
    auto* ring = reinterpret_cast<Ipp16s*>(base + RoundUp(std::ptrdiff_t{width} + 2 * r, 32));
    Ipp16s* rows[K]; // ring slot of source rows y - r .. y + r

    // Intermediate row of source row sy (outside the image by the border rule;
    // a constant border row is a row of the border value).
    auto rowPass = [&](int sy, Ipp16s* out) {
        // Decided before BorderIndex is called, which returns 0 for type 0 and would bring in the
        // image's first row.
        const bool constantRow = border == 0 && (sy < 0 || sy >= height);
        if (constantRow) {
            std::fill(extended, extended + width + 2 * r, value);
        } else {
            const Ipp8u* s = RowAt(src, srcStep, BorderIndex(sy, height, border));
            std::copy(s, s + width, extended + r);
            // For width 100 and r = 2 the left border pixels go to 1 and 0, the right ones to 102
            // and 103.
            for (int i = 1; i <= r; ++i) {
                extended[r - i] = border == 0 ? value : s[BorderIndex(-i, width, border)];
                extended[std::ptrdiff_t{width} + r - 1 + i] =
                    border == 0 ? value : s[BorderIndex(width - 1 + i, width, border)];
            }
        }
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int j = 0; j < K; ++j)
                sum += W::row[j] * extended[x + j];
            // The largest row sum is 16 * 255 = 4080, from the 5-tap smoothing kernel, so it fits
            // 16 bits.
            out[x] = static_cast<Ipp16s>(sum);
        }
    };

    for (int j = 0; j < K; ++j) {
        rows[j] = ring + j * w8;
        rowPass(j - r, rows[j]);
    }
    for (int y = 0; y < height; ++y) {
        Ipp16s* d = RowAt(dst, dstStep, y);
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int j = 0; j < K; ++j)
                sum += W::column[j] * rows[j][x];
            // Results reach at most 4080 * 3 = 12240 in magnitude, so the casts lose nothing.
            d[x] = static_cast<Ipp16s>(static_cast<std::uint16_t>(sum));
        }
        // Rotates the pointers, not the data: the slot of row y - r leaves the window and takes
        // row y + 1 + r. The slots must stay in source order because the column kernel is indexed
        // by position. After the last output row no further row is computed.
        if (y + 1 < height) {
            Ipp16s* reuse = rows[0];
            std::copy(rows + 1, rows + K, rows);
            rows[K - 1] = reuse;
            rowPass(y + 1 + r, reuse);
        }
    }
}

template <bool Horizontal>
IppStatus SobelBorder(const Ipp8u* src, int srcStep, Ipp16s* dst, int dstStep, IppiSize roi, int mask, int border,
                      Ipp8u value, Ipp8u* buffer)
{
    if (src == nullptr || dst == nullptr || buffer == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep < roi.width || dstStep < 2 * std::int64_t{roi.width}) return StatusStepError;
    if (dstStep % 2 != 0) return StatusNotEvenStepError;
    if (border < 0 || border > 4) return StatusBorderError;
    if (mask == kMask3)
        SobelEngine<Horizontal, 3>(src, srcStep, dst, dstStep, roi.width, roi.height, border, value, buffer);
    else if (mask == kMask5)
        SobelEngine<Horizontal, 5>(src, srcStep, dst, dstStep, roi.width, roi.height, border, value, buffer);
    else
        return StatusMaskSizeError;
    return StatusOk;
}

IppStatus SobelBufferSize(IppiSize roi, int mask, int* size)
{
    if (size == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (mask != kMask3 && mask != kMask5) return StatusMaskSizeError;
    const std::int64_t k = mask == kMask3 ? 3 : 5;
    const std::int64_t w16 = RoundUp(roi.width, 16);
    // For width 100 and a 3x3 mask, w16 is 112 and the result 42 * 112 + 372 = 5076 bytes; the
    // height plays no part.
    return StoreBufferSize(2 * w16 * (2 * k + 15) + 12 * k + 184 + 2 * (4 * k + 64), size);
}

} // namespace

IppStatus ippiFilterSobelHorizBorder_8u16s_C1R(const Ipp8u* pSrc, int srcStep, Ipp16s* pDst, int dstStep,
                                               IppiSize roiSize, int mask, int borderType, Ipp8u borderValue,
                                               Ipp8u* pBuffer)
{
    return SobelBorder<true>(pSrc, srcStep, pDst, dstStep, roiSize, mask, borderType, borderValue, pBuffer);
}
IppStatus ippiFilterSobelVertBorder_8u16s_C1R(const Ipp8u* pSrc, int srcStep, Ipp16s* pDst, int dstStep,
                                              IppiSize roiSize, int mask, int borderType, Ipp8u borderValue,
                                              Ipp8u* pBuffer)
{
    return SobelBorder<false>(pSrc, srcStep, pDst, dstStep, roiSize, mask, borderType, borderValue, pBuffer);
}
IppStatus ippiFilterSobelHorizGetBufferSize_8u16s_C1R(IppiSize roiSize, int mask, int* pBufferSize)
{
    return SobelBufferSize(roiSize, mask, pBufferSize);
}
IppStatus ippiFilterSobelVertGetBufferSize_8u16s_C1R(IppiSize roiSize, int mask, int* pBufferSize)
{
    return SobelBufferSize(roiSize, mask, pBufferSize);
}

} // namespace own
