/*
 * Passes heap requests to malloc and free, and evaluates the mathematical functions in long double
 * before narrowing; the floor alone goes through a 32-bit integer.
 */
#include "primitives/support/crt.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace own {

void* CRTMalloc(std::size_t size) { return std::malloc(size); }

void CRTFree(void* address) { std::free(address); }

double CRTFloor(double x)
{
    // Written as a negated range test so that a NaN leaves here too; converting it or an
    // out-of-range value to an integer would be undefined.
    if (!(x >= -2147483648.0 && x < 2147483648.0)) return std::floor(x);
    std::int32_t i = static_cast<std::int32_t>(x); // truncates towards zero
    // -2.5 truncates to -2, which is above x, and becomes -3; 2.5 stays 2.
    if (static_cast<double>(i) > x) --i;
    return static_cast<double>(i);
}

double CRTSin(double x) { return static_cast<double>(std::sin(static_cast<long double>(x))); }

double CRTCos(double x) { return static_cast<double>(std::cos(static_cast<long double>(x))); }

double CRTSqrt(double x) { return static_cast<double>(std::sqrt(static_cast<long double>(x))); }

double CRTExp(double x) { return static_cast<double>(std::exp(static_cast<long double>(x))); }

double CRTLog(double x) { return static_cast<double>(std::log(static_cast<long double>(x))); }

double CRTAtan2(double y, double x)
{
    return static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
}

} // namespace own
