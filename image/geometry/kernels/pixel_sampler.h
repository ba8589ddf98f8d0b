#pragma once
// The one sampler behind every warp and remap row kernel: element type (Ipp8u,
// Ipp32f, or Ipp16u for the affine warp, whose linear result truncates) x
// layout code x mode (0 nearest, 1 linear, 2 cubic). It samples the whole
// source image at one position and writes the written channels of one
// destination pixel; AC4 leaves the fourth element alone.
// Positions that are not finite are skipped before any conversion. The 8u
// linear result is rounded in one of two orders (see linear_rows_8u.h);
// SampleRow hands runs of interleaved 8u linear positions to those rows.

#include "image/common/image_types.h"
#include "image/geometry/cubic.h"
#include "image/geometry/kernels/linear_rows_8u.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

template <class T, int Layout, int Mode, LinearRounding Rounding = LinearRounding::HalfBeforeBlend>
struct PixelSampler {
    using Element = T;
    static constexpr bool planar = IsPlanarLayout(Layout);
    static constexpr int elements = planar ? 1 : LayoutElements(Layout); // per pixel and plane
    static constexpr int channels = LayoutWrittenChannels(Layout);       // written channels or planes

    // src: the source origin (planar: the array of plane origins); dstRows: the
    // destination row (planar: the kernel's own row pointer per plane).
    const void* src;
    int srcStep;
    int wLast; // whole source image's last column
    int hLast; // and last row

    const T* At(int plane, int x, int y) const
    {
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y) * srcStep;
        if constexpr (planar) {
            const T* origin = static_cast<const T* const*>(src)[plane];
            return reinterpret_cast<const T*>(reinterpret_cast<const char*>(origin) + offset) + x;
        } else {
            return reinterpret_cast<const T*>(static_cast<const char*>(src) + offset) + x * elements + plane;
        }
    }
    static T& Out(T* const* dstRows, int column, int channel)
    {
        if constexpr (planar)
            return dstRows[channel][column];
        else
            return dstRows[0][column * elements + channel];
    }

    // The kernel's own destination row pointers (one per plane); the caller's
    // plane array is never modified.
    static void StartRows(void* dst, T** rows)
    {
        if constexpr (planar) {
            for (int p = 0; p < channels; ++p)
                rows[p] = static_cast<T* const*>(dst)[p];
        } else {
            rows[0] = static_cast<T*>(dst);
        }
    }
    static void NextRows(T** rows, int dstStep)
    {
        for (int p = 0; p < (planar ? channels : 1); ++p)
            rows[p] = reinterpret_cast<T*>(reinterpret_cast<char*>(rows[p]) + dstStep);
    }

    // Truncation toward zero, whatever the rounding mode.
    static int Trunc(double v) { return static_cast<int>(v); }

    void Sample(double sx, double sy, T* const* dstRows, int column) const
    {
        if (!std::isfinite(sx) || !std::isfinite(sy)) return;
        if constexpr (Mode == 0) {
            const int ix = Trunc(sx + 0.5), iy = Trunc(sy + 0.5);
            for (int c = 0; c < channels; ++c)
                Out(dstRows, column, c) = *At(c, ix, iy);
        } else if constexpr (Mode == 1) {
            int ix = Trunc(sx + 1e-07), iy = Trunc(sy + 1e-07);
            double fx = 1.0, fy = 1.0;
            if (ix >= wLast)
                ix = wLast - 1;
            else
                fx = sx - ix;
            if (iy >= hLast)
                iy = hLast - 1;
            else
                fy = sy - iy;
            for (int c = 0; c < channels; ++c) {
                const T* p0 = At(c, ix, iy);
                const T* p1 = At(c, ix, iy + 1);
                const double p00 = p0[0], p01 = p0[elements], p10 = p1[0], p11 = p1[elements];
                const double top = p00 + fx * (p01 - p00), bottom = p10 + fx * (p11 - p10);
                if constexpr (std::is_same_v<T, Ipp8u>)
                    Out(dstRows, column, c) =
                        static_cast<Ipp8u>(static_cast<unsigned>(Trunc(RoundLinear(top, bottom, fy))));
                else
                    Out(dstRows, column, c) = static_cast<T>(top + fy * (bottom - top));
            }
        } else {
            const int x0 = BlockStart(Trunc(sx + 1e-07), wLast), y0 = BlockStart(Trunc(sy + 1e-07), hLast);
            const float tx = static_cast<float>((sx - 1) - x0), ty = static_cast<float>((sy - 1) - y0);
            if constexpr (planar) {
                const int offset = x0 * static_cast<int>(sizeof(T)) + y0 * srcStep;
                own::CubicRowIndexed<T>(static_cast<const T* const*>(src), srcStep, offset, dstRows, column, channels,
                                        tx, ty);
            } else {
                own::CubicRow<T>(At(0, x0, y0), srcStep, elements, &Out(dstRows, column, 0), channels, tx, ty);
            }
        }
    }

    // Samples n positions into destination columns first..first+n-1, skipping
    // those outside the inclusive bounds (x0, y0, x1, y1) as Sample skips
    // those that are not finite.
    void SampleRow(const double* xs, const double* ys, int n, const double* bounds, T* const* dstRows, int first) const
    {
        if constexpr (std::is_same_v<T, Ipp8u> && Mode == 1 && !planar) {
            const LinearRow8uJob job{static_cast<const Ipp8u*>(src), srcStep, wLast, hLast, xs, ys, n, bounds,
                                     &Out(dstRows, first, 0)};
            LinearRow8u(Layout, Rounding, job);
        } else {
            for (int j = 0; j < n; ++j) {
                const double sx = xs[j], sy = ys[j];
                if (!(sx >= bounds[0] && sx <= bounds[2] && sy >= bounds[1] && sy <= bounds[3])) continue;
                Sample(sx, sy, dstRows, first + j);
            }
        }
    }

    static double RoundLinear(double top, double bottom, double fy)
    {
        if constexpr (Rounding == LinearRounding::HalfBeforeBlend)
            return top + 0.5 + fy * (bottom - top);
        else
            return (top + fy * (bottom - top)) + 0.5;
    }

    // First column (row) of the 4x4 block, kept inside the image.
    static int BlockStart(int i, int last)
    {
        if (i >= last - 1) return last - 3;
        if (i <= 0) return 0;
        return i - 1;
    }
};
