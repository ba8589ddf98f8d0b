/*
 * Resizes a region of an interleaved image by averaging the source pixels that lie under each
 * destination pixel. ResizeSuperSampleEngine checks the arguments, clips the region, turns the two
 * factors into F and G, the source pixels per destination pixel on each axis, and picks the
 * element type. SuperSample then builds one destination row at a time: weighted source rows are
 * summed per column, those columns are summed per pixel, and the result is scaled by K. The source
 * row and the cut fraction carry over between destination rows, so they must be produced in order.
 */
#include "image/resize/resize.h"

#include "primitives/image_side/image_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace own {
namespace {

// Area averaging: each destination pixel is the mean of the F x G source
// pixels it covers, the cut pixels at its edges weighted by the covered
// fraction. Sums are 64-bit integers (whole ratios, integer elements) or
// extended-precision sums kept as long doubles, so large factors average
// correctly. A cut column or row that lies past the clipped ROI is skipped.
template <class T>
IppStatus SuperSample(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int c, int roiHeight, int dstW, int dstH,
                      long double F, long double G, long double K, int stride, int channels)
{
    // Each axis chooses its loop on its own. A factor of 0.5 gives exactly 2 and needs no cut
    // pixels; a factor of 1/3 rounded to double can give a ratio just off 3, which takes the
    // fractional loop and relies on its 1e-7 margins.
    const bool wholeF = F == std::floor(F), wholeG = G == std::floor(G);
    const int f = static_cast<int>(std::floor(F));
    const long double d = F - f;
    std::vector<long double> column(static_cast<std::size_t>(c) * channels);
    std::vector<long double> pixel(static_cast<std::size_t>(dstW) * channels);
    int row = 0; // next source row (ROI-relative)
    long double w = 0;
    auto addRow = [&](int r, long double weight) {
        if (r >= roiHeight) return; // the row below the region is never read
        // The step is in bytes, so it is applied before the cast to T, and widened first so that
        // row times step cannot overflow int.
        const T* s = reinterpret_cast<const T*>(src + static_cast<std::ptrdiff_t>(r) * srcStep);
        for (int x = 0; x < c; ++x)
            for (int ch = 0; ch < channels; ++ch)
                column[static_cast<std::size_t>(x) * channels + ch] += weight * s[x * stride + ch];
    };
    for (int j = 0; j < dstH; ++j) {
        std::fill(column.begin(), column.end(), 0.0L);
        if (wholeG) {
            const int n = static_cast<int>(G);
            for (int q = 0; q < n; ++q)
                addRow(row++, 1);
        } else if (j == 0) {
            const int n = static_cast<int>(std::floor(G));
            w = G - n;
            for (int q = 0; q < n; ++q)
                addRow(row++, 1);
            // row stays on the cut row here, because the next destination row takes the rest of
            // it.
            addRow(row, w);
        } else {
            // w is the share of the cut row already used above, so this row starts with the other
            // 1 - w. With G = 2.5, row 0 takes source rows 0, 1 and half of 2; row 1 takes the
            // other half of 2, then 3 and 4, which leaves w = 0; row 2 starts with all of source
            // row 5.
            const long double a = 1 - w;
            const int n = static_cast<int>(std::floor(G - a + 1e-7L));
            w = G - a - n;
            if (a > 1e-7L) addRow(row, a);
            ++row;
            for (int q = 0; q < n; ++q)
                addRow(row++, 1);
            if (w > 1e-7L) addRow(row, w);
        }
        // Horizontal sums per destination pixel.
        std::fill(pixel.begin(), pixel.end(), 0.0L);
        auto col = [&](int x, int ch) { return x < c ? column[static_cast<std::size_t>(x) * channels + ch] : 0.0L; };
        if (wholeF) {
            for (int p = 0; p < dstW; ++p)
                for (int ch = 0; ch < channels; ++ch)
                    for (int q = 0; q < f; ++q)
                        pixel[static_cast<std::size_t>(p) * channels + ch] += col(p * f + q, ch);
        } else {
            for (int ch = 0; ch < channels; ++ch) {
                long double sum = 0;
                for (int q = 0; q < f; ++q)
                    sum += col(q, ch);
                pixel[ch] = sum + d * col(f, ch);
            }
            int cut = f;
            long double C = d;
            for (int p = 1; p < dstW; ++p) {
                const long double r = 1 - C;
                // The margin keeps a length that rounding left just under a whole number from
                // losing a pixel. C can then be slightly negative, which the C > 1e-7 test treats
                // as no cut.
                const int m = static_cast<int>(std::floor(F - r + 1e-7L));
                C = F - r - m;
                for (int ch = 0; ch < channels; ++ch) {
                    long double sum = r > 1e-7L ? r * col(cut, ch) : 0.0L;
                    for (int q = 1; q <= m; ++q)
                        sum += col(cut + q, ch);
                    if (C > 1e-7L) sum += C * col(cut + m + 1, ch);
                    pixel[static_cast<std::size_t>(p) * channels + ch] = sum;
                }
                // Moves to the pixel where the next span starts. With F = 2.5, cut goes 2, 5, 7.
                cut += m + 1;
            }
        }
        T* out = reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(j) * dstStep);
        for (int p = 0; p < dstW; ++p)
            for (int ch = 0; ch < channels; ++ch) {
                const long double v = K * pixel[static_cast<std::size_t>(p) * channels + ch];
                // Adding a half before truncating rounds non-negative values to nearest, halves
                // up: a 2 x 2 block summing to 10 gives 2.5 and stores 3.
                if constexpr (std::is_floating_point_v<T>)
                    out[p * stride + ch] = static_cast<T>(v);
                else
                    out[p * stride + ch] = static_cast<T>(std::trunc(0.5L + v));
            }
    }
    return StatusOk;
}

} // namespace

IppStatus ResizeSuperSampleEngine(const void* src, int srcWidth, int srcHeight, int srcStep, ImageRect roi, void* dst,
                                  int dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor, int stride,
                                  int channels, ResizeElement element)
{
    if (IppStatus st = CheckResizeArguments(src, srcWidth, srcHeight, roi, dst, dstWidth, dstHeight, xFactor, yFactor))
        return st;
    roi.width = std::min(roi.width, srcWidth - roi.x);
    roi.height = std::min(roi.height, srcHeight - roi.y);
    if (!FitResizeLength(roi.width, xFactor, dstWidth) || !FitResizeLength(roi.height, yFactor, dstHeight))
        return kResizeTooSmall;
    const long double F = 1.0L / xFactor, G = 1.0L / yFactor, K = static_cast<long double>(xFactor) * yFactor;
    // Columns worth summing: the covered width plus a margin for the cut column, never past the
    // region. For dstWidth = 4 and F = 2.5 this is 13, or 10 in a region 10 wide.
    const int c = std::min(static_cast<int>((dstWidth + 1) * F) + 1, roi.width);
    // Must agree with the element types in the switch below, since it scales the region's x offset
    // to bytes.
    const int esize = element == ResizeElement::u8 ? 1 : (element == ResizeElement::u16 ? 2 : 4);
    const Ipp8u* start = static_cast<const Ipp8u*>(src) + static_cast<std::ptrdiff_t>(roi.y) * srcStep +
                         static_cast<std::ptrdiff_t>(roi.x) * stride * esize;
    auto* out = static_cast<Ipp8u*>(dst);
    switch (element) {
    case ResizeElement::u8:
        return SuperSample<Ipp8u>(start, srcStep, out, dstStep, c, roi.height, dstWidth, dstHeight, F, G, K, stride,
                                  channels);
    case ResizeElement::u16:
        return SuperSample<Ipp16u>(start, srcStep, out, dstStep, c, roi.height, dstWidth, dstHeight, F, G, K, stride,
                                   channels);
    default:
        return SuperSample<Ipp32f>(start, srcStep, out, dstStep, c, roi.height, dstWidth, dstHeight, F, G, K, stride,
                                   channels);
    }
}

} // namespace own
