#pragma once
// Zero, fill, copy and division kernels shared by many own entry points.
// Unless marked "checked" they check nothing: valid pointers and a count of at
// least 0 are the caller's business, and they return nothing. The checked forms
// return -8 for a nil address, then -6 for a count below 1, before writing
// anything, and 0 otherwise, so an entry point can return their status as its own.

#include "primitives/binding/ipp_types.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace own {

// The NaN that the own implementations make themselves (bits FFF8000000000000).
inline constexpr double kOwnNaN = std::bit_cast<double>(0xFFF8000000000000ull);

// Element i of an array that may start at any byte (an image row whose step
// is not a multiple of the element size): moved as bytes, which compiles to
// one plain load or store and vectorises like a typed access.
template <class T>
inline T LoadElement(const T* row, std::ptrdiff_t i)
{
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(row) + i * std::ptrdiff_t{sizeof(T)}, sizeof(T));
    return v;
}

template <class T>
inline void StoreElement(T* row, std::ptrdiff_t i, T v)
{
    std::memcpy(reinterpret_cast<unsigned char*>(row) + i * std::ptrdiff_t{sizeof(T)}, &v, sizeof(T));
}

void ZeroBytes(void* dst, std::size_t bytes);
// Copies forward, lowest address first; the areas must not overlap, except
// that the same area in and out is left as it is.
void CopyBytes(const void* src, void* dst, std::size_t bytes);

inline constexpr std::size_t kFillBlockBytes = 64;

// Stores value count times (bit for bit), at any byte address; at least a
// block's worth of bytes (kFillBlockBytes) a block at a time. Instantiated for
// Ipp8u, Ipp16s, Ipp32s, Ipp32f, Ipp64f and Ipp64fc.
template <typename T>
void FillLongElements(T value, T* dst, std::size_t count);

// The same for any count; short fills (a column one element wide takes one per
// row) are stored here, without a call.
template <typename T>
inline void FillElements(T value, T* dst, std::size_t count)
{
    if (count * sizeof(T) >= kFillBlockBytes) {
        FillLongElements(value, dst, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        StoreElement(dst, static_cast<std::ptrdiff_t>(i), value);
}

// Checked zero of count elements (Ipp8u, Ipp16s, Ipp32s).
template <typename T>
IppStatus CheckedZero(T* dst, int count);
// Checked fill of count elements (Ipp8u).
template <typename T>
IppStatus CheckedFill(T value, T* dst, int count);
// Checked copy of count elements, -8 when either address is nil (Ipp8u, Ipp16s, Ipp32s).
template <typename T>
IppStatus CheckedCopy(const T* src, T* dst, int count);

// dst[i] := dividend[i] / divisor[i] with the Sfs rule. A zero divisor gives 0
// for a zero dividend, else the saturation limit of the dividend's sign, and
// status 6; every element is processed. -8 / -6 first.
IppStatus DivKernel_32s(const Ipp32s* divisor, const Ipp32s* dividend, Ipp32s* dst, int count, int scaleFactor);
// dst[i] := dividend[i] / divisor[i]. A zero (or NaN) divisor gives +infinity for
// a positive dividend, kOwnNaN for a zero one and -infinity otherwise, and status 6.
IppStatus DivKernel_64f(const Ipp64f* divisor, const Ipp64f* dividend, Ipp64f* dst, int count);
// Complex dst[i] := dividend[i] / divisor[i]. A divisor of magnitude 0 (or NaN)
// gives kOwnNaN in both parts and status 6.
IppStatus DivKernel_64fc(const Ipp64fc* divisor, const Ipp64fc* dividend, Ipp64fc* dst, int count);

// *dp := the sum of src1[i] * src2[i] (complex products, no conjugation).
void DotProdKernel_64fc(const Ipp64fc* src1, const Ipp64fc* src2, int count, Ipp64fc* dp);

} // namespace own
