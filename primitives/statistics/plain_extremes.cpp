#include "primitives/statistics/plain_extremes.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace own {

bool PlainExtremes(const double* AValues, std::size_t N, double& AMin, double& AMax)
{
    if (N == 0) return false;
    std::size_t i = 0;
    double lo = AValues[0], hi = AValues[0];
    bool nan = lo != lo;
#if defined(__SSE2__)
    // Two pairs of lanes at a time; NaNs are looked for on their own, so the
    // vector minimum's rule for them does not matter.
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
    lo = std::min(lanes[0], lanes[1]);
    _mm_storeu_pd(lanes, _mm_max_pd(hi0, hi1));
    hi = std::max(lanes[0], lanes[1]);
    nan = nan || _mm_movemask_pd(unordered) != 0;
#endif
    for (; i < N; ++i) {
        const double v = AValues[i];
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
        nan = nan || v != v;
    }
    if (nan) return false;
    AMin = lo;
    AMax = hi;
    return true;
}

}  // namespace own
