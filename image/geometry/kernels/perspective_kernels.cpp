#include "image/geometry/kernels/perspective_kernels.h"

#include "image/geometry/kernels/kernel_table.h"
#include "image/geometry/kernels/span_rows.h"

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

// The row terms of the 3x3 map, carried from row to row by additions.
struct PerspectiveRows {
    const double* m;
    double rx, ry, rd;
    PerspectiveRows(const double* matrix, int yFirst)
        : m(matrix), rx(m[1] * yFirst + m[2]), ry(m[4] * yFirst + m[5]), rd(m[7] * yFirst + m[8])
    {
    }
    void Fill(int, int first, int n, double* buffer) const
    {
        PerspectiveRowCoords(buffer, n, m[0] * first + rx, m[3] * first + ry, m[6] * first + rd, m[0], m[3], m[6]);
    }
    void Next()
    {
        rx += m[1];
        ry += m[4];
        rd += m[7];
    }
};

template <int Index>
using Sampler = PixelSampler<WarpKernelElement<Index>, WarpKernelLayout(Index), WarpKernelMode(Index)>;

template <int Index>
struct Unchecked {
    static void Run(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast, const int* spans,
                    const double* m, double* buffer, int wLast, int hLast)
    {
        PerspectiveRows rows(m, yFirst);
        SampleSpanRows<false>(Sampler<Index>{src, srcStep, wLast, hLast}, dst, dstStep, yFirst, yLast, spans, buffer,
                              {}, rows);
    }
};

template <int Index>
struct Checked {
    static void Run(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast, const int* spans,
                    const double* m, double* buffer, int xs0, int ys0, int xs1, int ys1, int wLast, int hLast)
    {
        PerspectiveRows rows(m, yFirst);
        const SourceBounds bounds{static_cast<double>(xs0), static_cast<double>(ys0), static_cast<double>(xs1),
                                  static_cast<double>(ys1)};
        SampleSpanRows<true>(Sampler<Index>{src, srcStep, wLast, hLast}, dst, dstStep, yFirst, yLast, spans, buffer,
                             bounds, rows);
    }
};

constexpr auto kUnchecked = MakeKernelArray<PerspectiveKernel, Unchecked>(std::make_index_sequence<36>());
constexpr auto kChecked = MakeKernelArray<PerspectiveCheckedKernel, Checked>(std::make_index_sequence<36>());

} // namespace

const PerspectiveKernel (&PerspectiveKernelTable)[36] = kUnchecked.entries;
const PerspectiveCheckedKernel (&PerspectiveBackKernelTable)[36] = kChecked.entries;
