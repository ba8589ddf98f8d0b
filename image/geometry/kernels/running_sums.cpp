#include "image/geometry/kernels/running_sums.h"

#include "primitives/support/avx2_dispatch.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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
    for (int k = 0; k < m; ++k) out[k] = s + k * q;
}

OWN_AVX2_DISPATCHED(FillMultiples, (double s, double q, int m, double* out), MultiplesBody, (s, q, m, out))

} // namespace

double RunningSums(double start, double step, int n, double* out)
{
    double s = start; // out[j], as the loop sums it
    int j = 0;
    while (n - j >= 8) {
        const double q = (s + step) - s;
        int m = 0;
        if (std::isfinite(s) && std::isfinite(q) && std::fabs(s) >= 0x1p-1000 && q != 0.0) {
            // The stretch up to the end of s's interval that the sums head
            // for, or the rest of the row if shorter; checked, one less if
            // the estimate rounded up.
            const double lo = Binade(s), g = lo * 0x1p-52;
            const double room = (q > 0) == (s > 0) ? 2 * lo - g - std::fabs(s) : std::fabs(s) - lo - g;
            const double reach = std::floor(room / std::fabs(q));
            m = reach < n - j ? static_cast<int>(reach) : n - j;
            if (m >= 8 && !MultiplesHold(s, step, q, lo, m)) --m;
            if (m >= 8 && !MultiplesHold(s, step, q, lo, m)) m = 0;
        }
        if (m >= 8) {
            FillMultiples(s, q, m, out + j);
            s += m * q;
            j += m;
        } else {
            for (const int stop = j + 8; j < stop; ++j, s += step) out[j] = s;
        }
    }
    for (; j < n; ++j, s += step) out[j] = s;
    return s;
}
