// The 54 row kernels of the affine warp: one template over element type,
// layout and sampling mode, instantiated into the table, so the per-pixel loop
// carries no type or layout test.

#include "image/geometry/cubic.h"
#include "image/geometry/warp_affine.h"
#include "primitives/image_side/image_rows.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace own {
namespace {

// For 8u, adding the half before truncation rounds to nearest: 99.6 gives 100, where 16u gives 99.
template <class T>
T StoreLinear(double v)
{
    if constexpr (std::is_same_v<T, Ipp8u>)
        return static_cast<T>(v + 0.5);
    else if constexpr (std::is_same_v<T, Ipp16u>)
        return static_cast<T>(v); // 16u truncates without the half
    else
        return static_cast<T>(v);
}

// Integer part and fraction of a linear or cubic sample position; the small
// offset keeps a position a rounding error below a whole number on it.
inline int SampleIndex(double s)
{
    // 4.99999999 becomes 5, and the caller's fraction sx - u is then a tiny negative number
    // instead of almost 1.
    return static_cast<int>(s + 1e-7);
}

// Walks the destination rows of a job, and for each pixel in the row's span steps the source
// position by the backward coefficients and samples there. The spans must already confine these
// positions to the source image, since nearest mode has no clamp and the other modes only adjust
// at the edges.
template <class T, int Layout, int Mode>
void AffineRows(const AffineRowJob& job)
{
    constexpr bool planar = Layout == 3 || Layout == 5;
    constexpr int elements = LayoutElements(Layout);  // per interleaved pixel, or planes
    constexpr int written = LayoutWrittenChannels(Layout);
    // Interleaved layouts handle only the written channels while still stepping over the full
    // pixel; planar ones handle one element in each plane.
    constexpr int channels = planar ? elements : written;
    constexpr int pixelElements = planar ? 1 : elements;

    const T* srcPlanes[4] = {};
    T* dstRows[4] = {};
    if constexpr (planar) {
        for (int p = 0; p < elements; ++p) {
            srcPlanes[p] = static_cast<const T* const*>(job.src)[p];
            dstRows[p] = static_cast<T* const*>(job.dstRow)[p];
        }
    } else {
        srcPlanes[0] = static_cast<const T*>(job.src);
        dstRows[0] = static_cast<T*>(job.dstRow);
    }
    // Element of channel ch of source pixel (u, v).
    auto at = [&](int ch, int u, int v) -> double {
        if constexpr (planar)
            return RowAt(srcPlanes[ch], job.srcStep, v)[u];
        else
            return RowAt(srcPlanes[0], job.srcStep, v)[u * pixelElements + ch];
    };
    auto out = [&](int ch, int x) -> T& {
        if constexpr (planar)
            return dstRows[ch][x];
        else
            return dstRows[0][x * pixelElements + ch];
    };

    const double* c = job.coeffs;
    // Rows start from the absolute row number because the coefficients refer to image coordinates,
    // while the spans and dstRows are relative to firstRow.
    double rowX = c[1] * job.firstRow + c[2];
    double rowY = c[4] * job.firstRow + c[5];
    for (int i = 0; i <= job.lastRow - job.firstRow; ++i) {
        const int first = job.spans[2 * i], last = job.spans[2 * i + 1];
        // A row with first above last is empty; the row advance at the bottom of the loop must
        // still run for it.
        if (first <= last) {
            double sx = rowX + c[0] * first;
            double sy = rowY + c[3] * first;
            // The position is summed step by step, not multiplied out, so changing this could
            // alter the rounding and with it the chosen pixels.
            for (int x = first; x <= last; ++x, sx += c[0], sy += c[3]) {
                if constexpr (Mode == 0) {
                    // Rounds halves up: 2.5 reads pixel 3.
                    const int u = static_cast<int>(sx + 0.5), v = static_cast<int>(sy + 0.5);
                    for (int ch = 0; ch < channels; ++ch) out(ch, x) = static_cast<T>(at(ch, u, v));
                } else if constexpr (Mode == 1) {
                    int u = SampleIndex(sx), v = SampleIndex(sy);
                    double fx, fy;
                    // On the last column the cell is moved back by one with full weight on its
                    // right side. With xmax 9 and sx 9.0, u becomes 8 and fx 1, which gives column
                    // 9 without reading column 10.
                    if (u < job.xmax) {
                        fx = sx - u;
                    } else {
                        u = job.xmax - 1;
                        fx = 1.0;
                    }
                    if (v < job.ymax) {
                        fy = sy - v;
                    } else {
                        v = job.ymax - 1;
                        fy = 1.0;
                    }
                    for (int ch = 0; ch < channels; ++ch) {
                        const double p00 = at(ch, u, v), p10 = at(ch, u + 1, v);
                        const double p01 = at(ch, u, v + 1), p11 = at(ch, u + 1, v + 1);
                        // Blends along x on two rows, then along y: 10 and 20 at fx 0.25 give
                        // 12.5; with a bottom value of 30 and fy 0.5 the result is 21.25, stored
                        // as 21 in 8u.
                        const double top = p00 + fx * (p10 - p00);
                        const double bottom = p01 + fx * (p11 - p01);
                        out(ch, x) = StoreLinear<T>(top + fy * (bottom - top));
                    }
                } else {
                    const int u = SampleIndex(sx), v = SampleIndex(sy);
                    // The window begins one pixel before the sample and is held between 0 and xmax
                    // - 3, which needs a source at least 4 pixels wide and high. With xmax 9, u =
                    // 4 starts at 3 and u = 8 starts at 6.
                    const int wu = u >= job.xmax - 1 ? job.xmax - 3 : (u <= 0 ? 0 : u - 1);
                    const int wv = v >= job.ymax - 1 ? job.ymax - 3 : (v <= 0 ? 0 : v - 1);
                    // Measured from the second pixel of the window, so the value leaves 0 to 1
                    // where the window was held back: sx 8.3 with wu 6 gives 1.3, and sx 0.4 with
                    // wu 0 gives -0.6.
                    const auto fx = static_cast<float>(sx - 1.0 - wu);
                    const auto fy = static_cast<float>(sy - 1.0 - wv);
                    if constexpr (planar) {
                        // One byte offset locates the window in every plane, since the planes
                        // share a step.
                        const int offset = wv * job.srcStep + wu * static_cast<int>(sizeof(T));
                        CubicRowIndexed<T>(srcPlanes, job.srcStep, offset, dstRows, x, elements, fx, fy);
                    } else {
                        const T* window = RowAt(srcPlanes[0], job.srcStep, wv) + wu * pixelElements;
                        CubicRow<T>(window, job.srcStep, pixelElements, &out(0, x), written, fx, fy);
                    }
                }
            }
        }
        rowX += c[1];
        rowY += c[4];
        for (int p = 0; p < (planar ? elements : 1); ++p) dstRows[p] = RowAt(dstRows[p], job.dstStep, 1);
    }
}

template <class T, int Layout>
constexpr WarpAffineKernel kModes[3] = {AffineRows<T, Layout, 0>, AffineRows<T, Layout, 1>, AffineRows<T, Layout, 2>};

// Writes three consecutive modes per layout, starting at the given type's first slot.
template <class T, std::size_t... L>
constexpr void FillType(WarpAffineKernel* table, std::index_sequence<L...>)
{
    ((table[3 * L] = kModes<T, L>[0], table[3 * L + 1] = kModes<T, L>[1], table[3 * L + 2] = kModes<T, L>[2]), ...);
}

struct KernelTable {
    WarpAffineKernel entries[54];
    constexpr KernelTable() : entries{}
    {
        // Each type takes 18 slots in the order of the type codes. Type 2, layout 4, cubic lands
        // at 36 + 12 + 2 = 50, the same as 3 * (6 * 2 + 4) + 2 in the engine.
        FillType<Ipp8u>(entries, std::make_index_sequence<6>{});
        FillType<Ipp32f>(entries + 18, std::make_index_sequence<6>{});
        FillType<Ipp16u>(entries + 36, std::make_index_sequence<6>{});
    }
};
constexpr KernelTable kTable;

} // namespace

// Binds a reference to the constant array, so the entries are not copied.
const WarpAffineKernel (&WarpAffineKernelTable)[54] = kTable.entries;

} // namespace own
