#pragma once
// Complex FFTs of 32 to 512 points for the baseline copy (one complex value
// a register, sixteen registers): radix-8 steps (radix 4 or 2 where the order
// asks) split in frequency, each a pass over the values in a stack array,
// every butterfly wholly in registers; the last step writes its outputs to
// their digit-reversed places, so no bit-reversal pass is made.

#include "primitives/binding/ipp_types.h"

namespace own {

// The unnormalised transform of the 2^m values at src into dst (src may be
// dst) for m = 5 to 9, in the baseline copy.
void FFTInStepsBaseline(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse);

} // namespace own
