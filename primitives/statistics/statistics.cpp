#include "primitives/statistics/statistics.h"

#include <algorithm>
#include <cmath>

#include "primitives/statistics/plain_extremes.h"
#include "primitives/vectors/vector_loop.h"

namespace own {
namespace {

// Elements 4k and 4k+2 go to a, 4k+1 and 4k+3 to b; `whole` is where the last
// one to three elements begin.
struct GroupedSum {
    long double a = 0.0L;
    long double b = 0.0L;
    int whole = 0;
};

template <class T>
GroupedSum SumGroupsOfFour(const T* src, int len)
{
    GroupedSum s;
    s.whole = len & ~3;
    for (int i = 0; i < s.whole; i += 4) {
        s.a += src[i];
        s.a += src[i + 2];
        s.b += src[i + 1];
        s.b += src[i + 3];
    }
    return s;
}

// The 64f sum adds the tail to the first partial sum before joining the two.
long double Sum64f(const Ipp64f* src, int len)
{
    GroupedSum s = SumGroupsOfFour(src, len);
    for (int i = s.whole; i < len; ++i)
        s.a += src[i];
    return s.a + s.b;
}

// Min: an element replaces the running value unless it is >= it, so a NaN
// takes over and is replaced by the next element. Max: only a greater element
// replaces it, so a NaN never does. Ties keep the first occurrence.
template <bool kMinimum>
int ExtremeIndexByElement(const Ipp64f* src, int len)
{
    int best = 0;
    for (int i = 1; i < len; ++i) {
        const bool replace = kMinimum ? !(src[i] >= src[best]) : src[i] > src[best];
        if (replace) best = i;
    }
    return best;
}

// Long vectors are walked in chunks that stay in the first cache: one
// vectorised pass gives each chunk's extremes and keeps the first chunk
// that reaches each extreme, so the element the rule picks is looked for in
// that chunk alone, while it is still near, instead of in a second walk
// over the whole vector.
constexpr std::size_t kChunk = 4096;

struct FirstExtremes {
    double lo = 0.0, hi = 0.0;
    // Where the chunks that first reach them begin.
    std::size_t loChunk = 0, hiChunk = 0;
};

// False when a NaN is among the values (len > 0).
bool ChunkedExtremes(const Ipp64f* pSrc, std::size_t len, FirstExtremes& e)
{
    for (std::size_t at = 0; at < len; at += kChunk) {
        double lo = 0.0, hi = 0.0;
        if (!PlainExtremes(pSrc + at, std::min(kChunk, len - at), lo, hi)) return false;
        // Strictly beyond: an equal value (a zero of the other sign too)
        // comes later than the one already kept.
        if (at == 0 || lo < e.lo) {
            e.lo = lo;
            e.loChunk = at;
        }
        if (at == 0 || hi > e.hi) {
            e.hi = hi;
            e.hiChunk = at;
        }
    }
    return true;
}

// The first element equal to AValue, which the chunk at AChunk holds.
int FirstEqualInChunk(const Ipp64f* pSrc, std::size_t len, std::size_t AChunk, double AValue)
{
    return static_cast<int>(AChunk + FirstEqual(pSrc + AChunk, std::min(kChunk, len - AChunk), AValue));
}

// Without NaNs the rule comes down to the first element equal to the extreme
// (-0 and +0 are equal under it too), found far faster by the vectorised
// passes than by the element-by-element walk. When only the value is asked
// for, the element is needed just for a zero, whose sign is the first
// zero's.
template <bool kMinimum>
IppStatus Extreme(const Ipp64f* pSrc, int len, Ipp64f* pValue, int* pIndx)
{
    if (IppStatus st = loop::check(len, pSrc, pValue)) return st;
    const std::size_t n = static_cast<std::size_t>(len);
    FirstExtremes e;
    int best = 0;
    if (ChunkedExtremes(pSrc, n, e)) {
        const double extreme = kMinimum ? e.lo : e.hi;
        if (pIndx == nullptr && extreme != 0.0) {
            *pValue = extreme;
            return ippStsNoErr;
        }
        best = FirstEqualInChunk(pSrc, n, kMinimum ? e.loChunk : e.hiChunk, extreme);
    } else {
        best = ExtremeIndexByElement<kMinimum>(pSrc, len);
    }
    *pValue = pSrc[best];
    if (pIndx != nullptr) *pIndx = best;
    return ippStsNoErr;
}

// Both extremes from one vectorised pass; the chunks that first reach them
// give an index asked for, or a zero's sign, as for one extreme.
IppStatus Extremes(const Ipp64f* pSrc, int len, Ipp64f* pMin, int* pMinIndx, Ipp64f* pMax, int* pMaxIndx)
{
    if (IppStatus st = loop::check(len, pSrc, pMin, pMax)) return st;
    const std::size_t n = static_cast<std::size_t>(len);
    FirstExtremes e;
    int low = 0, high = 0;
    if (ChunkedExtremes(pSrc, n, e)) {
        low = pMinIndx == nullptr && e.lo != 0.0 ? -1 : FirstEqualInChunk(pSrc, n, e.loChunk, e.lo);
        high = pMaxIndx == nullptr && e.hi != 0.0 ? -1 : FirstEqualInChunk(pSrc, n, e.hiChunk, e.hi);
    } else {
        low = ExtremeIndexByElement<true>(pSrc, len);
        high = ExtremeIndexByElement<false>(pSrc, len);
    }
    *pMin = low < 0 ? e.lo : pSrc[low];
    *pMax = high < 0 ? e.hi : pSrc[high];
    if (pMinIndx != nullptr) *pMinIndx = low;
    if (pMaxIndx != nullptr) *pMaxIndx = high;
    return ippStsNoErr;
}

// The sum of x[i] - first in doubles: eight partial sums, which keep the
// first pass as fast as the memory. Not finite when an element is not, or
// when the differences pass the largest double.
double SumOfDifferences(const Ipp64f* x, int len, double first)
{
    double s[8] = {};
    const int whole = len & ~7;
    for (int i = 0; i < whole; i += 8)
        for (int k = 0; k < 8; ++k)
            s[k] += x[i + k] - first;
    for (int i = whole; i < len; ++i)
        s[0] += x[i] - first;
    return ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
}

// The same in extended precision, whose range no sum of doubles leaves.
long double ExtendedSumOfDifferences(const Ipp64f* x, int len, long double first)
{
    long double s0 = 0.0L, s1 = 0.0L;
    const int whole = len & ~1;
    for (int i = 0; i < whole; i += 2) {
        s0 += x[i] - first;
        s1 += x[i + 1] - first;
    }
    if (whole < len) s0 += x[whole] - first;
    return s0 + s1;
}

} // namespace

IppStatus ippsSum_64f(const Ipp64f* pSrc, int len, Ipp64f* pSum)
{
    if (IppStatus st = loop::check(len, pSrc, pSum)) return st;
    *pSum = static_cast<Ipp64f>(Sum64f(pSrc, len));
    return ippStsNoErr;
}

IppStatus ippsMean_64f(const Ipp64f* pSrc, int len, Ipp64f* pMean)
{
    if (IppStatus st = loop::check(len, pSrc, pMean)) return st;
    *pMean = static_cast<Ipp64f>(Sum64f(pSrc, len) / len);
    return ippStsNoErr;
}

IppStatus ippsMean_32f(const Ipp32f* pSrc, int len, Ipp32f* pMean, IppHintAlgorithm)
{
    if (IppStatus st = loop::check(len, pSrc, pMean)) return st;
    // Unlike the 64f sum, the single-precision mean joins the partial sums
    // first and adds the tail to the total.
    const GroupedSum s = SumGroupsOfFour(pSrc, len);
    long double total = s.a + s.b;
    for (int i = s.whole; i < len; ++i)
        total += pSrc[i];
    *pMean = static_cast<Ipp32f>(total / len);
    return ippStsNoErr;
}

// Two passes: the mean, then the squares of the deviations from it, in
// extended precision. The sum of squares less the squared sum would cancel
// every digit of data whose mean is large beside their spread. The mean is the
// first element plus the mean of the differences from it, so that constant
// data deviate by exactly 0; an error of the mean far below the spread adds
// only its square to the result. A NaN or an infinity makes the mean, and so
// the deviation, a NaN.
IppStatus ippsStdDev_64f(const Ipp64f* pSrc, int len, Ipp64f* pStdDev)
{
    if (IppStatus st = loop::check(len, pSrc, pStdDev)) return st;
    if (len < 2) return ippStsSizeErr;
    const long double n = len;
    const double first = pSrc[0];
    const double sum = SumOfDifferences(pSrc, len, first);
    const long double mean = first + (std::isfinite(sum) ? sum : ExtendedSumOfDifferences(pSrc, len, first)) / n;
    long double q0 = 0.0L, q1 = 0.0L;
    const int whole = len & ~3;
    for (int i = 0; i < whole; i += 4) {
        const long double e0 = pSrc[i] - mean, e1 = pSrc[i + 1] - mean;
        const long double e2 = pSrc[i + 2] - mean, e3 = pSrc[i + 3] - mean;
        q0 += e0 * e0 + e2 * e2;
        q1 += e1 * e1 + e3 * e3;
    }
    for (int i = whole; i < len; ++i) {
        const long double e = pSrc[i] - mean;
        q0 += e * e;
    }
    *pStdDev = static_cast<Ipp64f>(std::sqrt((q0 + q1) / (n - 1.0L)));
    return ippStsNoErr;
}

IppStatus ippsMin_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin) { return Extreme<true>(pSrc, len, pMin, nullptr); }

IppStatus ippsMax_64f(const Ipp64f* pSrc, int len, Ipp64f* pMax) { return Extreme<false>(pSrc, len, pMax, nullptr); }

IppStatus ippsMinIndx_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin, int* pIndx)
{
    return Extreme<true>(pSrc, len, pMin, pIndx);
}

IppStatus ippsMaxIndx_64f(const Ipp64f* pSrc, int len, Ipp64f* pMax, int* pIndx)
{
    return Extreme<false>(pSrc, len, pMax, pIndx);
}

IppStatus ippsMinMax_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin, Ipp64f* pMax)
{
    return Extremes(pSrc, len, pMin, nullptr, pMax, nullptr);
}

IppStatus ippsMinMaxIndx_64f(const Ipp64f* pSrc, int len, Ipp64f* pMin, int* pMinIndx, Ipp64f* pMax, int* pMaxIndx)
{
    return Extremes(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}

} // namespace own
