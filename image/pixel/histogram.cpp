// Histograms over evenly spaced levels: the levels are laid out first (the
// first |r| gaps one longer in the direction of upper - lower), the samples
// counted once into 256 counters per channel, and each bin summed from the
// counters between its levels.

#include "image/common/c_helpers.h"
#include "image/pixel/byte_counts.h"
#include "image/pixel/point_ops.h"
#include "primitives/image_side/image_rows.h"

#include <algorithm>
#include <cstddef>

namespace own {
namespace {

// Builds per-channel histograms of byte images, with bins lying between computed levels. The
// public entry points validate their arguments, then a shared template writes the levels into the
// caller's arrays, counts the samples and sums the counts into bins. Levels must come before bins,
// because the summing reads them back from those arrays. n levels bound n - 1 bins, and n must be
// at least 2, or laying out the levels would divide by zero.
void EvenLevels(Ipp32s* levels, int n, Ipp32s lower, Ipp32s upper)
{
    // In 64 bits: the bounds may lie anywhere in the int32 range.
    const long long gaps = n - 1;
    const long long span = static_cast<long long>(upper) - lower;
    // Division truncates toward zero, so r takes the sign of span and |r| < gaps. Four levels from
    // 0 to 256 give q = 85, r = 1 and levels 0, 86, 171, 256; from 10 down to 0 they give q = -3,
    // r = -1 and levels 10, 6, 3, 0. The last level is exactly upper, since q * gaps + r equals
    // span.
    const long long q = span / gaps, r = span - q * gaps;
    const long long sign = r < 0 ? -1 : 1, longer = r < 0 ? -r : r;
    long long level = lower;
    levels[0] = lower;
    for (long long k = 0; k < gaps; ++k) {
        level += q + (k < longer ? sign : 0);
        levels[k + 1] = static_cast<Ipp32s>(level);
    }
}

// Bins are half open: a sample equal to a level belongs to the bin that starts there. With levels
// 0 and 255 the value 255 is left out; an upper level of 256 takes it in.
void SumBins(const Ipp32s* counts, const Ipp32s* levels, int n, Ipp32s* bins)
{
    for (int i = 0; i + 1 < n; ++i) {
        // Clamping keeps v inside the 256 counters when levels lie outside the byte range, with
        // 256 allowed as an exclusive end. Descending levels give hi <= lo, so their bin is 0.
        const int lo = std::clamp(levels[i], 0, 256), hi = std::clamp(levels[i + 1], 0, 256);
        Ipp32s sum = 0;
        for (int v = lo; v < hi; ++v)
            sum += counts[v];
        bins[i] = sum;
    }
}

// Pixel: bytes a pixel; Channels: the leading ones counted.
template <int Pixel, int Channels>
IppStatus Histogram(const Ipp8u* src, int srcStep, ImageSize roi, Ipp32s* const* bins, Ipp32s* const* levels,
                    const int* n, const Ipp32s* lower, const Ipp32s* upper)
{
    for (int c = 0; c < Channels; ++c)
        EvenLevels(levels[c], n[c], lower[c], upper[c]);
    Ipp32s counts[Channels][256];
    // CountBytes clears the counters itself; the other branch has to zero them before counting.
    if constexpr (Pixel == 1) {
        CountBytes(src, srcStep, roi, counts[0]);
    } else {
        for (auto& channel : counts)
            FillInt32(0, channel, 256);
        for (int y = 0; y < roi.height; ++y) {
            const Ipp8u* row = RowAt(src, srcStep, y);
            for (std::ptrdiff_t x = 0; x < roi.width; ++x)
                for (int c = 0; c < Channels; ++c)
                    ++counts[c][row[x * Pixel + c]];
        }
    }
    for (int c = 0; c < Channels; ++c)
        SumBins(counts[c], levels[c], n[c], bins[c]);
    return StatusOk;
}

template <int Pixel, int Channels>
IppStatus HistogramChannels(const Ipp8u* src, int srcStep, ImageSize roi, Ipp32s** bins, Ipp32s** levels, int* n,
                            Ipp32s* lower, Ipp32s* upper)
{
    // The arrays are checked before their elements are read, and nothing is written until every
    // check has passed.
    if (src == nullptr || bins == nullptr || levels == nullptr || n == nullptr || lower == nullptr || upper == nullptr)
        return StatusNullPointer;
    for (int c = 0; c < Channels; ++c) {
        if (bins[c] == nullptr || levels[c] == nullptr) return StatusNullPointer;
        if (n[c] < 2) return StatusLevelsError;
    }
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (srcStep < 1) return StatusStepError;
    return Histogram<Pixel, Channels>(src, srcStep, roi, bins, levels, n, lower, upper);
}

} // namespace

IppStatus ippiHistogramEven_8u_C1R(const Ipp8u* pSrc, int srcStep, ImageSize roi, Ipp32s* pHist, Ipp32s* pLevels,
                                   int nLevels, Ipp32s lowerLevel, Ipp32s upperLevel)
{
    if (pSrc == nullptr || pHist == nullptr || pLevels == nullptr) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (srcStep < 1) return StatusStepError;
    if (nLevels < 2) return StatusLevelsError;
    // The addresses of the scalar parameters serve as one-element arrays, which lets this form
    // share the per-channel template.
    return Histogram<1, 1>(pSrc, srcStep, roi, &pHist, &pLevels, &nLevels, &lowerLevel, &upperLevel);
}

#define OWN_HISTOGRAM(name, pixel, channels)                                                                           \
    IppStatus name(const Ipp8u* s, int ss, ImageSize roi, Ipp32s* bins[channels], Ipp32s* levels[channels],            \
                   int n[channels], Ipp32s lower[channels], Ipp32s upper[channels])                                    \
    {                                                                                                                  \
        return HistogramChannels<pixel, channels>(s, ss, roi, bins, levels, n, lower, upper);                          \
    }
OWN_HISTOGRAM(ippiHistogramEven_8u_C3R, 3, 3)
OWN_HISTOGRAM(ippiHistogramEven_8u_C4R, 4, 4)
OWN_HISTOGRAM(ippiHistogramEven_8u_AC4R, 4, 3)
#undef OWN_HISTOGRAM

} // namespace own
