#pragma once
// Complex FFTs of 32 to 2048 points for the baseline copy (sixteen registers
// of one complex value each). 32 points: a radix-4 step split in frequency
// into a stack array, every butterfly wholly in registers, then a radix-8
// step writing its outputs to their digit-reversed places, so no
// bit-reversal pass is made. From 64 points the steps take two values a pair
// of registers (fft_split_steps.h).

#include "primitives/fft/fft_cells.h"

namespace own {

// The 32-point transform of the baseline copy as a cell kernel.
extern const FFTKernel kFFTSteps32Baseline;

} // namespace own
