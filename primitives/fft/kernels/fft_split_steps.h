#pragma once
// Complex FFTs of 64 to 2048 points for the baseline copy (one complex value
// a register, sixteen registers): radix-8 steps (radix 4 where the order asks;
// at 128 points a sixteen-point first step, in two four-point halves that meet
// in a block on the stack) split in frequency, each a pass over a stack array, that
// take two values at once as a pair of registers, one of their real parts and
// one of their imaginary parts (fft_split.h). There a product by a twiddle is
// four multiplies and two adds for the two values and a rotation by +-i costs
// nothing, for one shuffle a value where the source is split into pairs, one
// where the last step gathers its pairs, and one where its results are joined
// again. (At 32 points those shuffles cost more than the form saves:
// fft_steps.h.) The last
// step writes its outputs to their digit-reversed places, so no bit-reversal
// pass is made. The inverse runs the forward's steps on the values with their
// real and imaginary parts traded.

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_cells.h"

namespace own {

// The transforms of 2^6 to 2^11 points in the baseline copy as cell kernels,
// by order.
extern const FFTKernel kFFTSplitStepsBaseline[6];

// The unnormalised transform of the 2^m values at src into dst (src may be
// dst) for m = 6 to 11, for the rows of larger plans.
void FFTInSplitStepsBaseline(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse);

// The same for m = 8 to 11 of the values src[0], src[stride], src[2 stride],
// ... (dst apart from them): a row of a larger transform taken straight from
// its source, with no gather into an array first.
void FFTStridedInSplitStepsBaseline(const Ipp64fc* src, std::size_t stride, Ipp64fc* dst, int m, bool inverse);

} // namespace own
