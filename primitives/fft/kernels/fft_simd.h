#pragma once
// Complex arithmetic on pairs of doubles for the FFT kernels, written once with
// the compiler's vector extensions: V2 holds one complex value, V4 two. The
// hot loops are compiled twice (FFT_DISPATCHED, see simd_dispatch.h). Loads
// and stores are unaligned: real transforms work on caller arrays of doubles.

#include <cstddef>
#include <cstdint>

#include "primitives/binding/ipp_types.h"
#include "primitives/support/simd_dispatch.h"

#define FFT_INLINE OWN_ALWAYS_INLINE
// For lambdas in the kernels: inlined into the compiled copy that uses them
// (a lambda is a function of its own, built for the baseline otherwise).
#define FFT_LAMBDA_INLINE __attribute__((always_inline))

// The FFT's source files contract complex products into fused multiply-adds
// where the instruction set has them (the AVX2 and AVX-512 copies): one
// rounding fewer, and the butterflies are bound by their additions; the
// baseline copies have no FMA and stay as written. Each file makes that
// choice itself (`#pragma GCC optimize("fp-contract=fast")` before it includes
// this header), so that including this header decides nothing for other code.

// Defines `void name params` calling the always-inline `name##Body args`, in
// the AVX2 (with FMA) and baseline copies; the _WIDE form runs a body templated
// on its vector type at the width of each copy: V8 (four complex values a
// register) on AVX-512, V4 on AVX2, V2 on the baseline, whose registers hold
// one (a V4 there is two registers, and the kernels blocked for sixteen
// registers would spill).
#define FFT_DISPATCHED(name, params, args) OWN_DISPATCHED(name, params, name##Body, args)
#define FFT_DISPATCHED_WIDE(name, params, args)                                                                        \
    OWN_DISPATCHED_WIDE(name, params, name##Body<::own::fft_simd::V8>, name##Body<::own::fft_simd::V4>,                \
                        name##Body<::own::fft_simd::V2>, args)

// The kernels are always inlined, so no vector value crosses a call boundary.
// (The note on the changed passing of 32-byte parameters is not governed by
// this pragma; the library's build turns it off, see primitives/CMakeLists.txt.)
#pragma GCC diagnostic ignored "-Wpsabi"

namespace own::fft_simd {

typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));
typedef double V8 __attribute__((vector_size(64)));
typedef std::int64_t V2i __attribute__((vector_size(16)));
typedef std::int64_t V4i __attribute__((vector_size(32)));
typedef std::int64_t V8i __attribute__((vector_size(64)));
typedef double V2u __attribute__((vector_size(16), aligned(8), may_alias));
typedef double V4u __attribute__((vector_size(32), aligned(8), may_alias));
typedef double V8u __attribute__((vector_size(64), aligned(8), may_alias));

inline constexpr std::int64_t kSign = INT64_MIN;

FFT_INLINE V2 Load2(const Ipp64fc* p) { return *reinterpret_cast<const V2u*>(p); }
FFT_INLINE void Store2(Ipp64fc* p, V2 v) { *reinterpret_cast<V2u*>(p) = v; }
FFT_INLINE V4 Load4(const Ipp64fc* p) { return *reinterpret_cast<const V4u*>(p); }
FFT_INLINE void Store4(Ipp64fc* p, V4 v) { *reinterpret_cast<V4u*>(p) = v; }
FFT_INLINE V4 Load4(const Ipp64fc* lo, const Ipp64fc* hi)
{
    return __builtin_shufflevector(Load2(lo), Load2(hi), 0, 1, 2, 3);
}
// V8 (four complex values) only in the copies compiled for AVX-512.
FFT_INLINE V8 Load8(const Ipp64fc* p) { return *reinterpret_cast<const V8u*>(p); }
FFT_INLINE void Store8(Ipp64fc* p, V8 v) { *reinterpret_cast<V8u*>(p) = v; }
FFT_INLINE V8 Load8(const Ipp64fc* a, const Ipp64fc* b, const Ipp64fc* c, const Ipp64fc* d)
{
    return __builtin_shufflevector(Load4(a, b), Load4(c, d), 0, 1, 2, 3, 4, 5, 6, 7);
}
// The same for either width, for kernels written once for both.
template <class V>
inline constexpr std::size_t kLanes = sizeof(V) / sizeof(Ipp64fc);
template <class V>
FFT_INLINE V Load(const Ipp64fc* p)
{
    if constexpr (kLanes<V> == 1) {
        return Load2(p);
    } else if constexpr (kLanes<V> == 2) {
        return Load4(p);
    } else {
        return Load8(p);
    }
}
FFT_INLINE void Store(Ipp64fc* p, V2 v) { Store2(p, v); }
FFT_INLINE void Store(Ipp64fc* p, V4 v) { Store4(p, v); }
FFT_INLINE void Store(Ipp64fc* p, V8 v) { Store8(p, v); }
// Complex lane L of a vector.
template <int L>
FFT_INLINE V2 Lane(V2 v)
{
    return v;
}
template <int L>
FFT_INLINE V2 Lane(V4 v)
{
    return __builtin_shufflevector(v, v, 2 * L, 2 * L + 1);
}
template <int L>
FFT_INLINE V2 Lane(V8 v)
{
    return __builtin_shufflevector(v, v, 2 * L, 2 * L + 1);
}
// The complex values in reverse order.
FFT_INLINE V2 Reverse(V2 v) { return v; }
FFT_INLINE V4 Reverse(V4 v) { return __builtin_shufflevector(v, v, 2, 3, 0, 1); }
FFT_INLINE V8 Reverse(V8 v) { return __builtin_shufflevector(v, v, 6, 7, 4, 5, 2, 3, 0, 1); }

FFT_INLINE V2 Low(V4 v) { return V2{v[0], v[1]}; }
FFT_INLINE V2 High(V4 v) { return V2{v[2], v[3]}; }
FFT_INLINE V4 Join(V2 lo, V2 hi) { return __builtin_shufflevector(lo, hi, 0, 1, 2, 3); }

// Lanes Lead ... 3 of a, then 0 ... Lead - 1 of b (one valignq): the line
// that begins Lead values into a line holding a and ends in the next, b.
template <int Lead>
FFT_INLINE V8 Concat(V8 a, V8 b)
{
    static_assert(Lead >= 0 && Lead <= 4);
    constexpr int s = 2 * Lead;
    return __builtin_shufflevector(a, b, s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, s + 7);
}

// Four vectors of four complex values transposed: lane l of a, b, c, d into
// out[l].
FFT_INLINE void Transpose4(V8 a, V8 b, V8 c, V8 d, V8* out)
{
    const V8 t0 = __builtin_shufflevector(a, b, 0, 1, 8, 9, 4, 5, 12, 13);
    const V8 t1 = __builtin_shufflevector(a, b, 2, 3, 10, 11, 6, 7, 14, 15);
    const V8 t2 = __builtin_shufflevector(c, d, 0, 1, 8, 9, 4, 5, 12, 13);
    const V8 t3 = __builtin_shufflevector(c, d, 2, 3, 10, 11, 6, 7, 14, 15);
    out[0] = __builtin_shufflevector(t0, t2, 0, 1, 2, 3, 8, 9, 10, 11);
    out[1] = __builtin_shufflevector(t1, t3, 0, 1, 2, 3, 8, 9, 10, 11);
    out[2] = __builtin_shufflevector(t0, t2, 4, 5, 6, 7, 12, 13, 14, 15);
    out[3] = __builtin_shufflevector(t1, t3, 4, 5, 6, 7, 12, 13, 14, 15);
}

// The same for two vectors of two complex values.
FFT_INLINE void Transpose2(V4 a, V4 b, V4* out)
{
    out[0] = __builtin_shufflevector(a, b, 0, 1, 4, 5);
    out[1] = __builtin_shufflevector(a, b, 2, 3, 6, 7);
}

// Sign changes of the real (even) or imaginary (odd) lanes.
FFT_INLINE V2 NegRe(V2 v) { return (V2)((V2i)v ^ V2i{kSign, 0}); }
FFT_INLINE V2 NegIm(V2 v) { return (V2)((V2i)v ^ V2i{0, kSign}); }
FFT_INLINE V4 NegRe(V4 v) { return (V4)((V4i)v ^ V4i{kSign, 0, kSign, 0}); }
FFT_INLINE V4 NegIm(V4 v) { return (V4)((V4i)v ^ V4i{0, kSign, 0, kSign}); }
FFT_INLINE V8 NegRe(V8 v) { return (V8)((V8i)v ^ V8i{kSign, 0, kSign, 0, kSign, 0, kSign, 0}); }
FFT_INLINE V8 NegIm(V8 v) { return (V8)((V8i)v ^ V8i{0, kSign, 0, kSign, 0, kSign, 0, kSign}); }

FFT_INLINE V2 Swap(V2 v) { return __builtin_shufflevector(v, v, 1, 0); }
FFT_INLINE V4 Swap(V4 v) { return __builtin_shufflevector(v, v, 1, 0, 3, 2); }
FFT_INLINE V2 DupRe(V2 v) { return __builtin_shufflevector(v, v, 0, 0); }
FFT_INLINE V2 DupIm(V2 v) { return __builtin_shufflevector(v, v, 1, 1); }
FFT_INLINE V4 DupRe(V4 v) { return __builtin_shufflevector(v, v, 0, 0, 2, 2); }
FFT_INLINE V4 DupIm(V4 v) { return __builtin_shufflevector(v, v, 1, 1, 3, 3); }
FFT_INLINE V8 Swap(V8 v) { return __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6); }
FFT_INLINE V8 DupRe(V8 v) { return __builtin_shufflevector(v, v, 0, 0, 2, 2, 4, 4, 6, 6); }
FFT_INLINE V8 DupIm(V8 v) { return __builtin_shufflevector(v, v, 1, 1, 3, 3, 5, 5, 7, 7); }
// The even doubles of the 64 bytes at p, each duplicated in place, by the
// load unit's duplicating load: no shuffle, whose port the arithmetic shares.
// (From p + 1 it gives the odd ones, and reads the double after them.)
FFT_INLINE V8 LoadDupEven(const double* p)
{
    V8 r;
    asm("vmovddup %[m], %[r]" : [r] "=v"(r) : [m] "m"(*reinterpret_cast<const V8u*>(p)));
    return r;
}
// The same for the 32 bytes at p (two complex values).
FFT_INLINE V4 LoadDupEven4(const double* p)
{
    V4 r;
    asm("vmovddup %[m], %[r]" : [r] "=v"(r) : [m] "m"(*reinterpret_cast<const V4u*>(p)));
    return r;
}

// The rotation of a butterfly: -i*v forward, +i*v inverse.
template <bool Inv, class V>
FFT_INLINE V Rot(V v)
{
    return Inv ? NegRe(Swap(v)) : NegIm(Swap(v));
}

// A twiddle split into its broadcast parts once, for several products. The
// inverse multiplies by the conjugate.
//
// On AVX-512 (V8, only in the copies built for it) the product's sign change
// is made by the multiply-add itself, which subtracts in the even lanes and
// adds in the odd ones (or the other way round): a*re stays the fused product
// and the rounded Swap(a)*im enters it negated where the split twiddle had
// the negated part, so every value rounds as before, one operation fewer a
// twiddle. These are written as instructions: the intrinsics cannot be
// inlined into the kernels, which are shared by all copies.
//
// Kernels may ask for Fused on AVX2 too (V4, two values a vector; not on the
// baseline, which has no FMA).
template <bool Inv, class V, bool Fused = kLanes<V> == 4>
struct Twiddle {
    static constexpr bool kFused = Fused;
    V re, im;
    Twiddle() = default;
    FFT_INLINE explicit Twiddle(V w) : re(DupRe(w)), im(kFused ? DupIm(w) : Inv ? NegIm(DupIm(w)) : NegRe(DupIm(w))) {}
    // The twiddles at p (as many as V holds). On AVX-512 both parts come from
    // the load unit's duplicating load, with no shuffle: the real parts from
    // p, the imaginary parts from one double further (so the double after
    // the last value is read, and must lie in the table).
    FFT_INLINE static Twiddle At(const Ipp64fc* p)
    {
        if constexpr (kFused) {
            Twiddle t;
            if constexpr (kLanes<V> == 4) {
                t.re = LoadDupEven(&p->re);
                t.im = LoadDupEven(&p->im);
            } else {
                t.re = LoadDupEven4(&p->re);
                t.im = LoadDupEven4(&p->im);
            }
            return t;
        } else {
            return Twiddle(Load<V>(p));
        }
    }
    FFT_INLINE V operator*(V a) const
    {
        if constexpr (kFused) {
            const V p = Swap(a) * im;
            V r = a;
            if constexpr (Inv) {
                asm("vfmsubadd132pd %[re], %[p], %[r]" : [r] "+v"(r) : [p] "v"(p), [re] "v"(re));
            } else {
                asm("vfmaddsub132pd %[re], %[p], %[r]" : [r] "+v"(r) : [p] "v"(p), [re] "v"(re));
            }
            return r;
        } else {
            return a * re + Swap(a) * im;
        }
    }
};

template <bool Inv, class V>
FFT_INLINE V CMul(V a, V w)
{
    return Twiddle<Inv, V>(w) * a;
}

// t + Rot(x) and t - Rot(x); on AVX-512 as two exact multiply-adds by 1 of
// the swapped x (adding in the even lanes, subtracting in the odd ones, and
// the other way round), the same sums without the sign change. Kernels may
// ask for that on AVX2 too (V4; not on the baseline, which has no FMA): the
// sums then run on the multiply-add units, which the butterflies' additions
// leave idle on processors whose adders are units of their own.
template <bool Inv, class V, bool Fused = kLanes<V> == 4>
FFT_INLINE void RotSums(V t, V x, V& plus, V& minus)
{
    if constexpr (Fused && kLanes<V> == 2) {
        // 256 bits: the sum that subtracts in the even lanes by the adders'
        // addsub (three operands, its inputs kept), the other by a
        // multiply-add by 1 that overwrites the swapped x, no longer needed:
        // no register copies (the form below overwrites a copy of t twice).
        // The same bits.
        const V one = V{} + 1.0;
        const V sx = Swap(x);
        V subFirst, addFirst = sx;
        // ("x": addsub has no encoding for the registers from 16 on.)
        asm("vaddsubpd %[sx], %[t], %[r]" : [r] "=x"(subFirst) : [t] "x"(t), [sx] "x"(sx));
        asm("vfmsubadd231pd %[one], %[t], %[r]" : [r] "+v"(addFirst) : [t] "v"(t), [one] "v"(one));
        plus = Inv ? subFirst : addFirst;
        minus = Inv ? addFirst : subFirst;
    } else if constexpr (Fused) {
        const V sx = Swap(x);
        const V one = V{} + 1.0;
        V addFirst = t, subFirst = t;
        asm("vfmsubadd132pd %[one], %[sx], %[r]" : [r] "+v"(addFirst) : [sx] "v"(sx), [one] "v"(one));
        asm("vfmaddsub132pd %[one], %[sx], %[r]" : [r] "+v"(subFirst) : [sx] "v"(sx), [one] "v"(one));
        plus = Inv ? subFirst : addFirst;
        minus = Inv ? addFirst : subFirst;
    } else {
        const V v = Rot<Inv>(x);
        plus = t + v;
        minus = t - v;
    }
}

// Radix-4 butterfly on (a, b, c, d) with b, c, d already twiddled:
// a <- (a + b) + (c + d), c <- (a + b) - (c + d), b <- (a - b) -+ i(c - d),
// d <- (a - b) +- i(c - d).
template <bool Inv, class V>
FFT_INLINE void Butterfly4(V& a, V& b, V& c, V& d)
{
    const V s = a + b, t = a - b, u = c + d;
    RotSums<Inv>(t, c - d, b, d);
    a = s + u;
    c = s - u;
}

} // namespace own::fft_simd
