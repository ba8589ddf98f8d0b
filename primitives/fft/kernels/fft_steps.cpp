#include "primitives/fft/kernels/fft_steps.h"

#include <vector>

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_simd.h"
#include "primitives/fft/kernels/fft_passes.h"
#include "primitives/fft/kernels/fft_small_dfts.h"

namespace own {

using namespace fft_simd;

namespace {

// The radices of the two steps, first and last.
constexpr int kR0 = 4, kR1 = 8;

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

// The twiddles of the first step, made at first use.
struct StepTables {
    std::vector<Ipp64fc> first;
    // Out of line, as the split steps' tables (fft_split_steps.cpp).
    __attribute__((noinline)) StepTables() : first(StepTwiddles(32, kR0)) {}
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

// N = R0 R1 values: the first step over blocks of N (stride N / R0), the
// last (no twiddles) over blocks of R1 side by side. After the first,
// position R1 k0 + j holds the R1-point transform's input j of output
// k0 + R0 k1.
template <bool Inv, int R0, int R1>
FFT_INLINE void Steps(const Ipp64fc* src, Ipp64fc* dst, const Ipp64fc* tw0)
{
    constexpr int N = R0 * R1, S0 = N / R0;
    alignas(64) Ipp64fc middle[N];
    for (int n = 0; n < S0; ++n)
        Butterfly<R0, Inv>(src + n, S0, middle + n, S0, tw0 + 2 * (R0 - 1) * n);
    for (int k0 = 0; k0 < R0; ++k0)
        Butterfly<R1, Inv, true>(middle + S0 * k0, 1, dst + k0, R0, nullptr);
}

template <bool Inv>
__attribute__((noinline)) void Copy(const Ipp64fc* src, Ipp64fc* dst, const Ipp64fc* tw0)
{
    Steps<Inv, kR0, kR1>(src, dst, tw0);
}

} // namespace

namespace {

template <bool Inv>
void Cell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void*)
{
    Copy<Inv>(src, dst, Tables().first.data());
    FFTScaleAsAsked<Inv>(spec, dst, m);
}

} // namespace

const FFTKernel kFFTSteps32Baseline = {"Steps32Baseline", FFTRoute::Registers, Cell<false>, Cell<true>};

} // namespace own
