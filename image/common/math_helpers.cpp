#include "image/common/math_helpers.h"

#include "primitives/support/crt.h"

#include <cmath>
#include <cstdint>

namespace own {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double DegreesToRadians(double x) { return static_cast<long double>(x) * kPi / static_cast<long double>(180.0f); }

} // namespace

double FloorToDouble(double x)
{
    // The floor as a 32-bit integer: the integer keeps only its low 32 bits, so
    // only a whole number in the int32 range comes back equal to x.
    if (std::isnan(x)) return -2147483648.0;
    const double whole = std::floor(x);
    const double low = std::fmod(whole, 4294967296.0); // exact; the sign of whole
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(low));
    return static_cast<double>(static_cast<std::int32_t>(bits));
}
double PowerDouble(double x, double y)
{
    return static_cast<double>(std::pow(static_cast<long double>(x), static_cast<long double>(y)));
}
double SinDouble(double x) { return CRTSin(x); }
double CosDouble(double x) { return CRTCos(x); }
double SqrtDouble(double x) { return CRTSqrt(x); }
double LogDouble(double x) { return CRTLog(x); }
double SinDegrees(double x) { return static_cast<double>(std::sin(DegreesToRadians(x))); }
double CosDegrees(double x) { return static_cast<double>(std::cos(DegreesToRadians(x))); }

} // namespace own
