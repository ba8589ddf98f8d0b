/*
 * Small helpers for image code: fills, whole-pixel copies, a float factor turned into an integer
 * multiplier and shift, and row sums and differences. The row functions widen bytes to 32 bits and
 * saturate only on the way back to bytes. They check neither pointers nor lengths, so callers must
 * pass valid rows.
 */
#include "image/common/c_helpers.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/support/kernels.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace own {

void* FillBytes(void* dst, Ipp8u value, Ipp32u count)
{
    if (count > 0) std::memset(dst, value, count);
    return dst;
}

Ipp32s* FillInt32(Ipp32s value, Ipp32s* dst, int count)
{
    // Testing the sign before the cast matters: a negative count would become a huge std::size_t.
    if (count > 0) FillElements(value, dst, static_cast<std::size_t>(count));
    return dst;
}

// Approximates x as multiplier / 2^shift. For x = 0.25, v is 0x40000000, one shift normalises it,
// and the result is 2049 / 2^13.
void FloatToFixedScale(float x, int* shift, int* multiplier)
{
    if (x == 1.0f) {
        *shift = 8;
        *multiplier = 256;
        return;
    }
    // The factor and the offset are single-precision constants; the product and
    // sum are formed in extended precision, then truncated towards zero. A value
    // of 2^31 or more (x >= 0.5) takes the pattern with only the top bit set
    // rather than wrapping, so the multiplier stays near x x 4096.
    const long double scaled =
        static_cast<long double>(x) * static_cast<long double>(4294967296.0f) + static_cast<long double>(0.000009f);
    std::uint32_t v;
    // Written as a negated range test so that a NaN, which fails both comparisons, also avoids the
    // integer cast.
    if (!(scaled < 2147483648.0L && scaled > -2147483649.0L))
        v = 0x80000000u;
    else
        v = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::trunc(scaled)));
    int n = 0;
    // The limit of 24 ends the loop when v is 0, as for x = 0, which yields multiplier 1 and shift
    // 36.
    while ((v & 0x80000000u) == 0 && n < 24) {
        v <<= 1;
        ++n;
    }
    *multiplier = static_cast<int>((v >> 20) + 1);
    *shift = n + 12;
}

namespace {

// A struct of bytes has alignment 1 and no padding, so a pixel pointer may start at any byte
// address.
template <int Bytes>
struct PixelBytes {
    Ipp8u b[Bytes];
};

template <int Bytes>
IppStatus CopyImage(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    using P = PixelBytes<Bytes>;
    return CopyRegionRows(reinterpret_cast<const P*>(src), srcStep, reinterpret_cast<P*>(dst), dstStep, roi);
}

inline Ipp8u SaturateByte(Ipp32s v) { return static_cast<Ipp8u>(v <= 0 ? 0 : (v >= 255 ? 255 : v)); }

} // namespace

IppStatus CopyImage_8u_C1R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    return CopyImage<1>(src, srcStep, dst, dstStep, roi);
}
IppStatus CopyImage_8u_C3R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    return CopyImage<3>(src, srcStep, dst, dstStep, roi);
}
IppStatus CopyImage_8u_C4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, ImageSize roi)
{
    return CopyImage<4>(src, srcStep, dst, dstStep, roi);
}

void SumRows3_8u32s(const Ipp8u* src, Ipp32s* dst, int length, int step)
{
    for (int i = 0; i < length; ++i)
        dst[i] = src[i] + src[step + i] + src[2 * step + i];
}

// The row at src minus the one step bytes further on, so results lie between -255 and 255.
void DiffRows_8u32s(const Ipp8u* src, Ipp32s* dst, int length, int step)
{
    for (int i = 0; i < length; ++i)
        dst[i] = src[i] - src[step + i];
}

void SubRowsSat_32s8u(const Ipp32s* a, const Ipp32s* b, Ipp8u* dst, int length)
{
    for (int i = 0; i < length; ++i)
        dst[i] = SaturateByte(a[i] - b[i]);
}

void SumRows3Sat_32s8u(const Ipp32s* a, const Ipp32s* b, const Ipp32s* c, Ipp8u* dst, int length)
{
    // Clamping waits for the full sum, so 200 + 100 - 90 gives 210 without being cut at 255
    // midway.
    for (int i = 0; i < length; ++i)
        dst[i] = SaturateByte(a[i] + b[i] + c[i]);
}

} // namespace own
