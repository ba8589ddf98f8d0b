#include "image/geometry/kernels/running_sums.h"

#include "primitives/support/simd_dispatch.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace {

// Whether the sums from s by step, the 1st to the m-th, are exactly s + k q:
// s normal, q a whole multiple of the spacing g of s's power-of-two
// interval [lo, 2 lo), step - q under half of g (no tie), and s + q and
// s + m q of s's sign, between lo + g and 2 lo - g. Then each exact sum of a
// value on that grid and step lies within g / 2 of the next multiple, inside
// the interval, and rounds to it; s + k q is exact there.
// The power of two at or under |s| (s normal).
double Binade(double s)
{
    std::uint64_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    bits &= 0x7ff0000000000000u;
    double lo;
    std::memcpy(&lo, &bits, sizeof lo);
    return lo;
}

bool MultiplesHold(double s, double step, double q, double lo, int m)
{
    const double g = lo * 0x1p-52, units = q / g;
    if (!(std::trunc(units) == units) || !(std::fabs(step - q) < 0.5 * g)) return false;
    const double first = s + q, last = s + m * q;
    const bool sameSign = s > 0 ? first > 0 && last > 0 : first < 0 && last < 0;
    const double a = std::fabs(first), b = std::fabs(last);
    return sameSign && a >= lo + g && a <= 2 * lo - g && b >= lo + g && b <= 2 * lo - g;
}

OWN_ALWAYS_INLINE void MultiplesBody(double s, double q, int m, double* out)
{
    for (int k = 0; k < m; ++k)
        out[k] = s + k * q;
}

OWN_DISPATCHED(FillMultiplesNarrow, (double s, double q, int m, double* out), MultiplesBody, (s, q, m, out))

// The same sums eight at a time on AVX-512: k counts in doubles (whole
// numbers, exact), and each value is s + k q as the plain loop rounds it.
OWN_TARGET_AVX512 void FillMultiplesWide(double s, double q, int m, double* out)
{
    __m512d k = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512d start = _mm512_set1_pd(s), step = _mm512_set1_pd(q), eight = _mm512_set1_pd(8);
    int j = 0;
    for (; j + 8 <= m; j += 8, k = _mm512_add_pd(k, eight))
        _mm512_storeu_pd(out + j, _mm512_add_pd(start, _mm512_mul_pd(k, step)));
    for (; j < m; ++j)
        out[j] = s + j * q;
}

void FillMultiples(double s, double q, int m, double* out)
{
    static void (*const chosen)(double, double, int, double*) =
        ::own::HasAvx512() ? FillMultiplesWide : FillMultiplesNarrow;
    chosen(s, q, m, out);
}

// The stretch of sums from s over which the multiples hold, up to the end
// of s's interval that the sums head for; none under eight.
void FindStretch(double s, double step, RunningSum& sum)
{
    sum.stretch = 0;
    const double q = (s + step) - s;
    if (!std::isfinite(s) || !std::isfinite(q) || !(std::fabs(s) >= 0x1p-1000) || q == 0.0) return;
    const double lo = Binade(s), g = lo * 0x1p-52;
    const double room = (q > 0) == (s > 0) ? 2 * lo - g - std::fabs(s) : std::fabs(s) - lo - g;
    const double reach = std::floor(room / std::fabs(q));
    // Checked, one less if the estimate rounded up.
    int m = reach < 0x1p30 ? static_cast<int>(reach) : 1 << 30;
    if (m >= 8 && !MultiplesHold(s, step, q, lo, m)) --m;
    if (m >= 8 && MultiplesHold(s, step, q, lo, m)) {
        sum.q = q;
        sum.stretch = m;
    }
}

} // namespace

void NextSums(RunningSum& sum, double step, int n, double* out)
{
    double s = sum.value; // out[j], as the loop sums it
    int j = 0;
    while (j < n) {
        if (sum.stretch == 0) {
            if (n - j >= 8) FindStretch(s, step, sum);
            if (sum.stretch == 0) {
                for (const int stop = n - j < 8 ? n : j + 8; j < stop; ++j, s += step)
                    out[j] = s;
                continue;
            }
        }
        const int m = sum.stretch < n - j ? sum.stretch : n - j;
        FillMultiples(s, sum.q, m, out + j);
        s += m * sum.q;
        sum.stretch -= m;
        j += m;
    }
    sum.value = s;
}

double RunningSums(double start, double step, int n, double* out)
{
    RunningSum sum{start};
    NextSums(sum, step, n, out);
    return sum.value;
}
