#include "primitives/filters/exact_fir.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>

// Products contract into fused multiply-adds in the AVX2 and AVX-512 copies,
// as the sums and products below were written and tested with.
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/kernels/fft_simd.h"

namespace own {

namespace {

namespace simd = fft_simd;

// The operations the block needs, for one lane (the ragged end) and for
// vectors of 4 and 8 doubles.
struct Lane1 {
    using V = double;
    using I = std::int64_t;
    static constexpr int kWidth = 1;
    static FFT_INLINE V Load(const double* p) { return *p; }
    static FFT_INLINE void Store(double* p, V v) { *p = v; }
    static FFT_INLINE I Bits(V v) { return std::bit_cast<I>(v); }
    static FFT_INLINE V Float(I i) { return std::bit_cast<V>(i); }
    static FFT_INLINE I NonZero(V v) { return -static_cast<I>(v != 0); }
    static FFT_INLINE I Negative(I i) { return -static_cast<I>(i < 0); }
};

// Loads and stores are unaligned: the windows start at every sample.
template <class Vec, class Int>
struct LaneN {
    using V = Vec;
    using I = Int;
    static constexpr int kWidth = sizeof(V) / sizeof(double);
    static FFT_INLINE V Load(const double* p)
    {
        V v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static FFT_INLINE void Store(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }
    static FFT_INLINE I Bits(V v) { return std::bit_cast<I>(v); }
    static FFT_INLINE V Float(I i) { return std::bit_cast<V>(i); }
    static FFT_INLINE I NonZero(V v) { return v != V{}; }
    static FFT_INLINE I Negative(I i) { return i < I{}; }
};

using Lane2 = LaneN<simd::V2, simd::V2i>;
using Lane4 = LaneN<simd::V4, simd::V4i>;
using Lane8 = LaneN<simd::V8, simd::V8i>;

// s + e == a + b exactly, s the rounded sum.
template <class V>
FFT_INLINE void TwoSum(V a, V b, V& s, V& e)
{
    s = a + b;
    const V bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// a + b rounded to odd: when the sum is not a double, the neighbour whose
// last significand bit is 1.
template <class T>
FFT_INLINE typename T::V SumRoundedToOdd(typename T::V a, typename T::V b)
{
    using I = typename T::I;
    typename T::V s, e;
    TwoSum(a, b, s, e);
    const I bits = T::Bits(s);
    const I inexact = T::NonZero(e);
    const I even = (bits & 1) - 1;                       // all ones when the last bit is 0
    const I toward = T::Negative(bits ^ T::Bits(e)) | 1; // +1 away from zero, -1 toward it
    return T::Float(bits + (toward & inexact & even));
}

// a + b + c rounded once: error-free sums and one addition rounded to odd
// leave a last addition whose rounding is the rounding of the exact sum.
template <class T>
FFT_INLINE typename T::V SumOfThree(typename T::V a, typename T::V b, typename T::V c)
{
    typename T::V uh, ul, th, tl;
    TwoSum(b, c, uh, ul);
    TwoSum(a, uh, th, tl);
    return th + SumRoundedToOdd<T>(tl, ul);
}

template <class T, int K>
FFT_INLINE typename T::V Combine(const typename T::V* sums)
{
    if constexpr (K == 1) {
        return sums[0];
    } else if constexpr (K == 2) {
        return sums[0] + sums[1];
    } else {
        return SumOfThree<T>(sums[0], sums[1], sums[2]);
    }
}

// The window's value for term h: the sample itself, or with symmetric taps
// the sum of the two samples sharing a tap (exact: both are integers).
template <class T, bool S>
FFT_INLINE typename T::V Term(const double* v, int n, int h)
{
    if constexpr (S) {
        return T::Load(v + h) + T::Load(v + n - 1 - h);
    } else {
        return T::Load(v + h);
    }
}

// One vector of outputs: every grid's sum over the terms, exact.
template <class T, int K, bool S>
FFT_INLINE void Outputs(const double* pieces, int n, int terms, const double* v, double* out)
{
    using V = typename T::V;
    V a{}, b{}, c{};
    for (int h = 0; h < terms; ++h) {
        const V x = Term<T, S>(v, n, h);
        a += x * pieces[h];
        if constexpr (K >= 2) b += x * pieces[terms + h];
        if constexpr (K >= 3) c += x * pieces[2 * terms + h];
    }
    const V sums[3] = {a, b, c};
    T::Store(out, Combine<T, K>(sums));
}

// The 4 K sums of four vectors of outputs: each term is loaded once for all
// grids, and the sums form 4 K independent chains of additions. (Named
// members rather than arrays, which the compiler would keep in memory.)
template <class T, int K>
struct FourSums {
    using V = typename T::V;
    V a0{}, a1{}, a2{}, a3{}, b0{}, b1{}, b2{}, b3{}, c0{}, c1{}, c2{}, c3{};

    // Term h of the four vectors' windows.
    FFT_INLINE void Add(const double* pieces, int terms, int h, V x0, V x1, V x2, V x3)
    {
        const double p = pieces[h];
        a0 += x0 * p;
        a1 += x1 * p;
        a2 += x2 * p;
        a3 += x3 * p;
        if constexpr (K >= 2) {
            const double q = pieces[terms + h];
            b0 += x0 * q;
            b1 += x1 * q;
            b2 += x2 * q;
            b3 += x3 * q;
        }
        if constexpr (K >= 3) {
            const double r = pieces[2 * terms + h];
            c0 += x0 * r;
            c1 += x1 * r;
            c2 += x2 * r;
            c3 += x3 * r;
        }
    }

    FFT_INLINE void Store(double* out) const
    {
        constexpr int w = T::kWidth;
        const V s0[3] = {a0, b0, c0}, s1[3] = {a1, b1, c1}, s2[3] = {a2, b2, c2}, s3[3] = {a3, b3, c3};
        T::Store(out, Combine<T, K>(s0));
        T::Store(out + w, Combine<T, K>(s1));
        T::Store(out + 2 * w, Combine<T, K>(s2));
        T::Store(out + 3 * w, Combine<T, K>(s3));
    }
};

// Four vectors of outputs at once, the terms in window order.
template <class T, int K, bool S>
FFT_INLINE void FourOutputs(const double* pieces, int n, int terms, const double* v, double* out)
{
    constexpr int w = T::kWidth;
    FourSums<T, K> sums;
    for (int h = 0; h < terms; ++h) {
        sums.Add(pieces, terms, h, Term<T, S>(v, n, h), Term<T, S>(v + w, n, h), Term<T, S>(v + 2 * w, n, h),
                 Term<T, S>(v + 3 * w, n, h));
    }
    sums.Store(out);
}

// Walks the terms of symmetric taps in the order FourOutputsShared shares
// its loads in: add(h, f, g) for term h = m w + r, with the first output's
// two samples at f = v + h and g = v + n - 1 - h.
template <class T, int M, class Add>
FFT_INLINE void SharedTerms(int n, int terms, const double* v, Add add)
{
    constexpr int w = T::kWidth;
    for (int r = 0; r < w; ++r) {
#pragma GCC unroll 8
        for (int m = 0; m < M; ++m) {
            const int h = m * w + r;
            if (h >= terms) break;
            add(h, v + h, v + n - 1 - h);
        }
    }
}

// FourOutputs for symmetric taps with the window loads shared. Output
// vector j meets term h in the samples at j w + h and j w + n - 1 - h; with
// h = m w + r those are (j + m) w + r and (j - m) w + n - 1 - r, so for one
// r the four vectors and M values of m read 3 + M vectors from each end
// instead of 4 M: the loads, most of them across two cache lines, bound the
// plain order. The terms are summed in another order, which changes no bit
// (every grid's sum is exact).
template <class T, int K, int M>
FFT_INLINE void FourOutputsShared(const double* pieces, int n, int terms, const double* v, double* out)
{
    constexpr int w = T::kWidth;
    FourSums<T, K> sums;
    SharedTerms<T, M>(n, terms, v, [&](int h, const double* f, const double* g) FFT_LAMBDA_INLINE {
        sums.Add(pieces, terms, h, T::Load(f) + T::Load(g), T::Load(f + w) + T::Load(g + w),
                 T::Load(f + 2 * w) + T::Load(g + 2 * w), T::Load(f + 3 * w) + T::Load(g + 3 * w));
    });
    sums.Store(out);
}

// The groups of four vectors FourOutputsShared fills; returns the outputs done.
template <class T, int K, int M>
FFT_INLINE int SharedGroups(const double* pieces, int n, int terms, const double* v, int count, double* out)
{
    constexpr int w = T::kWidth;
    int k = 0;
    for (; k + 4 * w <= count; k += 4 * w) {
        FourOutputsShared<T, K, M>(pieces, n, terms, v + k, out + k);
    }
    return k;
}

// Calls f with std::integral_constant<int, R> for the R from First to Last
// that equals rounds, so each count of rounds has its own unrolled copy;
// nothing is called for a count outside.
template <int First, int Last, class F>
FFT_INLINE void WithRounds(int rounds, F&& f)
{
    if constexpr (First <= Last) {
        if (rounds == First) {
            f(std::integral_constant<int, First>{});
        } else {
            WithRounds<First + 1, Last>(rounds, f);
        }
    }
}

template <class T, int K, bool S>
FFT_INLINE void BlockLevels(const double* pieces, int n, int terms, const double* v, int count, double* out)
{
    constexpr int w = T::kWidth;
    int k = 0;
    if constexpr (S && T::kWidth >= 4) {
        // Up to four rounds of m keep the shared loads in registers.
        WithRounds<1, 4>((terms + w - 1) / w, [&](auto m) FFT_LAMBDA_INLINE {
            k = SharedGroups<T, K, decltype(m)::value>(pieces, n, terms, v, count, out);
        });
    }
    for (; k + 4 * w <= count; k += 4 * w) {
        FourOutputs<T, K, S>(pieces, n, terms, v + k, out + k);
    }
    for (; k + w <= count; k += w) {
        Outputs<T, K, S>(pieces, n, terms, v + k, out + k);
    }
    for (; k < count; ++k) {
        Outputs<Lane1, K, S>(pieces, n, terms, v + k, out + k);
    }
}

template <class T, bool S>
FFT_INLINE void BlockShape(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    const double* pieces = plan.pieces.data();
    switch (plan.levels) {
    case 1: BlockLevels<T, 1, S>(pieces, plan.taps, plan.terms, v, count, out); break;
    case 2: BlockLevels<T, 2, S>(pieces, plan.taps, plan.terms, v, count, out); break;
    default: BlockLevels<T, 3, S>(pieces, plan.taps, plan.terms, v, count, out); break;
    }
}

template <class T>
FFT_INLINE void BlockBody(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    if (plan.symmetric) {
        BlockShape<T, true>(plan, v, count, out);
    } else {
        BlockShape<T, false>(plan, v, count, out);
    }
}

// Outputs for callers that keep integers (ExactFirBlockForIntegers): eight
// vectors of outputs at a time summed over the first grid alone, exactly,
// with symmetric taps' loads shared as in FourOutputsShared. Eight vectors
// give the one grid's sums as many independent chains of additions as four
// vectors of two grids have. Where every output's first-grid sum A lies
// farther from the half-integers than the other grids can move it, the
// integer nearest A is the integer nearest the whole sum; a vector holding
// an output nearer a half-integer is summed over every grid as ExactFirBlock
// sums it.
constexpr int kScreenVectors = 8;

// True when any lane is negative.
template <class I>
FFT_INLINE bool AnyNegative(I m)
{
    if constexpr (sizeof(I) == 64) {
        return AnyNegative(__builtin_shufflevector(m, m, 0, 1, 2, 3) | __builtin_shufflevector(m, m, 4, 5, 6, 7));
    } else if constexpr (sizeof(I) == 32) {
        return AnyNegative(__builtin_shufflevector(m, m, 0, 1) | __builtin_shufflevector(m, m, 2, 3));
    } else if constexpr (sizeof(I) == 16) {
        return (m[0] | m[1]) < 0;
    } else {
        return m < 0;
    }
}

template <class T, int K, int M>
FFT_INLINE void ScreenedGroup(const double* pieces, int n, int terms, typename T::V threshold, const double* v,
                              double* out)
{
    using V = typename T::V;
    using I = typename T::I;
    constexpr int w = T::kWidth;
    V a[kScreenVectors];
#pragma GCC unroll 8
    for (int j = 0; j < kScreenVectors; ++j) {
        a[j] = V{};
    }
    SharedTerms<T, M>(n, terms, v, [&](int h, const double* f, const double* g) FFT_LAMBDA_INLINE {
        const double p = pieces[h];
#pragma GCC unroll 8
        for (int j = 0; j < kScreenVectors; ++j) {
            a[j] += (T::Load(f + j * w) + T::Load(g + j * w)) * p;
        }
    });
    // The nearest integer by the 1.5 * 2^52 shift (exact below 2^51) and
    // A's distance from it, exact.
    const V shift = V{} + 6755399441055744.0;
    const I magnitude = I{} + INT64_MAX; // all bits but the sign
    const I limit = T::Bits(threshold);
    V near[kScreenVectors];
    I over[kScreenVectors];
#pragma GCC unroll 8
    for (int j = 0; j < kScreenVectors; ++j) {
        near[j] = (a[j] + shift) - shift;
        // Neither side is negative, so their bits order as they do: the
        // difference is negative where the bound is passed.
        over[j] = limit - (T::Bits(a[j] - near[j]) & magnitude);
    }
    I any = over[0];
#pragma GCC unroll 8
    for (int j = 1; j < kScreenVectors; ++j) {
        any |= over[j];
    }
    if (!AnyNegative(any)) [[likely]] {
#pragma GCC unroll 8
        for (int j = 0; j < kScreenVectors; ++j) {
            T::Store(out + j * w, near[j]);
        }
        return;
    }
    // Only the vectors holding such an output are summed over every grid.
    for (int j = 0; j < kScreenVectors; ++j) {
        if (AnyNegative(over[j])) {
            Outputs<T, K, true>(pieces, n, terms, v + j * w, out + j * w);
        } else {
            T::Store(out + j * w, near[j]);
        }
    }
}

template <class T, int K, int M>
FFT_INLINE int ScreenedGroups(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    constexpr int w = T::kWidth;
    // |A - integer| at most this leaves the whole sum within 1/2 - 2^-30 of
    // the integer, and farther than a last place of the sum from the
    // half-integer, which the rounded sum could otherwise reach.
    const typename T::V threshold = typename T::V{} + (0.5 - 0x1p-30 - plan.tailBound - plan.sumBound * 0x1p-50);
    int k = 0;
    for (; k + kScreenVectors * w <= count; k += kScreenVectors * w) {
        ScreenedGroup<T, K, M>(plan.pieces.data(), plan.taps, plan.terms, threshold, v + k, out + k);
    }
    return k;
}

template <class T, int K>
FFT_INLINE int ScreenedLevels(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    constexpr int w = T::kWidth;
    int k = 0;
    WithRounds<1, 6>((plan.terms + w - 1) / w, [&](auto m) FFT_LAMBDA_INLINE {
        k = ScreenedGroups<T, K, decltype(m)::value>(plan, v, count, out);
    });
    return k;
}

// Screening pays where a second grid is left out and the other grids move
// the sum by a small part of one; the rest is summed exactly, as are sums
// too large for the shift that finds the nearest integer.
constexpr double kScreenedTail = 0x1p-8;
constexpr double kScreenedSum = 0x1p40;

template <class T>
FFT_INLINE void IntegersBody(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    int k = 0;
    if (plan.symmetric && plan.levels >= 2 && plan.tailBound < kScreenedTail && plan.sumBound < kScreenedSum) {
        k = plan.levels == 2 ? ScreenedLevels<T, 2>(plan, v, count, out) : ScreenedLevels<T, 3>(plan, v, count, out);
    }
    if (k < count) {
        BlockBody<T>(plan, v + k, count - k, out + k);
    }
}

using BlockFunction = void(const ExactFirPlan&, const double*, int, double*);

OWN_TARGET_AVX512_FMA void BlockAvx512(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    BlockBody<Lane8>(plan, v, count, out);
}

OWN_TARGET_AVX2_FMA void BlockAvx2(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    BlockBody<Lane4>(plan, v, count, out);
}

void BlockBaseline(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    BlockBody<Lane2>(plan, v, count, out);
}

OWN_TARGET_AVX512_FMA void IntegersAvx512(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    IntegersBody<Lane8>(plan, v, count, out);
}

OWN_TARGET_AVX2_FMA void IntegersAvx2(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    IntegersBody<Lane4>(plan, v, count, out);
}

void IntegersBaseline(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    IntegersBody<Lane2>(plan, v, count, out);
}

} // namespace

bool MakeExactFirPlan(const double* taps, int n, int sampleBits, ExactFirPlan& plan)
{
    plan = ExactFirPlan{};
    if (taps == nullptr || n <= 0 || sampleBits < 1) {
        return false;
    }
    for (int j = 0; j < n; ++j) {
        if (!std::isfinite(taps[j])) {
            return false;
        }
    }
    // Taps equal to their mirror images (linear phase) share one term for
    // two samples, whose sum is exact: half the products, one bit more per term.
    bool symmetric = n > 1;
    for (int j = 0; j < n / 2 && symmetric; ++j) {
        symmetric = taps[j] == taps[n - 1 - j];
    }
    const int terms = symmetric ? (n + 1) / 2 : n;
    const int termBits = symmetric ? sampleBits + 1 : sampleBits;
    // A grid of G bits: |term| <= 2^(termBits-1) times a piece below 2^(g+G),
    // `terms` times, stays below 2^(g+53).
    int countBits = 0;
    while ((std::int64_t{1} << countBits) < terms) {
        ++countBits;
    }
    const int gridBits = 54 - termBits - countBits;
    if (gridBits < 1) {
        return false;
    }
    // The terms' taps in window order (the window's oldest sample meets the
    // last tap); a middle tap of a symmetric set meets its sample twice, so
    // it is halved (exactly: its pieces stay on their grids' multiples of a
    // half, and the products are the same).
    std::vector<double> rest(static_cast<std::size_t>(terms));
    for (int h = 0; h < terms; ++h) {
        rest[static_cast<std::size_t>(h)] = taps[n - 1 - h];
    }
    if (symmetric && n % 2 == 1) {
        rest.back() /= 2;
        if (rest.back() * 2 != taps[n / 2]) {
            return false; // a subnormal middle tap lost its last bit
        }
    }
    int top = INT32_MIN; // every |term tap| < 2^top
    for (double r : rest) {
        if (r != 0) {
            int e = 0;
            std::frexp(r, &e);
            top = std::max(top, e);
        }
    }
    std::vector<double> pieces;
    int levels = 0;
    if (top == INT32_MIN) {
        pieces.assign(rest.size(), 0.0);
        levels = 1;
    }
    while (std::any_of(rest.begin(), rest.end(), [](double r) { return r != 0; })) {
        const int grid = top - (levels + 1) * gridBits;
        if (levels == ExactFirPlan::kMaxLevels || grid < -1074) {
            return false;
        }
        for (double& r : rest) {
            // The bits of r at or above 2^grid; what is left is below it.
            const double piece = std::ldexp(std::trunc(std::ldexp(r, -grid)), grid);
            pieces.push_back(piece);
            r -= piece;
        }
        ++levels;
    }
    // A term is at most 2^(termBits-1) in magnitude; the slack covers the
    // roundings of this sum.
    double tail = 0, whole = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        whole += std::fabs(pieces[i]);
        if (i >= static_cast<std::size_t>(terms)) {
            tail += std::fabs(pieces[i]);
        }
    }
    plan.taps = n;
    plan.terms = terms;
    plan.symmetric = symmetric;
    plan.levels = levels;
    plan.pieces = std::move(pieces);
    plan.tailBound = std::ldexp(tail, termBits - 1) * (1 + 0x1p-20);
    plan.sumBound = std::ldexp(whole, termBits - 1) * (1 + 0x1p-20);
    return true;
}

namespace {

// The kernels compare k plus a group of up to 64 outputs with the count: a
// count within a group of INT_MAX goes in two calls, so that sum stays in the
// int range. Every output depends on its own window alone: the split changes
// no output of ExactFirBlock and keeps ExactFirBlockForIntegers' within what
// it promises.
constexpr int kMostInOneCall = INT_MAX - 64;

void InCalls(BlockFunction* block, const ExactFirPlan& plan, const double* v, int count, double* out)
{
    if (count > kMostInOneCall) {
        block(plan, v, kMostInOneCall, out);
        v += kMostInOneCall;
        out += kMostInOneCall;
        count -= kMostInOneCall;
    }
    if (count > 0) {
        block(plan, v, count, out);
    }
}

} // namespace

void ExactFirBlock(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    static BlockFunction* const chosen = HasAvx512() ? BlockAvx512 : HasAvx2Fma() ? BlockAvx2 : BlockBaseline;
    InCalls(chosen, plan, v, count, out);
}

void ExactFirBlockForIntegers(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    static BlockFunction* const chosen = HasAvx512() ? IntegersAvx512 : HasAvx2Fma() ? IntegersAvx2 : IntegersBaseline;
    InCalls(chosen, plan, v, count, out);
}

} // namespace own
