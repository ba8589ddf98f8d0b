/*
 * Fixes the order in which the image library's units join the start-up of the primitives, each row
 * pairing a unit's name with its functions.
 */
#include "image/binding/image_units.h"

#include "image/binding/fy_basic_dispatcher.h"
#include "image/binding/fy_color_twist_dispatcher.h"
#include "image/binding/fy_dispatcher.h"
#include "image/binding/nz_resize_dispatcher.h"
#include "image/directx/directx_loaders.h"

std::span<const PrimitivesUnit> ImageUnits()
{
    // Static because the returned span only points at these rows. The DirectX loaders have no
    // binding table, hence their null last field; code that walks the units must test it before
    // calling.
    static const PrimitivesUnit units[] = {
        {"FYColorTwistDispatcher", FYColorTwistDispatcher::Initialize, FYColorTwistDispatcher::Finalize,
         FYColorTwistDispatcher::Bindings},
        {"FYBasicDispatcher", FYBasicDispatcher::Initialize, FYBasicDispatcher::Finalize, FYBasicDispatcher::Bindings},
        {"NZResizeDispatcher", NZResizeDispatcher::Initialize, NZResizeDispatcher::Finalize,
         NZResizeDispatcher::Bindings},
        {"FYDispatcher", FYDispatcher::Initialize, FYDispatcher::Finalize, FYDispatcher::Bindings},
        {"FYDirectDraw", FYDirectDraw::Initialize, FYDirectDraw::Finalize, nullptr},
        {"FYDirectSound", FYDirectSound::Initialize, FYDirectSound::Finalize, nullptr},
        {"FYDirect3D9", FYDirect3D9::Initialize, FYDirect3D9::Finalize, nullptr},
        {"FYDirectShow", FYDirectShow::Initialize, FYDirectShow::Finalize, nullptr},
    };
    return units;
}

void JoinImageUnitsToStartUp() { JoinImageUnits(ImageUnits()); }
