#pragma once
// Records, status codes, sampling modes and image kind codes shared by every
// image entry point and engine (both halves of the image library). The entry
// points take these by value in the IPP argument order and return the status
// as a signed 32-bit value: 0 success, negative an error found before anything
// is written, positive a warning.

#include "primitives/binding/ipp_types.h"

#include <cstdint>

// A size in pixels, width first (the same record as the signal side's IppiSize).
using ImageSize = IppiSize;

// A rectangle of pixels in the coordinates of an image whose top-left pixel is (0, 0).
struct ImageRect {
    int x;
    int y;
    int width;
    int height;
};
using IppiRect = ImageRect;

// A pixel position; the anchor of a mask counted from its top-left cell.
struct ImagePoint {
    int x;
    int y;
};
using IppiPoint = ImagePoint;

enum ImageStatus : IppStatus {
    StatusOk = 0,
    StatusDivisorZeroWarning = 6, // a zero divisor met; the results are defined
    StatusNoRoiOverlap = 29,      // a source ROI origin outside the source image; nothing done
    StatusNoQuadOverlap = 30,     // the mapped quadrangle misses the ROI; nothing done
    StatusBorderError = -5,
    StatusSizeError = -6,
    StatusNullPointer = -8,
    StatusNoMemory = -9,
    StatusDivisorError = -10,
    StatusOutOfRange = -11,
    StatusStepError = -14,
    StatusContextMismatch = -17, // a state this library did not make
    StatusThresholdError = -18,
    StatusMirrorAxisError = -21,
    StatusInterpolationError = -22,
    StatusResizeFactorError = -23,
    StatusMaskSizeError = -33,
    StatusAnchorError = -34,
    StatusStrideError = -37,
    StatusConvolutionDivisorError = -51,
    StatusCoefficientError = -56,
    StatusRectangleError = -57,
    StatusQuadrangleError = -58,
    StatusZeroMaskError = -59,
    StatusLutLevelsError = -106,
    StatusLevelsError = -107,
    StatusNotEvenStepError = -108,
};

// The last column (row) of `count` pixels from `first`: x + width - 1 of a
// rectangle in 32-bit arithmetic, wrapping past INT_MAX as the records'
// callers have always seen it, without signed overflow.
constexpr int LastOf(int first, int count)
{
    return static_cast<int>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(count) - 1u);
}

// a - b in 32-bit arithmetic, wrapping as LastOf does: the difference of a
// wrapped last column and its first is still the width less one.
constexpr int WrappedDifference(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Stores a work-buffer size computed in 64 bits into a 32-bit result: a size
// past INT_MAX cannot be reported and gives -6, the result untouched.
inline IppStatus StoreBufferSize(std::int64_t bytes, int* size)
{
    if (bytes > INT32_MAX) return StatusSizeError;
    *size = static_cast<int>(bytes);
    return StatusOk;
}

// Sampling modes of the geometric engines; bit 31 added asks for smoothed edges.
enum ImageInterpolation : int {
    InterpolationNearest = 1,
    InterpolationLinear = 2,
    InterpolationCubic = 4,
};
inline constexpr std::uint32_t kSmoothEdgeFlag = 0x80000000u;

// Image kind code of the warp engines and the edge smoothing: 8 x element type + layout.
enum class ImageElement : int { u8 = 0, f32 = 1, u16 = 2 };
enum class ImageLayout : int { C1 = 0, C3 = 1, AC4 = 2, P3 = 3, C4 = 4, P4 = 5 };

constexpr int ImageKind(ImageElement element, ImageLayout layout)
{
    return 8 * static_cast<int>(element) + static_cast<int>(layout);
}

// The eighteen defined kinds: types 0..2, layouts 0..5.
constexpr bool IsImageKind(int kind) { return kind >= 0 && kind < 24 && (kind & 7) <= 5; }

constexpr bool IsPlanarLayout(int layout)
{
    return layout == static_cast<int>(ImageLayout::P3) || layout == static_cast<int>(ImageLayout::P4);
}

// Elements a pixel occupies (interleaved) or planes (planar), and elements written.
constexpr int LayoutElements(int layout)
{
    constexpr int elements[] = {1, 3, 4, 3, 4, 4};
    return elements[layout];
}
constexpr int LayoutWrittenChannels(int layout)
{
    constexpr int written[] = {1, 3, 3, 3, 4, 4};
    return written[layout];
}
