#pragma once
// Infinity, NaN and pi as the primitives' tests feed and expect them.

#include <limits>
#include <numbers>

namespace primtest {

inline const double kInf = std::numeric_limits<double>::infinity();
inline const double kNaN = std::numeric_limits<double>::quiet_NaN();
inline const double kQNaN = kNaN;
inline constexpr long double kPi = std::numbers::pi_v<long double>;

} // namespace primtest
