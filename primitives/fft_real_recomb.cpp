#include "primitives/fft_real_recomb.h"

#include "primitives/fft_simd.h"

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

// With A = Z[k], B = Z[M-k] and D = A - conj(B) = (dr, si):
// (g, h) = beta*D + alpha*(si, -dr); X[k] = (b_r + g, h - b_i) and
// X[M-k] = (a_r - g, h - a_i).
FFT_CLONES void RealRecombFwd(Ipp64fc* z, std::size_t m, const Ipp64fc* table)
{
    for (std::size_t k = 1; k < m / 2; ++k) {
        const V2 a = Load2(z + k), b = Load2(z + m - k), t = Load2(table + k);
        const V2 d = a - NegIm(b);
        const V2 gh = d * DupIm(t) + NegIm(Swap(d)) * DupRe(t);
        Store2(z + k, gh + NegIm(b));
        Store2(z + m - k, NegRe(gh) + NegIm(a));
    }
    Store2(z + m / 2, NegIm(Load2(z + m / 2)));
}

// With P = X[k], Q = X[M-k]: S = P + conj(Q), (h, g) = (P - conj(Q)) * (s', c);
// Z[k] = S + (h, g) and Z[M-k] = (S_r - h, g - S_i).
FFT_CLONES void RealRecombInv(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    for (std::size_t k = 1; k < m / 2; ++k) {
        const V2 p = Load2(src + k), q = Load2(src + m - k);
        const V2 s = p + NegIm(q), d = p - NegIm(q);
        const V2 hg = CMul<false>(d, Swap(Load2(table + k)));
        Store2(dst + k, s + hg);
        Store2(dst + m - k, NegIm(s) + NegRe(hg));
    }
    const V2 mid = Load2(src + m / 2);
    Store2(dst + m / 2, NegIm(mid + mid));
}

}  // namespace own
