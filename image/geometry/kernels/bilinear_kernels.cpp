/*
 * Maps destination pixels to source positions for bilinear warps and samples the source there,
 * with element type, layout and mode fixed at compile time by the kernel index. Forward kernels
 * work on row spans: InverseRows supplies a row's starting forms and BilinearInverseRow turns them
 * into positions in the row buffer. Back kernels evaluate the transform itself over a whole
 * rectangle and need no buffer. Callers reach the instances through the tables at the end.
 */
#include "image/geometry/kernels/bilinear_kernels.h"

#include "image/common/image_types.h"
#include "image/geometry/kernels/kernel_table.h"
#include "image/geometry/kernels/span_rows.h"

#include <cmath>

// Case 0 solves t * t - 2 * A * t + B = 0: with A = 5 and B = 9 the square root is 4, so root 0
// gives t = 1 and any other selector t = 9. There y is taken from t before offset is added. The
// buffer must hold 2 * n doubles.
void BilinearInverseRow(double* buffer, int n, double C0, double dC, double B0, double dB, double A0, double dA,
                        double slope, double offset, int inverseCase, int root)
{
    if (inverseCase < 0 || inverseCase > 3) return;
    // Running forms at extended precision.
    long double A = A0, B = B0, C = C0;
    for (int j = 0; j < n; ++j) {
        long double x, y;
        switch (inverseCase) {
        case 0: {
            const long double r = std::sqrt(A * A - B);
            const long double t = root == 0 ? A - r : A + r;
            x = t + offset;
            y = C + slope * t;
            break;
        }
        case 1:
            x = B / A + offset;
            y = C;
            break;
        case 2:
            x = B;
            y = C / A + offset;
            break;
        default:
            x = B;
            y = C;
            break;
        }
        buffer[j] = static_cast<double>(x);
        buffer[n + j] = static_cast<double>(y);
        // The forms advance after the store, so pixel 0 uses the starting values and pixel j has
        // had j increments.
        C += dC;
        B += dB;
        A += dA;
    }
}

namespace {

// Index 23, for example, is 18 + 3 + 2: 32f, layout 1, cubic.
template <int Index>
using Sampler = PixelSampler<WarpKernelElement<Index>, WarpKernelLayout(Index), WarpKernelMode(Index)>;

// The row terms of the inverse: B and C carried by additions, A from the row.
struct InverseRows {
    const BilinearInverse& v;
    int inverseCase, root;
    // B and C at u = 0 of the current row. Fill uses its y only for A, so these match that row
    // only if Next runs exactly once per row, in order, from the row they were set up for.
    double rB, rC;
    void Fill(int y, int first, int n, double* buffer) const
    {
        const double A0 = v.aV * y + v.aC + v.aU * first;
        BilinearInverseRow(buffer, n, rC + v.cU * first, v.cU, rB + v.bU * first, v.bU, A0, v.aU, v.slope, v.offset,
                           inverseCase, root);
    }
    void Next()
    {
        rB += v.bV;
        rC += v.cV;
    }
};

template <int Index>
struct Forward {
    static void Run(const void* src, void* dst, int srcStep, int dstStep, int firstRow, int lastRow, const int* spans,
                    const BilinearInverse* inverse, int inverseCase, int root, double* buffer, int wLast, int hLast)
    {
        InverseRows rows{*inverse, inverseCase, root, inverse->bV * firstRow + inverse->bC,
                         inverse->cV * firstRow + inverse->cC};
        SampleSpanRows<false>(Sampler<Index>{src, srcStep, wLast, hLast}, dst, dstStep, firstRow, lastRow, spans,
                              buffer, {}, rows);
    }
};

// Every destination ROI pixel, positions carried by additions at extended precision.
template <int Index, bool Checked>
void BackRows(const void* src, void* dst, int srcStep, int dstStep, int dx, int dy, int dw, int dh, const double* c,
              const SourceBounds& bounds, int wLast, int hLast)
{
    const Sampler<Index> sampler{src, srcStep, wLast, hLast};
    typename Sampler<Index>::Element* out[4] = {};
    Sampler<Index>::StartRows(dst, out);
    // For a fixed row v the map is linear in u: x = gx * u + hx, with gx = c[0] * v + c[1] and hx
    // = c[2] * v + c[3]. If c[0..3] is 0.5, 1, 0, 10, row 2 has gx = 2 and hx = 10, so u = 4 lands
    // at x = 18; in row 3 gx is 2.5 and x is 20.
    long double gx = c[0] * dy + c[1], gy = c[4] * dy + c[5], hx = c[2] * dy + c[3], hy = c[6] * dy + c[7];
    for (int i = 0; i < dh; ++i) {
        // Restarting from the row terms keeps the rounding of one row's pixel additions out of the
        // next row.
        long double sx = hx + gx * dx, sy = hy + gy * dx;
        for (int j = 0; j < dw; ++j, sx += gx, sy += gy) {
            const double x = static_cast<double>(sx), y = static_cast<double>(sy);
            // A skipped pixel keeps its old destination value; the position still advances,
            // because the increments sit in the loop header.
            if constexpr (Checked)
                if (!bounds.Inside(x, y)) continue;
            sampler.Sample(x, y, out, j);
        }
        Sampler<Index>::NextRows(out, dstStep);
        gx += c[0];
        gy += c[4];
        hx += c[2];
        hy += c[6];
    }
}

template <int Index>
struct Back {
    static void Run(const void* src, void* dst, int srcStep, int dstStep, int dx, int dy, int dw, int dh,
                    const double* c, int wLast, int hLast)
    {
        // The empty bounds are never read, as Checked is false.
        BackRows<Index, false>(src, dst, srcStep, dstStep, dx, dy, dw, dh, c, {}, wLast, hLast);
    }
};

template <int Index>
struct BackChecked {
    static void Run(const void* src, void* dst, int srcStep, int dstStep, int dx, int dy, int dw, int dh,
                    const double* c, int xs0, int ys0, int xs1, int ys1, int wLast, int hLast)
    {
        const SourceBounds bounds{static_cast<double>(xs0), static_cast<double>(ys0), static_cast<double>(xs1),
                                  static_cast<double>(ys1)};
        BackRows<Index, true>(src, dst, srcStep, dstStep, dx, dy, dw, dh, c, bounds, wLast, hLast);
    }
};

// The 36 entries are 2 element types x 6 layouts x 3 modes, in index order.
constexpr auto kForward = MakeKernelArray<BilinearKernel, Forward>(std::make_index_sequence<36>());
constexpr auto kBack = MakeKernelArray<BilinearBackKernel, Back>(std::make_index_sequence<36>());
constexpr auto kBackChecked = MakeKernelArray<BilinearBackCheckedKernel, BackChecked>(std::make_index_sequence<36>());

} // namespace

const BilinearKernel (&BilinearKernelTable)[36] = kForward.entries;
const BilinearBackTables BilinearBackKernelTables{kBack.entries, kBackChecked.entries};
