#include "primitives/filters/exact_fir.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "primitives/fft/fft_simd.h"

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
    const I even = (bits & 1) - 1;                        // all ones when the last bit is 0
    const I toward = T::Negative(bits ^ T::Bits(e)) | 1;  // +1 away from zero, -1 toward it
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

// One vector of outputs: every grid's sum over the taps, exact.
template <class T, int K>
FFT_INLINE void Outputs(const double* pieces, int n, const double* v, double* out)
{
    using V = typename T::V;
    V a{}, b{}, c{};
    for (int h = 0; h < n; ++h) {
        const V x = T::Load(v + h);
        a += x * pieces[h];
        if constexpr (K >= 2) b += x * pieces[n + h];
        if constexpr (K >= 3) c += x * pieces[2 * n + h];
    }
    const V sums[3] = {a, b, c};
    T::Store(out, Combine<T, K>(sums));
}

// Four vectors of outputs at once: each sample window is loaded once for all
// grids, and the sums form 4 K independent chains of additions. (Named
// variables rather than arrays, which the compiler would keep in memory.)
template <class T, int K>
FFT_INLINE void FourOutputs(const double* pieces, int n, const double* v, double* out)
{
    using V = typename T::V;
    constexpr int w = T::kWidth;
    V a0{}, a1{}, a2{}, a3{}, b0{}, b1{}, b2{}, b3{}, c0{}, c1{}, c2{}, c3{};
    for (int h = 0; h < n; ++h) {
        const V x0 = T::Load(v + h), x1 = T::Load(v + w + h), x2 = T::Load(v + 2 * w + h),
                x3 = T::Load(v + 3 * w + h);
        const double p = pieces[h];
        a0 += x0 * p;
        a1 += x1 * p;
        a2 += x2 * p;
        a3 += x3 * p;
        if constexpr (K >= 2) {
            const double q = pieces[n + h];
            b0 += x0 * q;
            b1 += x1 * q;
            b2 += x2 * q;
            b3 += x3 * q;
        }
        if constexpr (K >= 3) {
            const double r = pieces[2 * n + h];
            c0 += x0 * r;
            c1 += x1 * r;
            c2 += x2 * r;
            c3 += x3 * r;
        }
    }
    const V s0[3] = {a0, b0, c0}, s1[3] = {a1, b1, c1}, s2[3] = {a2, b2, c2}, s3[3] = {a3, b3, c3};
    T::Store(out, Combine<T, K>(s0));
    T::Store(out + w, Combine<T, K>(s1));
    T::Store(out + 2 * w, Combine<T, K>(s2));
    T::Store(out + 3 * w, Combine<T, K>(s3));
}

template <class T, int K>
FFT_INLINE void BlockLevels(const double* pieces, int n, const double* v, int count, double* out)
{
    constexpr int w = T::kWidth;
    int k = 0;
    for (; k + 4 * w <= count; k += 4 * w) {
        FourOutputs<T, K>(pieces, n, v + k, out + k);
    }
    for (; k + w <= count; k += w) {
        Outputs<T, K>(pieces, n, v + k, out + k);
    }
    for (; k < count; ++k) {
        Outputs<Lane1, K>(pieces, n, v + k, out + k);
    }
}

template <class T>
FFT_INLINE void BlockBody(const double* pieces, int n, int levels, const double* v, int count, double* out)
{
    switch (levels) {
    case 1:
        BlockLevels<T, 1>(pieces, n, v, count, out);
        break;
    case 2:
        BlockLevels<T, 2>(pieces, n, v, count, out);
        break;
    default:
        BlockLevels<T, 3>(pieces, n, v, count, out);
        break;
    }
}

using BlockFunction = void(const double*, int, int, const double*, int, double*);

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void BlockAvx512(const double* pieces, int n,
                                                                                int levels, const double* v,
                                                                                int count, double* out)
{
    BlockBody<Lane8>(pieces, n, levels, v, count, out);
}

__attribute__((target("avx2,fma"))) void BlockAvx2(const double* pieces, int n, int levels, const double* v,
                                                    int count, double* out)
{
    BlockBody<Lane4>(pieces, n, levels, v, count, out);
}

void BlockBaseline(const double* pieces, int n, int levels, const double* v, int count, double* out)
{
    BlockBody<Lane2>(pieces, n, levels, v, count, out);
}

}  // namespace

bool MakeExactFirPlan(const double* taps, int n, int sampleBits, ExactFirPlan& plan)
{
    plan = ExactFirPlan{};
    if (taps == nullptr || n <= 0 || sampleBits < 1) {
        return false;
    }
    // A grid of G bits: |sample| <= 2^(sampleBits-1) times a piece below
    // 2^(g+G), n times, stays below 2^(g+53).
    int countBits = 0;
    while ((std::int64_t{1} << countBits) < n) {
        ++countBits;
    }
    const int gridBits = 54 - sampleBits - countBits;
    if (gridBits < 1) {
        return false;
    }
    int top = INT32_MIN;  // every |tap| < 2^top
    for (int j = 0; j < n; ++j) {
        if (!std::isfinite(taps[j])) {
            return false;
        }
        if (taps[j] != 0) {
            int e = 0;
            std::frexp(taps[j], &e);
            top = std::max(top, e);
        }
    }
    std::vector<double> rest(taps, taps + n);
    std::reverse(rest.begin(), rest.end());
    std::vector<double> pieces;
    int levels = 0;
    if (top == INT32_MIN) {
        pieces.assign(static_cast<std::size_t>(n), 0.0);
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
    plan.taps = n;
    plan.levels = levels;
    plan.pieces = std::move(pieces);
    return true;
}

void ExactFirBlock(const ExactFirPlan& plan, const double* v, int count, double* out)
{
    static BlockFunction* const chosen = simd::HasAvx512() ? BlockAvx512 : simd::HasAvx2Fma() ? BlockAvx2 : BlockBaseline;
    if (count > 0) {
        chosen(plan.pieces.data(), plan.taps, plan.levels, v, count, out);
    }
}

}  // namespace own
