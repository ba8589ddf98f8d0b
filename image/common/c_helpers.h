#pragma once
// Plain helpers every image engine shares: the aligned work blocks (one format
// with the signal primitives), fills, the float-to-fixed-point scale of the
// mask filters, ROI copies of 8-bit images and the row arithmetic of the 3x3
// neighbourhood filters. None is bound to an IPP name; engines call them directly.

#include "image/common/image_types.h"
#include "primitives/support/aligned_block.h"

namespace own {

// Writes count copies of value from dst on; returns dst.
void* FillBytes(void* dst, Ipp8u value, Ipp32u count);
// Writes value into count consecutive words (nothing for count <= 0); returns dst.
Ipp32s* FillInt32(Ipp32s value, Ipp32s* dst, int count);

// The pair (shift, multiplier) with multiplier / 2^shift close to x, for an
// integer sum multiplied by the multiplier and shifted right by the shift. x is
// 1.0 or the reciprocal of a mask area; from x = 0.5 on the scaled value no
// longer fits 32 bits and saturates, which gives (12, 2049), close to 0.5.
void FloatToFixedScale(float x, int* shift, int* multiplier);

// Row-by-row copies of width pixels of 1, 3 or 4 bytes: -8 for a nil source or
// destination (first), -6 for a width or height below 1; steps are not checked.
IppStatus CopyImage_8u_C1R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi);
IppStatus CopyImage_8u_C3R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi);
IppStatus CopyImage_8u_C4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi);

// dst[i] = s[i] + s[step + i] + s[2 step + i], i < length.
void SumRows3_8u32s(const Ipp8u* src, Ipp32s* dst, int length, int step);
// dst[i] = s[i] - s[step + i].
void DiffRows_8u32s(const Ipp8u* src, Ipp32s* dst, int length, int step);
// dst[i] = a[i] - b[i] saturated to 0..255.
void SubRowsSat_32s8u(const Ipp32s* a, const Ipp32s* b, Ipp8u* dst, int length);
// dst[i] = a[i] + b[i] + c[i] saturated to 0..255.
void SumRows3Sat_32s8u(const Ipp32s* a, const Ipp32s* b, const Ipp32s* c, Ipp8u* dst, int length);

} // namespace own
