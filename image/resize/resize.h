#pragma once
// Resizing of images by nearest, linear, cubic and Lanczos interpolation
// (ResizeEngine) and by area averaging when shrinking (ResizeSuperSampleEngine),
// for 8u, 16u and 32f elements in interleaved layouts (a pixel of `stride`
// elements of which the first `channels` are processed; a fourth element of a
// three-channel pixel is left as it was). Factors are destination over source
// size. The destination is fitted to the scaled, clipped source ROI.
// Statuses in order: -8 nil image, -6 bad size or ROI, 29 ROI origin outside
// the source (nothing done), -6 bad destination size, -23 bad factor, -22 bad
// interpolation, -201 a scaled ROI under half a pixel, -9 no work memory.

#include "image/common/image_types.h"

#include <array>

namespace own {

inline constexpr IppStatus kResizeTooSmall = -201;
enum ResizeInterpolation : int {
    ResizeNearest = 1,
    ResizeLinear = 2,
    ResizeCubic = 4,
    ResizeSuper = 8,
    ResizeLanczos = 16
};
enum class ResizeElement : int { u8 = 0, u16 = 1, f32 = 2 };

IppStatus ResizeEngine(const void* src, int srcWidth, int srcHeight, int srcStep, ImageRect roi, void* dst, int dstStep,
                       int dstWidth, int dstHeight, double xFactor, double yFactor, int stride, int channels,
                       ResizeElement element, int interpolation);
IppStatus ResizeSuperSampleEngine(const void* src, int srcWidth, int srcHeight, int srcStep, ImageRect roi, void* dst,
                                  int dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor, int stride,
                                  int channels, ResizeElement element);

#define OWN_RESIZE(name)                                                                                               \
    IppStatus name(const Ipp8u* pSrc, IppiSize srcSize, int srcStep, IppiRect srcRoi, Ipp8u* pDst, int dstStep,        \
                   IppiSize dstRoiSize, double xFactor, double yFactor, int interpolation);
OWN_RESIZE(ippiResize_8u_C1R)
OWN_RESIZE(ippiResize_8u_C3R)
OWN_RESIZE(ippiResize_8u_C4R)
#undef OWN_RESIZE

// The argument checks both engines make first: -8, -6, 29, -6, -23.
IppStatus CheckResizeArguments(const void* src, int srcWidth, int srcHeight, ImageRect roi, const void* dst,
                               int dstWidth, int dstHeight, double xFactor, double yFactor);

// Fits a destination length to the scaled ROI length (a longer destination is
// cut to trunc(roi x factor + 1e-7), at least 1 from half a pixel on); false
// when the scaled ROI is under half a pixel.
bool FitResizeLength(int roiLength, double factor, int& dstLength);

// The Lanczos-3 window sampled 100 times per unit on [0, 3), then L(3) = 0.
extern const std::array<float, 301> LanczosKernelTable;
// Six normalised weights (source offsets -2 .. +3) per fraction.
void LanczosWeights(const float* fractions, int count, float* weights);

} // namespace own
