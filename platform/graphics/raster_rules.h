#pragma once
// The pixel sets of the canvas's thin lines and frames, computed here so the
// GDI rules (last pixel left out, dash patterns carried along a polyline,
// the focus frame's dots) do not depend on how QPainter rasterises.

#include <vector>

#include <QRect>

#include "platform/graphics/geometry.h"
#include "platform/graphics/pen.h"

namespace platform {

// Appends to Pixels the pixels of a one-pixel line from From towards To that
// lie inside Bounds, To itself left out; a styled pen keeps only the pixels
// its pattern draws, and Step carries the pattern position on to the next
// segment (counting the pixels outside Bounds too, so clipping never moves
// the dashes). Only the part of the line inside Bounds is walked: a line to
// a far-off point costs no more than one across the picture.
void AppendLinePixels(TPoint From, TPoint To, TPenStyle Style, int& Step, const TRect& Bounds,
                      std::vector<TPoint>& Pixels);

// Four non-overlapping bands of width W along the inside of R.
std::vector<QRect> FrameBands(const TRect& R, int W);

// Every other pixel of R's one-pixel frame, on the pixels whose X + Y is
// even, so the dots line up between neighbouring frames.
std::vector<TPoint> FocusFramePixels(const TRect& R);

} // namespace platform
