#include "image/colour/colour.h"

#include "image/arithmetic/pixel_rows.h"

#include <cmath>
#include <cstddef>

namespace own {
namespace {

// Nearest integer with halves to even, clamped: 255 from 255 on, 0 for values
// not above 0 (and for a NaN).
Ipp8u TwistByte(double v)
{
    if (v >= 255.0) return 255;
    if (!(v > 0.0)) return 0;
    const double half = v + 0.5;
    double n = std::floor(half);
    if (n == half && std::fmod(n, 2.0) != 0.0) n -= 1.0;
    return static_cast<Ipp8u>(n);
}

template <int Stride>
IppStatus Twist(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f (*t)[4])
{
    if (src == nullptr || dst == nullptr || t == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t x = 0; x < roi.width; ++x) {
            const double c0 = s[x * Stride], c1 = s[x * Stride + 1], c2 = s[x * Stride + 2];
            Ipp8u out[3];
            for (int k = 0; k < 3; ++k)
                out[k] = TwistByte(((double{t[k][0]} * c0 + t[k][3]) + double{t[k][1]} * c1) + double{t[k][2]} * c2);
            for (int k = 0; k < 3; ++k) d[x * Stride + k] = out[k];
        }
    }
    return StatusOk;
}

template <int Stride>
IppStatus Swap(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const int* order)
{
    if (src == nullptr || dst == nullptr || order == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    if (srcStep <= 0 || dstStep <= 0) return StatusStepError;
    for (int i = 0; i < 3; ++i)
        if (order[i] < 0 || order[i] > 2) return kChannelOrderError;
    const int o0 = order[0], o1 = order[1], o2 = order[2];
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t x = 0; x < roi.width; ++x) {
            const Ipp8u* p = s + x * Stride;
            const Ipp8u a = p[o0], b = p[o1], c = p[o2];
            d[x * Stride] = a;
            d[x * Stride + 1] = b;
            d[x * Stride + 2] = c;
        }
    }
    return StatusOk;
}

template <int Stride>
IppStatus ToGray(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi, const Ipp32f* coeffs)
{
    if (src == nullptr || dst == nullptr) return StatusNullPointer;
    if (EmptyRegion(roi)) return StatusSizeError;
    int w[3] = {1225, 2404, 467};
    if (coeffs != nullptr)
        for (int i = 0; i < 3; ++i) w[i] = static_cast<int>(4096.0 * coeffs[i] + 0.5);
    for (int y = 0; y < roi.height; ++y) {
        const Ipp8u* s = RowAt(src, srcStep, y);
        Ipp8u* d = RowAt(dst, dstStep, y);
        for (std::ptrdiff_t x = 0; x < roi.width; ++x) {
            const Ipp8u* p = s + x * Stride;
            d[x] = static_cast<Ipp8u>((w[0] * p[0] + w[1] * p[1] + w[2] * p[2]) >> 12);
        }
    }
    return StatusOk;
}

} // namespace

IppStatus ippiColorTwist32f_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const Ipp32f twist[3][4])
{
    return Twist<3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
IppStatus ippiColorTwist32f_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const Ipp32f twist[3][4])
{
    return Twist<4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
IppStatus ippiColorTwist32f_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp32f twist[3][4])
{
    return Twist<3>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
IppStatus ippiColorTwist32f_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32f twist[3][4])
{
    return Twist<4>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
IppStatus ippiSwapChannels_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, const int dstOrder[3])
{
    return Swap<3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, dstOrder);
}
IppStatus ippiSwapChannels_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                  const int dstOrder[3])
{
    return Swap<3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}
IppStatus ippiSwapChannels_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const int dstOrder[3])
{
    return Swap<4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}
IppStatus ippiColorToGray_8u_C3C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp32f coeffs[3])
{
    return ToGray<3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
IppStatus ippiColorToGray_8u_AC4C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32f coeffs[3])
{
    return ToGray<4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}

} // namespace own
