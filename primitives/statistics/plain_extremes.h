#pragma once

#include <cstddef>

namespace own {

// The smallest and the largest of N values in one vectorised pass. False when
// N is 0 or a NaN is among the values: the callers' own rules for NaN then
// decide, which a vector minimum cannot follow.
bool PlainExtremes(const double* AValues, std::size_t N, double& AMin, double& AMax);

// The index of the first of N values equal to AValue (-0 and +0 equal), N
// when none is.
std::size_t FirstEqual(const double* AValues, std::size_t N, double AValue);

}  // namespace own
