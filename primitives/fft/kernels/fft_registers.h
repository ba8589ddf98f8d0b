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
#include "primitives/fft/fft_cells.h"

namespace own {

// The transforms in registers as cell kernels, by order from 2^5: the
// AVX-512 copy's to 2^9 (its 2^9 made for data on lines, which takes any
// placement), the AVX2 copy's to 2^11.
extern const FFTKernel kFFTRegistersAvx512[5];
extern const FFTKernel kFFTRegistersAvx2[7];
// 2^9 on AVX-512 from a source 16, 32 or 48 bytes into a line: a copy per
// source skew and destination skew (see fft_kernels::LineSkew).
extern const FFTKernel kFFTPlaced512Avx512;
// 2^7 on AVX2 from a source an odd number of values into a line, its column
// pairs taken from the second value on, so that no load crosses a line.
extern const FFTKernel kFFTShifted128Avx2;

// The unnormalised transform of 2^m points, 512 (m = 9) or 1024 (m = 10), of
// the AVX2 copy, for the rows of larger plans (src may be dst).
void FFTStepsRowAvx2(const Ipp64fc* src, Ipp64fc* dst, int m, bool inverse);

} // namespace own
