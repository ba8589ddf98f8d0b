/*
 * Filters 8-bit images by the least or greatest value under a mask, and makes and releases a
 * tagged state block. Each filter entry point gives its pixel size and row core to MaskFilter,
 * which checks the arguments, moves the source back by the anchor and runs the core over the whole
 * destination. The state functions are separate from that path: the tag written at allocation is
 * what the release checks. RegisterErodeDilate hands the entry points to the dispatcher.
 */
#include "image/morphology/erode_dilate.h"

#include "image/binding/fy_dispatcher.h"
#include "image/morphology/morphology.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/support/aligned_block.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace own {
namespace {

using MaskCore = void (*)(const Ipp8u*, int, Ipp8u*, int, int, int, const Ipp8u*, int, int);

bool AnyCellTakesPart(const Ipp8u* mask, ImageSize size)
{
    // The cell count is formed in ptrdiff_t, since width times height can exceed an int.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(size.width) * size.height; ++i)
        if (mask[i] != 0) return true;
    return false;
}

// pixel: bytes a pixel (1, 3 or 4); core: the row core of the layout.
IppStatus MaskFilter(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi, const Ipp8u* mask,
                     ImageSize maskSize, ImagePoint anchor, int pixel, MaskCore core)
{
    if (src == nullptr || dst == nullptr || mask == nullptr) return StatusNullPointer;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (maskSize.width < 1 || maskSize.height < 1) return StatusMaskSizeError;
    // The cores start each extreme from the first cell taken, so a mask of zeros would leave them
    // no source to read.
    if (!AnyCellTakesPart(mask, maskSize)) return StatusZeroMaskError;
    if (anchor.x < 0 || anchor.x >= maskSize.width || anchor.y < 0 || anchor.y >= maskSize.height)
        return StatusAnchorError;
    // A source row must hold the ROI plus the mask's overhang, in bytes: 3-byte pixels, a mask 3
    // wide and a ROI 10 wide need a source step of 36 and a destination step of 30. The 64-bit
    // sums cannot wrap.
    if (static_cast<long long>(srcStep) <
            static_cast<long long>(pixel) * (static_cast<long long>(maskSize.width) + roi.width - 1) ||
        static_cast<long long>(dstStep) < static_cast<long long>(pixel) * roi.width)
        return StatusStrideError;
    // The cores take no anchor, so they start at the pixel under mask cell (0, 0). With anchor (1,
    // 1), step 36 and 3-byte pixels that is 39 bytes before src, and the caller must make that
    // border readable.
    const Ipp8u* origin = RowAt(src, srcStep, -anchor.y) - static_cast<std::ptrdiff_t>(pixel) * anchor.x;
    core(origin, srcStep, dst, dstStep, roi.width, roi.height, mask, maskSize.width, maskSize.height);
    return StatusOk;
}

} // namespace

// The pixel size must match the core's layout; AC4 advances four bytes a pixel though its core
// writes three.
#define OWN_MORPHOLOGY(name, pixel, core)                                                                              \
    IppStatus name(const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize roi, const Ipp8u* m, ImageSize ms,              \
                   ImagePoint a)                                                                                       \
    {                                                                                                                  \
        return MaskFilter(s, ss, d, ds, roi, m, ms, a, pixel, core);                                                   \
    }
OWN_MORPHOLOGY(ippiErode_8u_C1R, 1, ErodeMaskRows_8u_C1)
OWN_MORPHOLOGY(ippiErode_8u_C3R, 3, ErodeMaskRows_8u_C3)
OWN_MORPHOLOGY(ippiErode_8u_AC4R, 4, ErodeMaskRows_8u_AC4)
OWN_MORPHOLOGY(ippiDilate_8u_C1R, 1, DilateMaskRows_8u_C1)
OWN_MORPHOLOGY(ippiDilate_8u_C3R, 3, DilateMaskRows_8u_C3)
OWN_MORPHOLOGY(ippiDilate_8u_AC4R, 4, DilateMaskRows_8u_AC4)
#undef OWN_MORPHOLOGY

IppStatus ippiMorphologyInitAlloc_8u_C3R(int roiWidth, const Ipp8u* pMask, ImageSize maskSize, ImagePoint anchor,
                                         IppiMorphState** ppState)
{
    // One byte an element, three channels. Mode 2 allocates the block and writes the tag that
    // ippiMorphologyFree looks for; the size pointer may be null because only mode 0 uses it.
    return MorphologyInitState(1, 3, roiWidth, pMask, maskSize.width, maskSize.height, anchor.x, anchor.y,
                               reinterpret_cast<Ipp8u**>(ppState), nullptr, 2, 0);
}

IppStatus ippiMorphologyFree(IppiMorphState* pState)
{
    if (pState == nullptr) return StatusNullPointer;
    auto* block = reinterpret_cast<Ipp8u*>(pState);
    std::uint32_t tag = 0;
    // StateAllocatedTag counts 4-byte header words, hence the factor 4 to reach its byte offset.
    std::memcpy(&tag, block + 4 * StateAllocatedTag, sizeof tag);
    if (tag != kMorphologyStateTag) return StatusContextMismatch;
    // The tag goes first, so that a second release of the block is refused.
    std::memset(block + 4 * StateAllocatedTag, 0, sizeof tag);
    AlignedFree(pState);
    return StatusOk;
}

} // namespace own

void RegisterErodeDilate()
{
    using namespace FYDispatcher;
    RegisterOwn(ippiErode_8u_C1R, &own::ippiErode_8u_C1R);
    RegisterOwn(ippiErode_8u_C3R, &own::ippiErode_8u_C3R);
    RegisterOwn(ippiErode_8u_AC4R, &own::ippiErode_8u_AC4R);
    RegisterOwn(ippiDilate_8u_C1R, &own::ippiDilate_8u_C1R);
    RegisterOwn(ippiDilate_8u_C3R, &own::ippiDilate_8u_C3R);
    RegisterOwn(ippiDilate_8u_AC4R, &own::ippiDilate_8u_AC4R);
    RegisterOwn(ippiMorphologyInitAlloc_8u_C3R, &own::ippiMorphologyInitAlloc_8u_C3R);
    RegisterOwn(ippiMorphologyFree, &own::ippiMorphologyFree);
}
