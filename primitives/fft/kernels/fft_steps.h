#pragma once
// Complex FFTs of 32 to 2048 points for the baseline copy (sixteen registers
// of one complex value each). 32 points: a radix-4 step split in frequency
// into a stack array, every butterfly wholly in registers, then a radix-8
// step writing its outputs to their digit-reversed places, so no
// bit-reversal pass is made. From 64 points the steps take two values a pair
// of registers (fft_split_steps.h).

#include "primitives/binding/ipp_types.h"

namespace own {

// The unnormalised transform of the 2^m values at src into dst (src may be
// dst) for m = 5 to 11, in the baseline copy.
void FFTInStepsBaseline(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse);

} // namespace own
