#pragma once
// Mirroring of image regions about the horizontal axis (row order reversed),
// the vertical axis (pixel order in each row reversed) or both, in place or
// into another region, for pixels of Bytes bytes of which the first Moved are
// moved (AC4 pixels move their three colour bytes; the alpha bytes stay where
// they are). Shared by the signal side's in-place mirror and the image units.
// Checks, in order: -8 a nil image, -6 an empty region, -21 an axis other than
// 0, 1 or 2; nothing is written when a check fails.

#include "primitives/binding/ipp_types.h"
#include "primitives/image_side/image_rows.h"

#include <algorithm>
#include <cstddef>

namespace own {

inline constexpr IppStatus kMirrorAxisError = -21;

template <int Bytes, int Moved = Bytes>
IppStatus MirrorInPlace(Ipp8u* image, int step, IppiSize roi, int axis)
{
    if (image == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    if (axis < 0 || axis > 2) return kMirrorAxisError;
    const int width = roi.width, height = roi.height;
    auto pixel = [](Ipp8u* row, int x) { return row + static_cast<std::ptrdiff_t>(Bytes) * x; };
    auto swapPixels = [](Ipp8u* a, Ipp8u* b) { std::swap_ranges(a, a + Moved, b); };
    auto reverseRow = [&](Ipp8u* row) {
        for (int x = 0; x < width / 2; ++x)
            swapPixels(pixel(row, x), pixel(row, width - 1 - x));
    };
    if (axis == 1) {
        for (int y = 0; y < height; ++y)
            reverseRow(RowAt(image, step, y));
        return ippStsNoErr;
    }
    for (int y = 0; y < height / 2; ++y) {
        Ipp8u* top = RowAt(image, step, y);
        Ipp8u* bottom = RowAt(image, step, height - 1 - y);
        for (int x = 0; x < width; ++x)
            swapPixels(pixel(top, x), pixel(bottom, axis == 2 ? width - 1 - x : x));
    }
    if (axis == 2 && height % 2 != 0) reverseRow(RowAt(image, step, height / 2));
    return ippStsNoErr;
}

template <int Bytes, int Moved = Bytes>
IppStatus MirrorInto(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, int axis)
{
    if (src == nullptr || dst == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    if (axis < 0 || axis > 2) return kMirrorAxisError;
    const int width = roi.width, height = roi.height;
    for (int y = 0; y < height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, axis == 1 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int to = axis == 0 ? x : width - 1 - x;
            std::copy_n(s + static_cast<std::ptrdiff_t>(Bytes) * x, Moved, d + static_cast<std::ptrdiff_t>(Bytes) * to);
        }
    }
    return ippStsNoErr;
}

} // namespace own
