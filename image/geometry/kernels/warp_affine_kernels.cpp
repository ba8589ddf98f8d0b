// The 54 row kernels of the affine warp: the pixel sampler of the other warp
// kernels over element type (8u, 32f, 16u), layout and sampling mode,
// instantiated into the table, so the per-pixel loop carries no type or layout
// test. Positions run along a row by adding the map's first column.

#include "image/geometry/kernels/kernel_table.h"
#include "image/geometry/kernels/pixel_sampler.h"
#include "image/geometry/warp_affine.h"

#include <limits>
#include <type_traits>
#include <utility>

namespace own {
namespace {

template <int Index>
using AffineElement = std::conditional_t<Index / 18 == 0, Ipp8u, std::conditional_t<Index / 18 == 1, Ipp32f, Ipp16u>>;

template <int Index>
struct AffineRows {
    static void Run(const AffineRowJob& job)
    {
        using Sampler = PixelSampler<AffineElement<Index>, WarpKernelLayout(Index), WarpKernelMode(Index)>;
        const Sampler sampler{job.src, job.srcStep, job.xmax, job.ymax};
        typename Sampler::Element* rows[4] = {};
        Sampler::StartRows(job.dstRow, rows);
        const double* c = job.coeffs;
        constexpr int kChunk = 256;
        double xs[kChunk], ys[kChunk];
        constexpr double inf = std::numeric_limits<double>::infinity();
        const double unbounded[4] = {-inf, -inf, inf, inf};
        double rowX = c[1] * job.firstRow + c[2];
        double rowY = c[4] * job.firstRow + c[5];
        for (int i = 0; i <= job.lastRow - job.firstRow; ++i) {
            const int first = job.spans[2 * i], last = job.spans[2 * i + 1];
            double sx = rowX + c[0] * first;
            double sy = rowY + c[3] * first;
            // The positions are summed one after another as before, a chunk at
            // a time, and the chunk sampled as a run.
            for (int x0 = first; x0 <= last; x0 += kChunk) {
                const int n = last - x0 + 1 < kChunk ? last - x0 + 1 : kChunk;
                for (int k = 0; k < n; ++k, sx += c[0], sy += c[3]) {
                    xs[k] = sx;
                    ys[k] = sy;
                }
                sampler.SampleRow(xs, ys, n, unbounded, rows, x0);
            }
            rowX += c[1];
            rowY += c[4];
            Sampler::NextRows(rows, job.dstStep);
        }
    }
};

constexpr auto kTable = MakeKernelArray<WarpAffineKernel, AffineRows>(std::make_index_sequence<54>());

} // namespace

const WarpAffineKernel (&WarpAffineKernelTable)[54] = kTable.entries;

} // namespace own
