#pragma once
// 4x4 cubic interpolation (the four-point Lagrange cubic) at one fractional
// source position, shared by the affine warp and the other warp and remap
// kernels. The fraction is measured from the second of the four columns (rows);
// values from -1 to 2 extrapolate with the same polynomials. The caller
// guarantees the whole window lies inside the source.
//
// Interleaved form: output k uses the window starting k elements after src,
// whose columns are stride elements apart and rows step bytes apart, and goes
// to dst[k]; stride 3 or 4 with count 3 or 4 yields the channels of one pixel.
// Planar form: output i uses the window at planes[i] + byteOffset (adjacent
// columns) and goes to dst[i][dstIndex].
// 8u and 16u results are rounded (v + 0.5 truncated) and clamped to the type;
// 32f results are stored unrounded.

#include "primitives/binding/ipp_types.h"

namespace own {

void CubicRow_8u(const Ipp8u* src, int step, int stride, Ipp8u* dst, int count, float fx, float fy);
void CubicRow_16u(const Ipp16u* src, int step, int stride, Ipp16u* dst, int count, float fx, float fy);
void CubicRow_32f(const Ipp32f* src, int step, int stride, Ipp32f* dst, int count, float fx, float fy);

void CubicRowIndexed_8u(const Ipp8u* const* planes, int step, int byteOffset, Ipp8u* const* dst, int dstIndex,
                        int count, float fx, float fy);
void CubicRowIndexed_16u(const Ipp16u* const* planes, int step, int byteOffset, Ipp16u* const* dst, int dstIndex,
                         int count, float fx, float fy);
void CubicRowIndexed_32f(const Ipp32f* const* planes, int step, int byteOffset, Ipp32f* const* dst, int dstIndex,
                         int count, float fx, float fy);

// The shared kernels behind the named cores, for Ipp8u, Ipp16u and Ipp32f.
template <class T>
void CubicRow(const T* src, int step, int stride, T* dst, int count, float fx, float fy);
template <class T>
void CubicRowIndexed(const T* const* planes, int step, int byteOffset, T* const* dst, int dstIndex, int count, float fx,
                     float fy);

// The four weights of the samples at -1, 0, 1 and 2 for fraction t.
struct CubicWeights {
    double w[4];
};
CubicWeights CubicWeightsAt(double t);

} // namespace own
