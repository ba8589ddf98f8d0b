/*
 * Fills vectors and regions with one value and copies regions. The region fills share SetRegion,
 * which checks its arguments and fills row by row; the vector fill takes its checks from
 * loop::check, and the copies leave everything to CopyRegionRows.
 */
#include "primitives/samples/sample_fill_copy.h"

#include <cstddef>

#include "primitives/image_side/image_rows.h"
#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_loop.h"

namespace own {
namespace {

template <class T>
IppStatus SetRegion(T value, T* dst, int dstStep, IppiSize roi)
{
    if (dst == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    if (dstStep < 1) return ippStsStepErr;
    for (int r = 0; r < roi.height; ++r)
        FillElements(value, RowAt(dst, dstStep, r), static_cast<std::size_t>(roi.width));
    return ippStsNoErr;
}

} // namespace

IppStatus ippsSet_16s(Ipp16s val, Ipp16s* pDst, int len)
{
    // Success is status 0, so any non-zero status ends the call here.
    if (IppStatus st = loop::check(len, pDst)) return st;
    FillElements(val, pDst, static_cast<std::size_t>(len));
    return ippStsNoErr;
}

IppStatus ippiSet_8u_C1R(Ipp8u value, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return SetRegion(value, pDst, dstStep, roiSize);
}

IppStatus ippiSet_16s_C1R(Ipp16s value, Ipp16s* pDst, int dstStep, IppiSize roiSize)
{
    return SetRegion(value, pDst, dstStep, roiSize);
}

IppStatus ippiSet_32s_C1R(Ipp32s value, Ipp32s* pDst, int dstStep, IppiSize roiSize)
{
    return SetRegion(value, pDst, dstStep, roiSize);
}

IppStatus ippiCopy_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    return CopyRegionRows(pSrc, srcStep, pDst, dstStep, roiSize);
}

IppStatus ippiCopy_16s_C1R(const Ipp16s* pSrc, int srcStep, Ipp16s* pDst, int dstStep, IppiSize roiSize)
{
    return CopyRegionRows(pSrc, srcStep, pDst, dstStep, roiSize);
}

} // namespace own
