/*
 * Scans arrays of doubles for their smallest and largest values, copies them while taking the
 * extremes of each block, and finds the first element equal to a given value. The three functions
 * at the end are the way in: each calls through a pointer set on first use to an AVX2 body or a
 * baseline one. The scanning and copying bodies run a vector loop over whole groups and finish the
 * leftover elements one by one. Both carry a NaN flag beside the extremes, because vector minima
 * and maxima can drop a NaN, and return false once it is set.
 */
#include "primitives/statistics/plain_extremes.h"

#include <algorithm>
#include <cstdint>

#include <immintrin.h>

#include "primitives/support/simd_dispatch.h"

namespace own {
namespace {

// The scalar rule for the tail: the vector minimum's choice between two
// equal values or a NaN does not matter, as NaNs are looked for on their own
// and the callers take an extreme's sign from the first element equal to it.
OWN_ALWAYS_INLINE void TailExtremes(const double* AValues, std::size_t i, std::size_t N, double& lo, double& hi,
                                    bool& nan)
{
    for (; i < N; ++i) {
        const double v = AValues[i];
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
        // Only a NaN differs from itself; the flag stays set once raised.
        nan = nan || v != v;
    }
}

// Four vectors of four at a time, in four pairs of accumulators, so that
// the loads, not the dependency chains, set the pace.
OWN_TARGET_AVX2 bool ExtremesAvx2(const double* AValues, std::size_t N, double& AMin, double& AMax)
{
    std::size_t i = 0;
    // Starting from the first element needs N >= 1, which PlainExtremes ensures.
    double lo = AValues[0], hi = AValues[0];
    bool nan = lo != lo;
    if (N >= 16) {
        __m256d lo0 = _mm256_set1_pd(lo), lo1 = lo0, lo2 = lo0, lo3 = lo0;
        __m256d hi0 = lo0, hi1 = lo0, hi2 = lo0, hi3 = lo0;
        __m256d unordered = _mm256_setzero_pd();
        // With N = 37 two rounds cover 32 values and leave i at 32, so the tail takes the last
        // five; below 16 values the tail does all the work.
        for (; i + 16 <= N; i += 16) {
            const __m256d a = _mm256_loadu_pd(AValues + i), b = _mm256_loadu_pd(AValues + i + 4);
            const __m256d c = _mm256_loadu_pd(AValues + i + 8), d = _mm256_loadu_pd(AValues + i + 12);
            lo0 = _mm256_min_pd(lo0, a);
            lo1 = _mm256_min_pd(lo1, b);
            lo2 = _mm256_min_pd(lo2, c);
            lo3 = _mm256_min_pd(lo3, d);
            hi0 = _mm256_max_pd(hi0, a);
            hi1 = _mm256_max_pd(hi1, b);
            hi2 = _mm256_max_pd(hi2, c);
            hi3 = _mm256_max_pd(hi3, d);
            // An unordered compare is true when either operand is NaN, so comparing a with b and c
            // with d covers all 16 values in two compares. The mask has to be kept apart: the
            // minimum of a NaN accumulator and a number is the number, which would erase the NaN.
            unordered = _mm256_or_pd(
                unordered, _mm256_or_pd(_mm256_cmp_pd(a, b, _CMP_UNORD_Q), _mm256_cmp_pd(c, d, _CMP_UNORD_Q)));
        }
        const __m256d l = _mm256_min_pd(_mm256_min_pd(lo0, lo1), _mm256_min_pd(lo2, lo3));
        const __m256d h = _mm256_max_pd(_mm256_max_pd(hi0, hi1), _mm256_max_pd(hi2, hi3));
        alignas(32) double lanes[4];
        _mm256_store_pd(lanes, l);
        // The scalar lo can be left out here, as every accumulator started from it.
        lo = std::min({lanes[0], lanes[1], lanes[2], lanes[3]});
        _mm256_store_pd(lanes, h);
        hi = std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
        nan = nan || _mm256_movemask_pd(unordered) != 0;
    }
    TailExtremes(AValues, i, N, lo, hi, nan);
    // AMin and AMax stay unwritten when a NaN was seen.
    if (nan) return false;
    AMin = lo;
    AMax = hi;
    return true;
}

// Two pairs of lanes at a time.
bool ExtremesBaseline(const double* AValues, std::size_t N, double& AMin, double& AMax)
{
    std::size_t i = 0;
    double lo = AValues[0], hi = AValues[0];
    bool nan = lo != lo;
    // With fewer than four values the loop below is skipped and these still hold the first
    // element, so folding them is harmless.
    __m128d lo0 = _mm_set1_pd(lo), lo1 = lo0, hi0 = lo0, hi1 = lo0;
    __m128d unordered = _mm_setzero_pd();
    for (; i + 4 <= N; i += 4) {
        const __m128d a = _mm_loadu_pd(AValues + i), b = _mm_loadu_pd(AValues + i + 2);
        lo0 = _mm_min_pd(lo0, a);
        lo1 = _mm_min_pd(lo1, b);
        hi0 = _mm_max_pd(hi0, a);
        hi1 = _mm_max_pd(hi1, b);
        unordered = _mm_or_pd(unordered, _mm_cmpunord_pd(a, b));
    }
    double lanes[2];
    _mm_storeu_pd(lanes, _mm_min_pd(lo0, lo1));
    lo = std::min({lo, lanes[0], lanes[1]});
    _mm_storeu_pd(lanes, _mm_max_pd(hi0, hi1));
    hi = std::max({hi, lanes[0], lanes[1]});
    nan = nan || _mm_movemask_pd(unordered) != 0;
    TailExtremes(AValues, i, N, lo, hi, nan);
    if (nan) return false;
    AMin = lo;
    AMax = hi;
    return true;
}

// The copy of the values after the whole blocks, which looks for NaNs only.
bool CopyRest(const double* AValues, std::size_t i, std::size_t N, double* ADest)
{
    bool nan = false;
    for (; i < N; ++i) {
        ADest[i] = AValues[i];
        nan = nan || AValues[i] != AValues[i];
    }
    return !nan;
}

// A block of 32 is eight vectors: stored as loaded, folded into one
// minimum and one maximum vector, each folded across its lanes. kStream
// writes past the caches, for copies far larger than they are.
template <bool kStream>
OWN_TARGET_AVX2 bool CopyBlockExtremesAvx2(const double* AValues, std::size_t N, double* ADest, double* ALow,
                                           double* AHigh)
{
    // The eight vectors of four below are written out for this size; another block size needs a
    // different fold.
    static_assert(ExtremesBlock == 32);
    __m256d unordered = _mm256_setzero_pd();
    std::size_t i = 0;
    for (std::size_t b = 0; i + ExtremesBlock <= N; i += ExtremesBlock, ++b) {
        __m256d v[8];
        for (int k = 0; k < 8; ++k) {
            v[k] = _mm256_loadu_pd(AValues + i + 4 * k);
            // The streaming store faults on an address that is not 32-byte aligned. Each step
            // advances by 32 bytes, so an aligned ADest keeps every store aligned.
            if constexpr (kStream)
                _mm256_stream_pd(ADest + i + 4 * k, v[k]);
            else
                _mm256_storeu_pd(ADest + i + 4 * k, v[k]);
        }
        __m256d lo[4], hi[4];
        for (int k = 0; k < 4; ++k) {
            lo[k] = _mm256_min_pd(v[2 * k], v[2 * k + 1]);
            hi[k] = _mm256_max_pd(v[2 * k], v[2 * k + 1]);
            unordered = _mm256_or_pd(unordered, _mm256_cmp_pd(v[2 * k], v[2 * k + 1], _CMP_UNORD_Q));
        }
        const __m256d l = _mm256_min_pd(_mm256_min_pd(lo[0], lo[1]), _mm256_min_pd(lo[2], lo[3]));
        const __m256d h = _mm256_max_pd(_mm256_max_pd(hi[0], hi[1]), _mm256_max_pd(hi[2], hi[3]));
        const __m128d l2 = _mm_min_pd(_mm256_castpd256_pd128(l), _mm256_extractf128_pd(l, 1));
        const __m128d h2 = _mm_max_pd(_mm256_castpd256_pd128(h), _mm256_extractf128_pd(h, 1));
        // The upper lane is brought down and compared with the lower: lanes 3, 1, 4, 2 fold to 3,
        // 1 and then to 1.
        _mm_store_sd(ALow + b, _mm_min_sd(l2, _mm_unpackhi_pd(l2, l2)));
        _mm_store_sd(AHigh + b, _mm_max_sd(h2, _mm_unpackhi_pd(h2, h2)));
    }
    // Streaming stores are weakly ordered; the fence puts them before any later store, such as one
    // telling another thread that the copy is ready.
    if constexpr (kStream) _mm_sfence();
    // Called before the mask is tested, so the tail is copied even when a block held a NaN.
    const bool rest = CopyRest(AValues, i, N, ADest);
    return rest && _mm256_movemask_pd(unordered) == 0;
}

// Copies of more than a few MB stream their stores when the destination
// allows it (32-byte aligned): no cache line is read just to be overwritten.
OWN_TARGET_AVX2 bool CopyBlockExtremesAvx2Any(const double* AValues, std::size_t N, double* ADest, double* ALow,
                                              double* AHigh)
{
    // 2^19 doubles are 4 MiB.
    if (N >= (std::size_t{1} << 19) && reinterpret_cast<std::uintptr_t>(ADest) % 32 == 0)
        return CopyBlockExtremesAvx2<true>(AValues, N, ADest, ALow, AHigh);
    return CopyBlockExtremesAvx2<false>(AValues, N, ADest, ALow, AHigh);
}

// Copies each block, then scans the copy while it is still in the cache. A block with a NaN leaves
// its ALow and AHigh entries unwritten.
bool CopyBlockExtremesBaseline(const double* AValues, std::size_t N, double* ADest, double* ALow, double* AHigh)
{
    bool plain = true;
    std::size_t i = 0;
    for (std::size_t b = 0; i + ExtremesBlock <= N; i += ExtremesBlock, ++b) {
        std::copy(AValues + i, AValues + i + ExtremesBlock, ADest + i);
        // The scan stands left of && so that it still runs for blocks after one with a NaN.
        plain = ExtremesBaseline(ADest + i, ExtremesBlock, ALow[b], AHigh[b]) && plain;
    }
    return CopyRest(AValues, i, N, ADest) && plain;
}

// Compares eight values per round and stops at the first round with a match. The compare is
// ordered, so a NaN matches nothing and searching for one returns N.
OWN_TARGET_AVX2 std::size_t FirstEqualAvx2(const double* AValues, std::size_t N, double AValue)
{
    std::size_t i = 0;
    const __m256d v = _mm256_set1_pd(AValue);
    for (; i + 8 <= N; i += 8) {
        const __m256d a = _mm256_cmp_pd(_mm256_loadu_pd(AValues + i), v, _CMP_EQ_OQ);
        const __m256d b = _mm256_cmp_pd(_mm256_loadu_pd(AValues + i + 4), v, _CMP_EQ_OQ);
        // Bit k stands for element i + k: matches at i + 5 and i + 6 give 0x60, whose lowest set
        // bit is 5. The zero test must come first, as __builtin_ctz is undefined for 0.
        const int found = _mm256_movemask_pd(a) | _mm256_movemask_pd(b) << 4;
        if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
    for (; i < N; ++i)
        if (AValues[i] == AValue) return i;
    return N;
}

std::size_t FirstEqualBaseline(const double* AValues, std::size_t N, double AValue)
{
    std::size_t i = 0;
    const __m128d v = _mm_set1_pd(AValue);
    for (; i + 4 <= N; i += 4) {
        const __m128d a = _mm_cmpeq_pd(_mm_loadu_pd(AValues + i), v);
        const __m128d b = _mm_cmpeq_pd(_mm_loadu_pd(AValues + i + 2), v);
        // Two bits from each vector, in element order, so the lowest set bit is again the first
        // match.
        const int found = _mm_movemask_pd(a) | _mm_movemask_pd(b) << 2;
        if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
    for (; i < N; ++i)
        if (AValues[i] == AValue) return i;
    return N;
}

} // namespace

bool PlainExtremes(const double* AValues, std::size_t N, double& AMin, double& AMax)
{
    // Both bodies read AValues[0] before any length check.
    if (N == 0) return false;
    static bool (*const chosen)(const double*, std::size_t, double&, double&) =
        HasAvx2() ? ExtremesAvx2 : ExtremesBaseline;
    return chosen(AValues, N, AMin, AMax);
}

// With N = 70, entries 0 and 1 of ALow and AHigh are for the two whole blocks and the last six
// values are only copied; below 32 values neither array is touched.
bool CopyBlockExtremes(const double* AValues, std::size_t N, double* ADest, double* ALow, double* AHigh)
{
    static bool (*const chosen)(const double*, std::size_t, double*, double*, double*) =
        HasAvx2() ? CopyBlockExtremesAvx2Any : CopyBlockExtremesBaseline;
    return chosen(AValues, N, ADest, ALow, AHigh);
}

std::size_t FirstEqual(const double* AValues, std::size_t N, double AValue)
{
    // A function-local static is initialised once, even under concurrent first calls, so the
    // processor check is not repeated.
    static std::size_t (*const chosen)(const double*, std::size_t, double) =
        HasAvx2() ? FirstEqualAvx2 : FirstEqualBaseline;
    return chosen(AValues, N, AValue);
}

} // namespace own
