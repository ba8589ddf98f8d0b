#pragma once
// Complex FFTs of 32 to 512 points in natural order, held in AVX-512
// registers: 4 x 8, 8 x 8, 16 x 8, 16 x 16 and 16 x 32 values (the larger
// three through memory between the steps), a column transform down the
// registers, one twiddle product, a transpose and a second column transform,
// with no bit-reversal pass and no table walk.

#include "primitives/binding/ipp_types.h"

namespace own {

// The unnormalised transform of the 2^m values at src into dst (src may be
// dst) for m = 5 to 9, on a processor with AVX-512. At 2^9, `placed` takes
// the copy made for the source's and the destination's line skews, else the
// one for data on lines, which takes any placement.
void FFTInRegisters(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse, bool placed);

} // namespace own
