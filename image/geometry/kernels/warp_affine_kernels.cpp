// The 54 row kernels of the affine warp: the pixel sampler of the other warp
// kernels over element type (8u, 32f, 16u), layout and sampling mode,
// instantiated into the table, so the per-pixel loop carries no type or layout
// test. Positions run along a row by adding the map's first column.

#include "image/geometry/kernels/kernel_table.h"
#include "image/geometry/kernels/pixel_sampler.h"
#include "image/geometry/kernels/running_sums.h"
#include "image/geometry/warp_affine.h"

#include <limits>
#include <type_traits>
#include <utility>

namespace own {
namespace {

template <int Index>
using AffineElement = std::conditional_t<Index / 18 == 0, Ipp8u, std::conditional_t<Index / 18 == 1, Ipp32f, Ipp16u>>;

// Rows are walked in bands of kBand rows and each band in tiles of columns
// (kTile for one-byte pixels, kThreeByteTile for three-byte ones, whose rows
// prefetch a block of corners ahead and so want two blocks a tile, and
// kNarrowTile for other pixels wider than a byte), so the source pixels a tile
// reads stay in cache while its rows are sampled (a turned row reads a
// slanted line across many source rows). Every row carries its own running
// position from tile to tile: the positions are the same sums in the same
// order as walking each row whole.
constexpr int kBand = 32, kTile = 256, kThreeByteTile = 128, kNarrowTile = 64;

template <int Index>
struct AffineRows {
    static void Run(const AffineRowJob& job)
    {
        using Sampler = PixelSampler<AffineElement<Index>, WarpKernelLayout(Index), WarpKernelMode(Index)>;
        using Element = typename Sampler::Element;
        constexpr int pixelBytes = Sampler::elements * sizeof(Element);
        constexpr int tile = pixelBytes == 1 ? kTile : (pixelBytes == 3 ? kThreeByteTile : kNarrowTile);
        const Sampler sampler{job.src, job.srcStep, job.xmax, job.ymax};
        Element* rows[4] = {};
        Sampler::StartRows(job.dstRow, rows);
        const double* c = job.coeffs;
        double xs[kTile], ys[kTile];
        constexpr double inf = std::numeric_limits<double>::infinity();
        const double unbounded[4] = {-inf, -inf, inf, inf};
        double rowX = c[1] * job.firstRow + c[2];
        double rowY = c[4] * job.firstRow + c[5];
        const int count = job.lastRow - job.firstRow + 1;
        for (int b0 = 0; b0 < count; b0 += kBand) {
            const int bandRows = count - b0 < kBand ? count - b0 : kBand;
            Element* bandOut[kBand][4] = {};
            RunningSum sx[kBand], sy[kBand];
            int next[kBand], last[kBand];
            int from = std::numeric_limits<int>::max(), to = std::numeric_limits<int>::min();
            for (int k = 0; k < bandRows; ++k) {
                const int first = job.spans[2 * (b0 + k)];
                last[k] = job.spans[2 * (b0 + k) + 1];
                next[k] = first;
                sx[k] = {rowX + c[0] * first};
                sy[k] = {rowY + c[3] * first};
                for (int p = 0; p < 4; ++p)
                    bandOut[k][p] = rows[p];
                if (first <= last[k]) {
                    from = first < from ? first : from;
                    to = last[k] > to ? last[k] : to;
                }
                rowX += c[1];
                rowY += c[4];
                Sampler::NextRows(rows, job.dstStep);
            }
            for (int t0 = from; t0 <= to; t0 += tile) {
                const int t1 = to - t0 < tile ? to : t0 + tile - 1;
                for (int k = 0; k < bandRows; ++k) {
                    const int x0 = next[k], x1 = last[k] < t1 ? last[k] : t1;
                    if (x1 < x0) continue;
                    const int n = x1 - x0 + 1;
                    NextSums(sx[k], c[0], n, xs);
                    NextSums(sy[k], c[3], n, ys);
                    next[k] = x1 + 1;
                    sampler.SampleRow(xs, ys, n, unbounded, bandOut[k], x0);
                }
            }
        }
    }
};

constexpr auto kTable = MakeKernelArray<WarpAffineKernel, AffineRows>(std::make_index_sequence<54>());

} // namespace

const WarpAffineKernel (&WarpAffineKernelTable)[54] = kTable.entries;

} // namespace own
