#pragma once
// Linear sampling of a run of source positions into one interleaved 8u
// destination row (C1, C3, AC4, C4), several pixels or channels per
// instruction. The arithmetic is the per-pixel sampler's own, operation for
// operation in double precision, so every byte is the same as sampling the
// positions one by one; only the order of independent pixels changes.
//
// The 8u linear result is rounded in one of two orders, which can differ in
// the last bit when the row blend is inexact: the warp kernels add the half to
// the upper row value before the vertical blend, trunc(top + 0.5 + fy (bottom -
// top)); remap rounds the finished value, trunc(v + 0.5).

enum class LinearRounding { HalfBeforeBlend, HalfAfterBlend };

#include "primitives/binding/ipp_types.h"

struct LinearRow8uJob {
    const Ipp8u* src; // the source origin
    int srcStep;
    int wLast;        // whole source image's last column
    int hLast;        // and last row
    const double* xs; // n source positions
    const double* ys;
    int n;
    // Inclusive bounds (x0, y0, x1, y1): a position outside them, or one that
    // is not finite, leaves its destination pixel as it is.
    const double* bounds;
    Ipp8u* dst; // the destination pixel of the first position; the rest follow it
};

// layout: the image layout code of C1, C3, AC4 or C4.
void LinearRow8u(int layout, LinearRounding rounding, const LinearRow8uJob& job);
