/*
 * Tabulates a three-lobed windowed sinc at steps of 0.01, then turns each fraction into six
 * normalized weights for the taps at offsets -2 to 3.
 */
#include "image/resize/resize.h"

#include <array>
#include <cmath>

namespace own {
namespace {

std::array<float, 301> MakeTable()
{
    std::array<float, 301> t{};
    const long double pi = 3.141592653589793238462643383279502884L;
    t[0] = 1.0f;
    // Starts past 0, where the formula would divide zero by zero.
    for (int i = 1; i < 300; ++i) {
        const long double x = i / 100.0L;
        t[static_cast<std::size_t>(i)] =
            static_cast<float>(3.0L * std::sin(pi * x) * std::sin(pi * x / 3.0L) / (pi * x * pi * x));
    }
    // sin(pi x) vanishes at the whole numbers; the table holds exact zeros there.
    t[100] = t[200] = t[300] = 0.0f;
    return t;
}

} // namespace

const std::array<float, 301> LanczosKernelTable = MakeTable();

void LanczosWeights(const float* fractions, int count, float* weights)
{
    for (int f = 0; f < count; ++f) {
        const long double t = fractions[f];
        long double raw[6], sum = 0;
        for (int j = 0; j < 6; ++j) {
            const long double x = j - 2 - t;
            // Strictly inside the bounds m stays below 300, so entry i + 1 exists.
            if (x <= -3 || x >= 3) {
                raw[j] = 0;
            } else {
                // The kernel is even; x = -0.125 gives m = 12.5, halfway between entries 12 and
                // 13.
                const long double m = std::fabs(x) * 100;
                const int i = static_cast<int>(m);
                raw[j] = LanczosKernelTable[i] +
                         (static_cast<long double>(LanczosKernelTable[i + 1]) - LanczosKernelTable[i]) * (m - i);
            }
            sum += raw[j];
        }
        // Interpolated values need not sum to one, so dividing keeps flat areas unchanged.
        for (int j = 0; j < 6; ++j)
            weights[6 * f + j] = static_cast<float>(raw[j] / sum);
    }
}

} // namespace own
