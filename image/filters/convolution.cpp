// The general integer convolution of 8-bit images (declared with the fixed
// filters): any kernel, any anchor, any non-zero divisor.

#include "image/filters/fixed_mask_filters.h"

#include <cstddef>

namespace {

// How a sum is divided, chosen once per call: 1 passes it on, a positive power
// of two shifts with rounding, anything else multiplies by the single-precision
// reciprocal (so exact halves round by that reciprocal's error).
struct DivisorPlan {
    int method; // 0 = divisor 1, 1 = shift, 2 = reciprocal
    int shift;
    int addend;
    float reciprocal;
};

DivisorPlan PrepareDivisor(int divisor)
{
    if (divisor == 1) return {0, 0, 0, 1.0f};
    if (divisor > 0 && (divisor & (divisor - 1)) == 0) {
        int k = 0;
        while ((1 << k) != divisor) ++k;
        return {1, k, 1 << (k - 1), 1.0f};
    }
    return {2, 0, 0, static_cast<float>(1.0 / divisor)};
}

Ipp8u Divide(int sum, const DivisorPlan& plan)
{
    long long v = 0;
    switch (plan.method) {
    case 0: v = sum; break;
    case 1: v = sum <= 0 ? 0 : (static_cast<long long>(sum) + plan.addend) >> plan.shift; break;
    default: {
        // The integer times the float reciprocal is exact at extended precision.
        const long double q = static_cast<long double>(sum) * static_cast<long double>(plan.reciprocal);
        v = q <= 0 ? 0 : static_cast<long long>(q + 0.5L);
    }
    }
    return static_cast<Ipp8u>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

template <int PixelBytes, int Channels>
IppStatus Convolve(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp32s* kernel,
                   ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    if (!src || !dst || !kernel) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1 || kernelSize.width < 1 || kernelSize.height < 1) return StatusSizeError;
    if (divisor == 0) return StatusDivisorError;
    if (static_cast<long long>(srcStep) < static_cast<long long>(PixelBytes) * (roi.width + kernelSize.width - 1) ||
        static_cast<long long>(dstStep) < static_cast<long long>(PixelBytes) * roi.width)
        return StatusStepError;

    const DivisorPlan plan = PrepareDivisor(divisor);
    const int kw = kernelSize.width, kh = kernelSize.height;
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* d = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
        for (int x = 0; x < roi.width; ++x) {
            // The window's top-left pixel meets the kernel's last coefficient.
            const Ipp8u* window = src + static_cast<std::ptrdiff_t>(y + anchor.y - kh + 1) * srcStep +
                                  static_cast<std::ptrdiff_t>(x + anchor.x - kw + 1) * PixelBytes;
            int sums[Channels] = {};
            for (int wy = 0; wy < kh; ++wy) {
                const Ipp8u* row = window + static_cast<std::ptrdiff_t>(wy) * srcStep;
                const Ipp32s* k = kernel + static_cast<std::ptrdiff_t>(kh - 1 - wy) * kw + (kw - 1);
                for (int wx = 0; wx < kw; ++wx, --k)
                    for (int c = 0; c < Channels; ++c) sums[c] += *k * row[wx * PixelBytes + c];
            }
            for (int c = 0; c < Channels; ++c) d[x * PixelBytes + c] = Divide(sums[c], plan);
        }
    }
    return StatusOk;
}

} // namespace

namespace own {

IppStatus ippiFilter_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                            const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    return Convolve<1, 1>(pSrc, srcStep, pDst, dstStep, dstRoiSize, pKernel, kernelSize, anchor, divisor);
}
IppStatus ippiFilter_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                            const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    return Convolve<3, 3>(pSrc, srcStep, pDst, dstStep, dstRoiSize, pKernel, kernelSize, anchor, divisor);
}
IppStatus ippiFilter_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,
                             const Ipp32s* pKernel, ImageSize kernelSize, ImagePoint anchor, int divisor)
{
    return Convolve<4, 3>(pSrc, srcStep, pDst, dstStep, dstRoiSize, pKernel, kernelSize, anchor, divisor);
}

} // namespace own
