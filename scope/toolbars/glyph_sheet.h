#pragma once
// The display's button glyph sheet: eighteen 16 × 16 cells side by side
// (288 × 16), every cell in the same frame (red corner pixels, a gray ring,
// one more gray pixel inside each corner, a black inside) with its picture
// in white, silver edge pixels and, on the two one-direction zoom glyphs,
// blue marks. The pictures are kept as text in the source and painted once.
//
// Cells: 0 down arrow, 1 up arrow, 2 run, 3 hold, 4 zoom in, 5 zoom out,
// 6 zoom off, 7 print, 8 save, 9 copy, 10 setup, 11 zoom previous, 12 zoom
// next, 13 XY zoom, 14 zoom mode, 15 pan mode, 16 horizontal one-direction
// zoom, 17 vertical one-direction zoom.

#include <memory>

#include "platform/graphics/bitmap.h"

constexpr int NZGlyphSize = 16;
constexpr int NZGlyphCount = 18;

// The sheet as a 32-bit bitmap (a fresh one each call).
std::unique_ptr<platform::TBitmap> NZButtonGlyphSheet();
