#pragma once
// Neighbourhood mean of an 8-bit image for masks too large for the direct box
// filters (more than 8100 pixels): per-column sums over the mask height,
// carried from one output row to the next, and a running sum over the mask
// width along each row, so the cost per pixel does not depend on the mask.
//
// src is the source pixel aligned with the first destination pixel; the window
// of destination (x, y) covers source columns x - anchorX .. x - anchorX +
// maskWidth - 1 and rows y - anchorY .. y - anchorY + maskHeight - 1, all of
// which the caller guarantees readable (no border handling). channels: 1, 3, or
// 4 (four-byte pixels whose fourth byte is left unchanged). Arguments are not
// validated (the box filters do that); returns 0, or -9 with nothing written
// when the column sums cannot be allocated.

#include "primitives/binding/ipp_types.h"

namespace own {

IppStatus BoxFilterRowSums_8u(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height,
                              int maskWidth, int maskHeight, int anchorX, int anchorY, int channels);
// The same for four-byte pixels with all four bytes averaged.
IppStatus BoxFilterRowSums_8u_C4(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height,
                                 int maskWidth, int maskHeight, int anchorX, int anchorY);

} // namespace own
