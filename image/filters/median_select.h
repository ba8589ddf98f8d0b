#pragma once
// Branch-free selections shared by the median filters. They are written with
// min and max only, so the row loops that use them vectorise; every one gives
// the exact median of its arguments.

#include "primitives/binding/ipp_types.h"

#include <algorithm>

namespace own {

template <class T>
inline T Median3(T a, T b, T c)
{
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// The median of five: the middle of e and the two values that bound the
// median of the four others from below and above.
template <class T>
inline T Median5(T a, T b, T c, T d, T e)
{
    const T lowPair = std::max(std::min(a, b), std::min(c, d));
    const T highPair = std::min(std::max(a, b), std::max(c, d));
    return Median3(e, lowPair, highPair);
}

// Sorts three values ascending in place.
template <class T>
inline void Sort3(T& a, T& b, T& c)
{
    const T lo = std::min(std::min(a, b), c), mid = Median3(a, b, c), hi = std::max(std::max(a, b), c);
    a = lo, b = mid, c = hi;
}

// The median of nine values held as three ascending triples: the middle of the
// largest minimum, the median of the middles and the smallest maximum.
template <class T>
inline T MedianOfSortedTriples(T a0, T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8)
{
    const T lowest = std::max(std::max(a0, a3), a6);
    const T highest = std::min(std::min(a2, a5), a8);
    return Median3(lowest, Median3(a1, a4, a7), highest);
}

} // namespace own
