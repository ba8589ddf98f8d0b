/*
 * Fills, copies, mirrors and byte-swaps images, with the fill and copy loops held in two
 * templates. The template arguments carry the channel layout as bytes per pixel and bytes touched
 * in each, so a kept channel is one the loop steps over. FillPixels and CopyPixels check their
 * arguments before the first write, and the functions built on them mostly pass the status
 * straight back. The mirrors and the byte swap forward to shared primitives.
 */
#include "image/copy/set_copy.h"

#include "primitives/image_side/image_mirror.h"
#include "primitives/image_side/image_rows.h"
#include "primitives/vectors/byte_swap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace own {
namespace {

// Writes the first Count bytes of value into every pixel of Stride bytes.
template <int Stride, int Count>
IppStatus FillPixels(const Ipp8u* value, Ipp8u* dst, int dstStep, IppiSize roi)
{
    if (dst == nullptr || value == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (dstStep < 1) return StatusStepError;
    // The value is read once, before any pixel is written, so the fill stays uniform even when
    // value points into the destination.
    Ipp8u v[Count];
    std::copy_n(value, Count, v);
    for (int y = 0; y < roi.height; ++y) {
        Ipp8u* d = RowAt(dst, dstStep, y);
        // Pixels lie Stride bytes apart but only Count bytes are written: with 4 and 3, pixel 2
        // gets bytes 8 to 10 and byte 11 keeps its content.
        for (int x = 0; x < roi.width; ++x)
            std::copy_n(v, Count, d + static_cast<std::ptrdiff_t>(x) * Stride);
    }
    return StatusOk;
}

// Copies Count bytes of every source pixel of SrcStride bytes into the
// destination pixel of DstStride bytes. When both regions are packed rows the
// region is one long row, which changes no result.
template <int SrcStride, int DstStride, int Count>
IppStatus CopyPixels(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    // With unlike pixel sizes, equal pointers still mean a change of layout, so the shortcut is
    // compiled for equal sizes only.
    if constexpr (SrcStride == DstStride) {
        // The same pixels in and out: there is nothing to copy.
        if (src == dst && srcStep == dstStep) return StatusOk;
    }
    if constexpr (SrcStride == DstStride && Count == SrcStride) {
        // Rows of images that overlap are moved, never copied over themselves.
        for (int y = 0; y < roi.height; ++y)
            std::memmove(RowAt(dst, dstStep, y), RowAt(src, srcStep, y), static_cast<std::size_t>(roi.width) * Count);
        return StatusOk;
    }
    std::ptrdiff_t width = roi.width;
    int rows = roi.height;
    // Both steps must equal the row's bytes, or one long row would run into the padding. For 10 x
    // 4 pixels going from 3 bytes to 1, steps 30 and 10 give width 40 and one row; a source step
    // of 32 keeps four rows.
    if (srcStep == width * SrcStride && dstStep == width * DstStride) {
        width *= rows;
        rows = 1;
    }
    for (int y = 0; y < rows; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t x = 0; x < width; ++x)
            std::copy_n(s + x * SrcStride, Count, d + x * DstStride);
    }
    return StatusOk;
}

} // namespace

IppStatus ippiSet_8u_C3R(const Ipp8u value[3], Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return FillPixels<3, 3>(value, pDst, dstStep, roiSize);
}
IppStatus ippiSet_8u_AC4R(const Ipp8u value[3], Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return FillPixels<4, 3>(value, pDst, dstStep, roiSize);
}
// The caller picks the channel by where pDst points: from byte 1 of the first pixel, the fill
// writes bytes 1, 4, 7 and so on.
IppStatus ippiSet_8u_C3CR(Ipp8u value, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return FillPixels<3, 1>(&value, pDst, dstStep, roiSize);
}
IppStatus ippiSet_8u_C4CR(Ipp8u value, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return FillPixels<4, 1>(&value, pDst, dstStep, roiSize);
}
IppStatus FillQuadPixels_8u(const Ipp8u value[4], Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return FillPixels<4, 4>(value, pDst, dstStep, roiSize);
}

// Pixels of one byte make width a byte count, so a caller with 10 pixels of 4 bytes passes 40.
IppStatus CopyRows_8u(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, int width, int height)
{
    return CopyPixels<1, 1, 1>(pSrc, srcStep, pDst, dstStep, {width, height});
}
// Each line defines one copy by its source and destination pixel sizes and
// the bytes it copies per pixel.
#define OWN_COPY(name, srcStride, dstStride, count)                                                                    \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)                         \
    {                                                                                                                  \
        return CopyPixels<srcStride, dstStride, count>(pSrc, srcStep, pDst, dstStep, roiSize);                         \
    }
// Only C3R copies whole pixels and takes the memmove path; the others go pixel by pixel, merging
// packed rows where they can.
OWN_COPY(ippiCopy_8u_C3R, 3, 3, 3)
OWN_COPY(ippiCopy_8u_AC4R, 4, 4, 3)
OWN_COPY(ippiCopy_8u_C4CR, 4, 4, 1)
OWN_COPY(ippiCopy_8u_C1C3R, 1, 3, 1)
OWN_COPY(ippiCopy_8u_C1C4R, 1, 4, 1)
OWN_COPY(ippiCopy_8u_C3C1R, 3, 1, 1)
OWN_COPY(ippiCopy_8u_C4C1R, 4, 1, 1)
OWN_COPY(ippiCopy_8u_C3AC4R, 3, 4, 3)
OWN_COPY(ippiCopy_8u_AC4C3R, 4, 3, 3)
#undef OWN_COPY

IppStatus ippiCopy_8u_P3C3R(const Ipp8u* const pSrc[3], int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    // All planes are tested before the first pass; otherwise a null third plane would be found
    // only after two channels had been written.
    if (pSrc == nullptr || pSrc[0] == nullptr || pSrc[1] == nullptr || pSrc[2] == nullptr || pDst == nullptr)
        return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    // The status of each pass can be dropped because the checks above cover every error CopyPixels
    // reports. Pixel 5 of plane 1 lands in byte 3 * 5 + 1 = 16 of its row.
    for (int p = 0; p < 3; ++p) {
        // Each plane is a one-byte source spread into every third destination byte.
        CopyPixels<1, 3, 1>(pSrc[p], srcStep, pDst + p, dstStep, roiSize);
    }
    return StatusOk;
}

#define OWN_MIRROR(name, bytes, moved)                                                                                 \
    IppStatus name(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize, IppiAxis flip)          \
    {                                                                                                                  \
        return MirrorInto<bytes, moved>(pSrc, srcStep, pDst, dstStep, roiSize, flip);                                  \
    }
OWN_MIRROR(ippiMirror_8u_C1R, 1, 1)
OWN_MIRROR(ippiMirror_8u_C3R, 3, 3)
OWN_MIRROR(ippiMirror_8u_C4R, 4, 4)
OWN_MIRROR(ippiMirror_8u_AC4R, 4, 3)
#undef OWN_MIRROR

IppStatus ippiMirror_16u_C1R(const Ipp16u* pSrc, int srcStep, Ipp16u* pDst, int dstStep, IppiSize roiSize,
                             IppiAxis flip)
{
    // Steps already count bytes and pass unchanged; the pixel size of 2 keeps both bytes of a
    // sample together.
    return MirrorInto<2>(reinterpret_cast<const Ipp8u*>(pSrc), srcStep, reinterpret_cast<Ipp8u*>(pDst), dstStep,
                         roiSize, flip);
}
IppStatus ippiMirror_8u_C1IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, IppiAxis flip)
{
    return MirrorInPlace<1>(pSrcDst, srcDstStep, roiSize, flip);
}
IppStatus ippiMirror_8u_C4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, IppiAxis flip)
{
    return MirrorInPlace<4>(pSrcDst, srcDstStep, roiSize, flip);
}
IppStatus ippiMirror_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, IppiAxis flip)
{
    return MirrorInPlace<4, 3>(pSrcDst, srcDstStep, roiSize, flip);
}

// Source and destination are the same buffer here, so ippsSwapBytes_16u must keep accepting equal
// pointers.
IppStatus ippsSwapBytes_16u_I(Ipp16u* pSrcDst, int len) { return ippsSwapBytes_16u(pSrcDst, pSrcDst, len); }

} // namespace own
