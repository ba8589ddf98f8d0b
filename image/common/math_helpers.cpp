#include "image/common/math_helpers.h"

#include "primitives/support/crt.h"

#include <cmath>

namespace own {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double DegreesToRadians(double x)
{
    return static_cast<long double>(x) * kPi / static_cast<long double>(180.0f);
}

} // namespace

double FloorToDouble(double x) { return CRTFloor(x); }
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
