/*
 * Collects the own implementations of FYDispatcher: BuildTable() runs this before it copies the
 * registered pointers into the binding table.
 */
#include "image/binding/fy_dispatcher_families.h"

#include "image/colour/colour_models.h"
#include "image/filters/fixed_mask_filters.h"
#include "image/filters/rank_filters.h"
#include "image/geometry/bilinear.h"
#include "image/geometry/perspective.h"
#include "image/geometry/remap.h"
#include "image/geometry/rotate.h"
#include "image/geometry/shear.h"
#include "image/morphology/erode_dilate.h"
#include "image/pixel/pixel_ops.h"
#include "image/pixel/point_ops.h"

void RegisterFYDispatcherFamilies()
{
    // Each registration overwrites its entry's slot, so if two families registered the same entry,
    // the later call would win.
    RegisterPixelOps();
    RegisterFixedMaskFilters();
    RegisterRemap();
    RegisterRankFilters();
    RegisterErodeDilate();
    RegisterPerspective();
    RegisterRotate();
    RegisterShear();
    RegisterPointOps();
    RegisterColourModels();
    RegisterBilinear();
}
