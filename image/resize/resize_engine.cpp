/*
 * Resizes an image region in two separable passes: source rows are resampled horizontally to the
 * destination width, then neighbouring resampled rows are blended vertically. The entry points go
 * through argument checks, a change to a simpler mode for very small sources, clipping of the ROI
 * and fitting of the destination, in that order, because later steps rely on the earlier limits.
 * Both axes are then planned once as source indices with fractions or weights, and the row kernels
 * follow these plans without checking the image bounds for linear and cubic again. A small row
 * cache links the two passes. The work memory is sized before a kernel runs, so its size and the
 * way the kernels divide it must be changed together.
 */
#include "image/resize/resize.h"

#include "image/resize/cubic_rows_8u.h"
#include "image/resize/linear_blend_8u.h"
#include "image/resize/linear_stride_8u.h"
#include "image/resize/nearest_rows_8u.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"
#include "primitives/support/simd_dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace own {
namespace {

// An aligned work block of Part-format memory, released with the call.
template <class T>
class WorkBlock {
public:
    // A byte count above 0x7FFFFFF0 is passed on as -1, because narrowing it to int could wrap to
    // a smaller size that looks valid. The constructor reports nothing itself: users test get()
    // for null before they touch the elements, which are not initialised here.
    explicit WorkBlock(std::size_t count)
        : data_(static_cast<T*>(
              AlignedMalloc_8u(count * sizeof(T) > 0x7FFFFFF0u ? -1 : static_cast<int>(count * sizeof(T)))))
    {}
    ~WorkBlock() { AlignedFree(data_); }
    // Copying is disabled because two blocks holding the same pointer would both release it.
    WorkBlock(const WorkBlock&) = delete;
    WorkBlock& operator=(const WorkBlock&) = delete;
    T* get() const { return data_; }
    T& operator[](std::size_t i) const { return data_[i]; }

private:
    T* data_;
};

} // namespace

// The order of the tests decides which status a call with several bad arguments gets. An ROI that
// starts inside the source but runs past its far edge passes; ResizeEngine clips it afterwards,
// and the origin test here guarantees that at least one pixel then remains.
IppStatus CheckResizeArguments(const void* src, int srcWidth, int srcHeight, ImageRect roi, const void* dst,
                               int dstWidth, int dstHeight, double xFactor, double yFactor)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (srcWidth <= 0 || srcHeight <= 0 || roi.x < 0 || roi.y < 0 || roi.width <= 0 || roi.height <= 0)
        return StatusSizeError;
    if (roi.x >= srcWidth || roi.y >= srcHeight) return StatusNoRoiOverlap;
    if (dstWidth <= 0 || dstHeight <= 0) return StatusSizeError;
    // Written as a negated comparison so that a NaN factor is rejected along with zero and
    // negative ones.
    if (!(xFactor > 0) || !(yFactor > 0)) return StatusResizeFactorError;
    return StatusOk;
}

// With an ROI of 10 and a factor of 0.25 the scaled length is 2.5, so a destination of 5 is cut to
// 2 while one of 1 stays 1. With an ROI of 3 and a factor of 0.2 the length is 0.6, which gives
// one pixel; an ROI of 2 gives 0.4 and fails. A destination shorter than the scaled ROI is kept
// and simply receives its first part, since the sampling step comes from the factor and not from
// this length.
bool FitResizeLength(int roiLength, double factor, int& dstLength)
{
    // The small addend keeps products that should be whole from being truncated one too low. In
    // extended precision 10 x 0.3 comes out just under 3, because the double 0.3 is slightly
    // small.
    const long double a = static_cast<long double>(roiLength) * factor + 1e-7L;
    const int n = static_cast<int>(a);
    if (dstLength > n) {
        if (n > 0)
            dstLength = n;
        else if (a >= 0.5L)
            dstLength = 1;
        else
            return false;
    }
    return true;
}

namespace {

// The source positions of one axis: index k (in ROI pixels) and the fraction
// or weight that the mode gives each destination pixel.
struct AxisPlan {
    // Relative to the ROI start and not to the image. It can be -1 for linear when the ROI begins
    // on the last image pixel: the pair is then the pixel before the ROI and that last pixel, with
    // full weight on the second.
    int* index;  // k
    // Position minus index. It is not confined to 0..1 for cubic, where shifting the index at an
    // image edge moves it to between -1 and 0 or to between 1 and 2.
    float* frac; // linear 32f, cubic, Lanczos fractions
    // Between 0 and 16384 inclusive, so that both it and its complement fit a signed 16-bit value.
    int* weight; // linear 8u/16u: weight of sample k + 1 (out of 16384)
};

// Steps through the destination pixels, adding up the source position in extended precision. It is
// forced inline so that each of the two wrappers below compiles its own copy for its own
// instruction set.
inline __attribute__((always_inline)) void PlanAxisBody(int mode, bool fixedPoint, int dstLength, int roiLength,
                                                        double factor, int roiStart, int imageLength,
                                                        const AxisPlan& plan)
{
    long double step, pos;
    // Nearest samples at destination pixel centres: a factor of 0.5 gives a step of 2 and
    // positions 1, 3, 5.
    if (mode == ResizeNearest) {
        step = 1.0L / factor;
        pos = 0.5L * step;
    } else {
        // The other modes align the ends of the ROI with the ends of the scaled length. An ROI of
        // 4 at factor 2 has a scaled length of 8 and a step of 3/7, so pixel 0 lies on source
        // pixel 0 and pixel 7 on source pixel 3. At a scaled length of 1 or less the divisor would
        // be zero or negative, so the step is 0 and sampling stays at the ROI start.
        const long double scaled = static_cast<long double>(roiLength) * factor;
        step = scaled > 1 ? (roiLength - 1) / (scaled - 1) : 0;
        pos = 0;
    }
    // The last image pixel in ROI coordinates. The linear limit is the image and not the ROI, so a
    // neighbour outside the ROI but inside the image takes part in the blend.
    const int last = imageLength - roiStart - 1;
    for (int j = 0; j < dstLength; ++j, pos += step) {
        // The addend makes up for rounding gathered in pos: a position that falls a hair short of
        // 3 still gives index 3. The difference pos - k can then be a tiny negative number.
        int k = static_cast<int>(pos + 1e-7L);
        switch (mode) {
        case ResizeNearest:
            // A position within rounding of the ROI's far edge stays inside it.
            k = std::min(k, roiLength - 1);
            break;
        case ResizeLinear:
            // Sample k + 1 must exist, so a position on or past the last pixel uses the pair
            // before it with all the weight on the second sample. For a four-pixel image with the
            // ROI at 0, index 3 becomes 2 with weight 16384, which yields pixel 3 exactly.
            if (k >= last) {
                k = last - 1;
                if (fixedPoint)
                    plan.weight[j] = 16384;
                else
                    plan.frac[j] = 1.0f;
            } else if (fixedPoint) {
                // The fraction 3/7 becomes 7021, as 7021.7 is truncated. A tiny negative
                // difference from the nudge above truncates to 0, so the weight does not go below
                // zero.
                plan.weight[j] = static_cast<int>((pos - k) * 16384 + 1e-7L);
            } else {
                plan.frac[j] = static_cast<float>(pos - k);
            }
            break;
        // Cubic reads samples k - 1 to k + 2, so near an image edge the index is moved until all
        // four exist, and the fraction is measured from the moved index to keep the position. In a
        // ten-pixel image position 0.25 becomes index 1 with fraction -0.75, and position 8.5
        // becomes index 7 with fraction 1.5. This needs at least four pixels along the axis, which
        // ResizeEngine ensures by choosing linear below that.
        case ResizeCubic: {
            const int a = roiStart + k;
            // On the last pixel the fraction is set to exactly 2, which puts the position on
            // sample k + 2 without any rounding left in pos.
            if (a >= imageLength - 1) {
                k -= 2;
                plan.frac[j] = 2.0f;
            } else if (a == 0) {
                k += 1;
                plan.frac[j] = static_cast<float>(pos - k);
            } else if (a == imageLength - 2) {
                k -= 1;
                plan.frac[j] = static_cast<float>(pos - k);
            } else {
                plan.frac[j] = static_cast<float>(pos - k);
            }
            break;
        }
        // Lanczos keeps its plain index here; LanczosRows clamps the sample positions instead.
        default: plan.frac[j] = static_cast<float>(pos - k); break;
        }
        plan.index[j] = k;
    }
}

// The plan's conversions to whole numbers truncate; the baseline x87 code
// switches the rounding mode around each (two control-word loads), which made
// the plan a tenth of a small resize. SSE3 truncates in one instruction.
OWN_TARGET_SSE3 void PlanAxisSse3(int mode, bool fixedPoint, int dstLength, int roiLength, double factor, int roiStart,
                                  int imageLength, const AxisPlan& plan)
{
    PlanAxisBody(mode, fixedPoint, dstLength, roiLength, factor, roiStart, imageLength, plan);
}

void PlanAxisBaseline(int mode, bool fixedPoint, int dstLength, int roiLength, double factor, int roiStart,
                      int imageLength, const AxisPlan& plan)
{
    PlanAxisBody(mode, fixedPoint, dstLength, roiLength, factor, roiStart, imageLength, plan);
}

void PlanAxis(int mode, bool fixedPoint, int dstLength, int roiLength, double factor, int roiStart, int imageLength,
              const AxisPlan& plan)
{
    // The processor is asked on the first call and the answer is kept, so later plans cost one
    // indirect call.
    static const auto chosen = HasSse3() ? PlanAxisSse3 : PlanAxisBaseline;
    chosen(mode, fixedPoint, dstLength, roiLength, factor, roiStart, imageLength, plan);
}

// Integer results round to nearest with halves going up, so 2.5 is stored as 3, and are then
// limited to the range of T. The limits matter because cubic and Lanczos have negative weights and
// can overshoot the source values. Floating-point results are narrowed without a limit.
template <class T>
T StoreRounded(long double v)
{
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(v);
    } else {
        const long double n = std::trunc(v + 0.5000001L);
        // Compared before the conversion, since converting a value that does not fit T is
        // undefined.
        if (n > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
        if (n < 0) return 0;
        return static_cast<T>(n);
    }
}

using resize_cubic::CubicValue;

// Horizontally resampled source rows, kept by source row (ROI-relative) so that
// each is computed once while destination rows need it.
template <class B>
class RowCache {
public:
    // The storage belongs to the caller and must hold slots x length elements; slots may not
    // exceed the eight entries of the arrays below. The starting row number matches no real row
    // and is the lowest possible, so empty slots are taken before filled ones.
    RowCache(B* storage, int slots, std::size_t length) : storage_(storage), slots_(slots), length_(length)
    {
        for (int i = 0; i < slots; ++i)
            rows_[i] = std::numeric_limits<int>::min(), round_[i] = -1;
    }
    // Starts a destination row: buffers handed out from now on stay put until the next call.
    void NewRound() { ++current_; }
    // Returns the buffer of a row, calling fill on a miss. When cubic moves from rows 0 to 3 to
    // rows 1 to 4, three buffers are found again and row 4 alone is resampled. The number of
    // different rows asked for in one round must not exceed the slots, otherwise no victim is
    // found. The kernels here ask for at most 2, 4 or 6 rows with 3, 5 or 7 slots.
    template <class Fill>
    const B* Get(int row, Fill fill)
    {
        int victim = -1;
        for (int i = 0; i < slots_; ++i) {
            if (rows_[i] == row) {
                // Marking a hit protects it from being replaced by a later miss in the same round.
                round_[i] = current_;
                return storage_ + static_cast<std::size_t>(i) * length_;
            }
            // The rows only move down, so the lowest one not in use is needed least.
            if (round_[i] != current_ && (victim < 0 || rows_[i] < rows_[victim])) victim = i;
        }
        rows_[victim] = row;
        round_[victim] = current_;
        B* buffer = storage_ + static_cast<std::size_t>(victim) * length_;
        fill(row, buffer);
        return buffer;
    }

private:
    B* storage_;
    int slots_;
    std::size_t length_;
    int rows_[8];
    int round_[8];
    int current_ = 0;
};

struct Geometry {
    // The steps are divided by the element size because the kernels move typed pointers.
    int dstW, dstH, stride, channels, srcStep, dstStep; // steps in elements
    // Left and top are the distances back to the image edge, right and bottom the distances
    // forward from the ROI start. Valid columns thus run from -left to right - 1, and valid rows
    // from -top to bottom - 1.
    int left, top, right, bottom;                       // image pixels around the ROI start
};

// In this and the other row kernels CH and ST are the channel count and the pixel stride when
// known at compile time; 0 means that the values in the geometry are used.
template <class T, int CH, int ST>
void NearestRows(const T* src, T* dst, const Geometry& g, const int* rows, const int* cols)
{
    const int channels = CH ? CH : g.channels;
    const int stride = ST ? ST : g.stride;
    constexpr bool packedBytes = std::is_same_v<T, Ipp8u> && CH != 0 && CH == ST;
    // Packed bytes: the pixels' byte offsets, and how many of the first
    // pixels can be read as a four-byte word without leaving the source row.
    WorkBlock<int> offsets(packedBytes ? static_cast<std::size_t>(g.dstW) : 0);
    int wordSafe = 0;
    if (offsets.get() != nullptr) {
        for (int i = 0; i < g.dstW; ++i)
            offsets[i] = cols[i] * CH;
        // The columns do not decrease, so counting can stop at the first pixel that fails. With
        // three channels and 10 pixels to the image edge there are 30 bytes: pixel 8 ends its word
        // at byte 28 and passes, while pixel 9 would end at 31 and must be copied without the wide
        // read.
        while (wordSafe < g.dstW && offsets[wordSafe] + 4 <= g.right * CH)
            ++wordSafe;
    }
    for (int j = 0; j < g.dstH; ++j) {
        const T* s = src + static_cast<std::ptrdiff_t>(rows[j]) * g.srcStep;
        T* d = dst + static_cast<std::ptrdiff_t>(j) * g.dstStep;
        // Taken for packed pixels alone, because copying whole rows would also overwrite the
        // untouched fourth element of a three-channel pixel with stride 4.
        if (j > 0 && rows[j] == rows[j - 1] && channels == stride) {
            // The same source row again (enlarging): the row just made.
            std::memcpy(d, d - g.dstStep, sizeof(T) * static_cast<std::size_t>(g.dstW) * stride);
            continue;
        }
        if constexpr (packedBytes) {
            // If the offsets could not be allocated, the plain loops below copy the same pixels,
            // so the lack of memory costs time but not the result.
            if (offsets.get() != nullptr) {
                // The next destination row's source row is fetched while this one is copied.
                const T* next = j + 1 < g.dstH && rows[j + 1] != rows[j]
                                    ? src + static_cast<std::ptrdiff_t>(rows[j + 1]) * g.srcStep
                                    : nullptr;
                resize_nearest::NearestRow8u(CH, reinterpret_cast<const std::uint8_t*>(s),
                                             reinterpret_cast<const std::uint8_t*>(next), offsets.get(), g.dstW,
                                             wordSafe, reinterpret_cast<std::uint8_t*>(d));
                continue;
            }
        }
        // Reached by one-channel 32f pixels, and by four-channel bytes when the offsets could not
        // be allocated. Going through memcpy avoids reading bytes through a pointer of another
        // type.
        if constexpr (CH != 0 && CH == ST && sizeof(T) * CH == 4) {
            // Whole four-byte pixels: one word each.
            for (int i = 0; i < g.dstW; ++i)
                std::memcpy(d + i * CH, s + cols[i] * CH, 4);
        } else {
            for (int i = 0; i < g.dstW; ++i)
                for (int c = 0; c < channels; ++c)
                    d[i * stride + c] = s[cols[i] * stride + c];
        }
    }
}

// The 8-bit linear rows where the width is halved (four channels: or
// quartered) and the rows taken are (nearly) all different: both blends of a
// destination row in one sweep (see linear_stride_8u.h), with no row buffers.
// False, with nothing done, where that would not pay: too few columns in
// blocks, or source rows that the row cache would resample once for several
// destination rows.
bool StrideRows8u(int channels, const Ipp8u* src, Ipp8u* dst, const Geometry& g, const AxisPlan& rows,
                  const AxisPlan& cols)
{
    // With a single destination row there is no distance between source rows to judge in the next
    // test.
    if (!resize_stride::StrideAvailable(channels) || g.dstH < 2) return false;
    // Requires source rows to advance by at least 1.5 per destination row on average. For 5
    // destination rows whose indices run from 0 to 8, 16 is compared with 12 and passes; with
    // indices from 0 to 5, 10 is less than 12 and the cached kernel is used.
    if (2 * (rows.index[g.dstH - 1] - rows.index[0]) < 3 * (g.dstH - 1)) return false;
    const std::size_t values = static_cast<std::size_t>(g.dstW) * channels;
    WorkBlock<std::int16_t> doubled(values);
    WorkBlock<resize_stride::StrideStep> steps(static_cast<std::size_t>(g.dstW) + 1);
    // Returning false sends the caller to LinearRows, so failing to get this extra memory is not
    // an error.
    if (doubled.get() == nullptr || steps.get() == nullptr) return false;
    // A span of 2 is planned first. Four-channel rows go on to 3 and then 4 while less than half
    // of the destination width is covered by blocks, each new plan replacing the one before.
    int span = 2, blockPixels = 0;
    int stepCount = resize_stride::PlanStride(channels, span, cols.index, cols.weight, g.dstW, steps.get(),
                                              doubled.get(), blockPixels);
    for (int wider : {3, 4})
        if (2 * blockPixels < g.dstW && channels == 4) {
            span = wider;
            stepCount = resize_stride::PlanStride(channels, span, cols.index, cols.weight, g.dstW, steps.get(),
                                                  doubled.get(), blockPixels);
        }
    if (2 * blockPixels < g.dstW) return false;
    for (int j = 0; j < g.dstH; ++j) {
        const Ipp8u* upper = src + static_cast<std::ptrdiff_t>(rows.index[j]) * g.srcStep;
        // The next destination row's source rows are fetched while this one is made.
        const std::ptrdiff_t ahead =
            j + 1 < g.dstH ? static_cast<std::ptrdiff_t>(rows.index[j + 1] - rows.index[j]) * g.srcStep : 0;
        // The row below always lies in the image, as the plan limits the linear index to the last
        // but one row. The two vertical weights add up to 16384.
        resize_stride::BlendStrideRowPair8u(
            channels, span, upper, upper + g.srcStep, ahead, cols.index, cols.weight, steps.get(), stepCount,
            doubled.get(), static_cast<std::int16_t>(16384 - rows.weight[j]), static_cast<std::int16_t>(rows.weight[j]),
            dst + static_cast<std::ptrdiff_t>(j) * g.dstStep);
    }
    return true;
}

// For each destination row two horizontally resampled source rows come from the cache and are
// blended with the row weight. Integer types use 14-bit fixed point with 16-bit rows, while 32f
// uses float rows with extended arithmetic in between. The work block must have the size RunEngine
// gives it: three rows of floats for the cache, and for integer types four more for the scratch
// arrays.
template <class T, int CH, int ST>
void LinearRows(const T* src, T* dst, const Geometry& g, const AxisPlan& rows, const AxisPlan& cols, void* buffers)
{
    const int channels = CH ? CH : g.channels;
    const int stride = ST ? ST : g.stride;
    constexpr bool fixed = !std::is_floating_point_v<T>;
    constexpr bool bytes = std::is_same_v<T, Ipp8u>;
    using B = std::conditional_t<fixed, std::uint16_t, float>;
    const std::size_t length = static_cast<std::size_t>(g.dstW) * channels;
    RowCache<B> cache(static_cast<B*>(buffers), 3, length);
    const int s = stride;
    const int* colIndex = cols.index;
    const int* colWeight = cols.weight;
    // Integer rows are resampled in two steps: the two taps of every value are
    // gathered into packed arrays, then one plain loop over them does the
    // arithmetic in the vector units.
    const std::size_t values = static_cast<std::size_t>(g.dstW) * channels;
    // They live behind the three row buffers in the engine's work block.
    // 8-bit taps are gathered in pairs beside pairs of 16-bit weights (one
    // multiply-add each); 16-bit taps apart, with one 16-bit weight: their
    // products widen to 32 bits without a full 32-bit multiply.
    auto* scratch = reinterpret_cast<std::uint16_t*>(static_cast<float*>(buffers) + 3 * values);
    // For 16u the scratch area is three arrays of one 16-bit entry per value. For 8u the same
    // memory holds the byte pairs in the first part, the weight pairs in the next two and, for one
    // channel, the block plan after them.
    std::uint16_t* tap0 = scratch;
    std::uint16_t* tap1 = scratch + values;
    std::uint16_t* tapWeights = scratch + 2 * values;
    auto* pairs = reinterpret_cast<std::uint8_t*>(scratch);
    auto* pairWeights = reinterpret_cast<std::int16_t*>(scratch + values);
    // One-channel rows gather eight taps at a time from the source row where
    // they lie close together; the plan of those blocks follows the weights.
    auto* tapBlocks = reinterpret_cast<resize_blend::TapBlock*>(
        (reinterpret_cast<std::uintptr_t>(scratch + 3 * values) + 15) & ~std::uintptr_t{15});
    if constexpr (bytes) {
        for (int i = 0; i < g.dstW; ++i)
            for (int c = 0; c < channels; ++c) {
                const std::size_t v = static_cast<std::size_t>(i) * channels + c;
                // The pair order must match the gathered taps, where sample k comes first and k +
                // 1 second. The weight is repeated for each channel so that the blend can run over
                // a flat row of values without knowing about pixels.
                pairWeights[2 * v] = static_cast<std::int16_t>(16384 - colWeight[i]);
                pairWeights[2 * v + 1] = static_cast<std::int16_t>(colWeight[i]);
            }
        if constexpr (CH == 1 && ST == 1) resize_blend::PlanTapBlocks(colIndex, g.dstW, g.right, tapBlocks);
    } else if constexpr (fixed) {
        for (int i = 0; i < g.dstW; ++i)
            for (int c = 0; c < channels; ++c)
                tapWeights[static_cast<std::size_t>(i) * channels + c] = static_cast<std::uint16_t>(colWeight[i]);
    }
    // Resamples one source row to the destination width. The cache calls it on a miss, so an
    // enlarged image runs it far fewer times than it has destination rows.
    auto fill = [&, colIndex](int row, B* __restrict out) {
        const T* __restrict r = src + static_cast<std::ptrdiff_t>(row) * g.srcStep;
        const int width = g.dstW;
        if constexpr (bytes) {
            if constexpr (CH == 1 && ST == 1) {
                resize_blend::ResampleRow8uC1(r, colIndex, tapBlocks, pairWeights, out, width);
            } else if constexpr (CH >= 3) {
                resize_blend::GatherTapPairs8u<CH, ST>(r, colIndex, pairs, width);
                resize_blend::BlendTapRow8u(pairs, pairWeights, out, values);
            } else {
                // Plain gathering for layouts without a fixed kernel, such as two channels. It
                // produces the same pair order as the specialised gatherers' blend expects.
                std::uint8_t* __restrict p = pairs;
                for (int i = 0; i < width; ++i) {
                    const T* q = r + static_cast<std::ptrdiff_t>(colIndex[i]) * s;
                    for (int c = 0; c < channels; ++c) {
                        p[2 * (i * channels + c)] = q[c];
                        p[2 * (i * channels + c) + 1] = q[c + s];
                    }
                }
                resize_blend::BlendTapRow8u(pairs, pairWeights, out, values);
            }
        } else if constexpr (fixed) {
            std::uint16_t* __restrict a = tap0;
            std::uint16_t* __restrict b = tap1;
            for (int i = 0; i < width; ++i) {
                const T* p = r + static_cast<std::ptrdiff_t>(colIndex[i]) * s;
                for (int c = 0; c < channels; ++c) {
                    a[i * channels + c] = p[c];
                    b[i * channels + c] = p[c + s];
                }
            }
            const std::uint16_t* __restrict w = tapWeights;
            const std::size_t n = values;
            // Samples 100 and 200 with weight 4096 give 1228800 + 819200 + 8192, which shifted
            // right by 14 is 125. As the weights add up to 16384, the sum for 16-bit samples stays
            // below 2^32 and the result fits 16 bits.
            for (std::size_t v = 0; v < n; ++v)
                out[v] = static_cast<B>((std::uint32_t{a[v]} * static_cast<std::uint16_t>(16384 - w[v]) +
                                         std::uint32_t{b[v]} * w[v] + 8192) >>
                                        14);
        } else {
            for (int i = 0; i < width; ++i) {
                const T* p = r + static_cast<std::ptrdiff_t>(colIndex[i]) * s;
                for (int c = 0; c < channels; ++c) {
                    // Evaluated in extended precision and rounded to float once, at the store.
                    const long double a = p[c], b = p[c + s];
                    out[i * channels + c] = static_cast<float>(a + (b - a) * cols.frac[i]);
                }
            }
        }
    };
    for (int j = 0; j < g.dstH; ++j) {
        // Must come before the two requests: it releases the rows of the previous round, while the
        // second request cannot then reuse the buffer just returned by the first.
        cache.NewRound();
        const B* upper = cache.Get(rows.index[j], fill);
        const B* lower = cache.Get(rows.index[j] + 1, fill);
        T* d = dst + static_cast<std::ptrdiff_t>(j) * g.dstStep;
        // Locals, so that the stores into the destination cannot be taken to
        // change them and the loops vectorise.
        const int width = g.dstW;
        const auto w = static_cast<std::uint16_t>(fixed ? rows.weight[j] : 0);
        const auto w0 = static_cast<std::uint16_t>(16384 - w);
        const long double t = fixed ? 0 : rows.frac[j];
        // With stride equal to channels there are no elements to skip. Other layouts take the loop
        // below, which writes just the first channels of each pixel.
        if constexpr (bytes && CH != 0 && CH == ST) {
            // Packed pixels: the destination row is one run of values.
            resize_blend::BlendRowPair8u(upper, lower, static_cast<std::int16_t>(w0), static_cast<std::int16_t>(w), d,
                                         values);
            continue;
        }
        for (int i = 0; i < width; ++i)
            for (int c = 0; c < channels; ++c) {
                const std::size_t v = static_cast<std::size_t>(i) * channels + c;
                if constexpr (bytes) {
                    d[i * s + c] = resize_blend::BlendRows8u(upper[v], lower[v], static_cast<std::int16_t>(w0),
                                                             static_cast<std::int16_t>(w));
                } else if constexpr (fixed) {
                    d[i * s + c] =
                        static_cast<T>((std::uint32_t{upper[v]} * w0 + std::uint32_t{lower[v]} * w + 8192) >> 14);
                } else {
                    d[i * s + c] = static_cast<float>(lower[v] * t + upper[v] * (1 - t));
                }
            }
    }
}

// Each destination row of the cubic: its four horizontally resampled source
// rows, its fraction and its coefficient, rounded to float as defined.
template <class Fill, class Blend>
void ForEachCubicRow(RowCache<float>& cache, const AxisPlan& rows, int dstH, Fill& fill, Blend blend)
{
    // Requests rows k - 1 to k + 2, which the plan has kept inside the image, and holds all four
    // for the round. The coefficient polynomial is 0 at fractions -1, 0 and 1, and 1 at fraction
    // 2; at 0.5 it is -0.0625.
    for (int j = 0; j < dstH; ++j) {
        const int k = rows.index[j];
        const float* r[4];
        cache.NewRound();
        for (int q = 3; q >= 0; --q)
            r[q] = cache.Get(k - 1 + q, fill);
        const long double t = rows.frac[j];
        blend(j, r, t, static_cast<float>((t - 1) * t * (1 + t) / 6));
    }
}

// Both paths below share the cache and the row loop and differ in how a row is filled and blended.
// The vertical coefficient arrives rounded to float while the horizontal one keeps extended
// precision, in both paths alike; changing this in one of them would let their results drift
// apart.
template <class T, int CH, int ST>
void CubicRows(const T* src, T* dst, const Geometry& g, const AxisPlan& rows, const AxisPlan& cols, void* buffers)
{
    const int channels = CH ? CH : g.channels;
    const int stride = ST ? ST : g.stride;
    const std::size_t length = static_cast<std::size_t>(g.dstW) * channels;
    RowCache<float> cache(static_cast<float*>(buffers), 5, length);
    const int s = stride;
    if constexpr (std::is_same_v<T, Ipp8u> && CH != 0 && CH == ST) {
        // Packed bytes: whole rows through the double kernels, which give
        // every value the extended evaluation's result.
        WorkBlock<double> weights(4 * length);
        // Without memory for the weights the general path below does the work.
        if (weights.get() != nullptr) {
            for (int i = 0; i < g.dstW; ++i) {
                const long double t = cols.frac[i];
                double w[4];
                resize_cubic::TapWeights(t, (t - 1) * t * (1 + t) / 6, w);
                // Stored as four consecutive rows, one per tap, with the weight repeated for each
                // channel: tap q of value v is at q x length + v.
                for (int q = 0; q < 4; ++q)
                    for (int c = 0; c < CH; ++c)
                        weights[q * length + static_cast<std::size_t>(i) * CH + c] = w[q];
            }
            auto fill = [&](int row, float* out) {
                resize_cubic::CubicColumns8u(CH, src + static_cast<std::ptrdiff_t>(row) * g.srcStep, cols.index,
                                             cols.frac, weights.get(), length, g.dstW, out);
            };
            auto blend = [&](int j, const float* const* r, long double t, long double coeff) {
                double w[4];
                resize_cubic::TapWeights(t, coeff, w);
                resize_cubic::CubicRows8u(r, w, t, coeff, dst + static_cast<std::ptrdiff_t>(j) * g.dstStep, length);
            };
            ForEachCubicRow(cache, rows, g.dstH, fill, blend);
            return;
        }
    }
    auto fill = [&](int row, float* out) {
        const T* r = src + static_cast<std::ptrdiff_t>(row) * g.srcStep;
        for (int i = 0; i < g.dstW; ++i) {
            // Reaches from one pixel before the index to two after it, so it depends on the index
            // shifts made by the plan at the image edges.
            const T* p = r + static_cast<std::ptrdiff_t>(cols.index[i]) * s;
            const long double t = cols.frac[i];
            const long double coeff = (t - 1) * t * (1 + t) / 6;
            for (int c = 0; c < channels; ++c)
                out[i * channels + c] =
                    static_cast<float>(CubicValue(p[c - s], p[c], p[c + s], p[c + 2 * s], t, coeff));
        }
    };
    ForEachCubicRow(cache, rows, g.dstH, fill, [&](int j, const float* const* r, long double t, long double coeff) {
        T* d = dst + static_cast<std::ptrdiff_t>(j) * g.dstStep;
        for (int i = 0; i < g.dstW; ++i)
            for (int c = 0; c < channels; ++c) {
                const std::size_t v = static_cast<std::size_t>(i) * channels + c;
                d[i * s + c] = StoreRounded<T>(CubicValue(r[0][v], r[1][v], r[2][v], r[3][v], t, coeff));
            }
    });
}

// Blends six source columns and six source rows per value, using weights prepared by
// LanczosWeights. Sums of the horizontal pass are kept as unclamped floats, so overshoot is cut
// off once at the end and not between the passes.
template <class T, int CH, int ST>
void LanczosRows(const T* src, T* dst, const Geometry& g, const int* rowIndex, const float* rowWeights,
                 const int* colIndex, const float* colWeights, void* buffers)
{
    const int channels = CH ? CH : g.channels;
    const int stride = ST ? ST : g.stride;
    const std::size_t length = static_cast<std::size_t>(g.dstW) * channels;
    RowCache<float> cache(static_cast<float*>(buffers), 7, length);
    const int s = stride;
    auto fill = [&](int row, float* out) {
        const T* r = src + static_cast<std::ptrdiff_t>(row) * g.srcStep;
        for (int i = 0; i < g.dstW; ++i) {
            const float* w = colWeights + 6 * i;
            for (int c = 0; c < channels; ++c) {
                long double v = 0;
                for (int q = 0; q < 6; ++q) {
                    // Positions outside the image repeat its edge pixel. With the ROI at the left
                    // edge, index 0 reads columns 0, 0, 0, 1, 2, 3. The limit is the image, so
                    // pixels around the ROI are used where they exist.
                    const int x = std::clamp(colIndex[i] - 2 + q, -g.left, g.right - 1);
                    v += static_cast<long double>(w[q]) * r[static_cast<std::ptrdiff_t>(x) * s + c];
                }
                out[i * channels + c] = static_cast<float>(v);
            }
        }
    };
    for (int j = 0; j < g.dstH; ++j) {
        const float* r[6];
        cache.NewRound();
        // Clamped rows repeat at the top and bottom; the cache then returns the same buffer
        // several times without resampling it again.
        for (int q = 0; q < 6; ++q)
            r[q] = cache.Get(std::clamp(rowIndex[j] - 2 + q, -g.top, g.bottom - 1), fill);
        const float* w = rowWeights + 6 * j;
        T* d = dst + static_cast<std::ptrdiff_t>(j) * g.dstStep;
        for (int i = 0; i < g.dstW; ++i)
            for (int c = 0; c < channels; ++c) {
                const std::size_t v = static_cast<std::size_t>(i) * channels + c;
                long double sum = 0;
                for (int q = 0; q < 6; ++q)
                    sum += static_cast<long double>(w[q]) * r[q][v];
                d[i * s + c] = StoreRounded<T>(sum);
            }
    }
}

// Expects checked arguments, a clipped ROI and a fitted destination. Work memory that is
// indispensable is tested before a kernel starts, so a StatusNoMemory result leaves the
// destination unwritten.
template <class T>
IppStatus RunEngine(const void* srcImage, int srcW, int srcH, int srcStepBytes, ImageRect roi, void* dstImage,
                    int dstStepBytes, int dstW, int dstH, double xFactor, double yFactor, int stride, int channels,
                    int mode)
{
    const int esize = static_cast<int>(sizeof(T));
    // Points at the first ROI pixel, which is why planned indices are relative to the ROI and may
    // be negative to reach image pixels before it. The source step is in bytes here, so the move
    // is made on a byte pointer.
    const T* src = reinterpret_cast<const T*>(static_cast<const Ipp8u*>(srcImage) +
                                              static_cast<std::ptrdiff_t>(roi.y) * srcStepBytes +
                                              static_cast<std::ptrdiff_t>(roi.x) * stride * esize);
    Geometry g{dstW,  dstH,  stride,       channels,    srcStepBytes / esize, dstStepBytes / esize,
               roi.x, roi.y, srcW - roi.x, srcH - roi.y};
    const bool fixed = mode == ResizeLinear && !std::is_floating_point_v<T>;
    WorkBlock<int> rowIndex(static_cast<std::size_t>(dstH)), colIndex(static_cast<std::size_t>(dstW));
    // Arrays that the mode does not use are requested with a count of 0, and the test below looks
    // just at those it does use.
    WorkBlock<float> rowFrac(mode == ResizeNearest || fixed ? 0 : static_cast<std::size_t>(dstH));
    WorkBlock<float> colFrac(mode == ResizeNearest || fixed ? 0 : static_cast<std::size_t>(dstW));
    WorkBlock<int> rowWeight(fixed ? static_cast<std::size_t>(dstH) : 0);
    WorkBlock<int> colWeight(fixed ? static_cast<std::size_t>(dstW) : 0);
    if (!rowIndex.get() || !colIndex.get()) return StatusNoMemory;
    if (mode != ResizeNearest && !(fixed ? rowWeight.get() && colWeight.get() : rowFrac.get() && colFrac.get()))
        return StatusNoMemory;
    const AxisPlan rows{rowIndex.get(), rowFrac.get(), rowWeight.get()};
    const AxisPlan cols{colIndex.get(), colFrac.get(), colWeight.get()};
    // Both plans must be complete before a kernel runs, since the kernels take the indices as
    // valid without testing them.
    PlanAxis(mode, fixed, dstH, roi.height, yFactor, roi.y, srcH, rows);
    PlanAxis(mode, fixed, dstW, roi.width, xFactor, roi.x, srcW, cols);
    T* dst = static_cast<T*>(dstImage);
    // The layouts of the entry points get kernels with the channel count and
    // pixel stride fixed at compile time; any other layout runs the general one.
    auto run = [&](auto kernel) {
        // The constants are passed as objects whose type carries the value, so the generic lambdas
        // can use ch() and st() as template arguments.
        if (channels == 1 && stride == 1)
            kernel(std::integral_constant<int, 1>{}, std::integral_constant<int, 1>{});
        else if (channels == 3 && stride == 3)
            kernel(std::integral_constant<int, 3>{}, std::integral_constant<int, 3>{});
        else if (channels == 3 && stride == 4)
            kernel(std::integral_constant<int, 3>{}, std::integral_constant<int, 4>{});
        else if (channels == 4 && stride == 4)
            kernel(std::integral_constant<int, 4>{}, std::integral_constant<int, 4>{});
        else
            kernel(std::integral_constant<int, 0>{}, std::integral_constant<int, 0>{});
    };
    if (mode == ResizeNearest) {
        run([&](auto ch, auto st) { NearestRows<T, ch(), st()>(src, dst, g, rowIndex.get(), colIndex.get()); });
        return StatusOk;
    }
    if constexpr (std::is_same_v<T, Ipp8u>) {
        // A false result means nothing has been written, so the general linear kernel can start
        // from the beginning.
        if (mode == ResizeLinear && channels == stride && StrideRows8u(channels, src, dst, g, rows, cols))
            return StatusOk;
    }
    const std::size_t rowLength = static_cast<std::size_t>(dstW) * channels;
    // Row buffers (floats also hold the 16-bit rows); linear integer rows add
    // four scratch rows for their two-step horizontal pass.
    const int slots = mode == ResizeLinear ? (fixed ? 7 : 3) : (mode == ResizeCubic ? 5 : 7);
    WorkBlock<float> buffers(rowLength * slots);
    if (!buffers.get()) return StatusNoMemory;
    if (mode == ResizeLinear) {
        run([&](auto ch, auto st) { LinearRows<T, ch(), st()>(src, dst, g, rows, cols, buffers.get()); });
    } else if (mode == ResizeCubic) {
        run([&](auto ch, auto st) { CubicRows<T, ch(), st()>(src, dst, g, rows, cols, buffers.get()); });
    } else {
        WorkBlock<float> rowWeights(6 * static_cast<std::size_t>(dstH)), colWeights(6 * static_cast<std::size_t>(dstW));
        if (!rowWeights.get() || !colWeights.get()) return StatusNoMemory;
        // Turns each planned fraction into six weights, so the kernel finds those of pixel i at 6
        // x i.
        LanczosWeights(rowFrac.get(), dstH, rowWeights.get());
        LanczosWeights(colFrac.get(), dstW, colWeights.get());
        run([&](auto ch, auto st) {
            LanczosRows<T, ch(), st()>(src, dst, g, rowIndex.get(), rowWeights.get(), colIndex.get(), colWeights.get(),
                                       buffers.get());
        });
    }
    return StatusOk;
}

} // namespace

// The argument checks come first because the clipping below needs an ROI origin inside the source.
// ResizeSuper is not among the modes accepted here and gives StatusInterpolationError.
IppStatus ResizeEngine(const void* src, int srcWidth, int srcHeight, int srcStep, ImageRect roi, void* dst, int dstStep,
                       int dstWidth, int dstHeight, double xFactor, double yFactor, int stride, int channels,
                       ResizeElement element, int interpolation)
{
    if (IppStatus st = CheckResizeArguments(src, srcWidth, srcHeight, roi, dst, dstWidth, dstHeight, xFactor, yFactor))
        return st;
    int mode = interpolation;
    if (mode != ResizeNearest && mode != ResizeLinear && mode != ResizeCubic && mode != ResizeLanczos)
        return StatusInterpolationError;
    // The mode steps down by the smaller side of the whole source, not of the ROI, so that the
    // linear pair and the four cubic samples always exist. The tests must stay in this order, as
    // they cascade: Lanczos on a source 3 pixels high becomes cubic and then linear, and on one 1
    // pixel high it ends as nearest.
    const int smaller = std::min(srcWidth, srcHeight);
    if (smaller < 8 && mode == ResizeLanczos) mode = ResizeCubic;
    if (smaller < 4 && mode == ResizeCubic) mode = ResizeLinear;
    if (smaller < 2) mode = ResizeNearest;
    // Clipping precedes fitting so that the destination follows the pixels that exist: a source
    // width of 100 with an ROI of 20 from column 90 leaves 10, which at factor 2 fills at most 20
    // destination pixels.
    roi.width = std::min(roi.width, srcWidth - roi.x);
    roi.height = std::min(roi.height, srcHeight - roi.y);
    if (!FitResizeLength(roi.width, xFactor, dstWidth) || !FitResizeLength(roi.height, yFactor, dstHeight))
        return kResizeTooSmall;
    switch (element) {
    case ResizeElement::u8:
        return RunEngine<Ipp8u>(src, srcWidth, srcHeight, srcStep, roi, dst, dstStep, dstWidth, dstHeight, xFactor,
                                yFactor, stride, channels, mode);
    case ResizeElement::u16:
        return RunEngine<Ipp16u>(src, srcWidth, srcHeight, srcStep, roi, dst, dstStep, dstWidth, dstHeight, xFactor,
                                 yFactor, stride, channels, mode);
    default:
        return RunEngine<Ipp32f>(src, srcWidth, srcHeight, srcStep, roi, dst, dstStep, dstWidth, dstHeight, xFactor,
                                 yFactor, stride, channels, mode);
    }
}

// Area averaging is chosen when neither factor enlarges. If either one is above 1, ResizeSuper
// goes on to ResizeEngine, which refuses that mode once the arguments have passed its checks. The
// value n serves as both stride and channel count, as these layouts are packed.
#define OWN_RESIZE(name, n)                                                                                            \
    IppStatus name(const Ipp8u* pSrc, IppiSize srcSize, int srcStep, IppiRect srcRoi, Ipp8u* pDst, int dstStep,        \
                   IppiSize dstRoiSize, double xFactor, double yFactor, int interpolation)                             \
    {                                                                                                                  \
        if (interpolation == ResizeSuper && xFactor <= 1.0 && yFactor <= 1.0)                                          \
            return ResizeSuperSampleEngine(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi, pDst, dstStep,        \
                                           dstRoiSize.width, dstRoiSize.height, xFactor, yFactor, n, n,                \
                                           ResizeElement::u8);                                                         \
        return ResizeEngine(pSrc, srcSize.width, srcSize.height, srcStep, srcRoi, pDst, dstStep, dstRoiSize.width,     \
                            dstRoiSize.height, xFactor, yFactor, n, n, ResizeElement::u8, interpolation);              \
    }
OWN_RESIZE(ippiResize_8u_C1R, 1)
OWN_RESIZE(ippiResize_8u_C3R, 3)
OWN_RESIZE(ippiResize_8u_C4R, 4)
#undef OWN_RESIZE

} // namespace own
