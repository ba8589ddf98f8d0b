/*
 * Fixes the pixel type for the shared region templates: the mirror swaps whole 3-byte pixels in
 * place, the copy moves rows of 32-bit integers.
 */
#include "primitives/image_side/image_rect.h"

#include "primitives/image_side/image_mirror.h"
#include "primitives/image_side/image_rows.h"

namespace own {

IppStatus ippiMirror_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize, IppiAxis flip)
{
    return MirrorInPlace<3>(pSrcDst, srcDstStep, roiSize, flip);
}

IppStatus ippiCopy_32s_C1R(const Ipp32s* pSrc, int srcStep, Ipp32s* pDst, int dstStep, IppiSize roiSize)
{
    return CopyRegionRows(pSrc, srcStep, pDst, dstStep, roiSize);
}

} // namespace own
