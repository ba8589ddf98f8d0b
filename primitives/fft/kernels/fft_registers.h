#pragma once
// Complex FFTs of 32 to 512 points in natural order, held in vector
// registers: Rows x Width values (4 x 8 up to 16 x 32) through memory between
// the two steps, a column transform down the registers, one twiddle product,
// a transpose and a second column transform, with no bit-reversal pass and no
// table walk. The kernel is written once for any vector width: AVX-512 runs it
// on four complex values a register (32 and 64 points wholly in registers),
// AVX2 on two up to 128 points; from 256 points (to 2048) the AVX2 copy takes
// radix steps whose values fit its sixteen registers. The baseline copy, one
// value a register, takes the radix-8 steps of fft_steps.h instead.

#include "primitives/binding/ipp_types.h"

namespace own {

// The unnormalised transform of the 2^m values at src into dst (src may be
// dst) for m = 5 to 9 (to 11 on the AVX2 copy, in radix steps). At 2^9 on
// AVX-512, `placed` takes the copy made for the source's and the
// destination's line skews, else the one for data on lines, which takes any
// placement.
void FFTInRegisters(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse, bool placed);

} // namespace own
