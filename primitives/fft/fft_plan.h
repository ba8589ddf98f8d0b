#pragma once
// Making a record's plan: its kernels and split levels from the route table,
// then the tables those kernels read.

#include "primitives/binding/ipp_types.h"
#include "primitives/fft/fft_spec.h"

namespace own {

// The tables a record of 2^m points builds for the candidates of its cells
// (fft_routes.h): the four steps' plans (which then take every cell), the
// passes' table (of 2^m <= 512 points), the large plans' block (2^m >= 1024
// points: the blocked plan's when the first split level takes no rows, else
// the split levels', whose last rows are at most 2^11 points) with the bit
// reversal beside them, and the work's room for FirstPassesApart's data
// (`apart`, see FFTUsesApartRoom); none for kernels that make their own. `served` is false when the route of
// some candidate finds no table of its shape there (a rule out of its
// route's orders): the record is then not made.
struct FFTPlanTables {
    bool fourStep, passes, large, apart;
    bool served;
};
FFTPlanTables FFTTablesFor(const FFTCellCandidates& candidates, int m, const FFTSplitShape& split);

// Builds the kernels, the split levels and the tables of the 2^m-point
// complex plan (m >= 3) into the FFT record from a sine table of order
// sinOrder >= m, and sets the work size. The kernels are those the process
// chose for records of the kind and order (fft_choose.h), or, before it has,
// the route table's first candidates, with the tables of all candidates; a
// complex record then has its kernels chosen. Returns 0, -9, or -15 when a cell's
// route finds no tables at the order (see FFTTablesFor); tables already
// stored stay with the record for its release.
IppStatus FFTInitPlan(FFTSpecRecord* spec, int m, const double* sinTable, int sinOrder);

} // namespace own
