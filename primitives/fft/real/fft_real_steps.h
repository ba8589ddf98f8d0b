#pragma once
// The arithmetic of the real forward's recombination step, shared by the
// recombination pass and the last columns that make it in the transform.
// Includers turn on contraction first (see fft_simd.h), so that every
// product rounds as in the other.

#include "primitives/fft/kernels/fft_simd.h"

namespace own::fft_real {

using namespace fft_simd;

// With A = Z[k], B = Z[M-k] and D = A - conj(B) = (dr, si):
// (g, h) = beta*D + alpha*(si, -dr); X[k] = (b_r + g, h - b_i) and
// X[M-k] = (a_r - g, h - a_i). t is the table's entry (alpha, beta) at k;
// returns X[k], sets the mirrored result X[M-k].
template <class V>
FFT_INLINE V FwdValues(V a, V b, V t, V& mirror)
{
    const V d = a - NegIm(b);
    const V gh = d * DupIm(t) + NegIm(Swap(d)) * DupRe(t);
    mirror = NegRe(gh) + NegIm(a);
    return gh + NegIm(b);
}

// The AVX2 copy's steps, two values a vector: the same values with the sign
// changes made in multiply-adds by one (exact up to their one rounding).
// Their multiply-adds and duplicating loads are written as instructions,
// since the intrinsics cannot be inlined into bodies shared by the copies;
// the table's parts come from the load unit, leaving three shuffles a step
// (the two reversals and one swap) on the port they share.
FFT_INLINE V4 FusedMulSubAdd(V4 x, V4 y, V4 c)
{
    asm("vfmaddsub231pd %[x], %[y], %[c]" : [c] "+v"(c) : [x] "v"(x), [y] "v"(y));
    return c;
}
FFT_INLINE V4 FusedMulAddSub(V4 x, V4 y, V4 c)
{
    asm("vfmsubadd231pd %[x], %[y], %[c]" : [c] "+v"(c) : [x] "v"(x), [y] "v"(y));
    return c;
}
// The real and the imaginary parts of table entries k and k + 1, each
// duplicated in place (the imaginary parts read from one double on, so the
// table's last entry is read past, into its zero entry).
FFT_INLINE void FusedTableParts(const Ipp64fc* t, V4& re, V4& im)
{
    asm("vmovddup %[m], %[r]" : [r] "=v"(re) : [m] "m"(*reinterpret_cast<const V4u*>(&t->re)));
    asm("vmovddup %[m], %[r]" : [r] "=v"(im) : [m] "m"(*reinterpret_cast<const V4u*>(&t->im)));
}

// FwdValues of two neighbouring k (b the mirrored values in the order of k),
// the table's parts given: returns X[k], X[k + 1] and sets X[M-k], X[M-k-1].
FFT_INLINE V4 FusedFwdValues(V4 a, V4 b, V4 alpha, V4 beta, V4& mirror)
{
    const V4 one{1.0, 1.0, 1.0, 1.0};
    const V4 d = FusedMulSubAdd(a, one, b);
    const V4 gh = FusedMulAddSub(d, beta, Swap(d) * alpha);
    mirror = FusedMulAddSub(gh, V4{-1.0, 1.0, -1.0, 1.0}, a);
    return FusedMulAddSub(gh, one, b);
}

} // namespace own::fft_real
