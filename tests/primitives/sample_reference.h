#pragma once
// Independent references for the scaled integer sample entry points: exact
// rational arithmetic in 64-bit integers, rounding to nearest with ties to even;
// and, for results up to 2^63, the same rule in extended precision.

#include <cmath>
#include <cstdint>
#include <limits>

namespace sample_reference {

// n / d (d > 0) rounded to nearest, ties to even, by floor division.
inline std::int64_t RoundQuotient(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    std::int64_t rem = n % d;
    if (rem < 0) {
        q -= 1;
        rem += d;
    }
    if (2 * rem > d || (2 * rem == d && (q & 1) != 0)) q += 1;
    return q;
}

template <class T>
T Saturate(std::int64_t v)
{
    if (v < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    if (v > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// r * 2^-sf, rounded and saturated to T; |r| < 2^40.
template <class T>
T Scaled(std::int64_t r, int sf)
{
    if (sf >= 45) return 0;
    if (sf >= 0) return Saturate<T>(RoundQuotient(r, std::int64_t{1} << sf));
    if (r == 0) return 0;
    if (sf < -20) return r > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return Saturate<T>(r * (std::int64_t{1} << -sf));
}

// 2^-sf * n / d (d != 0), rounded and saturated to T; |n|, |d| <= 2^16.
template <class T>
T ScaledQuotient(std::int64_t n, std::int64_t d, int sf)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    if (sf >= 40) return 0;
    if (sf <= -40) return n == 0 ? 0 : (n > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min());
    if (sf >= 0) return Saturate<T>(RoundQuotient(n, d << sf));
    return Saturate<T>(RoundQuotient(n << -sf, d));
}

// r * 2^-sf in extended precision (exact for |r| < 2^63), rounded by the FPU's
// default ties-to-even mode, clamped to T. Any r of 32-bit operands and any sf.
template <class T>
T ScaledExtended(long double r, int sf)
{
    const long double rounded = std::nearbyint(std::ldexp(r, -sf));
    const long double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    return static_cast<T>(rounded < lo ? lo : (rounded > hi ? hi : rounded));
}

} // namespace sample_reference
