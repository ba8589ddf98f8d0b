/*
 * Copies, moves, fills and zero-fills arrays of the element types. The typed entry points are thin
 * wrappers over three templates, and those check pointers and length through loop::check before
 * handing the memory to a block kernel; the move alone makes its own check and call, because its
 * areas may overlap. A failed check returns its status with the destination untouched. No state is
 * kept between calls.
 */
#include "primitives/vectors/vector_copy.h"

#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_loop.h"

#include <cstddef>
#include <cstring>

namespace own {
namespace {

// Copy: forward, for areas that do not overlap.
template <class T>
IppStatus copyElements(const T* src, T* dst, int len)
{
    if (IppStatus st = loop::check(len, src, dst)) return st;
    // The check has left len at 1 or more, so the cast cannot turn a negative length into a huge
    // byte count.
    CopyBytes(src, dst, sizeof(T) * static_cast<std::size_t>(len));
    return ippStsNoErr;
}

// Here the kernel takes a count of elements, where the copy and zero kernels take bytes.
template <class T>
IppStatus setElements(T val, T* dst, int len)
{
    if (IppStatus st = loop::check(len, dst)) return st;
    FillElements(val, dst, static_cast<std::size_t>(len));
    return ippStsNoErr;
}

// Clearing bytes suits each element type used here: all-zero bits are integer 0, floating +0.0,
// and a complex value with both parts +0.0.
template <class T>
IppStatus zeroElements(T* dst, int len)
{
    if (IppStatus st = loop::check(len, dst)) return st;
    ZeroBytes(dst, sizeof(T) * static_cast<std::size_t>(len));
    return ippStsNoErr;
}

} // namespace

IppStatus ippsCopy_8u(const Ipp8u* pSrc, Ipp8u* pDst, int len) { return copyElements(pSrc, pDst, len); }
// ippsAddC_32s_Sfs also sends 32-bit integers through this form, which relies on the words being
// moved as bytes and not as float values.
IppStatus ippsCopy_32f(const Ipp32f* pSrc, Ipp32f* pDst, int len) { return copyElements(pSrc, pDst, len); }
IppStatus ippsCopy_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len) { return copyElements(pSrc, pDst, len); }

// Moving {1, 2, 3} one element up within the same array leaves {1, 1, 2, 3}.
IppStatus ippsMove_64f(const Ipp64f* pSrc, Ipp64f* pDst, int len)
{
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    // memmove copies in the direction that reads every source element before
    // it is overwritten: the result of copying through a temporary buffer.
    if (pSrc != pDst) std::memmove(pDst, pSrc, sizeof(Ipp64f) * static_cast<std::size_t>(len));
    return ippStsNoErr;
}

IppStatus ippsSet_8u(Ipp8u val, Ipp8u* pDst, int len) { return setElements(val, pDst, len); }
IppStatus ippsSet_32s(Ipp32s val, Ipp32s* pDst, int len) { return setElements(val, pDst, len); }
IppStatus ippsSet_32f(Ipp32f val, Ipp32f* pDst, int len) { return setElements(val, pDst, len); }
IppStatus ippsSet_64f(Ipp64f val, Ipp64f* pDst, int len) { return setElements(val, pDst, len); }
IppStatus ippsSet_64fc(Ipp64fc val, Ipp64fc* pDst, int len) { return setElements(val, pDst, len); }

IppStatus ippsZero_8u(Ipp8u* pDst, int len) { return zeroElements(pDst, len); }
IppStatus ippsZero_16s(Ipp16s* pDst, int len) { return zeroElements(pDst, len); }
IppStatus ippsZero_32s(Ipp32s* pDst, int len) { return zeroElements(pDst, len); }
IppStatus ippsZero_32f(Ipp32f* pDst, int len) { return zeroElements(pDst, len); }
IppStatus ippsZero_64f(Ipp64f* pDst, int len) { return zeroElements(pDst, len); }
IppStatus ippsZero_64fc(Ipp64fc* pDst, int len) { return zeroElements(pDst, len); }

} // namespace own
