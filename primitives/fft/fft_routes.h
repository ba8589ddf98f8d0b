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

// The kernels of the complex plan of 2^m points (m >= 3) and, for a real
// record (realOrder = m + 1; 0 for a complex one), of its real pipelines and
// the half-length kernel each of them runs, where the dispatched kernels run
// the copies of `level`.
void FFTChooseCells(FFTCells& cells, int m, int realOrder, SimdLevel level);

// The levels of the large plan of 2^m points (m >= 10) for those copies.
FFTSplitShape FFTChooseSplit(int m, SimdLevel level);

// Whether a real pipeline serves the real order anywhere (any placement, any
// copy): what a record's work size allows for.
bool FFTRealInvRouteServes(FFTRealInvRoute route, int realOrder);
bool FFTRealFwdRouteServes(FFTRealFwdRoute route, int realOrder);

} // namespace own
