#pragma once

#include <cstddef>

namespace own {

// The smallest and the largest of N values in one vectorised pass. False when
// N is 0 or a NaN is among the values: the callers' own rules for NaN then
// decide, which a vector minimum cannot follow.
bool PlainExtremes(const double* AValues, std::size_t N, double& AMin, double& AMax);

// Copies N values to ADest and gives the smallest and the largest of every
// ExtremesBlock of them (N / ExtremesBlock blocks; the values after the
// last whole block are only copied) into ALow and AHigh, in the one pass the
// copy makes. False when a NaN is among the N values (the values are copied
// all the same; the blocks' extremes then mean nothing). Copies of several
// MB write past the caches, as the values are read again much later.
constexpr std::size_t ExtremesBlock = 32;
bool CopyBlockExtremes(const double* AValues, std::size_t N, double* ADest, double* ALow, double* AHigh);

// The index of the first of N values equal to AValue (-0 and +0 equal), N
// when none is.
std::size_t FirstEqual(const double* AValues, std::size_t N, double AValue);

} // namespace own
