/*
 * Walks the destination rows of a perspective warp and samples the source position that each
 * destination pixel maps back to. A row kernel takes one column span per row, has
 * PerspectiveRowCoords turn the span into source positions in a scratch buffer, and hands these to
 * the pixel sampler one by one. One template serves two families of 36 kernels: the first samples
 * whole spans, the second tests each position against a source rectangle before sampling. Both
 * tables are indexed by element type, layout and mode packed into one number.
 */
#include "image/geometry/perspective_kernels.h"

#include "image/geometry/pixel_sampler.h"

#include <array>
#include <utility>

// Fills buffer with n source x values followed by n source y values, so it must hold 2 * n
// doubles. Numerators and denominator are linear in the column, so each step only adds m0, m3 and
// m6: numX 10, den 2, m0 2 and m6 0 give x values 5, 6, 7.
void PerspectiveRowCoords(double* buffer, int n, double numX, double numY, double den, double m0, double m3,
                          double m6)
{
    // Running sums at extended precision; one reciprocal per pixel.
    long double x = numX, y = numY, d = den;
    for (int j = 0; j < n; ++j) {
        const long double r = 1.0L / d;
        buffer[j] = static_cast<double>(x * r);
        buffer[n + j] = static_cast<double>(y * r);
        x += m0;
        y += m3;
        d += m6;
    }
}

namespace {

struct SourceBounds {
    double xs0, ys0, xs1, ys1;
    bool Inside(double sx, double sy) const { return sx >= xs0 && sx <= xs1 && sy >= ys0 && sy <= ys1; }
};

template <class T, int Layout, int Mode, bool Checked>
void PerspectiveRows(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast, const int* spans,
                     const double* m, double* buffer, SourceBounds bounds, int wLast, int hLast)
{
    using Sampler = PixelSampler<T, Layout, Mode>;
    if (yLast < yFirst) return;
    const Sampler sampler{src, srcStep, wLast, hLast};
    T* rows[4] = {};
    Sampler::StartRows(dst, rows);
    double rx = m[1] * yFirst + m[2], ry = m[4] * yFirst + m[5], rd = m[7] * yFirst + m[8];
    for (int y = yFirst; y <= yLast; ++y) {
        // Spans are indexed from yFirst, not from row 0. An empty span such as (1, 0) gives n = 0;
        // sampling is then skipped, but the row pointers and running sums still move on.
        const int first = spans[2 * (y - yFirst)], last = spans[2 * (y - yFirst) + 1];
        const int n = last - first + 1;
        if (n > 0) {
            PerspectiveRowCoords(buffer, n, m[0] * first + rx, m[3] * first + ry, m[6] * first + rd, m[0], m[3], m[6]);
            for (int j = 0; j < n; ++j) {
                const double sx = buffer[j], sy = buffer[n + j];
                if constexpr (Checked)
                    if (!bounds.Inside(sx, sy)) continue; // also NaN
                sampler.Sample(sx, sy, rows, first + j);
            }
        }
        Sampler::NextRows(rows, dstStep);
        rx += m[1];
        ry += m[4];
        rd += m[7];
    }
}

// Index is 18 * type + 3 * layout + mode: 25 gives 25 / 18 = 1 for Ipp32f, 7 / 3 = 2 for the
// layout and 25 % 3 = 1 for the mode.
template <int Index>
void Unchecked(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast, const int* spans,
               const double* m, double* buffer, int wLast, int hLast)
{
    using T = std::conditional_t<Index / 18 == 0, Ipp8u, Ipp32f>;
    PerspectiveRows<T, Index % 18 / 3, Index % 3, false>(src, dst, srcStep, dstStep, yFirst, yLast, spans, m, buffer,
                                                         {}, wLast, hLast);
}

template <int Index>
void Checked(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast, const int* spans,
             const double* m, double* buffer, int xs0, int ys0, int xs1, int ys1, int wLast, int hLast)
{
    using T = std::conditional_t<Index / 18 == 0, Ipp8u, Ipp32f>;
    const SourceBounds bounds{static_cast<double>(xs0), static_cast<double>(ys0), static_cast<double>(xs1),
                              static_cast<double>(ys1)};
    PerspectiveRows<T, Index % 18 / 3, Index % 3, true>(src, dst, srcStep, dstStep, yFirst, yLast, spans, m, buffer,
                                                        bounds, wLast, hLast);
}

template <std::size_t... I>
constexpr auto UncheckedTable(std::index_sequence<I...>)
{
    return std::array<PerspectiveKernel, sizeof...(I)>{&Unchecked<I>...};
}
template <std::size_t... I>
constexpr auto CheckedTable(std::index_sequence<I...>)
{
    return std::array<PerspectiveCheckedKernel, sizeof...(I)>{&Checked<I>...};
}

constexpr auto kUnchecked = UncheckedTable(std::make_index_sequence<36>());
constexpr auto kChecked = CheckedTable(std::make_index_sequence<36>());

} // namespace

#define PERSPECTIVE_ROW(t, i) t[i], t[i + 1], t[i + 2], t[i + 3], t[i + 4], t[i + 5]
// The macro keeps the order, so entry i is the kernel instantiated with Index i.
const PerspectiveKernel PerspectiveKernelTable[36] = {
    PERSPECTIVE_ROW(kUnchecked, 0),  PERSPECTIVE_ROW(kUnchecked, 6),  PERSPECTIVE_ROW(kUnchecked, 12),
    PERSPECTIVE_ROW(kUnchecked, 18), PERSPECTIVE_ROW(kUnchecked, 24), PERSPECTIVE_ROW(kUnchecked, 30)};
const PerspectiveCheckedKernel PerspectiveBackKernelTable[36] = {
    PERSPECTIVE_ROW(kChecked, 0),  PERSPECTIVE_ROW(kChecked, 6),  PERSPECTIVE_ROW(kChecked, 12),
    PERSPECTIVE_ROW(kChecked, 18), PERSPECTIVE_ROW(kChecked, 24), PERSPECTIVE_ROW(kChecked, 30)};
#undef PERSPECTIVE_ROW
