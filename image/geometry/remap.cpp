/*
 * Resamples an image through two maps that give a source x and a source y for each destination
 * pixel. Remap checks the arguments, clips the source region to the image, settles the
 * interpolation mode and calls one of 36 kernels through RemapKernelTable. The kernel reads the
 * maps row by row and passes the positions to the sampler in chunks. The four entry points for
 * 8-bit data differ only in the group number they pass, and RegisterRemap hands them to the
 * dispatcher.
 */
#include "image/geometry/remap.h"

#include "image/binding/fy_dispatcher.h"
#include "image/common/unaligned.h"
#include "image/geometry/kernels/pixel_sampler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace {

template <class T, int Layout, int Mode>
void RemapRows(const void* src, int srcStep, void* dst, int dstStep, const Ipp32f* xMap, int xMapStep,
               const Ipp32f* yMap, int yMapStep, int width, int height, int xMin, int yMin, int xMax, int yMax,
               int wLast, int hLast)
{
    using Sampler = PixelSampler<T, Layout, Mode, LinearRounding::HalfAfterBlend>;
    const Sampler sampler{src, srcStep, wLast, hLast};
    T* rows[4] = {};
    Sampler::StartRows(dst, rows);
    const double bounds[4] = {static_cast<double>(xMin), static_cast<double>(yMin), static_cast<double>(xMax),
                              static_cast<double>(yMax)};
    // Chunks keep the two coordinate arrays at a fixed size on the stack whatever the width: 600
    // columns are handled as 256, 256 and 88.
    constexpr int kChunk = 256;
    double x[kChunk], y[kChunk];
    for (int i = 0; i < height; ++i) {
        // Map steps need not be multiples of 4: the coordinates are read at any address.
        const auto* xs = reinterpret_cast<const char*>(xMap) + static_cast<std::ptrdiff_t>(i) * xMapStep;
        const auto* ys = reinterpret_cast<const char*>(yMap) + static_cast<std::ptrdiff_t>(i) * yMapStep;
        // Inclusive bounds; a coordinate that is not a number fails them. The
        // map is widened a chunk at a time and the chunk sampled as a run.
        for (int j0 = 0; j0 < width; j0 += kChunk) {
            const int n = width - j0 < kChunk ? width - j0 : kChunk;
            for (int k = 0; k < n; ++k) {
                x[k] = own::LoadElement<Ipp32f>(xs, j0 + k);
                y[k] = own::LoadElement<Ipp32f>(ys, j0 + k);
            }
            // The coordinate arrays restart at 0 for each chunk, so j0 is needed to place the run
            // within the destination row.
            sampler.SampleRow(x, y, n, bounds, rows, j0);
        }
        Sampler::NextRows(rows, dstStep);
    }
}

// Groups 0 to 7 hold layouts 0 to 3 for one type and then the other, groups 8 to 11 hold layouts 4
// and 5: group 5 is type 1, layout 1, and group 8 is type 0, layout 4. The perspective tables
// order their kernels differently, so an index for one does not fit the other.
constexpr int GroupType(int g) { return g < 8 ? g / 4 : (g - 8) / 2; }
constexpr int GroupLayout(int g) { return g < 8 ? g % 4 : 4 + (g - 8) % 2; }

template <int Index>
void RemapEntry(const void* src, int srcStep, void* dst, int dstStep, const Ipp32f* xMap, int xMapStep,
                const Ipp32f* yMap, int yMapStep, int width, int height, int xMin, int yMin, int xMax, int yMax,
                int wLast, int hLast)
{
    using T = std::conditional_t<GroupType(Index / 3) == 0, Ipp8u, Ipp32f>;
    RemapRows<T, GroupLayout(Index / 3), Index % 3>(src, srcStep, dst, dstStep, xMap, xMapStep, yMap, yMapStep, width,
                                                    height, xMin, yMin, xMax, yMax, wLast, hLast);
}

template <std::size_t... I>
constexpr auto MakeTable(std::index_sequence<I...>)
{
    return std::array<RemapKernel, sizeof...(I)>{&RemapEntry<I>...};
}
constexpr auto kRemap = MakeTable(std::make_index_sequence<36>());

IppStatus Remap(int group, const Ipp8u* src, ImageSize srcSize, int srcStep, ImageRect roi, const Ipp32f* xMap,
                int xMapStep, const Ipp32f* yMap, int yMapStep, Ipp8u* dst, int dstStep, ImageSize dstSize,
                int interpolation)
{
    // The order of these tests decides which status is returned when several arguments are bad.
    if (!src || !dst || !xMap || !yMap) return StatusNullPointer;
    if (srcSize.width < 1 || srcSize.height < 1 || roi.x < 0 || roi.y < 0 || roi.width < 1 || roi.height < 1 ||
        dstSize.width < 1 || dstSize.height < 1)
        return StatusSizeError;
    if (interpolation != InterpolationNearest && interpolation != InterpolationLinear &&
        interpolation != InterpolationCubic)
        return StatusInterpolationError;
    if (srcStep < 1 || dstStep < 1 || xMapStep < 1 || yMapStep < 1) return StatusStepError;
    if (roi.x >= srcSize.width || roi.y >= srcSize.height) return StatusNoRoiOverlap;

    // Taking the minimum of the remaining and the requested size avoids the overflow that roi.x +
    // roi.width could cause; the overlap test above makes the remainder at least 1. Source width
    // 100 with roi.x 90 and roi.width 50 gives 90 + 10 - 1 = 99.
    const int xMax = roi.x + std::min(srcSize.width - roi.x, roi.width) - 1;
    const int yMax = roi.y + std::min(srcSize.height - roi.y, roi.height) - 1;
    int mode = interpolation >> 1; // 0 nearest, 1 linear, 2 cubic
    // Small sources fall back to a simpler mode: a 1 by 100 source uses nearest whatever was asked
    // for, and a 3 by 100 source turns cubic into linear but keeps the other modes.
    if (srcSize.width == 1 || srcSize.height == 1)
        mode = 0;
    else if (mode == 2 && (srcSize.width < 4 || srcSize.height < 4))
        mode = 1;
    // The bounds for map positions come from the clipped region, while the last two arguments
    // describe the whole source. Map values therefore count from the source origin, not from the
    // region's corner.
    RemapKernelTable[3 * group + mode](src, srcStep, dst, dstStep, xMap, xMapStep, yMap, yMapStep, dstSize.width,
                                       dstSize.height, roi.x, roi.y, xMax, yMax, srcSize.width - 1, srcSize.height - 1);
    return StatusOk;
}

} // namespace

#define REMAP_ROW(i) kRemap[i], kRemap[i + 1], kRemap[i + 2], kRemap[i + 3], kRemap[i + 4], kRemap[i + 5]
const RemapKernel RemapKernelTable[36] = {REMAP_ROW(0),  REMAP_ROW(6),  REMAP_ROW(12),
                                          REMAP_ROW(18), REMAP_ROW(24), REMAP_ROW(30)};
#undef REMAP_ROW

namespace own {

#define REMAP_ENTRY(name, group)                                                                                       \
    IppStatus name(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcROI, const Ipp32f* pxMap,           \
                   int xMapStep, const Ipp32f* pyMap, int yMapStep, Ipp8u* pDst, int dstStep, ImageSize dstRoiSize,    \
                   int interpolation)                                                                                  \
    {                                                                                                                  \
        return Remap(group, pSrc, srcSize, srcStep, srcROI, pxMap, xMapStep, pyMap, yMapStep, pDst, dstStep,           \
                     dstRoiSize, interpolation);                                                                       \
    }
REMAP_ENTRY(ippiRemap_8u_C1R, 0)
REMAP_ENTRY(ippiRemap_8u_C3R, 1)
REMAP_ENTRY(ippiRemap_8u_AC4R, 2)
REMAP_ENTRY(ippiRemap_8u_C4R, 8)
#undef REMAP_ENTRY

} // namespace own

void RegisterRemap()
{
    // Each key must name the same layout as its function, because the group number fixed inside
    // the function picks the kernel.
    FYDispatcher::RegisterOwn(FYDispatcher::ippiRemap_8u_C1R, &own::ippiRemap_8u_C1R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiRemap_8u_C3R, &own::ippiRemap_8u_C3R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiRemap_8u_C4R, &own::ippiRemap_8u_C4R);
    FYDispatcher::RegisterOwn(FYDispatcher::ippiRemap_8u_AC4R, &own::ippiRemap_8u_AC4R);
}
