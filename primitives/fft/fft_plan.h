#pragma once
// Making a record's plan: its kernels and split levels from the route table,
// then the tables those kernels read.

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// Builds the kernels, the split levels and the tables of the 2^m-point
// complex plan (m >= 3) into the FFT spec record from a sine table of order
// sinOrder >= m, and sets the work size. Returns 0 or -9; tables already
// stored stay with the record for its release.
IppStatus FFTInitPlan(FFTSpecRecord* spec, int m, const double* sinTable, int sinOrder);

} // namespace own
