#pragma once
// Which code runs a transform: the one place that decides. The rule tables in
// fft_routes.cpp give every cell of a record its kernel (see fft_cells.h) and
// the record its split levels, by order, placement, in place or not and the
// copy the processor runs; a transform only looks its cell up.

#include "primitives/fft/fft_cells.h"
#include "primitives/support/simd_dispatch.h"

namespace own {

// The copies the dispatched kernels run on this processor (lowered by
// OWN_SIMD_LIMIT): the level the route table is read for.
SimdLevel FFTCopyLevel();

// The kernels that can serve each cell of the complex plan of 2^m points
// (m >= 3) and, for a real record (realOrder = m + 1; 0 for a complex one), of
// its real pipelines, where the dispatched kernels run the copies of `level`:
// every rule that holds for the cell, in the table's order, each kernel once,
// but those that read tables the first does not (their record would build
// more than the table's own choice) or tables with no shape at the order
// (the first stays, so that the record is refused if its tables have none).
void FFTListCandidates(FFTCellCandidates& candidates, int m, int realOrder, SimdLevel level);

// The first candidate of every cell (the table's own choice) and, for a real
// record, the half-length kernel each way runs (FFTSetRealHalves).
void FFTChooseCells(FFTCells& cells, int m, int realOrder, SimdLevel level);
void FFTFirstCandidates(FFTCells& cells, const FFTCellCandidates& candidates, bool real);

// The half-length kernel each real way of the cells runs, from their complex
// kernels and real ways.
void FFTSetRealHalves(FFTCells& cells);

// The tables a kernel of the route reads from its record, and whether a record
// of 2^m points with the split levels has tables of that kind: the passes'
// (m <= 9), the blocked plan's (m of 10 or 11 with no split level), the split
// levels' (levels that end in rows of at most 2^11 points), the four steps'
// (from their first order), or none.
enum class FFTTables : unsigned char { Nothing, Passes, Blocked, Split, FourStep };
FFTTables FFTTablesOf(FFTRoute route);
bool FFTTablesHaveShape(FFTTables tables, int m, const FFTSplitShape& split);

// The levels of the large plan of 2^m points (m >= 10) for those copies.
FFTSplitShape FFTChooseSplit(int m, SimdLevel level);

// Whether a real pipeline serves the real order anywhere (any placement, any
// copy): what a record's work size allows for.
bool FFTRealInvRouteServes(FFTRealInvRoute route, int realOrder);
bool FFTRealFwdRouteServes(FFTRealFwdRoute route, int realOrder);

} // namespace own
