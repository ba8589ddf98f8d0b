#include "primitives/fft/kernels/fft_split_steps.h"

// The butterflies' sixteen registers of values leave none spare: scheduled
// before register allocation with an eye on the registers live, GCC spills
// about half as much.
#pragma GCC optimize("schedule-insns", "sched-pressure")

#include <utility>
#include <vector>

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_passes.h"
#include "primitives/fft/kernels/fft_simd.h"
#include "primitives/fft/kernels/fft_small_dfts.h"
#include "primitives/fft/kernels/fft_split.h"

namespace own {

using namespace fft_simd;

namespace {

constexpr int kMinOrder = 6, kMaxOrder = 11, kOrders = kMaxOrder - kMinOrder + 1;

// The radices of the steps, first to last: each order's fastest of the
// factorisations timed (2^7's sixteen-point first step is Sixteen). A
// sixteen-point last step costs more than it saves: its pairs gathered and
// joined leave too few registers.
struct Radices {
    int count;
    int r[4];
};

constexpr Radices kRadices[kOrders] = {{2, {8, 8}},    {2, {16, 8}},      {3, {8, 4, 8}},
                                       {3, {8, 8, 8}}, {4, {8, 4, 8, 4}}, {4, {4, 8, 8, 8}}};

// The block a step works over: the values over the product of the radices
// before it.
constexpr int Block(const Radices& p, int n, int step)
{
    for (int s = 0; s < step; ++s)
        n /= p.r[s];
    return n;
}

// The twiddles of a step over blocks of B values taken R at a time with
// stride B / R: for each pair of offsets n, n + 1 < B / R, W_B^(k n) and
// W_B^(k (n + 1)) for k = 1 ... R - 1 in turn, each as LoadSplit reads it.
std::vector<double> StepTwiddles(int b, int r)
{
    std::vector<double> w;
    for (int n = 0; n < b / r; n += 2)
        for (int k = 1; k < r; ++k) {
            const Ipp64fc lo = FFTRoot(k * n, b), hi = FFTRoot(k * (n + 1), b);
            w.insert(w.end(), {lo.re, hi.re, lo.im, hi.im});
        }
    return w;
}

// The twiddles of every step but the last of each order, made at first use.
struct StepTables {
    std::vector<double> steps[kOrders][3];
    // Out of line: inlined into the entry point, its registers spill the
    // entry point's arguments on every call.
    __attribute__((noinline)) StepTables()
    {
        for (int i = 0; i < kOrders; ++i)
            for (int s = 0; s + 1 < kRadices[i].count; ++s)
                steps[i][s] = StepTwiddles(Block(kRadices[i], 1 << (kMinOrder + i), s), kRadices[i].r[s]);
    }
};

const StepTables& Tables()
{
    static const StepTables tables;
    return tables;
}

// v times -i.
FFT_INLINE SplitPair Quarter(SplitPair v) { return {v.im, v.re * -1.0}; }

// v times W_16^m, m = j k for j, k < 4 (a constant once the loops that give
// it are unrolled): W_16^4 a rotation, the eighths W_16^2 and W_16^6 two
// multiplies, the rest four.
FFT_INLINE SplitPair Sixteenth(SplitPair v, int m)
{
    constexpr double kCos = 0.92387953251128675613, kSin = 0.38268343236508977173;
    if (m == 0) return v;
    if (m == 4) return Quarter(v);
    if (m == 2) return Eighth<false>(v);
    if (m == 6) return Quarter(Eighth<false>(v));
    // W_16^m = c + i s for m = 1, 3, 9.
    const double c = m == 1 ? kCos : m == 3 ? kSin : -kCos;
    const double s = m == 1 ? -kSin : m == 3 ? -kCos : kSin;
    return {v.re * c - v.im * s, v.im * c + v.re * s};
}

// Sixteen-point transforms on the pairs in(0) ... in(15), outputs k handed to
// out(k, value): four-point transforms of in(j), in(j + 4), in(j + 8),
// in(j + 12) for each j, their outputs k times W_16^(j k), then four-point
// transforms across j. Thirty-two registers of values do not fit sixteen: the
// halves meet in a block on the stack rather than wherever the compiler
// spills, and the constant twiddles are taken as the second half reads it.
template <class In, class Out>
FFT_INLINE void Sixteen(In in, Out out)
{
    alignas(64) SplitPair block[16];
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        SplitPair y[4] = {in(j), in(j + 4), in(j + 8), in(j + 12)};
        SmallColumns<4, false>(y);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            block[4 * j + k] = y[k];
    }
    // The block stays in memory: no half is held in registers for the other.
    asm("" : : "r"(block) : "memory");
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        SplitPair y[4] = {block[k], Sixteenth(block[4 + k], k), Sixteenth(block[8 + k], 2 * k),
                          Sixteenth(block[12 + k], 3 * k)};
        SmallColumns<4, false>(y);
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j)
            out(k + 4 * j, y[j]);
    }
}

// The R-point transforms of the pairs y, stored from `out` `stride` doubles
// apart, outputs k >= 1 times their twiddles at tw (StepTwiddles' layout).
template <int R>
FFT_INLINE void TransformAndStore(SplitPair* y, double* out, int stride, const double* tw)
{
    SmallColumns<R, false>(y);
    StoreSplit(out, y[0]);
#pragma GCC unroll 8
    for (int k = 1; k < R; ++k)
        StoreSplit(out + k * stride, Twiddled(y[k], tw + 4 * (k - 1)));
}

// A step after the first over blocks of B values taken R at a time, in the
// work array (pairs of neighbouring values split, LoadSplit's layout), in place.
template <int N, int B, int R>
FFT_INLINE void MiddleStep(double* work, const double* tw)
{
    constexpr int T = B / R;
    for (int n = 0; n < T; n += 2, tw += 4 * (R - 1))
        for (int b = n; b < N; b += B) {
            SplitPair y[R];
#pragma GCC unroll 8
            for (int k = 0; k < R; ++k)
                y[k] = LoadSplit(work + 2 * (b + k * T));
            TransformAndStore<R>(y, work + 2 * b, 2 * T, tw);
        }
}

// The transform of N = r[0] ... r[count - 1] values split in frequency, each
// step a pass over a stack array, a butterfly on two neighbouring offsets at
// once (one pair of registers a value pair; a sixteen-point first step in two
// halves, Sixteen). The first step splits the source
// into pairs as it reads it; the last takes its pairs from two neighbouring
// outputs of the first step instead, whose results are neighbours in dst,
// and joins them again as it writes them to their digit-reversed places.
// With Strided, the values are read `stride` apart from src. The inverse
// is the forward transform with every value's real and imaginary parts
// traded (conj(F(conj x)), a trade being i conj): in a split pair only the
// names of its two registers, as the source is read and the results stored,
// so the same instructions, and the same bits, as products by the conjugate
// twiddles.
template <bool Inv, int I, bool Strided = false>
FFT_INLINE void Steps(const Ipp64fc* src, Ipp64fc* dst, const double* const* tw, std::size_t stride = 1)
{
    const std::size_t apart = Strided ? stride : 1;
    constexpr Radices P = kRadices[I];
    constexpr int N = 1 << (kMinOrder + I), R0 = P.r[0], RL = P.r[P.count - 1], S0 = N / R0;
    alignas(64) double work[2 * N];

    const double* w = tw[0];
    for (int n = 0; n < S0; n += 2, w += 4 * (R0 - 1)) {
        const auto in = [&](int k) FFT_LAMBDA_INLINE {
            const SplitPair v = SplitOf(Load2(src + apart * (n + k * S0)), Load2(src + apart * (n + 1 + k * S0)));
            return Inv ? Traded(v) : v;
        };
        if constexpr (R0 == 16) {
            Sixteen(in, [&](int k, SplitPair v) FFT_LAMBDA_INLINE {
                StoreSplit(work + 2 * (n + k * S0), k == 0 ? v : Twiddled(v, w + 4 * (k - 1)));
            });
        } else {
            SplitPair y[R0];
#pragma GCC unroll 8
            for (int k = 0; k < R0; ++k)
                y[k] = in(k);
            TransformAndStore<R0>(y, work + 2 * n, 2 * S0, w);
        }
    }

    // The steps between, in turn.
    [&]<int... S>(std::integer_sequence<int, S...>) FFT_LAMBDA_INLINE
    {
        (MiddleStep<N, Block(P, N, S + 1), P.r[S + 1]>(work, tw[S + 1]), ...);
    }
    (std::make_integer_sequence<int, P.count - 2>{});

    // The blocks of the last step, q = (k1 ... k_{count-2}) last digit least
    // significant within a first-step output k0, and the place of their
    // outputs: k0 + R0 k1 + R0 R1 k2 + ... + (N / RL) k_last. Fewer
    // instructions here buy little: the adds of a radix-8 block bound it,
    // and the shuffles, register copies and multiplies run beside them.
    constexpr int Q = S0 / RL;
    struct Places {
        int at[Q];
    };
    constexpr Places kPlace = [&] {
        Places place{};
        for (int q = 0; q < Q; ++q) {
            int rest = q, out = 0;
            for (int s = P.count - 2; s >= 1; --s) {
                out += rest % P.r[s] * (N / Block(P, N, s));
                rest /= P.r[s];
            }
            place.at[q] = out;
        }
        return place;
    }();
    for (int k0 = 0; k0 < R0; k0 += 2)
        for (int q = 0; q < Q; ++q) {
            const double* a = work + 2 * (S0 * k0 + RL * q);
            SplitPair y[RL];
#pragma GCC unroll 8
            for (int j = 0; j < RL; j += 2) {
                const SplitPair lo = LoadSplit(a + 2 * j), hi = LoadSplit(a + 2 * (j + S0));
                y[j] = {__builtin_shufflevector(lo.re, hi.re, 0, 2), __builtin_shufflevector(lo.im, hi.im, 0, 2)};
                y[j + 1] = {__builtin_shufflevector(lo.re, hi.re, 1, 3), __builtin_shufflevector(lo.im, hi.im, 1, 3)};
            }
            SmallColumns<RL, false>(y);
            Ipp64fc* out = dst + k0 + kPlace.at[q];
#pragma GCC unroll 8
            for (int k = 0; k < RL; ++k) {
                const SplitPair v = Inv ? Traded(y[k]) : y[k];
                Store2(out + k * (N / RL), First(v));
                Store2(out + k * (N / RL) + 1, Second(v));
            }
        }
}

template <bool Inv, int I>
__attribute__((noinline)) void Copy(const Ipp64fc* src, Ipp64fc* dst, const double* const* tw)
{
    Steps<Inv, I>(src, dst, tw);
}

template <bool Inv, int I>
__attribute__((noinline)) void StridedCopy(const Ipp64fc* src, std::size_t stride, Ipp64fc* dst,
                                           const double* const* tw)
{
    Steps<Inv, I, true>(src, dst, tw, stride);
}

// The twiddles of an order's steps, as Steps takes them.
struct StepPointers {
    const double* at[3];
    explicit StepPointers(int m)
    {
        const std::vector<double>* steps = Tables().steps[m - kMinOrder];
        for (int s = 0; s < 3; ++s)
            at[s] = steps[s].data();
    }
};

template <bool Inv, int I>
void Cell(const FFTSpecRecord* spec, const Ipp64fc* src, Ipp64fc* dst, int m, void*)
{
    Copy<Inv, I>(src, dst, StepPointers(kMinOrder + I).at);
    FFTScaleAsAsked<Inv>(spec, dst, m);
}

template <int I>
constexpr FFTKernel SplitSteps(const char* name)
{
    return {name, FFTRoute::Registers, Cell<false, I>, Cell<true, I>};
}

} // namespace

const FFTKernel kFFTSplitStepsBaseline[kOrders] = {
    SplitSteps<0>("SplitSteps64Baseline"),   SplitSteps<1>("SplitSteps128Baseline"),
    SplitSteps<2>("SplitSteps256Baseline"),  SplitSteps<3>("SplitSteps512Baseline"),
    SplitSteps<4>("SplitSteps1024Baseline"), SplitSteps<5>("SplitSteps2048Baseline"),
};

void FFTInSplitStepsBaseline(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse)
{
    const StepPointers tw(m);
    using Kernel = void (*)(const Ipp64fc*, Ipp64fc*, const double* const*);
    static constexpr Kernel kKernels[2][kOrders] = {
        {Copy<false, 0>, Copy<false, 1>, Copy<false, 2>, Copy<false, 3>, Copy<false, 4>, Copy<false, 5>},
        {Copy<true, 0>, Copy<true, 1>, Copy<true, 2>, Copy<true, 3>, Copy<true, 4>, Copy<true, 5>}};
    kKernels[inverse ? 1 : 0][m - kMinOrder](src, dst, tw.at);
}

void FFTStridedInSplitStepsBaseline(const Ipp64fc* src, std::size_t stride, Ipp64fc* dst, int m, bool inverse)
{
    const StepPointers tw(m);
    using Kernel = void (*)(const Ipp64fc*, std::size_t, Ipp64fc*, const double* const*);
    static constexpr Kernel kKernels[2][4] = {
        {StridedCopy<false, 2>, StridedCopy<false, 3>, StridedCopy<false, 4>, StridedCopy<false, 5>},
        {StridedCopy<true, 2>, StridedCopy<true, 3>, StridedCopy<true, 4>, StridedCopy<true, 5>}};
    kKernels[inverse ? 1 : 0][m - kMinOrder - 2](src, stride, dst, tw.at);
}

} // namespace own
