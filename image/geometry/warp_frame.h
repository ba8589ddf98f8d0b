#pragma once
// The frame every warp engine (affine, perspective, bilinear) shares: the
// argument checks they all start with, in their common order, the sampling
// mode each reduces to for small sources, and the destination pointer moved to
// a row (for the planar layouts a moved copy of the plane array, so the
// caller's array is never written).

#include "image/common/image_types.h"

#include <cstddef>

namespace own {

// In this order: -8 nil source or destination; -6 a source size below 1, a
// negative ROI origin or a ROI size below 1 (source, then destination); -14 a
// step below 1; -22 an interpolation (bit 31 cleared) other than 1, 2 or 4, or
// a kind whose element type exceeds maxType or whose layout is undefined; -8 a
// nil plane pointer of a planar source or destination.
IppStatus CheckWarpArguments(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, const void* dst,
                             int dstStep, ImageRect dstRoi, int kind, int interpolation, int maxType);
// Its first three checks (-8 images, -6 sizes, -14 steps), and its last (-8
// plane pointers of a planar kind).
IppStatus CheckWarpImages(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, const void* dst,
                          int dstStep, ImageRect dstRoi);
IppStatus CheckWarpPlanes(const void* src, const void* dst, int kind);

// The mode index of the kernel tables (0 nearest, 1 linear, 2 cubic): a source
// image one pixel wide or high samples nearest, one narrower or lower than four
// pixels samples cubic as linear.
int WarpModeIndex(int interpolation, ImageSize srcSize);

// The destination moved by offset bytes: the image pointer itself, or for the
// planar layouts `planes` filled with the moved plane pointers.
void* OffsetDestination(void* dst, int kind, std::ptrdiff_t offset, void* planes[4]);

// The row buffer of the warp kernels, two doubles per destination ROI column
// (AlignedFree releases it); nil when it cannot be had, also when that many
// bytes exceed what an allocation can ask for.
double* RowBufferAlloc(int width);

// The work blocks of one engine call (spans, row buffer), freed on every way
// out, the row buffer first.
struct WarpBlocks {
    int* spans = nullptr;
    double* rows = nullptr;
    WarpBlocks() = default;
    WarpBlocks(const WarpBlocks&) = delete;
    WarpBlocks& operator=(const WarpBlocks&) = delete;
    ~WarpBlocks();
};

// Entry index of the 36-entry kernel tables: 18 x element type + 3 x layout + mode.
constexpr int WarpKernelIndex(int kind, int modeIndex) { return 18 * (kind >> 3) + 3 * (kind & 7) + modeIndex; }

// The 8u warp entry points of the perspective and bilinear engines: the
// engine's status, with the layout code inserted before the coefficients.
template <class Coeffs>
using WarpEngine = IppStatus (*)(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, void* dst,
                                 int dstStep, ImageRect dstRoi, int kind, Coeffs coeffs, int interpolation);
template <class Coeffs, WarpEngine<Coeffs> Engine, int Kind>
IppStatus WarpEntry(const Ipp8u* pSrc, ImageSize srcSize, int srcStep, ImageRect srcRoi, Ipp8u* pDst, int dstStep,
                    ImageRect dstRoi, Coeffs coeffs, int interpolation)
{
    return Engine(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, Kind, coeffs, interpolation);
}

} // namespace own
