#include "primitives/fft/fft_steps.h"

#include <vector>

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/fft_simd.h"
#include "primitives/fft/fft_small_dfts.h"
#include "primitives/fft/fft_tables.h"

namespace own {

using namespace fft_simd;

namespace {

// The radices of the steps, first to last (a last radix of 1: two steps).
struct Radices {
    int r0, r1, r2;
};

constexpr Radices kRadices[5] = {{4, 8, 1}, {8, 8, 1}, {4, 4, 8}, {4, 8, 8}, {8, 8, 8}};

// The twiddles of a step over blocks of B values taken R at a time with
// stride B / R: for offset n < B / R, W_B^(k n) for k = 1 ... R - 1 side by
// side, each split as a product takes it (Split), two vectors apiece.
std::vector<Ipp64fc> StepTwiddles(int b, int r)
{
    std::vector<Ipp64fc> w;
    for (int n = 0; n < b / r; ++n)
        for (int k = 1; k < r; ++k) {
            const Ipp64fc root = FFTRoot(k * n, b);
            w.push_back({root.re, root.re});
            w.push_back({-root.im, root.im});
        }
    return w;
}

// The twiddles of the first two steps of each order 5 ... 9, made at first use.
struct StepTables {
    std::vector<Ipp64fc> first[5], second[5];
    StepTables()
    {
        for (int i = 0; i < 5; ++i) {
            const int n = 32 << i;
            first[i] = StepTwiddles(n, kRadices[i].r0);
            if (kRadices[i].r2 > 1) second[i] = StepTwiddles(n / kRadices[i].r0, kRadices[i].r1);
        }
    }
};

const StepTables& Tables()
{
    static const StepTables tables;
    return tables;
}

// v times the twiddle at w, stored as (re, re), (-im, im); the inverse
// multiplies by its conjugate. Read so, a twiddle takes no shuffle nor sign change.
template <bool Inv>
FFT_INLINE V2 Split(V2 v, const Ipp64fc* w)
{
    const V2 re = Load2(w), im = Load2(w + 1);
    return Inv ? v * re - Swap(v) * im : v * re + Swap(v) * im;
}

// One butterfly of a step: the R values from `in` with stride `from`, their
// transform, outputs k >= 1 times twiddle k - 1 at tw (unless Last), to `out` with
// stride `to`.
template <int R, bool Inv, bool Last = false>
FFT_INLINE void Butterfly(const Ipp64fc* in, int from, Ipp64fc* out, int to, const Ipp64fc* tw)
{
    V2 y[R];
#pragma GCC unroll 8
    for (int k = 0; k < R; ++k)
        y[k] = Load2(in + k * from);
    SmallColumns<R, Inv>(y);
#pragma GCC unroll 8
    for (int k = 0; k < R; ++k)
        Store2(out + k * to, Last || k == 0 ? y[k] : Split<Inv>(y[k], tw + 2 * (k - 1)));
}

// N = R0 R1 R2 values: the first step over blocks of N (stride N / R0),
// the second over blocks of N / R0 (stride R2), the last (no twiddles) over
// blocks of R2 side by side. After the first two, position R1 R2 k0 + R2 k1
// + j holds the R2-point transform's input j of output k0 + R0 k1 + R0 R1 k2.
template <bool Inv, int R0, int R1, int R2>
FFT_INLINE void Steps(const Ipp64fc* src, Ipp64fc* dst, const Ipp64fc* tw0, const Ipp64fc* tw1)
{
    constexpr int N = R0 * R1 * R2, S0 = N / R0;
    alignas(64) Ipp64fc middle[N];
    for (int n = 0; n < S0; ++n)
        Butterfly<R0, Inv>(src + n, S0, middle + n, S0, tw0 + 2 * (R0 - 1) * n);
    if constexpr (R2 > 1) {
        for (int n = 0; n < R2; ++n)
            for (int b = 0; b < R0; ++b)
                Butterfly<R1, Inv>(middle + S0 * b + n, R2, middle + S0 * b + n, R2, tw1 + 2 * (R1 - 1) * n);
    }
    // The last step's outputs R0 R1 apart (two steps: R0).
    constexpr int Last = R2 > 1 ? R2 : R1, K1 = R2 > 1 ? R1 : 1;
    for (int k0 = 0; k0 < R0; ++k0)
        for (int k1 = 0; k1 < K1; ++k1)
            Butterfly<Last, Inv, true>(middle + S0 * k0 + Last * k1, 1, dst + k0 + R0 * k1, N / Last, nullptr);
}

template <bool Inv, int I>
__attribute__((noinline)) void Copy(const Ipp64fc* src, Ipp64fc* dst, const Ipp64fc* tw0, const Ipp64fc* tw1)
{
    Steps<Inv, kRadices[I].r0, kRadices[I].r1, kRadices[I].r2>(src, dst, tw0, tw1);
}

} // namespace

void FFTInStepsBaseline(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse)
{
    const StepTables& t = Tables();
    const int i = m - 5;
    const Ipp64fc *tw0 = t.first[i].data(), *tw1 = t.second[i].data();
    using Kernel = void (*)(const Ipp64fc*, Ipp64fc*, const Ipp64fc*, const Ipp64fc*);
    constexpr Kernel kKernels[2][5] = {{Copy<false, 0>, Copy<false, 1>, Copy<false, 2>, Copy<false, 3>, Copy<false, 4>},
                                       {Copy<true, 0>, Copy<true, 1>, Copy<true, 2>, Copy<true, 3>, Copy<true, 4>}};
    kKernels[inverse ? 1 : 0][i](src, dst, tw0, tw1);
}

} // namespace own
