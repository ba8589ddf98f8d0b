#include "primitives/samples/sample_div.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "primitives/image_side/image_rows.h"
#include "primitives/support/scale_factor.h"

namespace own {
namespace {

// 1/k rounded half up to six decimal places, as singles. The 8-bit division by
// a constant multiplies by these, so a quotient that is exactly a tie can come
// out one above the exact rounding (255 / 6 gives 43).
constexpr std::array<float, 256> MakeReciprocals()
{
    std::array<float, 256> table{};
    table[0] = 0.000001f; // never used: a zero divisor is refused
    for (int k = 1; k < 256; ++k) {
        const int micro = (2000000 + k) / (2 * k);
        table[k] = static_cast<float>(micro / 1e6);
    }
    return table;
}

constexpr std::array<float, 256> kReciprocals = MakeReciprocals();

// 2^-sf. Beyond +-64 no quotient of 8- or 16-bit values changes (all round to
// 0, or every non-zero one saturates), and the factor stays finite.
long double PowerOfTwoFactor(int sf) { return std::ldexp(1.0L, sf > 64 ? -64 : (sf < -64 ? 64 : -sf)); }

// Rounds a quotient to nearest with ties to even and saturates it. The 16-bit
// forms round q + 32768, which is never negative, and take the offset back.
template <class T>
T RoundToSample(long double q)
{
    constexpr long double lo = std::numeric_limits<T>::min();
    constexpr long double hi = std::numeric_limits<T>::max();
    q = q < lo - 1 ? lo - 1 : (q > hi + 1 ? hi + 1 : q);
    if constexpr (std::is_signed_v<T>)
        return Saturate<T>(static_cast<std::int64_t>(RoundQuotientTiesEven(q + 32768.0L)) - 32768);
    else
        return Saturate<T>(static_cast<std::int64_t>(RoundQuotientTiesEven(q)));
}

// The quotient of a zero divisor: 0 for a zero dividend, else the limit of its sign.
template <class T>
T ZeroDivisorResult(T dividend)
{
    if (dividend == 0) return 0;
    return dividend > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// srcDst := 2^-sf * srcDst / src, every element of every row; a zero divisor
// gives warning 6 and the others are still divided.
template <class T>
IppStatus DivPlanes(const T* src, int srcStep, T* srcDst, int srcDstStep, IppiSize roi, int sf)
{
    if (IppStatus st = CheckPlanes(src, srcStep, srcDst, srcDstStep, roi)) return st;
    const long double factor = PowerOfTwoFactor(sf);
    IppStatus status = ippStsNoErr;
    for (int r = 0; r < roi.height; ++r) {
        const T* d = RowAt(src, srcStep, r);
        T* n = RowAt(srcDst, srcDstStep, r);
        for (int i = 0; i < roi.width; ++i) {
            const T divisor = LoadElement(d, i), dividend = LoadElement(n, i);
            if (divisor == 0) {
                StoreElement(n, i, ZeroDivisorResult(dividend));
                status = ippStsDivByZero;
            } else {
                StoreElement(n, i, RoundToSample<T>(factor * dividend / divisor));
            }
        }
    }
    return status;
}

// The multiplier of the division by a constant, formed once per call: the
// 16-bit forms divide 2^-sf by the value, the 8-bit forms take the table.
long double ConstantFactor(Ipp16s value, int sf) { return PowerOfTwoFactor(sf) / value; }

long double ConstantFactor(Ipp8u value, int sf) { return PowerOfTwoFactor(sf) * kReciprocals[value]; }

// dst := src * factor over a vector (one row) or a region. The vector forms
// have no steps to check.
template <class T, bool kImage>
IppStatus DivConstant(const T* src, int srcStep, T value, T* dst, int dstStep, IppiSize roi, int sf)
{
    if (IppStatus st = CheckPlanes(src, kImage ? srcStep : 1, dst, kImage ? dstStep : 1, roi)) return st;
    if (value == 0) return ippStsDivByZeroErr;
    const long double factor = ConstantFactor(value, sf);
    for (int r = 0; r < roi.height; ++r) {
        const T* s = RowAt(src, srcStep, r);
        T* d = RowAt(dst, dstStep, r);
        for (int i = 0; i < roi.width; ++i)
            StoreElement(d, i, RoundToSample<T>(factor * LoadElement(s, i)));
    }
    return ippStsNoErr;
}

} // namespace

IppStatus ippiDiv_8u_C1IRSfs(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize,
                             int scaleFactor)
{
    return DivPlanes(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

IppStatus ippiDiv_16s_C1IRSfs(const Ipp16s* pSrc, int srcStep, Ipp16s* pSrcDst, int srcDstStep, IppiSize roiSize,
                              int scaleFactor)
{
    return DivPlanes(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

IppStatus ippsDivC_8u_Sfs(const Ipp8u* pSrc, Ipp8u val, Ipp8u* pDst, int len, int scaleFactor)
{
    return DivConstant<Ipp8u, false>(pSrc, 0, val, pDst, 0, {len, 1}, scaleFactor);
}

IppStatus ippsDivC_8u_ISfs(Ipp8u val, Ipp8u* pSrcDst, int len, int scaleFactor)
{
    return DivConstant<Ipp8u, false>(pSrcDst, 0, val, pSrcDst, 0, {len, 1}, scaleFactor);
}

IppStatus ippsDivC_16s_Sfs(const Ipp16s* pSrc, Ipp16s val, Ipp16s* pDst, int len, int scaleFactor)
{
    return DivConstant<Ipp16s, false>(pSrc, 0, val, pDst, 0, {len, 1}, scaleFactor);
}

IppStatus ippsDivC_16s_ISfs(Ipp16s val, Ipp16s* pSrcDst, int len, int scaleFactor)
{
    return DivConstant<Ipp16s, false>(pSrcDst, 0, val, pSrcDst, 0, {len, 1}, scaleFactor);
}

IppStatus ippiDivC_8u_C1RSfs(const Ipp8u* pSrc, int srcStep, Ipp8u value, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                             int scaleFactor)
{
    return DivConstant<Ipp8u, true>(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor);
}

IppStatus ippiDivC_8u_C1IRSfs(Ipp8u value, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return DivConstant<Ipp8u, true>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

IppStatus ippiDivC_16s_C1RSfs(const Ipp16s* pSrc, int srcStep, Ipp16s value, Ipp16s* pDst, int dstStep,
                              IppiSize roiSize, int scaleFactor)
{
    return DivConstant<Ipp16s, true>(pSrc, srcStep, value, pDst, dstStep, roiSize, scaleFactor);
}

IppStatus ippiDivC_16s_C1IRSfs(Ipp16s value, Ipp16s* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)
{
    return DivConstant<Ipp16s, true>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize, scaleFactor);
}

} // namespace own
