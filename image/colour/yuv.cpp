/*
 * Converts 8-bit images between interleaved RGB and luma-chroma layouts: packed 4:2:2 in both
 * directions, planar 4:2:0 to RGB only. Each entry point returns an error status before any pixel
 * is touched if its checks fail. The decoders subtract 128 from chroma before calling a pixel
 * formula, which works in 16.16 integers and clamps at the end. Both 4:2:0 decoders share one loop
 * that takes the formula as a template argument.
 */
#include "image/colour/colour.h"

#include "primitives/image_side/image_rows.h"

#include <cstddef>

namespace own {
namespace {

Ipp8u Sat(int v) { return static_cast<Ipp8u>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One RGB pixel from luma and centred chroma, 16.16 fixed point (>> rounds
// towards minus infinity).
void YuvPixel(int y, int u, int v, Ipp8u* rgb)
{
    rgb[0] = Sat((65536 * y + 74711 * v) >> 16);
    rgb[1] = Sat((65536 * y - 25821 * u - 38076 * v) >> 16);
    rgb[2] = Sat((65536 * y + 133169 * u) >> 16);
}

void YCbCrPixel(int y, int cb, int cr, Ipp8u* rgb)
{
    // Luma 16 gives 0, and 235 gives 254: 76284 x 219 = 16706196 falls just short of 255 x 65536,
    // and the shift drops the fraction. Luma below 16 goes negative and relies on Sat.
    const int l = 76284 * (y - 16);
    rgb[0] = Sat((l + 104595 * cr) >> 16);
    rgb[1] = Sat((l - 25690 * cb - 53281 * cr) >> 16);
    rgb[2] = Sat((l + 132186 * cb) >> 16);
}

template <void (*Pixel)(int, int, int, Ipp8u*)>
IppStatus Planar420(const Ipp8u* const* src, const int* steps, Ipp8u* dst, int dstStep, IppiSize roi)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    // Checked after the size, so an empty region with a null plane reports the size error.
    if (src[0] == nullptr || src[1] == nullptr || src[2] == nullptr) return StatusNullPointer;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* luma = RowAt(src[0], steps[0], y);
        // One chroma sample covers a 2 x 2 block, so odd sizes need the chroma planes rounded up:
        // a width of 5 reads samples 0, 0, 1, 1, 2.
        const Ipp8u* u = RowAt(src[1], steps[1], y / 2);
        const Ipp8u* v = RowAt(src[2], steps[2], y / 2);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t x = 0; x < roi.width; ++x)
            Pixel(luma[x], u[x / 2] - 128, v[x / 2] - 128, d + 3 * x);
    }
    return StatusOk;
}

} // namespace

IppStatus ippiYUV422ToRGB_8u_C2C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    if (pSrc == nullptr || pDst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    const int w = roiSize.width;
    for (int y = 0; y < roiSize.height; ++y) {
        const Ipp8u* s = RowAt(pSrc, srcStep, y);
        Ipp8u* d = RowAt(pDst, dstStep, y);
        int x = 0;
        for (; x + 1 < w; x += 2) {
            const Ipp8u* pair = s + 2 * x;
            YuvPixel(pair[0], pair[1] - 128, pair[3] - 128, d + 3 * x);
            YuvPixel(pair[2], pair[1] - 128, pair[3] - 128, d + 3 * x + 3);
        }
        if (x < w) {
            // The last odd pixel has Y and U only: V comes from the preceding pair,
            // and a row of one pixel uses its U for both.
            const Ipp8u* last = s + 2 * x;
            const int v = w == 1 ? last[1] : last[-1];
            YuvPixel(last[0], last[1] - 128, v - 128, d + 3 * x);
        }
    }
    return StatusOk;
}

IppStatus ippiRGBToYUV422_8u_C3C2R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    if (pSrc == nullptr || pDst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roiSize)) return StatusSizeError;
    const int w = roiSize.width;
    // The weights add up to 65536, so white gives exactly 255 and luma needs no clamp.
    auto luma = [](const Ipp8u* p) { return 19595 * p[0] + 38470 * p[1] + 7471 * p[2]; };
    for (int y = 0; y < roiSize.height; ++y) {
        const Ipp8u* s = RowAt(pSrc, srcStep, y);
        Ipp8u* d = RowAt(pDst, dstStep, y);
        int x = 0;
        for (; x + 1 < w; x += 2) {
            const Ipp8u* p0 = s + 3 * x;
            const Ipp8u* p1 = p0 + 3;
            const int l0 = luma(p0), l1 = luma(p1), sum = l0 + l1;
            // Differences are summed over both pixels, and adding 65535 makes the shift round up.
            // The later shift by 17 rather than 16 takes the average.
            const int du = ((p0[2] + p1[2]) * 65536 - sum + 65535) >> 16;
            const int dv = ((p0[0] + p1[0]) * 65536 - sum + 65535) >> 16;
            Ipp8u* out = d + 2 * x;
            out[0] = static_cast<Ipp8u>(l0 >> 16);
            out[1] = static_cast<Ipp8u>(((du * 32244) >> 17) + 128);
            out[2] = static_cast<Ipp8u>(l1 >> 16);
            // Only V can leave the byte range: two pure red pixels give dv = 358, then 156 + 128 =
            // 284, clamped to 255. U stays within 17 to 239.
            out[3] = Sat(((dv * 57475) >> 17) + 128);
        }
        if (x < w) {
            const Ipp8u* p = s + 3 * x;
            const int l = luma(p);
            // A single pixel is rounded to nearest and scaled with a shift of 16. Only Y and U are
            // written, keeping the row at two bytes per pixel.
            const int du = (p[2] * 65536 - l + 32767) >> 16;
            d[2 * x] = static_cast<Ipp8u>(l >> 16);
            d[2 * x + 1] = static_cast<Ipp8u>(((du * 32244) >> 16) + 128);
        }
    }
    return StatusOk;
}

IppStatus ippiYUV420ToRGB_8u_P3C3R(const Ipp8u* const pSrc[3], int srcStep[3], Ipp8u* pDst, int dstStep,
                                   IppiSize roiSize)
{
    return Planar420<YuvPixel>(pSrc, srcStep, pDst, dstStep, roiSize);
}
IppStatus ippiYCbCr420ToRGB_8u_P3C3R(const Ipp8u* const pSrc[3], int srcStep[3], Ipp8u* pDst, int dstStep,
                                     IppiSize roiSize)
{
    return Planar420<YCbCrPixel>(pSrc, srcStep, pDst, dstStep, roiSize);
}

} // namespace own
