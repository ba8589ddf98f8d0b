/*
 * Checks the arguments of an image warp, turns its interpolation into a table index, shifts its
 * destination and handles its work buffers. CheckWarpArguments goes from images to interpolation
 * and kind and then to plane pointers, which need a valid kind to be counted; the first failure
 * decides the status. WarpModeIndex and OffsetDestination check nothing, so they rely on arguments
 * that have passed.
 */
#include "image/geometry/warp_frame.h"

#include "primitives/support/aligned_block.h"

#include <cstdint>

namespace own {

IppStatus CheckWarpImages(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, const void* dst,
                          int dstStep, ImageRect dstRoi)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (srcSize.width < 1 || srcSize.height < 1 || srcRoi.x < 0 || srcRoi.y < 0 || srcRoi.width < 1 ||
        srcRoi.height < 1 || dstRoi.x < 0 || dstRoi.y < 0 || dstRoi.width < 1 || dstRoi.height < 1)
        return StatusSizeError;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    return StatusOk;
}

IppStatus CheckWarpPlanes(const void* src, const void* dst, int kind)
{
    const int layout = kind & 7;
    if (IsPlanarLayout(layout)) {
        // For planar layouts src and dst are arrays of plane pointers; the earlier null test
        // covered just the arrays.
        for (int p = 0; p < LayoutElements(layout); ++p)
            if (static_cast<const void* const*>(src)[p] == nullptr ||
                static_cast<const void* const*>(dst)[p] == nullptr)
                return StatusNullPointer;
    }
    return StatusOk;
}

IppStatus CheckWarpArguments(const void* src, ImageSize srcSize, int srcStep, ImageRect srcRoi, const void* dst,
                             int dstStep, ImageRect dstRoi, int kind, int interpolation, int maxType)
{
    const IppStatus images = CheckWarpImages(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi);
    if (images != StatusOk) return images;
    // Cleared as unsigned because the flag is the sign bit: 0x80000002 becomes 2, linear.
    const int mode = static_cast<int>(static_cast<std::uint32_t>(interpolation) & ~kSmoothEdgeFlag);
    if (mode != InterpolationNearest && mode != InterpolationLinear && mode != InterpolationCubic)
        return StatusInterpolationError;
    // A kind outside the table would select no kernel.
    if (!IsImageKind(kind) || (kind >> 3) > maxType) return StatusInterpolationError;
    return CheckWarpPlanes(src, dst, kind);
}

int WarpModeIndex(int interpolation, ImageSize srcSize)
{
    const int mode = static_cast<int>(static_cast<std::uint32_t>(interpolation) & ~kSmoothEdgeFlag);
    // Tested before cubic, so a cubic 1 x 8 source gives 0, while 3 x 8 gives 1.
    if (srcSize.width == 1 || srcSize.height == 1) return 0;
    if (mode == InterpolationCubic && (srcSize.width < 4 || srcSize.height < 4)) return 1;
    // Modes 1, 2 and 4 become 0, 1 and 2.
    return mode >> 1;
}

void* OffsetDestination(void* dst, int kind, std::ptrdiff_t offset, void* planes[4])
{
    const int layout = kind & 7;
    if (!IsPlanarLayout(layout)) return static_cast<unsigned char*>(dst) + offset;
    for (int p = 0; p < LayoutElements(layout); ++p)
        planes[p] = static_cast<unsigned char*>(static_cast<void**>(dst)[p]) + offset;
    return planes;
}

WarpBlocks::~WarpBlocks()
{
    AlignedFree(rows);
    AlignedFree(spans);
}

double* RowBufferAlloc(int width)
{
    // The 64-bit product keeps the limit test exact: width 134217727 needs 2147483632 bytes and
    // passes, one column more is refused.
    const std::int64_t bytes = std::int64_t{width} * 16;
    if (bytes > INT32_MAX) return nullptr;
    return static_cast<double*>(AlignedMalloc_8u(static_cast<int>(bytes)));
}

} // namespace own
