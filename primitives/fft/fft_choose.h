#pragma once
// The kernels a record's cells run, measured on this processor: where the
// route table gives a cell more than one candidate (fft_routes.h), the first
// record of its kind (complex or real) and order in the process times them
// all and keeps the fastest; every later record of that kind and order takes
// the same kernels, so a cell runs one route for the life of the process.

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// The kernels the process chose for records of the record's kind and order,
// or null while it has chosen none.
const FFTCells* FFTChosenCells(const FFTSpecRecord* spec);

// Gives the record, made with the tables of every candidate of its cells
// (FFTInitPlan), the process's kernels for its kind and order, choosing them
// first if it has none: each cell with several candidates runs each of them
// a few times on data at the cell's places, with a work buffer of the
// record's work size (allocated beside the data while it times), and keeps
// the fastest. Concurrent records of one kind and order wait for one choice.
// 0, or -9 when the data to time on cannot be allocated (nothing is chosen
// then).
IppStatus FFTChooseKernels(FFTSpecRecord* spec);

// Forgets the process's choices: the next record of each kind and order is
// made with the tables of every candidate and chooses again. For tests that
// run every candidate on such a record, while no other thread makes one.
void FFTForgetChoices();

} // namespace own
