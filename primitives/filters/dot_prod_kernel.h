#pragma once
// The real dot-product loop shared by the dot-product entry point and the FIR
// filters, so that both sum in the same order and give the same bits.

#include "primitives/binding/ipp_types.h"

namespace own {

// Writes the sum of pSrc1[i] * pSrc2[i] over i = 0 .. len-1 to *pDp, each product
// and the running sum kept in extended precision and rounded once when stored;
// len <= 0 stores 0. Checks nothing: its callers do.
void DotProdKernel_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, int len, Ipp64f* pDp);

} // namespace own
