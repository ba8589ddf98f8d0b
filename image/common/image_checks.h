#pragma once
// The usual argument checks of a source-to-destination image entry point, in
// their fixed order: nil pointers, then the ROI size, then the steps.

#include "image/common/image_types.h"

inline IppStatus CheckImageOperands(const void* src, int srcStep, const void* dst, int dstStep, ImageSize roi)
{
    if (!src || !dst) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1) return StatusSizeError;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    return StatusOk;
}

// The mask of a rectangular neighbourhood filter, then its anchor: -33 for a
// width or height below 1, -34 for an anchor outside the mask.
inline IppStatus CheckMaskAnchor(ImageSize mask, ImagePoint anchor)
{
    if (mask.width < 1 || mask.height < 1) return StatusMaskSizeError;
    if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height) return StatusAnchorError;
    return StatusOk;
}
