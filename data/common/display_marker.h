#pragma once
// The geometry of the display's marker shapes, one source for everything that
// draws or hits them: channel markers, the crossing marks of cursors and the
// marker groups' legend symbols.

#include <array>
#include <cstdint>

#include "data/common/nz_filter_types.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/geometry.h"

// Where a shape sits around its point. A marker's triangle has its apex on the
// sample it marks (moved out by Extra); a legend symbol's triangle is centred
// in its cell.
enum class TNZMarkerAnchor { Apex, Centre };

// The shape a vertical display draws for AShape: triangles and lines turn a
// quarter (the picture is the horizontal one mirrored about its diagonal).
TNZDisplayMarkerShape TurnedMarkerShape(TNZDisplayMarkerShape AShape, bool AVertical);

// The corners of a triangle shape of radius R around (X, Y), apex first.
std::array<platform::TPoint, 3> MarkerTriangle(TNZDisplayMarkerShape AShape, std::int32_t X, std::int32_t Y,
                                               std::int32_t R, std::int32_t Extra, TNZMarkerAnchor AAnchor);

// Draws AShape, as it is (not turned), with the canvas's current pen and brush
// in the box (X - R, Y - R) .. (X + R + 1, Y + R + 1); Extra shortens the
// lines' far ends and moves an apex-anchored triangle out.
void DrawMarkerShape(platform::TCanvas* Canvas, TNZDisplayMarkerShape AShape, std::int32_t X, std::int32_t Y,
                     std::int32_t R, std::int32_t Extra, TNZMarkerAnchor AAnchor);

// Draws one display marker: r = Size + Extra spans the marker around (X, Y);
// Vertical exchanges X and Y and turns the triangles and lines a quarter.
void DrawDisplayMarker(platform::TCanvas* Canvas, std::int32_t X, std::int32_t Y, TNZDisplayMarkerShape Shape,
                       std::int32_t Size, std::int32_t Extra, bool Vertical);

// The box a click must fall in to hit a marker of AShape drawn at (X, Y) with
// radius D: the shape's own box for the shapes that fill it and for the
// triangles, D along a line's length, and 3 pixels across a line, a plus, a
// cross or a point, so a thin shape is still easy to grab. Right and bottom
// are exclusive.
platform::TRect MarkerHitBox(TNZDisplayMarkerShape AShape, std::int32_t X, std::int32_t Y, std::int32_t D);
