#pragma once
// The image library's units in their start-up order: the binding units
// (FYColorTwistDispatcher, FYBasicDispatcher, NZResizeDispatcher,
// FYDispatcher), then the DirectX loaders
// (FYDirectDraw, FYDirectSound, FYDirect3D9, FYDirectShow).

#include "primitives/binding/startup.h"

#include <span>

std::span<const PrimitivesUnit> ImageUnits();

// Puts them into the start-up order of the primitives (after KRBasicDispatcher).
void JoinImageUnitsToStartUp();
