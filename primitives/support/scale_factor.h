#pragma once
// The scale-factor rule of the integer entry points whose names end in Sfs.
// An exact integer result r (computed wide enough: 32 bits for 8- and 16-bit
// elements, 64 bits for 32-bit elements) is divided by 2^sf with rounding to
// nearest, ties to even (sf > 0), or multiplied by 2^-sf (sf < 0), and then
// saturated to the destination type. A left shift never overflows on the way:
// the value is saturated, shifted and saturated again.

#include <cmath>
#include <cstdint>
#include <limits>

namespace own {

template <typename T>
constexpr T Saturate(std::int64_t v)
{
    constexpr std::int64_t lo = std::numeric_limits<T>::min();
    constexpr std::int64_t hi = std::numeric_limits<T>::max();
    return static_cast<T>(v < lo ? lo : (v > hi ? hi : v));
}

// r / 2^sf rounded to nearest with ties to even, for sf >= 1 and |r| <= 2^62.
// The arithmetic shift makes the rule hold for negative r too (-1.5 -> -2,
// -0.5 -> 0, 2.5 -> 2).
constexpr std::int64_t ShiftRoundTiesEven(std::int64_t r, int sf)
{
    if (sf >= 63) return 0; // |r / 2^sf| <= 1/2, and a tie goes to the even 0
    const std::int64_t half = std::int64_t{1} << (sf - 1);
    return (r + half - 1 + ((r >> sf) & 1)) >> sf;
}

// The Sfs result for the exact integer result r (|r| <= 2^62).
template <typename T>
constexpr T ScaleSfs(std::int64_t r, int sf)
{
    if (sf > 0) return Saturate<T>(ShiftRoundTiesEven(r, sf));
    const T v = Saturate<T>(r);
    if (sf == 0 || v == 0) return v;
    // Compared before negating: -sf would overflow for the least int.
    if (sf <= -32) return v > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return Saturate<T>(static_cast<std::int64_t>(v) * (std::int64_t{1} << -sf));
}

// Rounds a quotient of the Div forms to the nearest integer with ties to even:
// a non-negative q as trunc(q + 0.5), a negative q as trunc(q - 0.5), and an odd
// result that came from an exact tie moved by 1 towards zero.
inline long double RoundQuotientTiesEven(long double q)
{
    if (q >= 0) {
        const long double s = q + 0.5L;
        long double t = std::trunc(s);
        if (t == s && std::fmod(t, 2.0L) != 0) t -= 1;
        return t;
    }
    const long double s = q - 0.5L;
    long double t = std::trunc(s);
    if (t == s && std::fmod(t, 2.0L) != 0) t += 1;
    return t;
}

} // namespace own
