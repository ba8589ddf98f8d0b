#pragma once
// The two passes of the 8-bit cubic resize over whole rows. The cubic's value
// is defined by its evaluation in x87 extended precision (CubicValue): the
// horizontal pass rounds it to a float, the vertical one to a byte. The rows
// here evaluate it as four weights times four taps, in double (the vector
// form of the vertical pass in float, with a wider margin), where the vector
// units take four or eight values a step, and keep that result only where it
// provably rounds as the extended evaluation would:
//
// - the weights sum to at most 1.64 in magnitude over every fraction in
//   [-1, 2], so a horizontal value stays under 420 and a vertical one under
//   690; the double sum of four products then lies within 2^-41 of the exact
//   real value, and the extended evaluation within 2^-50 of it;
// - rounding is monotonic, so where the value minus and plus a margin well
//   above that (kColumnMargin, kRowMargin) round to the same float or byte,
//   the extended evaluation, which lies between them, rounds there too;
// - elsewhere (a value within the margin of a rounding boundary, rare) the
//   extended evaluation itself is made.

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace own::resize_cubic {

// The cubic through four taps a, b, c, d (offsets -1, 0, 1, 2) at fraction t
// from b, with coeff = (t - 1) t (1 + t) / 6 given as the caller rounds it.
inline long double CubicValue(long double a, long double b, long double c, long double d, long double t,
                              long double coeff)
{
    return a + (1 + t) * (b - a) + (t * (1 + t) / 2) * (c - 2 * b + a) + coeff * (d - 3 * c + 3 * b - a);
}

// The byte a vertical value rounds to: half up (by a hair more than half),
// clamped to 0 .. 255.
inline std::uint8_t RoundCubic8u(long double v)
{
    const long double n = std::trunc(v + 0.5000001L);
    if (n > 255) return 255;
    if (n < 0) return 0;
    return static_cast<std::uint8_t>(n);
}

// The four weights of the taps at offsets -1 .. 2 that CubicValue gives for
// (t, coeff), each rounded to double.
void TapWeights(long double t, long double coeff, double* weights);

// The horizontal pass of one source row of `channels` (1, 3 or 4) channels in
// pixels of as many bytes: out[v] = float(CubicValue(taps of value v)) for the
// `width * channels` values, pixel i taking its taps around row pixel
// index[i] with fraction frac[i] and coeff (t - 1) t (1 + t) / 6 of t =
// frac[i] in extended precision. `weights` holds the four weights of every
// value (TapWeights of its pixel) in four arrays of `planeLength` doubles.
void CubicColumns8u(int channels, const std::uint8_t* row, const int* index, const float* frac, const double* weights,
                    std::size_t planeLength, int width, float* out);

// The vertical pass: out[v] = RoundCubic8u(CubicValue(r[0][v] .. r[3][v], t,
// coeff)) for `count` values, `weights` being TapWeights(t, coeff).
void CubicRows8u(const float* const* rows, const double* weights, long double t, long double coeff, std::uint8_t* out,
                 std::size_t count);

} // namespace own::resize_cubic
