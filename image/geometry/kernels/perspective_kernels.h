#pragma once
// The perspective row kernels: a band of destination rows, one span of columns
// each, mapped back into the whole source image through a 3x3 matrix and
// sampled nearest, linear or cubic. The checked table also skips every pixel
// whose source position leaves the clipped source ROI {xs0..xs1} x {ys0..ys1}.
// Entry index = 18 x type (0 8u, 1 32f) + 3 x layout code + mode.

using PerspectiveKernel = void (*)(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast,
                                   const int* spans, const double* matrix, double* rowBuffer, int wLast, int hLast);
using PerspectiveCheckedKernel = void (*)(const void* src, void* dst, int srcStep, int dstStep, int yFirst, int yLast,
                                          const int* spans, const double* matrix, double* rowBuffer, int xs0, int ys0,
                                          int xs1, int ys1, int wLast, int hLast);

extern const PerspectiveKernel (&PerspectiveKernelTable)[36];
extern const PerspectiveCheckedKernel (&PerspectiveBackKernelTable)[36];

// Fills buffer[0..n) with the x positions and buffer[n..2n) with the y positions
// of n pixels from the running numerators and denominator, advanced by m0, m3, m6.
void PerspectiveRowCoords(double* buffer, int n, double numX, double numY, double den, double m0, double m3, double m6);
