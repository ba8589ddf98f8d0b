#include "primitives/filters/dot_prod_kernel.h"

namespace own {

void DotProdKernel_64f(const Ipp64f* pSrc1, const Ipp64f* pSrc2, int len, Ipp64f* pDp)
{
    // Index order and one extended accumulator: the FIR results depend on it.
    long double sum = 0.0L;
    for (int i = 0; i < len; ++i)
        sum += static_cast<long double>(pSrc1[i]) * pSrc2[i];
    *pDp = static_cast<Ipp64f>(sum);
}

} // namespace own
