#pragma once
// Two-, four- and eight-point transforms down vectors, lane by lane, in place: the
// butterflies of the kernels that hold a transform's values one row to a
// register. Written once for any vector type (see fft_simd.h). Fused: the sums
// with a rotation as multiply-adds (RotSums), for the copies with FMA; by
// default on AVX-512 only, as there.

#include "primitives/fft/kernels/fft_simd.h"

namespace own::fft_simd {

// W_8 times v: (v - i v) / sqrt(2) forward, (v + i v) / sqrt(2) inverse.
template <bool Inv, class V, bool Fused = kLanes<V> == 4>
FFT_INLINE V Eighth(V v)
{
    V sum, unused;
    RotSums<Inv, V, Fused>(v, v, sum, unused);
    return sum * 0.70710678118654752440;
}

// Four-point transforms down four vectors, lane by lane, in place.
template <bool Inv, class V, bool Fused = kLanes<V> == 4>
FFT_INLINE void Columns4(V* x)
{
    const V a0 = x[0] + x[2], a1 = x[0] - x[2], a2 = x[1] + x[3], a3 = x[1] - x[3];
    x[0] = a0 + a2;
    x[2] = a0 - a2;
    RotSums<Inv, V, Fused>(a1, a3, x[1], x[3]);
}

// Eight-point transforms down eight vectors, lane by lane, in place.
template <bool Inv, class V, bool Fused = kLanes<V> == 4>
FFT_INLINE void Columns8(V* x)
{
    const V a0 = x[0] + x[4], a1 = x[0] - x[4], a2 = x[2] + x[6], a3 = x[2] - x[6];
    const V a4 = x[1] + x[5], a5 = x[1] - x[5], a6 = x[3] + x[7], a7 = x[3] - x[7];
    // The rotations inside the sums (RotSums): no sign changes.
    V e1, e3, o1, o3;
    const V e0 = a0 + a2, e2 = a0 - a2;
    RotSums<Inv, V, Fused>(a1, a3, e1, e3);
    const V o0 = a4 + a6, o2 = a4 - a6;
    RotSums<Inv, V, Fused>(a5, a7, o1, o3);
    x[0] = e0 + o0;
    x[4] = e0 - o0;
    const V t1 = Eighth<Inv, V, Fused>(o1);
    x[1] = e1 + t1;
    x[5] = e1 - t1;
    RotSums<Inv, V, Fused>(e2, o2, x[2], x[6]);
    if constexpr (Fused && kLanes<V> == 2) {
        // On AVX2 the eighth turned once more is the other way's eighth
        // negated, exactly: a plain difference and sum instead of the turned
        // ones, a shuffle fewer and fewer registers held. The barrier keeps
        // the product out of the sums, whose bits then stay those of the
        // turned form.
        V u3 = Eighth<!Inv, V, Fused>(o3);
        asm("" : "+v"(u3));
        x[3] = e3 - u3;
        x[7] = e3 + u3;
        return;
    }
    RotSums<Inv, V, Fused>(e3, Eighth<Inv, V, Fused>(o3), x[3], x[7]);
}

// R-point transforms down R vectors (R = 2, 4 or 8), lane by lane, in place,
// outputs in order.
template <int R, bool Inv, class V, bool Fused = kLanes<V> == 4>
FFT_INLINE void SmallColumns(V* x)
{
    if constexpr (R == 2) {
        const V sum = x[0] + x[1];
        x[1] = x[0] - x[1];
        x[0] = sum;
    } else if constexpr (R == 4) {
        Columns4<Inv, V, Fused>(x);
    } else {
        static_assert(R == 8);
        Columns8<Inv, V, Fused>(x);
    }
}

} // namespace own::fft_simd
