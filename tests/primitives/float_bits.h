#pragma once
// The bit pattern of a double, for tests that tell -0 from +0 and one NaN
// payload from another.

#include <bit>
#include <cstdint>

namespace float_bits {

inline std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

} // namespace float_bits
