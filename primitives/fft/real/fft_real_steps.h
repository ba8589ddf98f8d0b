#pragma once
// The inverse recombination's steps of the AVX2 copy (two values a vector,
// one for the single steps, with the same bits) and of the others value by
// value, for the files that recombine (each of which contracts complex
// products into fused multiply-adds, as fft_simd.h says): a transform that
// reads the half-length sequence Z as it recombines gets the bits of
// RealRecombInv.

#include <cstddef>

#include "primitives/fft/kernels/fft_simd.h"

namespace own::fft_real_steps {

using namespace fft_simd;

// With P = X[k], Q = X[M-k]: S = P + conj(Q), (h, g) = (P - conj(Q)) * (s', c);
// Z[k] = S + (h, g) and Z[M-k] = (S_r - h, g - S_i).
// Z[k] and Z[M-k] (the latter as `second`).
template <class V>
struct InvValues {
    V first, second;
};

template <class V>
FFT_INLINE InvValues<V> InvStepOf(V p, V q, const Ipp64fc* table)
{
    const V s = p + NegIm(q), d = p - NegIm(q);
    const V hg = CMul<false>(d, Swap(Load<V>(table)));
    return {s + hg, NegIm(s) + NegRe(hg)};
}

// (re, im) in every complex lane of a vector of one or two values; without
// a target of its own, so that the AVX2 steps inline it too.
template <class V>
FFT_INLINE V Pairs(double re, double im)
{
    if constexpr (kLanes<V> == 1) {
        return V{re, im};
    } else {
        return V{re, im, re, im};
    }
}

// The AVX2 copy's steps, two values a vector (and one, for the single steps
// at the ends, with the same bits), are the forward and the inverse step of the
// AVX-512 copy (FwdStepGiven, InvStepGiven) at that width. Their
// multiply-adds and duplicating loads are written as instructions, since the
// intrinsics cannot be inlined into bodies shared by the copies; the table's
// parts come from the load unit.
template <class V>
FFT_INLINE V FusedMulSubAdd(V x, V y, V c)
{
    asm("vfmaddsub231pd %[x], %[y], %[c]" : [c] "+v"(c) : [x] "v"(x), [y] "v"(y));
    return c;
}
template <class V>
FFT_INLINE V FusedMulAddSub(V x, V y, V c)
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
FFT_INLINE void FusedTableParts(const Ipp64fc* t, V2& re, V2& im)
{
    asm("vmovddup %[m], %[r]" : [r] "=v"(re) : [m] "m"(t->re));
    asm("vmovddup %[m], %[r]" : [r] "=v"(im) : [m] "m"(t->im));
}

// A step's results: those for k on, and those for m - k down (in the order
// of k).
template <class V>
struct StepResults {
    V ahead, mirrored;
};

// The inverse step at k of the AVX2 copy: Z from k on and Z from m - k down.
template <class V>
FFT_INLINE StepResults<V> FusedInv(V p, V q, const Ipp64fc* table)
{
    V cosine, sine;
    FusedTableParts(table, cosine, sine);
    const V one = Pairs<V>(1.0, 1.0);
    const V s = FusedMulAddSub(p, one, q), d = FusedMulSubAdd(p, one, q);
    const V hg = FusedMulSubAdd(d, sine, Swap(d) * cosine);
    return {s + hg, FusedMulSubAdd(s, Pairs<V>(1.0, -1.0), hg)};
}

// Z[k] as RealRecombInv of the copy W makes it: from the step at t = k
// below M/2, else as the mirrored result of the step at t = M - k.
template <class W>
FFT_INLINE V2 InvValue(const Ipp64fc* src, double xHalf, std::size_t m, std::size_t k, const Ipp64fc* table)
{
    if (k == 0) {
        const double x0 = src[0].re;
        return V2{x0 + xHalf, x0 - xHalf};
    }
    if (k == m / 2) {
        const V2 mid = Load2(src + m / 2);
        return NegIm(mid + mid);
    }
    const bool ahead = k < m / 2;
    const std::size_t t = ahead ? k : m - k;
    const V2 p = Load2(src + t), q = Load2(src + m - t);
    if constexpr (kLanes<W> == 2) {
        if (t + 1 < m / 2) {
            const StepResults<V2> r = FusedInv(p, q, table + t);
            return ahead ? r.ahead : r.mirrored;
        }
    }
    const InvValues<V2> z = InvStepOf(p, q, table + t);
    return ahead ? z.first : z.second;
}

// The first passes' read (as fft_kernels::ReadAsReader) of Z as the AVX2
// copy's RealRecombInv makes it from the spectrum src (M = m values, Z[0]
// from xHalf), two values a lane pair: the values from k on below M/2 as
// their step's own results, those above as the mirrored results of the step
// at M - k - 1, bit for bit; the first and the last iteration (Z[0], Z[M/2]
// and the last step's values) value by value. The iterations go in mirrored
// order (iteration i, then span - 1 - i): the second reads as its own values
// the lines of the source and the table that the first read as mirrors.
struct RecombinedInvRead {
    static constexpr bool kMirroredOrder = true;
    const Ipp64fc* src;
    double xHalf;
    std::size_t m;
    const Ipp64fc* table;

    template <class Reader>
    FFT_INLINE void operator()(const Reader& reader, const Ipp64fc*, V4* y) const
    {
        constexpr int kG = Reader::kG;
        const std::size_t base = reader.rev;
        if (base == 0 || base + 2 == m / kG) {
            for (int k = 0; k < kG; ++k) {
                const std::size_t j = base + reader.offset[k];
                y[k] = Join(InvValue<V4>(src, xHalf, m, j, table), InvValue<V4>(src, xHalf, m, j + 1, table));
            }
            return;
        }
#pragma GCC unroll 16
        for (int k = 0; k < kG; ++k) {
            // Group value k comes from rev(k) M / G on: below M/2 for even k.
            const std::size_t j = base + reader.offset[k];
            if (k % 2 == 0) {
                y[k] = FusedInv(Load4(src + j), Reverse(Load4(src + m - j - 1)), table + j).ahead;
            } else {
                const std::size_t t = m - j - 1;
                y[k] = Reverse(FusedInv(Load4(src + t), Reverse(Load4(src + j)), table + t).mirrored);
            }
        }
    }
};

} // namespace own::fft_real_steps
