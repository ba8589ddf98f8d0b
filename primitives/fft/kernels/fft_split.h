#pragma once

// Two complex values split into a vector of their real parts and one of their
// imaginary parts: where a vector holds one complex value (the baseline
// copy), a pair so held takes its products as four multiplies and two adds,
// and its rotations by +-i as the choice of operands, with no shuffle. Read by
// the column transforms of fft_small_dfts.h as any vector type.

#include <concepts>

#include "primitives/fft/kernels/fft_simd.h"

namespace own::fft_simd {

struct SplitPair {
    V2 re, im;
};

FFT_INLINE SplitPair operator+(SplitPair a, SplitPair b) { return {a.re + b.re, a.im + b.im}; }
FFT_INLINE SplitPair operator-(SplitPair a, SplitPair b) { return {a.re - b.re, a.im - b.im}; }
FFT_INLINE SplitPair operator*(SplitPair a, double s) { return {a.re * s, a.im * s}; }

// t + Rot(x) and t - Rot(x) (Rot: -i forward, +i inverse). Shaped as the
// vectors' RotSums so the column transforms pick it for split pairs; there is
// no fused form (the baseline has no FMA).
template <bool Inv, class V, bool Fused = false>
requires std::same_as<V, SplitPair> FFT_INLINE void RotSums(V t, V x, V& plus, V& minus)
{
    static_assert(!Fused);
    const SplitPair addFirst = {t.re + x.im, t.im - x.re}, subFirst = {t.re - x.im, t.im + x.re};
    plus = Inv ? subFirst : addFirst;
    minus = Inv ? addFirst : subFirst;
}

// Real parts (a.re, b.re), imaginary parts (a.im, b.im) of the complex values
// a and b, and back.
FFT_INLINE SplitPair SplitOf(V2 a, V2 b)
{
    return {__builtin_shufflevector(a, b, 0, 2), __builtin_shufflevector(a, b, 1, 3)};
}
FFT_INLINE V2 First(SplitPair v) { return __builtin_shufflevector(v.re, v.im, 0, 2); }
FFT_INLINE V2 Second(SplitPair v) { return __builtin_shufflevector(v.re, v.im, 1, 3); }

// v with each value's real and imaginary parts traded (i conj v): only
// which register is which.
FFT_INLINE SplitPair Traded(SplitPair v) { return {v.im, v.re}; }

// The pair at p stored as its real parts, then its imaginary parts (32 bytes
// aligned to 16).
FFT_INLINE SplitPair LoadSplit(const double* p)
{
    return {*reinterpret_cast<const V2*>(p), *reinterpret_cast<const V2*>(p + 2)};
}
FFT_INLINE void StoreSplit(double* p, SplitPair v)
{
    *reinterpret_cast<V2*>(p) = v.re;
    *reinterpret_cast<V2*>(p + 2) = v.im;
}

// v times the twiddles at w, stored as LoadSplit reads them.
FFT_INLINE SplitPair Twiddled(SplitPair v, const double* w)
{
    const SplitPair t = LoadSplit(w);
    return {v.re * t.re - v.im * t.im, v.im * t.re + v.re * t.im};
}

} // namespace own::fft_simd
