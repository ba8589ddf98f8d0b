#include "primitives/image_side/image_rect.h"

#include "primitives/image_side/image_rows.h"

#include <algorithm>
#include <cstddef>

namespace own {
namespace {

constexpr IppStatus kMirrorFlipErr = -21;
constexpr int kPixelBytes = 3;

Ipp8u* pixel(Ipp8u* row, int x) { return row + static_cast<std::ptrdiff_t>(kPixelBytes) * x; }

void swapPixels(Ipp8u* a, Ipp8u* b) { std::swap_ranges(a, a + kPixelBytes, b); }

void reverseRow(Ipp8u* row, int width)
{
    for (int x = 0; x < width / 2; ++x)
        swapPixels(pixel(row, x), pixel(row, width - 1 - x));
}

} // namespace

IppStatus ippiMirror_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, IppiAxis flip)
{
    if (pSrcDst == nullptr)
        return ippStsNullPtrErr;
    const int width = roiSize.width, height = roiSize.height;
    if (width < 1 || height < 1)
        return ippStsSizeErr;
    switch (flip) {
    case ippAxsHorizontal:
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(RowAt(pSrcDst, srcDstStep, y), pixel(RowAt(pSrcDst, srcDstStep, y), width),
                             RowAt(pSrcDst, srcDstStep, height - 1 - y));
        return ippStsNoErr;
    case ippAxsVertical:
        for (int y = 0; y < height; ++y)
            reverseRow(RowAt(pSrcDst, srcDstStep, y), width);
        return ippStsNoErr;
    case ippAxsBoth:
        for (int y = 0; y < height / 2; ++y) {
            Ipp8u* top = RowAt(pSrcDst, srcDstStep, y);
            Ipp8u* bottom = RowAt(pSrcDst, srcDstStep, height - 1 - y);
            for (int x = 0; x < width; ++x)
                swapPixels(pixel(top, x), pixel(bottom, width - 1 - x));
        }
        if (height % 2 != 0)
            reverseRow(RowAt(pSrcDst, srcDstStep, height / 2), width);
        return ippStsNoErr;
    }
    return kMirrorFlipErr;
}

IppStatus ippiCopy_32s_C1R(const Ipp32s* pSrc, int srcStep, Ipp32s* pDst, int dstStep, IppiSize roiSize)
{
    return CopyRegionRows(pSrc, srcStep, pDst, dstStep, roiSize);
}

} // namespace own
