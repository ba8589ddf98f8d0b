/*
 * Computes cubic-interpolated samples from 4x4 windows, with one templated kernel for interleaved
 * pixels and one for separate planes. Each call turns its fraction pair into horizontal and
 * vertical weights once, blends every window across its rows and then down the four row sums in
 * double, and converts to the element type only on storing. The functions with a type suffix just
 * forward to the templates, and no state is kept between calls.
 */
#include "image/geometry/cubic.h"

#include "primitives/image_side/image_rows.h"

#include <limits>

namespace own {

// The factored form is the same polynomial as -t/3 + t^2/2 - t^3/6 and its kin,
// and is exact at whole fractions, so a window read at t = 0, 1 or 2 returns
// its sample unchanged (an identity warp copies exactly).
CubicWeights CubicWeightsAt(double t)
{
    // The weights sum to 1, so flat areas keep their value: t = 0.5 gives -0.0625, 0.5625, 0.5625,
    // -0.0625. The outer two are negative for t between 0 and 1, so a result can leave the range
    // of its inputs.
    constexpr double sixth = 1.0 / 6.0;
    return {{-sixth * t * (t - 1.0) * (t - 2.0), 0.5 * (t + 1.0) * (t - 1.0) * (t - 2.0),
             -0.5 * (t + 1.0) * t * (t - 2.0), sixth * (t + 1.0) * t * (t - 1.0)}};
}

namespace {

// Integer results need the clamp: rows of 0, 255, 255, 0 at t = 0.5 blend to 286.875, stored as
// 255 in 8u. The range tests come before the cast because converting an out-of-range double to an
// integer is undefined. A NaN fails both comparisons and becomes 0.
template <class T>
T StoreCubic(double v)
{
    if constexpr (std::numeric_limits<T>::is_integer) {
        constexpr double top = std::numeric_limits<T>::max();
        if (v > top) return std::numeric_limits<T>::max();
        if (v >= 0.0) return static_cast<T>(v + 0.5);
        return 0; // negative, or not a number
    } else {
        return static_cast<T>(v);
    }
}

// One output from the window at src: rows step bytes apart, columns stride elements apart.
template <class T>
double Interpolate(const T* src, int step, int stride, const CubicWeights& wx, const CubicWeights& wy)
{
    double v = 0.0;
    for (int r = 0; r < 4; ++r) {
        const T* row = RowAt(src, step, r);
        const double sum =
            wx.w[0] * row[0] + wx.w[1] * row[stride] + wx.w[2] * row[2 * stride] + wx.w[3] * row[3 * stride];
        v += wy.w[r] * sum;
    }
    return v;
}

} // namespace

template <class T>
void CubicRow(const T* src, int step, int stride, T* dst, int count, float fx, float fy)
{
    // One pair of weight sets serves all count outputs, since they share the same fractions.
    const CubicWeights wx = CubicWeightsAt(fx), wy = CubicWeightsAt(fy);
    for (int k = 0; k < count; ++k)
        dst[k] = StoreCubic<T>(Interpolate(src + k, step, stride, wx, wy));
}

template <class T>
void CubicRowIndexed(const T* const* planes, int step, int byteOffset, T* const* dst, int dstIndex, int count, float fx,
                     float fy)
{
    const CubicWeights wx = CubicWeightsAt(fx), wy = CubicWeightsAt(fy);
    for (int i = 0; i < count; ++i) {
        // The offset is applied as a single row step, so it counts bytes whatever T is, and the
        // same offset is used in each plane.
        const T* window = RowAt(planes[i], byteOffset, 1);
        dst[i][dstIndex] = StoreCubic<T>(Interpolate(window, step, 1, wx, wy));
    }
}

// The header only declares the templates, so other source files link against these instantiations;
// a further element type needs its own pair here.
template void CubicRow(const Ipp8u*, int, int, Ipp8u*, int, float, float);
template void CubicRow(const Ipp16u*, int, int, Ipp16u*, int, float, float);
template void CubicRow(const Ipp32f*, int, int, Ipp32f*, int, float, float);
template void CubicRowIndexed(const Ipp8u* const*, int, int, Ipp8u* const*, int, int, float, float);
template void CubicRowIndexed(const Ipp16u* const*, int, int, Ipp16u* const*, int, int, float, float);
template void CubicRowIndexed(const Ipp32f* const*, int, int, Ipp32f* const*, int, int, float, float);

void CubicRow_8u(const Ipp8u* src, int step, int stride, Ipp8u* dst, int count, float fx, float fy)
{
    CubicRow(src, step, stride, dst, count, fx, fy);
}
void CubicRow_16u(const Ipp16u* src, int step, int stride, Ipp16u* dst, int count, float fx, float fy)
{
    CubicRow(src, step, stride, dst, count, fx, fy);
}
void CubicRow_32f(const Ipp32f* src, int step, int stride, Ipp32f* dst, int count, float fx, float fy)
{
    CubicRow(src, step, stride, dst, count, fx, fy);
}
void CubicRowIndexed_8u(const Ipp8u* const* planes, int step, int byteOffset, Ipp8u* const* dst, int dstIndex,
                        int count, float fx, float fy)
{
    CubicRowIndexed(planes, step, byteOffset, dst, dstIndex, count, fx, fy);
}
void CubicRowIndexed_16u(const Ipp16u* const* planes, int step, int byteOffset, Ipp16u* const* dst, int dstIndex,
                         int count, float fx, float fy)
{
    CubicRowIndexed(planes, step, byteOffset, dst, dstIndex, count, fx, fy);
}
void CubicRowIndexed_32f(const Ipp32f* const* planes, int step, int byteOffset, Ipp32f* const* dst, int dstIndex,
                         int count, float fx, float fy)
{
    CubicRowIndexed(planes, step, byteOffset, dst, dstIndex, count, fx, fy);
}

} // namespace own
