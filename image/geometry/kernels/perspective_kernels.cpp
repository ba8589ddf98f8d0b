#include "image/geometry/kernels/perspective_kernels.h"

#include "image/geometry/kernels/kernel_table.h"
#include "image/geometry/kernels/span_rows.h"

void PerspectiveRowCoords(double* buffer, int n, double numX, double numY, double den, double m0, double m3, double m6)
{
    // Running sums at extended precision; one reciprocal per pixel. The
    // loop's cost is its x87 instructions, and loading the constant 1 (fld1)
    // is the slowest of them: two pixels an iteration below keep 1 on the
    // register stack and copy it, and take the steps from memory, so the
    // sums, the reciprocals and the products are the plain loop's,
    // instruction for instruction, without the constant load or the
    // exchanges the compiler adds. y, x, d in memory between the parts.
    long double sums[3] = {numY, numX, den};
    int j = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= 2) {
        const double steps[3] = {m0, m3, m6};
        double* xs = buffer;
        double* ys = buffer + n;
        int pairs = n / 2;
        // One pixel: 1 copied on top and divided by d (then at st(d)), the
        // reciprocal copied and times x (then at st(x)), stored at byte `at`
        // of the x row, the reciprocal times y (then at st(y)), stored at
        // byte `at` of the y row.
#define OWN_ROW_PIXEL(d, x, y, at)                                                                                     \
    "fld %%st(3)\n\t fdiv %%st(" #d "), %%st\n\t fld %%st(0)\n\t fmul %%st(" #x "), %%st\n\t fstpl " #at               \
    "(%[xs])\n\t fmul %%st(" #y "), %%st\n\t fstpl " #at "(%[ys])\n\t"
        asm volatile(
            "fld1\n\t fldt (%[s])\n\t fldt 16(%[s])\n\t fldt 32(%[s])\n\t" // d x y 1
            "1:\n\t" OWN_ROW_PIXEL(1, 3, 3, 0)
            // d += m6, y += m3, x += m0: x y d 1
            "faddl 16(%[m])\n\t fxch %%st(2)\n\t faddl 8(%[m])\n\t fxch %%st(1)\n\t faddl (%[m])\n\t" OWN_ROW_PIXEL(
                3, 2, 2, 8)
            // x += m0, y += m3, d += m6: d x y 1
            "faddl (%[m])\n\t fxch %%st(1)\n\t faddl 8(%[m])\n\t fxch %%st(2)\n\t faddl 16(%[m])\n\t"
            "add $16, %[xs]\n\t add $16, %[ys]\n\t dec %[k]\n\t jnz 1b\n\t"
            "fstpt 32(%[s])\n\t fstpt 16(%[s])\n\t fstpt (%[s])\n\t fstp %%st(0)\n\t"
            : [xs] "+r"(xs), [ys] "+r"(ys), [k] "+r"(pairs)
            : [m] "r"(steps), [s] "r"(sums)
            : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
#undef OWN_ROW_PIXEL
        j = n & ~1;
    }
#endif
    long double y = sums[0], x = sums[1], d = sums[2];
    for (; j < n; ++j) {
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
    {}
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
