/*
 * Zeroes, fills and copies memory, and divides arrays or sums their products. The checked
 * templates test address and count, then hand over to the unchecked routines, which rely on their
 * callers for both. The division kernels carry on past a divisor they cannot use, store a
 * substitute and remember it in the status, so ippStsDivByZero comes with a completely written
 * result.
 */
#include "primitives/support/kernels.h"

#include "primitives/support/scale_factor.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace own {

void ZeroBytes(void* dst, std::size_t bytes)
{
    // An empty request may carry a null address, which memset need not accept even for zero bytes.
    if (bytes) std::memset(dst, 0, bytes);
}

void CopyBytes(const void* src, void* dst, std::size_t bytes)
{
    if (bytes != 0 && src != dst) std::memcpy(dst, src, bytes);
}

// The value's bytes repeated over a block and stored a block at a time: any
// address takes them, and a long fill runs at the speed of vector stores,
// which a loop of byte-wise element stores does not reach. The last block may
// overlap the one before it; it stores the same values there.
template <typename T>
void FillLongElements(T value, T* dst, std::size_t count)
{
    constexpr std::size_t kBlockBytes = kFillBlockBytes, kPerBlock = kBlockBytes / sizeof(T);
    static_assert(kBlockBytes % sizeof(T) == 0);
    unsigned char block[kBlockBytes];
    for (std::size_t k = 0; k < kPerBlock; ++k)
        std::memcpy(block + k * sizeof(T), &value, sizeof(T));
    auto* out = reinterpret_cast<unsigned char*>(dst);
    const std::size_t bytes = count * sizeof(T);
    std::size_t at = 0;
    for (; at + kBlockBytes <= bytes; at += kBlockBytes)
        std::memcpy(out + at, block, kBlockBytes);
    // Nine doubles are 72 bytes: the loop stores bytes 0 to 63 and this store covers 8 to 71. The
    // overlap agrees because block and total are both whole numbers of elements. With 1 to 63
    // bytes it would start before dst, so callers must bring at least one block; FillElements sees
    // to that.
    if (at < bytes) std::memcpy(out + bytes - kBlockBytes, block, kBlockBytes);
}

template <typename T>
IppStatus CheckedZero(T* dst, int count)
{
    if (!dst) return ippStsNullPtrErr;
    if (count < 1) return ippStsSizeErr;
    ZeroBytes(dst, static_cast<std::size_t>(count) * sizeof(T));
    return ippStsNoErr;
}

template <typename T>
IppStatus CheckedFill(T value, T* dst, int count)
{
    if (!dst) return ippStsNullPtrErr;
    if (count < 1) return ippStsSizeErr;
    FillElements(value, dst, static_cast<std::size_t>(count));
    return ippStsNoErr;
}

template <typename T>
IppStatus CheckedCopy(const T* src, T* dst, int count)
{
    if (!src || !dst) return ippStsNullPtrErr;
    if (count < 1) return ippStsSizeErr;
    CopyBytes(src, dst, static_cast<std::size_t>(count) * sizeof(T));
    return ippStsNoErr;
}

// FillElements in the header calls FillLongElements without seeing its body, so a new element type
// needs its own line here or the program does not link.
template void FillLongElements<Ipp8u>(Ipp8u, Ipp8u*, std::size_t);
template void FillLongElements<Ipp16s>(Ipp16s, Ipp16s*, std::size_t);
template void FillLongElements<Ipp32s>(Ipp32s, Ipp32s*, std::size_t);
template void FillLongElements<Ipp32f>(Ipp32f, Ipp32f*, std::size_t);
template void FillLongElements<Ipp64f>(Ipp64f, Ipp64f*, std::size_t);
template void FillLongElements<Ipp64fc>(Ipp64fc, Ipp64fc*, std::size_t);
template IppStatus CheckedZero<Ipp8u>(Ipp8u*, int);
template IppStatus CheckedZero<Ipp16s>(Ipp16s*, int);
template IppStatus CheckedZero<Ipp32s>(Ipp32s*, int);
template IppStatus CheckedFill<Ipp8u>(Ipp8u, Ipp8u*, int);
template IppStatus CheckedCopy<Ipp8u>(const Ipp8u*, Ipp8u*, int);
template IppStatus CheckedCopy<Ipp16s>(const Ipp16s*, Ipp16s*, int);
template IppStatus CheckedCopy<Ipp32s>(const Ipp32s*, Ipp32s*, int);

namespace {

// Requires a nonzero d; the caller deals with zero divisors.
Ipp32s DivideScaled_32s(Ipp32s n, Ipp32s d, int sf)
{
    constexpr Ipp32s kMax = std::numeric_limits<Ipp32s>::max();
    constexpr Ipp32s kMin = std::numeric_limits<Ipp32s>::min();
    // A nonzero |n / d| is at least 2^-31, so scaling by 2^63 or more always saturates. Leaving
    // early also keeps -sf below from overflowing for the least int.
    if (sf < -62) {
        if (n == 0) return 0;
        return (n > 0) == (d > 0) ? kMax : kMin;
    }
    // |n / d| is at most 2^31, so dividing by 2^33 or more leaves at most 1/4, which rounds to 0.
    if (sf > 32) return 0;
    // 2^-sf * n / d is exact enough in extended precision: |n| * 2^62 < 2^94.
    const long double q = std::ldexp(static_cast<long double>(n), -sf) / static_cast<long double>(d);
    // Only without a right shift can the quotient leave the range, even at sf = 0: kMin / -1 is
    // 2^31 and gives kMax.
    if (sf <= 0) {
        if (q > kMax) return kMax;
        if (q < kMin) return kMin;
    }
    // 5 / 2 at sf = 0 is 2.5 and gives 2, while 7 / 2 is 3.5 and gives 4.
    const long double r = RoundQuotientTiesEven(q);
    return r > kMax ? kMax : (r < kMin ? kMin : static_cast<Ipp32s>(r));
}

} // namespace

// The divisor comes before the dividend in the argument list. Both elements are read before the
// store, so dst may be the same array as either input.
IppStatus DivKernel_32s(const Ipp32s* divisor, const Ipp32s* dividend, Ipp32s* dst, int count, int scaleFactor)
{
    if (!divisor || !dividend || !dst) return ippStsNullPtrErr;
    if (count < 1) return ippStsSizeErr;
    IppStatus status = ippStsNoErr;
    for (int i = 0; i < count; ++i) {
        const Ipp32s d = divisor[i];
        const Ipp32s n = dividend[i];
        if (d == 0) {
            dst[i] = n == 0 ? 0 : (n > 0 ? std::numeric_limits<Ipp32s>::max() : std::numeric_limits<Ipp32s>::min());
            status = ippStsDivByZero;
        } else {
            dst[i] = DivideScaled_32s(n, d, scaleFactor);
        }
    }
    return status;
}

IppStatus DivKernel_64f(const Ipp64f* divisor, const Ipp64f* dividend, Ipp64f* dst, int count)
{
    if (!divisor || !dividend || !dst) return ippStsNullPtrErr;
    if (count < 1) return ippStsSizeErr;
    IppStatus status = ippStsNoErr;
    for (int i = 0; i < count; ++i) {
        const double d = divisor[i];
        const double n = dividend[i];
        // A NaN compares unequal to 0, so it needs its own test to reach the substitute branch.
        if (d != 0 && !std::isnan(d)) {
            dst[i] = n / d;
        } else {
            const double inf = std::numeric_limits<double>::infinity();
            // The sign of a zero divisor plays no part: 1 / -0.0 gives +infinity here. A NaN
            // dividend fails both comparisons and ends at -infinity.
            dst[i] = n > 0 ? inf : (n == 0 ? kOwnNaN : -inf);
            status = ippStsDivByZero;
        }
    }
    return status;
}

IppStatus DivKernel_64fc(const Ipp64fc* divisor, const Ipp64fc* dividend, Ipp64fc* dst, int count)
{
    if (!divisor || !dividend || !dst) return ippStsNullPtrErr;
    if (count < 1) return ippStsSizeErr;
    IppStatus status = ippStsNoErr;
    for (int i = 0; i < count; ++i) {
        const long double c = divisor[i].re, b = divisor[i].im;
        const long double f = dividend[i].re, g = dividend[i].im;
        const long double m = c * c + b * b;
        if (m != 0 && !std::isnan(m)) {
            // The dividend is multiplied by the divisor's conjugate and by 1 / m: (1 + 2i) / (1 +
            // i) has m = 2 and gives 1.5 + 0.5i.
            const long double inv = 1.0L / m;
            dst[i].re = static_cast<double>(inv * (c * f + b * g));
            dst[i].im = static_cast<double>(inv * (c * g - b * f));
        } else {
            dst[i].re = kOwnNaN;
            dst[i].im = kOwnNaN;
            status = ippStsDivByZero;
        }
    }
    return status;
}

// The sums stay in extended precision until the end and are rounded once per part. A count of 0
// stores 0 in both parts.
void DotProdKernel_64fc(const Ipp64fc* src1, const Ipp64fc* src2, int count, Ipp64fc* dp)
{
    long double re = 0, im = 0;
    for (int i = 0; i < count; ++i) {
        const long double a = src1[i].re, b = src1[i].im;
        const long double c = src2[i].re, d = src2[i].im;
        re += a * c - b * d;
        im += a * d + b * c;
    }
    dp->re = static_cast<double>(re);
    dp->im = static_cast<double>(im);
}

} // namespace own
