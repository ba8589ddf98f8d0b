#pragma once
// Complex transforms of 2^17 points and more, in four steps over two smaller plans: N = N1 * N2, the N2 interleaved
// sequences x[N2 n1 + n2] transformed as rows of N1 (taken a few side by side
// from the source), multiplied by W_N^(n2 k1) into the destination, then the
// destination's N1 columns of N2 transformed in place, a few side by side.
// Each step moves whole cache lines of the large arrays and runs its small
// transforms on copies in the work buffer, within the second-level cache.

#include <cstddef>

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// The orders the four steps serve (the work size they need stays an int).
inline constexpr int kFFTFourStepMinOrder = 17;
inline constexpr int kFFTFourStepMaxOrder = 26;

// Makes the record of a complex plan of 2^order points without scaling from
// a sine table of order sinOrder >= order: the four steps' row and column
// plans, made by the one who makes records.
using FFTPlanMaker = IppStatus (*)(FFTSpecRecord** plan, int order, const double* sinTable, int sinOrder);

// Builds the plan of a 2^order-point complex transform (an order the four
// steps serve) into the record (its fourStep) from a sine table of order
// sinOrder >= order, and raises the record's work size to what the steps
// need. Returns 0 or -9; what was built stays with the record for its release.
IppStatus FFTFourStepInit(FFTSpecRecord* spec, int order, const double* sinTable, int sinOrder, FFTPlanMaker makePlan);

// The transform of the 2^order values of src into dst (another array, not
// overlapping, or src itself), in natural order, scaled when the direction's
// flag is set; work holds the record's work size. In place the second step
// transforms the first one's results where they lie, and the result is
// transposed into place after, with the same bits.
extern const FFTKernel kFFTFourStep;

// The inverse of a real record whose half-length plan runs in four steps,
// from its packed spectrum (X[0] the real part of spectrum[0], X[N/2] xHalf)
// into dst, another array: the first step gathers the half-length sequences
// recombining them from the spectrum (the bits of RealRecombInv and the four
// steps apart), so that no pass recombines and none transposes.
void FFTFourStepRealInverse(const FFTSpecRecord* spec, const Ipp64fc* spectrum, double xHalf, Ipp64fc* dst, void* work);

} // namespace own
