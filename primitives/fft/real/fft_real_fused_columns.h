#pragma once
// The real forward's recombination made in the last columns of its
// half-length transform, while their values are still at hand, instead of a
// sweep of its own over the transform's result.

#include <cstddef>

#include "primitives/binding/ipp_types.h"

namespace own {

// The rows of the recombined columns.
inline constexpr std::size_t kRealFusedRows = 16;

// The columns of the first split level of the M = 16 * length values of Z in
// x (its rows transformed, length 2^10 or more), with their twiddles and
// triplets, as the forward ColumnsRun makes them, recombined: leaves in out
// (x itself or another array of M values) the packed spectrum of the real
// transform, X[k] in element k for k = 1 ... M - 1 and (X[0], X[N/2]) in
// element 0. The table is the forward recombination table; work holds
// 64 * 16 bytes. The AVX2 copy only: called where that copy is chosen.
void RealFusedColumnsAvx2(const Ipp64fc* x, Ipp64fc* out, std::size_t length, const Ipp64fc* twiddles,
                          const Ipp64fc* triplets, Ipp64fc* work, const Ipp64fc* table);

} // namespace own
