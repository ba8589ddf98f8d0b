#pragma once

#include <cstddef>

namespace own {

// The smallest and the largest of N values in one vectorised pass. False when
// N is 0 or a NaN is among the values: the callers' own rules for NaN then
// decide, which a vector minimum cannot follow.
bool PlainExtremes(const double* AValues, std::size_t N, double& AMin, double& AMax);

}  // namespace own
