#include "primitives/fft/kernels/fft_split_steps.h"

// The butterflies' sixteen registers of values leave none spare: scheduled
// before register allocation with an eye on the registers live, GCC spills
// about half as much (2^8-2^11 8-10 % faster, 2^7 3 % slower).
#pragma GCC optimize("schedule-insns", "sched-pressure")

#include <utility>
#include <vector>

#include "primitives/fft/fft_tables.h"
#include "primitives/fft/kernels/fft_simd.h"
#include "primitives/fft/kernels/fft_small_dfts.h"
#include "primitives/fft/kernels/fft_split.h"

namespace own {

using namespace fft_simd;

namespace {

constexpr int kMinOrder = 7, kMaxOrder = 11, kOrders = kMaxOrder - kMinOrder + 1;

// The radices of the steps, first to last. 2^10 as 8 x 4 x 8 x 4: 3-5 %
// faster than 2 x 8 x 8 x 8 (8 x 8 x 4 x 4 2 %, 4 x 8 x 8 x 4 level,
// 8 x 8 x 8 x 2 2-8 % slower); 2^8 as 8 x 4 x 8: 1-6 % faster than
// 4 x 8 x 8 (8 x 8 x 4 level); 2^7 as 8 x 4 x 4 or 4 x 8 x 4 3-6 % slower
// than 4 x 4 x 8.
struct Radices {
    int count;
    int r[4];
};

constexpr Radices kRadices[kOrders] = {
    {3, {4, 4, 8}}, {3, {8, 4, 8}}, {3, {8, 8, 8}}, {4, {8, 4, 8, 4}}, {4, {4, 8, 8, 8}}};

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
                steps[i][s] = StepTwiddles(Block(kRadices[i], 128 << i, s), kRadices[i].r[s]);
    }
};

const StepTables& Tables()
{
    static const StepTables tables;
    return tables;
}

// The R-point transforms of the pairs y, stored from `out` `stride` doubles
// apart, outputs k >= 1 times their twiddles at tw (StepTwiddles' layout).
template <int R, bool Inv>
FFT_INLINE void TransformAndStore(SplitPair* y, double* out, int stride, const double* tw)
{
    SmallColumns<R, Inv>(y);
    StoreSplit(out, y[0]);
#pragma GCC unroll 8
    for (int k = 1; k < R; ++k)
        StoreSplit(out + k * stride, Twiddled<Inv>(y[k], tw + 4 * (k - 1)));
}

// A step after the first over blocks of B values taken R at a time, in the
// work array (pairs of neighbouring values split, LoadSplit's layout), in place.
template <bool Inv, int N, int B, int R>
FFT_INLINE void MiddleStep(double* work, const double* tw)
{
    constexpr int T = B / R;
    for (int n = 0; n < T; n += 2, tw += 4 * (R - 1))
        for (int b = n; b < N; b += B) {
            SplitPair y[R];
#pragma GCC unroll 8
            for (int k = 0; k < R; ++k)
                y[k] = LoadSplit(work + 2 * (b + k * T));
            TransformAndStore<R, Inv>(y, work + 2 * b, 2 * T, tw);
        }
}

// The transform of N = r[0] ... r[count - 1] values split in frequency, each
// step a pass over a stack array, a butterfly on two neighbouring offsets at
// once (one pair of registers a value pair). The first step splits the source
// into pairs as it reads it; the last takes its pairs from two neighbouring
// outputs of the first step instead, whose results are neighbours in dst,
// and joins them again as it writes them to their digit-reversed places.
// With Strided, the values are read `stride` apart from src.
template <bool Inv, int I, bool Strided = false>
FFT_INLINE void Steps(const Ipp64fc* src, Ipp64fc* dst, const double* const* tw, std::size_t stride = 1)
{
    const std::size_t apart = Strided ? stride : 1;
    constexpr Radices P = kRadices[I];
    constexpr int N = 128 << I, R0 = P.r[0], RL = P.r[P.count - 1], S0 = N / R0;
    alignas(64) double work[2 * N];

    const double* w = tw[0];
    for (int n = 0; n < S0; n += 2, w += 4 * (R0 - 1)) {
        SplitPair y[R0];
#pragma GCC unroll 8
        for (int k = 0; k < R0; ++k)
            y[k] = SplitOf(Load2(src + apart * (n + k * S0)), Load2(src + apart * (n + 1 + k * S0)));
        TransformAndStore<R0, Inv>(y, work + 2 * n, 2 * S0, w);
    }

    // The steps between, in turn.
    [&]<int... S>(std::integer_sequence<int, S...>) FFT_LAMBDA_INLINE
    {
        (MiddleStep<Inv, N, Block(P, N, S + 1), P.r[S + 1]>(work, tw[S + 1]), ...);
    }
    (std::make_integer_sequence<int, P.count - 2>{});

    // The blocks of the last step, q = (k1 ... k_{count-2}) last digit least
    // significant within a first-step output k0, and the place of their
    // outputs: k0 + R0 k1 + R0 R1 k2 + ... + (N / RL) k_last.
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
            SmallColumns<RL, Inv>(y);
            Ipp64fc* out = dst + k0 + kPlace.at[q];
#pragma GCC unroll 8
            for (int k = 0; k < RL; ++k) {
                Store2(out + k * (N / RL), First(y[k]));
                Store2(out + k * (N / RL) + 1, Second(y[k]));
            }
        }
}

template <bool Inv, int I>
__attribute__((noinline)) void Copy(const Ipp64fc* src, Ipp64fc* dst, const double* const* tw)
{
    Steps<Inv, I>(src, dst, tw);
}

// 128 points scheduled as the rest of the library is: there the scheduling
// for register pressure costs 3 % (4 x 4 x 8, fewer values live).
template <bool Inv>
__attribute__((noinline, optimize("no-schedule-insns", "no-sched-pressure"))) void
Copy128(const Ipp64fc* src, Ipp64fc* dst, const double* const* tw)
{
    Steps<Inv, 0>(src, dst, tw);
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

} // namespace

void FFTInSplitStepsBaseline(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse)
{
    const StepPointers tw(m);
    using Kernel = void (*)(const Ipp64fc*, Ipp64fc*, const double* const*);
    static constexpr Kernel kKernels[2][kOrders] = {
        {Copy128<false>, Copy<false, 1>, Copy<false, 2>, Copy<false, 3>, Copy<false, 4>},
        {Copy128<true>, Copy<true, 1>, Copy<true, 2>, Copy<true, 3>, Copy<true, 4>}};
    kKernels[inverse ? 1 : 0][m - kMinOrder](src, dst, tw.at);
}

void FFTStridedInSplitStepsBaseline(const Ipp64fc* src, std::size_t stride, Ipp64fc* dst, int m, bool inverse)
{
    const StepPointers tw(m);
    using Kernel = void (*)(const Ipp64fc*, std::size_t, Ipp64fc*, const double* const*);
    static constexpr Kernel kKernels[2][kOrders - 1] = {
        {StridedCopy<false, 1>, StridedCopy<false, 2>, StridedCopy<false, 3>, StridedCopy<false, 4>},
        {StridedCopy<true, 1>, StridedCopy<true, 2>, StridedCopy<true, 3>, StridedCopy<true, 4>}};
    kKernels[inverse ? 1 : 0][m - kMinOrder - 1](src, stride, dst, tw.at);
}

} // namespace own
