#pragma once
// Inline radix-pass kernels of the FFT engine, shared by the passes of the
// small plans and the rows, blocks and columns of the large plans, so that each
// caller's compiled version (AVX2 or baseline) runs them inline.

#include <cstddef>

#include "primitives/fft/fft_simd.h"

namespace own::fft_kernels {

using namespace fft_simd;

// The successor of a bit-reversed counter whose top bit has the value `top`:
// the carry runs from the top bit down.
FFT_INLINE std::size_t NextReversed(std::size_t rev, std::size_t top)
{
    std::size_t bit = top;
    while ((rev & bit) != 0) {
        rev ^= bit;
        bit >>= 1;
    }
    return rev | bit;
}

// The first passes read each group either in place or, fusing the bit
// reversal of a copy into them, from the source at the bit-reversed positions:
// for a group of G values starting at position G*g, value k comes from
// rev(g) + rev_G(k) * N/G, rev(g) reversed in log2(N/G) bits (positions in
// units of `stride` source values). With V4 two groups share each register,
// g and g + half (half = N/G/2), whose sources lie side by side: rev(g + half)
// = rev(g) + 1. Their twiddles are the same, broadcast to both lanes.
template <bool FromSource, int G>
struct GroupReader {
    const Ipp64fc* src;
    std::size_t stride;
    std::size_t second;  // from the first lane's group or source to the second's
    std::size_t offset[G];
    std::size_t top, rev = 0;

    FFT_INLINE GroupReader(const Ipp64fc* source, std::size_t n, std::size_t sourceStride)
        : src(source), stride(sourceStride), second(FromSource ? sourceStride : n / 2), top(n / G / 2)
    {
        for (int k = 0; k < G; ++k) {
            int r = 0;
            for (int b = 1; b < G; b <<= 1) {
                r = (r << 1) | ((k & b) != 0);
            }
            offset[k] = FromSource ? static_cast<std::size_t>(r) * (n / G) * stride : static_cast<std::size_t>(k);
        }
    }
    template <class V>
    FFT_INLINE void Read(const Ipp64fc* group, V* y) const
    {
        const Ipp64fc* base = FromSource ? src + rev * stride : group;
#pragma GCC unroll 16
        for (int k = 0; k < G; ++k) {
            if constexpr (kLanes<V> == 1) {
                y[k] = Load2(base + offset[k]);
            } else {
                y[k] = Load4(base + offset[k], base + offset[k] + second);
            }
        }
    }
    template <class V>
    FFT_INLINE void Write(Ipp64fc* group, const V* y) const
    {
#pragma GCC unroll 16
        for (int k = 0; k < G; ++k) {
            if constexpr (kLanes<V> == 1) {
                Store2(group + k, y[k]);
            } else {
                Store2(group + k, Low(y[k]));
                Store2(group + k + top * G, High(y[k]));  // group g + half
            }
        }
    }
    FFT_INLINE void Next()
    {
        if constexpr (FromSource) {
            rev = NextReversed(rev, top);
        }
    }
};

template <class V>
FFT_INLINE V Broadcast(V2 w)
{
    if constexpr (kLanes<V> == 1) {
        return w;
    } else {
        return Join(w, w);
    }
}

// Radix-4 pass over groups of 4, then radix-4 over groups of 16, done group
// by group in registers (even orders).
template <bool Inv, bool FromSource, class V>
FFT_INLINE void FirstPassesEven(const Ipp64fc* src, std::size_t stride, Ipp64fc* x, std::size_t n, std::size_t total,
                                const Ipp64fc* tw)
{
    const std::size_t step = 3 * (n / 16);
    const auto w = [&](std::size_t i) { return Twiddle<Inv, V>(Broadcast<V>(Load2(tw + i))); };
    const Twiddle<Inv, V> w11 = w(step), w12 = w(step + 1), w13 = w(step + 2);
    const Twiddle<Inv, V> w21 = w(2 * step), w22 = w(2 * step + 1), w23 = w(2 * step + 2);
    const Twiddle<Inv, V> w31 = w(3 * step), w32 = w(3 * step + 1), w33 = w(3 * step + 2);
    GroupReader<FromSource, 16> reader(src, total, stride);
    const std::size_t end = total / kLanes<V>;
    for (std::size_t base = 0; base < end; base += 16, reader.Next()) {
        Ipp64fc* p = x + base;
        V y[16];
        reader.Read(p, y);
        for (int k = 0; k < 16; k += 4) {
            Butterfly4<Inv>(y[k], y[k + 1], y[k + 2], y[k + 3]);
        }
        Butterfly4<Inv>(y[0], y[4], y[8], y[12]);
        y[5] = w12 * y[5];
        y[9] = w11 * y[9];
        y[13] = w13 * y[13];
        Butterfly4<Inv>(y[1], y[5], y[9], y[13]);
        y[6] = w22 * y[6];
        y[10] = w21 * y[10];
        y[14] = w23 * y[14];
        Butterfly4<Inv>(y[2], y[6], y[10], y[14]);
        y[7] = w32 * y[7];
        y[11] = w31 * y[11];
        y[15] = w33 * y[15];
        Butterfly4<Inv>(y[3], y[7], y[11], y[15]);
        reader.Write(p, y);
    }
}

// Radix-4 pass over groups of 4, then the radix-2 pass over groups of 8 with
// W8^k, k = 0 ... 3 (odd orders).
template <bool Inv, bool FromSource, class V>
FFT_INLINE void FirstPassesOdd(const Ipp64fc* src, std::size_t stride, Ipp64fc* x, std::size_t n, std::size_t total,
                               const Ipp64fc* tw)
{
    const V w81v = Broadcast<V>(Load2(tw + 3 * (n / 8)));
    const Twiddle<Inv, V> w81(w81v), w83(NegRe(w81v));  // W8^3 = -(sqrt(1/2) + i*sqrt(1/2))
    GroupReader<FromSource, 8> reader(src, total, stride);
    const std::size_t end = total / kLanes<V>;
    for (std::size_t base = 0; base < end; base += 8, reader.Next()) {
        Ipp64fc* p = x + base;
        V y[8];
        reader.Read(p, y);
        Butterfly4<Inv>(y[0], y[1], y[2], y[3]);
        Butterfly4<Inv>(y[4], y[5], y[6], y[7]);
        const V t[4] = {y[4], w81 * y[5], Rot<Inv>(y[6]), w83 * y[7]};
        V z[8];
        for (int k = 0; k < 4; ++k) {
            z[k] = y[k] + t[k];
            z[k + 4] = y[k] - t[k];
        }
        reader.Write(p, z);
    }
}

// Radix-4 pass with group size g >= 32: for j = 0 ... g/4 - 1 the values at
// j, j + Q, j + 2Q, j + 3Q of every group, two j at a time. The second quarter
// takes W^2j and the third W^j, because the quarters of a bit-reversed group
// hold the sub-transforms of the indices = 0, 2, 1, 3 (mod 4).
template <bool Inv>
FFT_INLINE void Radix4Pass(Ipp64fc* x, std::size_t n, std::size_t total, std::size_t g, const Ipp64fc* tw)
{
    const std::size_t q = g / 4, stride = 3 * (n / g);
    for (std::size_t j = 0; j < q; j += 2) {
        const Ipp64fc* t0 = tw + j * stride;
        const Ipp64fc* t1 = t0 + stride;
        const Twiddle<Inv, V4> w1(Load4(t0, t1)), w2(Load4(t0 + 1, t1 + 1)), w3(Load4(t0 + 2, t1 + 2));
        for (std::size_t base = j; base < total; base += g) {
            Ipp64fc* p = x + base;
            V4 a = Load4(p), b = w2 * Load4(p + q), c = w1 * Load4(p + 2 * q), d = w3 * Load4(p + 3 * q);
            Butterfly4<Inv>(a, b, c, d);
            Store4(p, a);
            Store4(p + q, b);
            Store4(p + 2 * q, c);
            Store4(p + 3 * q, d);
        }
    }
}

// All passes of `count` consecutive transforms of N = 8 ... 512 points on
// bit-reversed data, or, FromSource, on the bit-reversed copy of the N*count
// source values src[0], src[stride], src[2 stride], ... made on the way (the
// reversal of the whole is the reversal of every transform's share of it).
template <bool Inv, bool FromSource = false>
FFT_INLINE void Passes(Ipp64fc* x, std::size_t n, const Ipp64fc* tw, std::size_t count = 1,
                       const Ipp64fc* src = nullptr, std::size_t stride = 1)
{
    const std::size_t total = n * count;
    const bool oddOrder = (__builtin_ctzll(n) & 1) != 0;
    std::size_t g;
    // Two groups per register when there are two or more.
    if (oddOrder) {
        total >= 16 ? FirstPassesOdd<Inv, FromSource, V4>(src, stride, x, n, total, tw)
                    : FirstPassesOdd<Inv, FromSource, V2>(src, stride, x, n, total, tw);
        g = 32;
    } else {
        total >= 32 ? FirstPassesEven<Inv, FromSource, V4>(src, stride, x, n, total, tw)
                    : FirstPassesEven<Inv, FromSource, V2>(src, stride, x, n, total, tw);
        g = 64;
    }
    for (; g <= n; g *= 4) {
        Radix4Pass<Inv>(x, n, total, g, tw);
    }
}

FFT_INLINE void Scale(double factor, double* data, std::size_t count)
{
    const V4 f = {factor, factor, factor, factor};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        *reinterpret_cast<V4u*>(data + i) = *reinterpret_cast<const V4u*>(data + i) * f;
    }
    for (; i < count; ++i) {
        data[i] *= factor;
    }
}

}  // namespace own::fft_kernels
