/*
 * Reduces noise in 8-bit images by pulling each pixel toward the mean of its window, with a
 * strength set by the window's variance. Wiener holds the algorithm, and the WienerLayout types
 * adapt it to one, three or four bytes per pixel. Its rowStatistics step produces one row of means
 * and scaled variances while preparing raw sums for the next, so rows must be visited in order
 * from 0 with the two buffer pairs alternating. When the noise has to be estimated, a first pass
 * averages the variances and a second one filters. The size query and the filter share RowLength,
 * so their layouts agree.
 */
#include "image/filters/wiener.h"

#include "primitives/image_side/image_rows.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace own {
namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kInverse65025 = 1.5378700e-5f;

// Floats in each of the four work rows; the work buffer is 16 of them a
// row and 15 bytes of alignment slack.
std::int64_t RowLength(std::int64_t width, int maskWidth, int channels)
{
    // Adding 6 and clearing the low two bits gives a multiple of 4 with at least 3 floats to
    // spare: width 100 with a mask 5 wide gives 111, then 108.
    if (channels == 1) return (width + maskWidth + 6) & ~std::int64_t{3};
    return (channels * width + 6) & ~std::int64_t{3};
}
std::int64_t WorkBufferBytes(std::int64_t rowLength) { return 16 * rowLength + 15; }

// Sums the first three of Stride floats per pixel and writes sum only on success. With a stride of
// 4 the fourth float is skipped, which matters because the filter does not fill it in its work
// rows.
template <int Stride>
IppStatus SumRegion(const Ipp32f* src, int step, int width, int height, double sum[3])
{
    if (src == nullptr || sum == nullptr) return StatusNullPointer;
    if (width < 1 || height < 1) return StatusSizeError;
    if (step < 1) return StatusStepError;
    double s[3] = {0.0, 0.0, 0.0};
    for (int y = 0; y < height; ++y) {
        const Ipp32f* row = RowAt(src, step, y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                s[c] += row[x * Stride + c];
    }
    for (int c = 0; c < 3; ++c)
        sum[c] = s[c];
    return StatusOk;
}

template <int Stride>
IppStatus MeanRegion(const Ipp32f* src, int step, int width, int height, double mean[3])
{
    // SumRegion is given the local array, so a null mean has to be caught here.
    if (mean == nullptr) return StatusNullPointer;
    double sum[3];
    if (IppStatus st = SumRegion<Stride>(src, step, width, height, sum)) return st;
    const double scale = 1.0 / (static_cast<double>(width) * height);
    for (int c = 0; c < 3; ++c)
        mean[c] = sum[c] * scale;
    return StatusOk;
}

// Channels filtered, floats per pixel in the work rows, bytes per source pixel.
template <int Filtered, int FloatStride, int PixelBytes>
struct WienerLayout {
    static constexpr int filtered = Filtered, floatStride = FloatStride, pixelBytes = PixelBytes;
};

template <class L>
IppStatus Wiener(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, IppiSize mask, IppiPoint anchor,
                 Ipp32f* noise, Ipp8u* buffer)
{
    constexpr int F = L::filtered, FS = L::floatStride, P = L::pixelBytes;
    if (src == nullptr || dst == nullptr || noise == nullptr || buffer == nullptr) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (mask.width < 2 || mask.height < 2) return StatusMaskSizeError;
    if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height) return StatusAnchorError;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    // Written as a negated range test so that a NaN is refused as well.
    for (int c = 0; c < F; ++c)
        if (!(noise[c] >= 0.0f && noise[c] < 1.0f)) return kNoiseRangeError;

    const int width = roi.width, height = roi.height, mw = mask.width, mh = mask.height;
    const std::int64_t rowLength = RowLength(width, mw, F == 1 ? 1 : (FS == 3 ? 3 : 4));
    // No work buffer the size query reports can hold rows this long.
    if (WorkBufferBytes(rowLength) > INT32_MAX) return StatusSizeError;
    // The limit just tested keeps R and the offsets up to 3 * R within int.
    const int R = static_cast<int>(rowLength);
    const float inverseN = 1.0f / static_cast<float>(std::int64_t{mw} * mh);
    auto* rows = reinterpret_cast<float*>(buffer + ((16 - reinterpret_cast<std::uintptr_t>(buffer) % 16) % 16));
    float* sum[2] = {rows, rows + R};
    float* sq[2] = {rows + 2 * R, rows + 3 * R};
    // Top left corner of the window of output pixel (0, 0). With mask width 5 and anchor.x = 1 it
    // lies 3 pixels left of src, and the window of x spans x - 3 to x + 1.
    const Ipp8u* origin =
        RowAt(src, srcStep, -(mh - 1 - anchor.y)) - static_cast<std::ptrdiff_t>(mw - 1 - anchor.x) * P;

    // Window statistics of output row y into sum[cur] / sq[cur] (first row) and
    // the next row's sums into the other pair; then finalise the current pair
    // into means and variances clamped at nu.
    auto rowStatistics = [&](int y, int cur, const float* nuClamp) {
        const Ipp8u* top = RowAt(origin, srcStep, y);
        if (y == 0) {
            for (int c = 0; c < F; ++c) {
                std::int64_t s = 0, q = 0;
                for (int r = 0; r < mh; ++r)
                    for (int j = 0; j < mw; ++j) {
                        const int v = RowAt(top, srcStep, r)[j * P + c];
                        s += v;
                        q += v * v;
                    }
                for (int x = 0; x < width; ++x) {
                    // Slides the window one pixel right: column x - 1 + mw enters and column x - 1
                    // leaves. The sums are integers, so no error builds up along the row.
                    if (x > 0)
                        for (int r = 0; r < mh; ++r) {
                            const Ipp8u* row = RowAt(top, srcStep, r);
                            const int in = row[(x - 1 + mw) * P + c], out = row[(x - 1) * P + c];
                            s += in - out;
                            q += in * in - out * out;
                        }
                    // A float holds whole numbers exactly up to 2^24 = 16777216, so the squared
                    // sums stay exact for masks of up to 258 pixels (258 * 65025 = 16776450).
                    // Larger masks may be rounded here and in the step to the next row.
                    sum[cur][x * FS + c] = static_cast<float>(s);
                    sq[cur][x * FS + c] = static_cast<float>(q);
                }
            }
        }
        // Must run before the current pair is finalised below, since it needs the raw sums. The
        // window one row down drops its top row and gains the row mh below that. The last output
        // row skips this, so no source row past its window is read.
        if (y + 1 < height) {
            const Ipp8u* below = RowAt(top, srcStep, mh);
            for (int c = 0; c < F; ++c) {
                std::int64_t ts = 0, tq = 0, bs = 0, bq = 0;
                for (int j = 0; j < mw; ++j) {
                    const int t = top[j * P + c], b = below[j * P + c];
                    ts += t, tq += t * t, bs += b, bq += b * b;
                }
                for (int x = 0; x < width; ++x) {
                    if (x > 0) {
                        const int tin = top[(x - 1 + mw) * P + c], tout = top[(x - 1) * P + c];
                        const int bin = below[(x - 1 + mw) * P + c], bout = below[(x - 1) * P + c];
                        ts += tin - tout, tq += tin * tin - tout * tout;
                        bs += bin - bout, bq += bin * bin - bout * bout;
                    }
                    const std::size_t i = static_cast<std::size_t>(x) * FS + c;
                    sum[1 - cur][i] = static_cast<float>(static_cast<double>(sum[cur][i]) - ts + bs);
                    sq[1 - cur][i] = static_cast<float>(static_cast<double>(sq[cur][i]) - tq + bq);
                }
            }
        }
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < F; ++c) {
                const std::size_t i = static_cast<std::size_t>(x) * FS + c;
                const double s = sum[cur][i], q = sq[cur][i];
                // This is the sum of squared deviations, N times the variance: the values 1, 1, 3,
                // 3 have s = 8 and q = 20, giving 20 - 64 / 4 = 4, while their variance is 1. The
                // noise terms carry the same factor.
                float v = static_cast<float>(q - s * s * static_cast<double>(inverseN));
                // Clamping at the noise keeps the gain from turning negative; with a zero clamp it
                // removes small negative results of rounding.
                if (v < nuClamp[c]) v = nuClamp[c];
                sq[cur][i] = v;
                sum[cur][i] = static_cast<float>(s * static_cast<double>(inverseN));
            }
    };

    bool estimate = false;
    for (int c = 0; c < F; ++c)
        if (!(std::fabs(noise[c]) >= kFloatEpsilon)) estimate = true;
    double nu[3] = {0, 0, 0};     // the noise term of the gain
    float nuClamp[3] = {0, 0, 0}; // and of the clamp
    if (!estimate) {
        for (int c = 0; c < F; ++c) {
            // Scales the normalised noise to the units of the statistics, by 255 squared and by
            // the window area. Noise 0.01 with a 3x3 mask gives 0.01 * 65025 * 9 = 5852.25.
            const double v = static_cast<double>(noise[c]) * 65025.0 * mw * mh;
            nuClamp[c] = static_cast<float>(v);
            // With three channels nu equals the rounded clamp, so a window clamped there has a
            // gain of exactly 0. With one channel nu keeps double precision.
            nu[c] = F == 1 ? v : static_cast<double>(nuClamp[c]);
        }
    } else {
        const float zero[3] = {0, 0, 0};
        double acc[3] = {0, 0, 0};
        int cur = 0;
        // This pass uses only the variances and writes nothing to dst.
        for (int y = 0; y < height; ++y) {
            rowStatistics(y, cur, zero);
            if constexpr (F == 1) {
                Ipp32f mean = 0;
                MeanVector_32f(sq[cur], width, &mean, 0);
                acc[0] += mean;
            } else {
                double mean[3] = {0, 0, 0};
                MeanRegion<FS>(sq[cur], R * static_cast<int>(sizeof(float)), width, 1, mean);
                for (int c = 0; c < 3; ++c)
                    acc[c] += mean[c];
            }
            cur = 1 - cur;
        }
        for (int c = 0; c < F; ++c) {
            const double a = acc[c] / height;
            nuClamp[c] = static_cast<float>(a);
            nu[c] = F == 1 ? a : static_cast<double>(nuClamp[c]);
            // Undoes the scaling, so the caller gets the estimate in the normalised units of the
            // input.
            noise[c] = static_cast<float>(a * static_cast<double>(kInverse65025) * static_cast<double>(inverseN));
        }
    }

    // Starts again at row 0, where rowStatistics rebuilds its sums from the source, so what the
    // estimating pass left in the buffer does not matter.
    int cur = 0;
    for (int y = 0; y < height; ++y) {
        rowStatistics(y, cur, nuClamp);
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < F; ++c) {
                const std::size_t i = static_cast<std::size_t>(x) * FS + c;
                const double mu = sum[cur][i], var = sq[cur][i];
                // With mu = 100, a pixel of 120, var = 400 and nu = 100 the gain is 0.75 and the
                // result 115. A zero var can occur only when the clamp is 0.
                const double value = var == 0.0 ? mu : mu + (s[x * P + c] - mu) * (var - nu[c]) / var;
                // The cast truncates, so 115.9 is stored as 115.
                d[x * P + c] = static_cast<Ipp8u>(value);
            }
        cur = 1 - cur;
    }
    return StatusOk;
}

} // namespace

IppStatus MeanRegion_32f_C3(const Ipp32f* src, int step, int width, int height, double mean[3], int)
{
    return MeanRegion<3>(src, step, width, height, mean);
}
IppStatus MeanRegion_32f_AC4(const Ipp32f* src, int step, int width, int height, double mean[3], int)
{
    return MeanRegion<4>(src, step, width, height, mean);
}

IppStatus MeanVector_32f(const Ipp32f* src, int count, Ipp32f* mean, int)
{
    if (src == nullptr || mean == nullptr) return StatusNullPointer;
    if (count < 1) return StatusSizeError;
    double odd = 0.0, even = 0.0;
    int i = 0;
    // Even and odd positions are added up separately in groups of four, then up to three remaining
    // values join the total. Another order of additions could change the last bits of the mean,
    // and with it the estimated noise.
    for (; i + 4 <= count; i += 4) {
        odd += src[i + 1];
        odd += src[i + 3];
        even += src[i];
        even += src[i + 2];
    }
    double total = odd + even;
    for (; i < count; ++i)
        total += src[i];
    *mean = static_cast<Ipp32f>(total / count);
    return StatusOk;
}

IppStatus ippiFilterWiener_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                  IppiSize maskSize, IppiPoint anchor, Ipp32f noise[], Ipp8u* pBuffer)
{
    return Wiener<WienerLayout<1, 1, 1>>(pSrc, srcStep, pDst, dstStep, dstRoiSize, maskSize, anchor, noise, pBuffer);
}
IppStatus ippiFilterWiener_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                  IppiSize maskSize, IppiPoint anchor, Ipp32f noise[], Ipp8u* pBuffer)
{
    return Wiener<WienerLayout<3, 3, 3>>(pSrc, srcStep, pDst, dstStep, dstRoiSize, maskSize, anchor, noise, pBuffer);
}
// Filters three of the four bytes; the fourth byte of each destination pixel is not written.
IppStatus ippiFilterWiener_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize dstRoiSize,
                                   IppiSize maskSize, IppiPoint anchor, Ipp32f noise[], Ipp8u* pBuffer)
{
    return Wiener<WienerLayout<3, 4, 4>>(pSrc, srcStep, pDst, dstStep, dstRoiSize, maskSize, anchor, noise, pBuffer);
}

IppStatus ippiFilterWienerGetBufferSize(IppiSize dstRoiSize, IppiSize maskSize, int channels, int* pBufferSize)
{
    if (pBufferSize == nullptr) return StatusNullPointer;
    if (dstRoiSize.width < 1 || dstRoiSize.height < 1) return StatusSizeError;
    if (channels != 1 && channels != 3 && channels != 4) return kChannelCountError;
    if (maskSize.width < 2 || maskSize.height < 2) return StatusMaskSizeError;
    // The channel count must match the filter: at width 100, three channels give 16 * 304 + 15 =
    // 4879 bytes, while the AC4 filter needs the 16 * 404 + 15 = 6479 reported for four.
    return StoreBufferSize(WorkBufferBytes(RowLength(dstRoiSize.width, maskSize.width, channels)), pBufferSize);
}

} // namespace own
