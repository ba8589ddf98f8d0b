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
