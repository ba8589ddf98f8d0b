#pragma once
// Draws one display marker with the canvas's current pen and brush.

#include <cstdint>

#include "data/common/nz_filter_types.h"
#include "platform/graphics/canvas.h"

// r = Size + Extra spans the marker around (X, Y); Vertical exchanges X and Y
// and turns the triangles and lines a quarter.
void DrawDisplayMarker(platform::TCanvas* Canvas, std::int32_t X, std::int32_t Y, TNZDisplayMarkerShape Shape,
                       std::int32_t Size, std::int32_t Extra, bool Vertical);
