#include "primitives/fft/fft_real_recomb.h"

#include "primitives/fft/fft_simd.h"

namespace own {

using namespace fft_simd;

std::size_t RealRecombTableBytes(int order) { return 16 * ((std::size_t{1} << order) / 4); }

void RealRecombTableFwd(int order, const double* s, Ipp64fc* table)
{
    const std::size_t quarter = (std::size_t{1} << order) / 4;
    for (std::size_t k = 0; k < quarter; ++k) {
        table[k] = {0.5 * s[quarter - k], 0.5 - 0.5 * s[k]};
    }
}

void RealRecombTableInv(int order, const double* s, Ipp64fc* table)
{
    const std::size_t quarter = (std::size_t{1} << order) / 4;
    for (std::size_t k = 0; k < quarter; ++k) {
        table[k] = {s[quarter - k], -s[k]};
    }
}

namespace {

// The steps of the recombination pair element k with element M - k; each step
// takes as many neighbouring k (and M - k, read and written mirrored) as V holds.

// With A = Z[k], B = Z[M-k] and D = A - conj(B) = (dr, si):
// (g, h) = beta*D + alpha*(si, -dr); X[k] = (b_r + g, h - b_i) and
// X[M-k] = (a_r - g, h - a_i).
template <class V>
FFT_INLINE void FwdStep(Ipp64fc* z, std::size_t m, std::size_t k, const Ipp64fc* table)
{
    Ipp64fc* mirror = z + m - k - (kLanes<V> - 1);
    const V a = Load<V>(z + k), b = Reverse(Load<V>(mirror)), t = Load<V>(table + k);
    const V d = a - NegIm(b);
    const V gh = d * DupIm(t) + NegIm(Swap(d)) * DupRe(t);
    Store(z + k, gh + NegIm(b));
    Store(mirror, Reverse(NegRe(gh) + NegIm(a)));
}

// With P = X[k], Q = X[M-k]: S = P + conj(Q), (h, g) = (P - conj(Q)) * (s', c);
// Z[k] = S + (h, g) and Z[M-k] = (S_r - h, g - S_i).
template <class V>
FFT_INLINE void InvStep(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, std::size_t k, const Ipp64fc* table)
{
    const std::size_t mirror = m - k - (kLanes<V> - 1);
    const V p = Load<V>(src + k), q = Reverse(Load<V>(src + mirror));
    const V s = p + NegIm(q), d = p - NegIm(q);
    const V hg = CMul<false>(d, Swap(Load<V>(table + k)));
    Store(dst + k, s + hg);
    Store(dst + mirror, Reverse(NegIm(s) + NegRe(hg)));
}

}  // namespace

template <class W>
FFT_INLINE void RealRecombFwdBody(Ipp64fc* z, std::size_t m, const Ipp64fc* table)
{
    std::size_t k = 1;
    if constexpr (kLanes<W> == 4) {
        for (; k + 3 < m / 2; k += 4) {
            FwdStep<V8>(z, m, k, table);
        }
    }
    for (; k + 1 < m / 2; k += 2) {
        FwdStep<V4>(z, m, k, table);
    }
    for (; k < m / 2; ++k) {
        FwdStep<V2>(z, m, k, table);
    }
    Store2(z + m / 2, NegIm(Load2(z + m / 2)));
}

FFT_DISPATCHED_WIDE(RealRecombFwd, (Ipp64fc* z, std::size_t m, const Ipp64fc* table), (z, m, table))

template <class W>
FFT_INLINE void RealRecombInvBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    std::size_t k = 1;
    if constexpr (kLanes<W> == 4) {
        for (; k + 3 < m / 2; k += 4) {
            InvStep<V8>(src, dst, m, k, table);
        }
    }
    for (; k + 1 < m / 2; k += 2) {
        InvStep<V4>(src, dst, m, k, table);
    }
    for (; k < m / 2; ++k) {
        InvStep<V2>(src, dst, m, k, table);
    }
    const V2 mid = Load2(src + m / 2);
    Store2(dst + m / 2, NegIm(mid + mid));
}

FFT_DISPATCHED_WIDE(RealRecombInv, (const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table), (src, dst, m, table))

}  // namespace own
