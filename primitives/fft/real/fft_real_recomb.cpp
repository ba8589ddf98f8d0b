#include "primitives/fft/real/fft_real_recomb.h"

#include <immintrin.h>

#include <cstdint>
#include <initializer_list>

// Complex products contract into fused multiply-adds (see fft_simd.h).
#pragma GCC optimize("fp-contract=fast")

#include "primitives/fft/kernels/fft_simd.h"

namespace own {

using namespace fft_simd;

std::size_t RealRecombTableBytes(int order) { return 16 * ((std::size_t{1} << order) / 4 + 1); }

void RealRecombTableFwd(int order, const double* s, Ipp64fc* table)
{
    const std::size_t quarter = (std::size_t{1} << order) / 4;
    for (std::size_t k = 0; k < quarter; ++k) {
        table[k] = {0.5 * s[quarter - k], 0.5 - 0.5 * s[k]};
    }
    table[quarter] = {0.0, 0.0};
}

void RealRecombTableInv(int order, const double* s, Ipp64fc* table)
{
    const std::size_t quarter = (std::size_t{1} << order) / 4;
    for (std::size_t k = 0; k < quarter; ++k) {
        table[k] = {s[quarter - k], -s[k]};
    }
    table[quarter] = {0.0, 0.0};
}

namespace {

// The steps of the recombination pair element k with element M - k; each step
// takes as many neighbouring k (and M - k, read and written mirrored) as V holds.

// With A = Z[k], B = Z[M-k] and D = A - conj(B) = (dr, si):
// (g, h) = beta*D + alpha*(si, -dr); X[k] = (b_r + g, h - b_i) and
// X[M-k] = (a_r - g, h - a_i).
// Read from src, written to dst (src may be dst).
template <class V>
FFT_INLINE void FwdStep(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, std::size_t k, const Ipp64fc* table)
{
    const std::size_t mirror = m - k - (kLanes<V> - 1);
    const V a = Load<V>(src + k), b = Reverse(Load<V>(src + mirror)), t = Load<V>(table + k);
    const V d = a - NegIm(b);
    const V gh = d * DupIm(t) + NegIm(Swap(d)) * DupRe(t);
    Store(dst + k, gh + NegIm(b));
    Store(dst + mirror, Reverse(NegRe(gh) + NegIm(a)));
}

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

template <class V>
FFT_INLINE void InvStep(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, std::size_t k, const Ipp64fc* table)
{
    const std::size_t mirror = m - k - (kLanes<V> - 1);
    const InvValues<V> z = InvStepOf(Load<V>(src + k), Reverse(Load<V>(src + mirror)), table + k);
    Store(dst + k, z.first);
    Store(dst + mirror, Reverse(z.second));
}

// The copies for AVX-512 make the steps' sign changes in their additions: a
// multiply-add by 1 or -1 is exact up to its one rounding, so
// (a_r - b_r, a_i + b_i) from a*1 -+ b rounds as a - conj(b) does, and a product
// added with its sign flipped rounds as the negated product added. The values
// are those of FwdStep and InvStep, bit for bit (their fused multiply-add
// included), with four vector operations fewer a forward step and five fewer
// an inverse one.
// (x_r * y_r - c_r, x_i * y_i + c_i) in every complex lane, one rounding each.
OWN_TARGET_AVX512_FMA FFT_INLINE V2 MulSubAdd(V2 x, V2 y, V2 c) { return _mm_fmaddsub_pd(x, y, c); }
OWN_TARGET_AVX512_FMA FFT_INLINE V4 MulSubAdd(V4 x, V4 y, V4 c) { return _mm256_fmaddsub_pd(x, y, c); }
OWN_TARGET_AVX512_FMA FFT_INLINE V8 MulSubAdd(V8 x, V8 y, V8 c) { return _mm512_fmaddsub_pd(x, y, c); }
// (x_r * y_r + c_r, x_i * y_i - c_i) in every complex lane, one rounding each.
OWN_TARGET_AVX512_FMA FFT_INLINE V2 MulAddSub(V2 x, V2 y, V2 c) { return _mm_fmsubadd_pd(x, y, c); }
OWN_TARGET_AVX512_FMA FFT_INLINE V4 MulAddSub(V4 x, V4 y, V4 c) { return _mm256_fmsubadd_pd(x, y, c); }
OWN_TARGET_AVX512_FMA FFT_INLINE V8 MulAddSub(V8 x, V8 y, V8 c) { return _mm512_fmsubadd_pd(x, y, c); }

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

// (re, im) in every complex lane.
template <class V>
OWN_TARGET_AVX512_FMA FFT_INLINE V Lanes(double re, double im)
{
    if constexpr (kLanes<V> == 4) {
        return V{re, im, re, im, re, im, re, im};
    } else {
        return Pairs<V>(re, im);
    }
}

// The real and the imaginary parts of the table's entries k ... k + 3 each
// duplicated in place, four entries by duplicating loads (the imaginary parts
// read from one double on): shuffles of the loaded entries would take the
// port that the steps' arithmetic shares with them. The table holds one entry
// more than the steps read, for the last load.
template <class V>
OWN_TARGET_AVX512_FMA FFT_INLINE void TableParts(const Ipp64fc* t, V& re, V& im)
{
    if constexpr (kLanes<V> == 4) {
        re = LoadDupEven(&t->re);
        im = LoadDupEven(&t->im);
    } else {
        const V entries = Load<V>(t);
        re = DupRe(entries);
        im = DupIm(entries);
    }
}

// From this many values (real orders 12 and up) the forward steps go a line
// at a time on one side and ask for the lines ahead of both: the values come
// from the second-level cache, where the columns left them.
constexpr std::size_t kLinedSteps = 2048;
// Values on ahead of a step whose lines are asked for (eight lines).
constexpr std::size_t kAhead = 32;

// The forward step at k with the mirrored values b (in the order of k)
// given: stores the values for k and returns those for m - k, m - k - 1 ...,
// in that order (the reverse of z's).
template <class V>
OWN_TARGET_AVX512_FMA FFT_INLINE V FwdStepGiven(Ipp64fc* z, std::size_t k, V b, const Ipp64fc* table)
{
    const V a = Load<V>(z + k);
    V alpha, beta;
    TableParts(table + k, alpha, beta);
    const V one = Lanes<V>(1.0, 1.0);
    const V d = MulSubAdd(a, one, b);
    // d * beta + (si, -dr) * alpha, the second product rounded first.
    const V gh = MulAddSub(d, beta, Swap(d) * alpha);
    Store(z + k, MulAddSub(gh, one, b));
    return MulAddSub(gh, Lanes<V>(-1.0, 1.0), a);
}

template <class V>
OWN_TARGET_AVX512_FMA FFT_INLINE void WideFwdStep(Ipp64fc* z, std::size_t m, std::size_t k, const Ipp64fc* table)
{
    Ipp64fc* mirror = z + m - k - (kLanes<V> - 1);
    Store(mirror, Reverse(FwdStepGiven<V>(z, k, Reverse(Load<V>(mirror)), table)));
}

// The inverse step at k with the mirrored values q (in the order of k) given:
// stores the values for k into dst and returns those for m - k, m - k - 1 ...,
// in that order.
template <class V>
OWN_TARGET_AVX512_FMA FFT_INLINE V InvStepGiven(const Ipp64fc* src, Ipp64fc* dst, std::size_t k, V q,
                                                const Ipp64fc* table)
{
    const V p = Load<V>(src + k);
    V cosine, sine;
    TableParts(table + k, cosine, sine);
    const V one = Lanes<V>(1.0, 1.0);
    const V s = MulAddSub(p, one, q), d = MulSubAdd(p, one, q);
    // d * (s', c) as CMul makes it: d * s' + (-d_i, d_r) * c, the second product rounded first.
    const V hg = MulSubAdd(d, sine, Swap(d) * cosine);
    Store(dst + k, s + hg);
    return MulSubAdd(s, Lanes<V>(1.0, -1.0), hg);
}

template <class V>
OWN_TARGET_AVX512_FMA FFT_INLINE void WideInvStep(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, std::size_t k,
                                                  const Ipp64fc* table)
{
    const std::size_t mirror = m - k - (kLanes<V> - 1);
    Store(dst + mirror, Reverse(InvStepGiven<V>(src, dst, k, Reverse(Load<V>(src + mirror)), table)));
}

// Lanes Into - 1 ... 0 of y, then lanes 3 ... Into of x (complex lanes; one
// shuffle). Of the line where a step's mirrored values begin Into values in
// (x) and the line above it (y), the values in the order of k; of a step's
// results in reverse order (y) and those of the step above (x), the line the
// two share.
template <int Into>
OWN_TARGET_AVX512_FMA FFT_INLINE V8 ReversedJoin(V8 x, V8 y)
{
    if constexpr (Into == 1) {
        return __builtin_shufflevector(x, y, 8, 9, 6, 7, 4, 5, 2, 3);
    } else {
        static_assert(Into == 3);
        return __builtin_shufflevector(x, y, 12, 13, 10, 11, 8, 9, 6, 7);
    }
}

// The wide steps from k on (dst + k on a line) while k + 3 < m/2; step(k, b)
// takes the mirrored values b (in the order of k), stores the values for k
// and returns the mirrored ones in reverse order. Those lie Into (1 or 3)
// values into a line from dst + m - k - 3 and go out a whole line at a time,
// each line once the step below it has made its lower part (the mirrored
// side moves down); Lined, src lies as dst does and its mirrored values are
// read a whole line at a time too, each line kept for the step below, which
// takes the rest of its values from it. A load or store across two lines
// costs two of the cache's accesses, and the joins take no more shuffles than
// the reversals they stand for. The first step reads its values as they lie
// (the line above them may lie past the data's end), and the first and the
// last store theirs as they are. Returns k past the last step.
template <int Into, bool Lined, class Step>
OWN_TARGET_AVX512_FMA FFT_INLINE std::size_t StepsLined(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, std::size_t k,
                                                        Step step)
{
    if (k + 3 >= m / 2) {
        return k;
    }
    const Ipp64fc* from = src + m - k - 3;
    Ipp64fc* mirror = dst + m - k - 3;
    V8 held{};
    if constexpr (Lined) {
        held = Load8(from - Into);
    }
    V8 above = step(k, Reverse(Load8(from)));
    Store8(mirror, Reverse(above));
    for (k += 4; k + 3 < m / 2; k += 4) {
        from -= 4;
        mirror -= 4;
        V8 b;
        if constexpr (Lined) {
            const V8 line = Load8(from - Into);
            b = ReversedJoin<Into>(line, held);
            held = line;
        } else {
            b = Reverse(Load8(from));
        }
        const V8 below = step(k, b);
        Store8(mirror + 4 - Into, ReversedJoin<Into>(above, below));
        above = below;
    }
    Store8(mirror, Reverse(above));
    return k;
}

// StepsLined for dst + k on a line (dst + m - k - 3 is then 16 or 48 bytes
// into one), src read by lines where it lies as dst does; else k as it is.
template <class Step>
OWN_TARGET_AVX512_FMA FFT_INLINE std::size_t StepsFromLine(const Ipp64fc* src, Ipp64fc* dst, std::size_t m,
                                                           std::size_t k, Step step)
{
    const auto place = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p) & 63; };
    if (place(dst + k) != 0) {
        return k;
    }
    const bool lined = place(src) == place(dst);
    if (place(dst + m - k - 3) == 16) {
        return lined ? StepsLined<1, true>(src, dst, m, k, step) : StepsLined<1, false>(src, dst, m, k, step);
    }
    return lined ? StepsLined<3, true>(src, dst, m, k, step) : StepsLined<3, false>(src, dst, m, k, step);
}

OWN_TARGET_AVX512_FMA void WideFwdSteps(Ipp64fc* z, std::size_t m, const Ipp64fc* table)
{
    std::size_t k = 1;
    if (m >= kLinedSteps) {
        // Each wide step reads and writes four values from k on and four
        // mirrored, which lie across two lines but on one side: the first
        // steps go one value at a time until k starts a line, and the
        // mirrored side, then 16 or 48 bytes into one, goes a whole line at
        // a time.
        for (; (reinterpret_cast<std::uintptr_t>(z + k) & 63) != 0 && k < 4; ++k) {
            WideFwdStep<V2>(z, m, k, table);
        }
        k = StepsFromLine(z, z, m, k, [z, m, table](std::size_t at, V8 b) FFT_LAMBDA_INLINE {
            __builtin_prefetch(z + at + kAhead, 1);
            __builtin_prefetch(z + m - at - 3 - kAhead, 1);
            __builtin_prefetch(table + at + kAhead);
            return FwdStepGiven<V8>(z, at, b, table);
        });
    }
    for (; k + 3 < m / 2; k += 4) {
        WideFwdStep<V8>(z, m, k, table);
    }
    for (; k + 1 < m / 2; k += 2) {
        WideFwdStep<V4>(z, m, k, table);
    }
    for (; k < m / 2; ++k) {
        WideFwdStep<V2>(z, m, k, table);
    }
}

OWN_TARGET_AVX512_FMA void WideInvSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    std::size_t k = 1;
    if (m >= kLinedSteps) {
        // As the forward steps: single steps until dst + k starts a line,
        // then the mirrored side of dst (and of src where it lies as dst
        // does) a whole line at a time.
        for (; (reinterpret_cast<std::uintptr_t>(dst + k) & 63) != 0 && k < 4; ++k) {
            WideInvStep<V2>(src, dst, m, k, table);
        }
        k = StepsFromLine(src, dst, m, k, [src, dst, table](std::size_t at, V8 q) FFT_LAMBDA_INLINE {
            return InvStepGiven<V8>(src, dst, at, q, table);
        });
    }
    for (; k + 3 < m / 2; k += 4) {
        WideInvStep<V8>(src, dst, m, k, table);
    }
    for (; k + 1 < m / 2; k += 2) {
        WideInvStep<V4>(src, dst, m, k, table);
    }
    for (; k < m / 2; ++k) {
        WideInvStep<V2>(src, dst, m, k, table);
    }
}

// The AVX2 copy's steps, two values a vector (and one, for the single steps
// at the ends, with the same bits): the forward and the inverse step of the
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

// The steps' arithmetic on the values a from k on and b from m - k down (in
// the order of k), table from entry k.
template <class V>
FFT_INLINE StepResults<V> FusedFwdWith(V a, V b, V alpha, V beta)
{
    const V one = Pairs<V>(1.0, 1.0);
    const V d = FusedMulSubAdd(a, one, b);
    const V gh = FusedMulAddSub(d, beta, Swap(d) * alpha);
    return {FusedMulAddSub(gh, one, b), FusedMulAddSub(gh, Pairs<V>(-1.0, 1.0), a)};
}

template <class V>
FFT_INLINE StepResults<V> FusedFwd(V a, V b, const Ipp64fc* table)
{
    V alpha, beta;
    FusedTableParts(table, alpha, beta);
    return FusedFwdWith(a, b, alpha, beta);
}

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

// Lanes 0 of x and 1 of y (complex lanes): a blend, which any of the vector
// ports takes, where a reversal takes the one port that shuffles across the
// halves (written as the instruction: the compiler makes a shuffle of it).
// Sixteen registers only: the blend has no encoding for the upper ones.
FFT_INLINE V4 LowHigh(V4 x, V4 y)
{
    V4 r;
    asm("vblendpd $12, %[y], %[x], %[r]" : [r] "=x"(r) : [x] "x"(x), [y] "x"(y));
    return r;
}

// Whether a vector of two values from p crosses no 32-byte boundary (so no
// line).
FFT_INLINE bool OnPair(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 31) == 0; }

// The steps two values at a time from k on while k + 1 < end; step(a, b, k)
// takes the values from k on and those from m - k down (in the order of k)
// and returns the results. The values from m - k down, reversed, lie across
// two vectors where the ones from k on do not: with JoinStores (dst + k on
// a 32-byte boundary, dst + m - k - 1 16 bytes past one) they are written
// as whole aligned vectors, each the blend of two steps' results, with
// JoinLoads (src lying as dst does) read so, each aligned vector joined
// with the one before: no access crosses a line, and the reversals go. The
// first step reads its mirrored values as they lie (the aligned vector
// above them may lie past the data's end), the first and the last write
// their one lone value alone. Returns k past the last step.
template <bool JoinLoads, bool JoinStores, class Step>
FFT_INLINE std::size_t PairSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, std::size_t k, std::size_t end,
                                 Step step)
{
    if (k + 1 >= end) {
        return k;
    }
    std::size_t j = m - k - 1;
    V4 held{};
    if constexpr (JoinLoads) {
        held = Load4(src + j - 1);
    }
    StepResults<V4> r = step(Load4(src + k), Reverse(Load4(src + j)), k);
    Store4(dst + k, r.ahead);
    if constexpr (JoinStores) {
        Store2(dst + j + 1, Low(r.mirrored));
    } else {
        Store4(dst + j, Reverse(r.mirrored));
    }
    for (k += 2; k + 1 < end; k += 2) {
        j -= 2;
        V4 b;
        if constexpr (JoinLoads) {
            const V4 below = Load4(src + j - 1);
            b = LowHigh(held, below);
            held = below;
        } else {
            b = Reverse(Load4(src + j));
        }
        const StepResults<V4> next = step(Load4(src + k), b, k);
        Store4(dst + k, next.ahead);
        if constexpr (JoinStores) {
            Store4(dst + j + 1, LowHigh(next.mirrored, r.mirrored));
        } else {
            Store4(dst + j, Reverse(next.mirrored));
        }
        r = next;
    }
    if constexpr (JoinStores) {
        Store2(dst + j, High(r.mirrored));
    }
    return k;
}

// The AVX2 steps for k = 1 ... m/2 - 1 but the last, by the arithmetic
// step(a, b, k) of either width: by pairs from odd k where dst + 1 starts a
// 32-byte boundary, else from even k after a single step at k = 1, so that
// dst + k is on one. Data off a whole number of values from a 32-byte
// boundary go as they lie.
template <class Step>
FFT_INLINE void AllPairSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, Step step)
{
    const auto single = [src, dst, m, step](std::size_t k) FFT_LAMBDA_INLINE {
        const StepResults<V2> r = step(Load2(src + k), Load2(src + m - k), k);
        Store2(dst + k, r.ahead);
        Store2(dst + m - k, r.mirrored);
    };
    const auto place = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p) & 31; };
    std::size_t k = 1;
    if (place(src) % 16 != 0 || place(dst) % 16 != 0) {
        k = PairSteps<false, false>(src, dst, m, k, m / 2, step);
    } else {
        if (!OnPair(dst + 1)) {
            single(k++);
        }
        if (place(src) == place(dst)) {
            k = PairSteps<true, true>(src, dst, m, k, m / 2 - 1, step);
        } else {
            k = PairSteps<false, true>(src, dst, m, k, m / 2 - 1, step);
        }
    }
    for (; k + 1 < m / 2; ++k) {
        single(k);
    }
}

// From 32 to 256 values (real orders 6 to 9) the forward steps run as two
// independent streams, the first half of the pairs beside the second, their
// loads and stores as the values lie: the data sit in the first-level cache,
// and a step's chain of dependent operations (a load, a reversal, four
// multiply-adds), not the memory, sets the pace: two streams keep the
// multiply-add units busy where one left them half idle.
constexpr std::size_t kTwoStreamMin = 32, kTwoStreamMax = 256;

// The values at k and k + 1 (ahead) and their mirrors at m - k - 1 and
// m - k, reversed into the order of k (mirrored), and back.
FFT_INLINE StepResults<V4> LoadStepPair(const Ipp64fc* src, std::size_t m, std::size_t k)
{
    return {Load4(src + k), Reverse(Load4(src + m - k - 1))};
}
FFT_INLINE void StoreStepPair(Ipp64fc* dst, std::size_t m, std::size_t k, const StepResults<V4>& r)
{
    Store4(dst + k, r.ahead);
    Store4(dst + m - k - 1, Reverse(r.mirrored));
}

// The steps two values at a time for k = 1 ... m/2 - 2 (an odd number of
// pairs), the first half of them beside the second, the last pair alone.
template <class Step>
FFT_INLINE void TwoStreamPairSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, Step step)
{
    const std::size_t pairs = (m / 2 - 2) / 2, half = pairs / 2;
    const auto at = [src, m, step](std::size_t k) FFT_LAMBDA_INLINE {
        const StepResults<V4> in = LoadStepPair(src, m, k);
        return step(in.ahead, in.mirrored, k);
    };
    for (std::size_t i = 0; i < half; ++i) {
        const std::size_t k = 1 + 2 * i, k2 = k + 2 * half;
        const StepResults<V4> r = at(k), r2 = at(k2);
        StoreStepPair(dst, m, k, r);
        StoreStepPair(dst, m, k2, r2);
    }
    const std::size_t k = 1 + 4 * half;
    StoreStepPair(dst, m, k, at(k));
}

// From this many values (real orders 14 and up) the AVX2 forward steps read
// each table entry once for two steps: the step at k and the one at q - k
// (q = m/2), whose angle is a right angle less, so that its factors are
// 0.5 - beta and 0.5 - alpha of k's (the subtraction rounds where the table
// would not: other bits than the AVX-512 and baseline copies' there, within
// the tests' bounds). The table, 16 bytes a value of q, was a third of
// what the steps read from the second-level cache.
constexpr std::size_t kFourWayMin = 8192;

// The forward AVX2 steps for k = 1 ... q - 1 (q = m/2), by pairs of values
// at k and k + 1 beside the pairs at q - k - 1 and q - k, each with its
// mirrored values; the three values about q/2 alone. The same steps take the
// same values wherever the data lie, so that every placement gives the same
// bits.
FFT_INLINE void FourWayFwdSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    const std::size_t q = m / 2;
    const V4 half = Pairs<V4>(0.5, 0.5);
    std::size_t k = 1;
    for (; k + 1 < q / 2; k += 2) {
        const std::size_t k2 = q - k - 1;
        const StepResults<V4> in = LoadStepPair(src, m, k), in2 = LoadStepPair(src, m, k2);
        V4 alpha, beta;
        FusedTableParts(table + k, alpha, beta);
        const StepResults<V4> r = FusedFwdWith(in.ahead, in.mirrored, alpha, beta);
        const StepResults<V4> r2 = FusedFwdWith(in2.ahead, in2.mirrored, half - Reverse(beta), half - Reverse(alpha));
        StoreStepPair(dst, m, k, r);
        StoreStepPair(dst, m, k2, r2);
    }
    for (; k <= q / 2 + 1; ++k) {
        const StepResults<V2> r = FusedFwd(Load2(src + k), Load2(src + m - k), table + k);
        Store2(dst + k, r.ahead);
        Store2(dst + m - k, r.mirrored);
    }
}

// The forward or the inverse AVX2 steps (FusedFwd, FusedInv) but the last.
template <bool Inverse>
FFT_INLINE void FusedSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    const auto step = [table](auto a, auto b, std::size_t k) FFT_LAMBDA_INLINE {
        if constexpr (Inverse) {
            return FusedInv(a, b, table + k);
        } else {
            return FusedFwd(a, b, table + k);
        }
    };
    if (!Inverse && kTwoStreamMin <= m && m <= kTwoStreamMax) {
        TwoStreamPairSteps(src, dst, m, step);
    } else {
        AllPairSteps(src, dst, m, step);
    }
}

} // namespace

// The forward steps of the AVX2 copy, two values a vector, and of the
// baseline, one, from src into dst (src may be dst); the AVX-512 copy's
// recombination apart runs them as the AVX2 one does.
// The AVX2 steps are bound by the memory they cross, not by their
// arithmetic: they take their loads and stores by whole lines (the mirrored
// values joined by blends, as the AVX-512 steps do), from odd or even k by
// where the destination lies (PairSteps): a vector across two lines costs
// two accesses, and reversing whole vectors queues for the one port that
// shuffles across halves. A pass of its own, not folded into the columns of
// the half-length transform: there its values would go through stack
// buffers that cost what this pass does.
template <class W>
FFT_INLINE void FwdSteps(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    std::size_t k = 1;
    if constexpr (kLanes<W> >= 2) {
        if (m >= kFourWayMin) {
            FourWayFwdSteps(src, dst, m, table);
            k = m / 2;
        } else {
            FusedSteps<false>(src, dst, m, table);
            k = m / 2 - 1;
        }
    }
    for (; k < m / 2; ++k) {
        FwdStep<V2>(src, dst, m, k, table);
    }
    Store2(dst + m / 2, NegIm(Load2(src + m / 2)));
}

template <class W>
FFT_INLINE void RealRecombFwdBody(Ipp64fc* z, std::size_t m, const Ipp64fc* table)
{
    if constexpr (kLanes<W> == 4) {
        WideFwdSteps(z, m, table);
        Store2(z + m / 2, NegIm(Load2(z + m / 2)));
    } else {
        FwdSteps<W>(z, z, m, table);
    }
}

FFT_DISPATCHED_WIDE(RealRecombFwd, (Ipp64fc * z, std::size_t m, const Ipp64fc* table), (z, m, table))

template <class W>
FFT_INLINE void RealRecombFwdApartBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    FwdSteps<W>(src, dst, m, table);
}

FFT_DISPATCHED_WIDE(RealRecombFwdApart, (const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table),
                    (src, dst, m, table))

template <class W>
FFT_INLINE void RealRecombInvBody(const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table)
{
    if constexpr (kLanes<W> == 4) {
        WideInvSteps(src, dst, m, table);
    } else if constexpr (kLanes<W> == 2) {
        FusedSteps<true>(src, dst, m, table);
        InvStep<V2>(src, dst, m, m / 2 - 1, table);
    } else {
        for (std::size_t k = 1; k < m / 2; ++k) {
            InvStep<V2>(src, dst, m, k, table);
        }
    }
    const V2 mid = Load2(src + m / 2);
    Store2(dst + m / 2, NegIm(mid + mid));
}

FFT_DISPATCHED_WIDE(RealRecombInv, (const Ipp64fc* src, Ipp64fc* dst, std::size_t m, const Ipp64fc* table),
                    (src, dst, m, table))

namespace {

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

} // namespace

// The group's sequences value by value (rows `from` to `until` of its slots
// `first` to `last`), each value by its own step.
template <class W>
FFT_INLINE void GroupByValues(const Ipp64fc* src, double xHalf, std::size_t m, std::size_t columns, std::size_t group,
                              std::size_t side, const Ipp64fc* table, Ipp64fc* to, std::size_t toStride,
                              std::size_t first, std::size_t last, std::size_t from, std::size_t until)
{
    for (std::size_t slot = first; slot < last; ++slot) {
        const std::size_t column = RealRecombInvGroupColumn(columns, side, group, slot);
        for (std::size_t row = from; row < until; ++row) {
            Store2(to + slot * toStride + row, InvValue<W>(src, xHalf, m, row * columns + column, table));
        }
    }
}

// The AVX2 copy: the steps at rows r and r + 1 of the columns of slots s,
// s + 1 (k from r C + column) and of their mirrored slots (from the lower
// column on), each giving its values at those rows and its mirrored values
// at rows R - 1 - r and R - 2 - r. The rows that hold a special value and
// their mirrors, and group 0's slots 0, 1, h, h + 1 (columns 0 and C/2, whose
// mirrors lie in their own column, and their neighbours), go value by value.
template <class W>
FFT_INLINE void RealRecombInvGroupBody(const Ipp64fc* src, double xHalf, std::size_t m, std::size_t columns,
                                       std::size_t group, std::size_t side, const Ipp64fc* table, Ipp64fc* to,
                                       std::size_t toStride)
{
    const std::size_t rows = m / columns, half = side / 2;
    if constexpr (kLanes<W> != 2) {
        GroupByValues<W>(src, xHalf, m, columns, group, side, table, to, toStride, 0, side, 0, rows);
    } else {
        const std::size_t firstPair = group == 0 ? 2 : 0;
        if (group == 0) {
            GroupByValues<W>(src, xHalf, m, columns, group, side, table, to, toStride, 0, 2, 0, rows);
            GroupByValues<W>(src, xHalf, m, columns, group, side, table, to, toStride, half, half + 2, 0, rows);
        }
        for (const std::size_t from : {std::size_t{0}, rows / 2 - 2, rows - 2}) {
            const std::size_t until = from + (from == rows / 2 - 2 ? 4 : 2);
            GroupByValues<W>(src, xHalf, m, columns, group, side, table, to, toStride, firstPair, half, from, until);
            GroupByValues<W>(src, xHalf, m, columns, group, side, table, to, toStride, half + firstPair, side, from,
                             until);
        }
        const std::size_t lowA = half * group, lowB = columns - half * group - half + 1;
        constexpr std::size_t kAhead = 8;
        for (std::size_t r = 2; r + 2 <= rows / 2 - 2; r += 2) {
            for (std::size_t i = 0; i < 2 && r + kAhead + i < rows / 2; ++i) {
                const std::size_t row = r + kAhead + i, mirrorRow = rows - 1 - row;
                for (std::size_t at = 0; at < half; at += 4) {
                    __builtin_prefetch(src + row * columns + lowA + at);
                    __builtin_prefetch(src + row * columns + lowB + at);
                    __builtin_prefetch(src + mirrorRow * columns + lowA + at);
                    __builtin_prefetch(src + mirrorRow * columns + lowB + at);
                    __builtin_prefetch(table + row * columns + lowA + at);
                    __builtin_prefetch(table + row * columns + lowB + at);
                }
            }
            for (std::size_t s = firstPair; s < half; s += 2) {
                const std::size_t a = half * group + s, b = columns - a - 1;
                StepResults<V4> ra[2], rb[2];
                for (std::size_t i = 0; i < 2; ++i) {
                    const std::size_t ta = (r + i) * columns + a, tb = (r + i) * columns + b;
                    ra[i] = FusedInv(Load4(src + ta), Reverse(Load4(src + m - ta - 1)), table + ta);
                    rb[i] = FusedInv(Load4(src + tb), Reverse(Load4(src + m - tb - 1)), table + tb);
                }
                V4 pairs[2];
                Transpose2(ra[0].ahead, ra[1].ahead, pairs);
                Store4(to + s * toStride + r, pairs[0]);
                Store4(to + (s + 1) * toStride + r, pairs[1]);
                Transpose2(rb[0].ahead, rb[1].ahead, pairs);
                Store4(to + (half + s + 1) * toStride + r, pairs[0]);
                Store4(to + (half + s) * toStride + r, pairs[1]);
                for (std::size_t i = 0; i < 2; ++i) {
                    const std::size_t mirrorRow = rows - 1 - (r + i);
                    Store2(to + (half + s) * toStride + mirrorRow, Low(ra[i].mirrored));
                    Store2(to + (half + s + 1) * toStride + mirrorRow, High(ra[i].mirrored));
                    Store2(to + (s + 1) * toStride + mirrorRow, Low(rb[i].mirrored));
                    Store2(to + s * toStride + mirrorRow, High(rb[i].mirrored));
                }
            }
        }
    }
}

FFT_DISPATCHED_WIDE(RealRecombInvGroup,
                    (const Ipp64fc* src, double xHalf, std::size_t m, std::size_t columns, std::size_t group,
                     std::size_t side, const Ipp64fc* table, Ipp64fc* to, std::size_t toStride),
                    (src, xHalf, m, columns, group, side, table, to, toStride))

} // namespace own
