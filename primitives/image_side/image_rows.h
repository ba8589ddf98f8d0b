#pragma once
// Row addressing of image planes, the checked element-wise map between two
// regions and the checked copy of a region. Row r of a plane starts step * r bytes after its first element;
// steps are whatever the caller passes (the audio buffer passes its frame size
// to reach one channel of interleaved samples).

#include <cstddef>
#include <type_traits>

#include "primitives/binding/ipp_types.h"
#include "primitives/support/kernels.h"

namespace own {

template <class T>
inline T* RowAt(T* plane, int step, int row)
{
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(plane) + static_cast<std::ptrdiff_t>(step) * row);
}

// A width or height below 1 (status -6).
inline bool EmptyRegion(IppiSize roi) { return roi.width < 1 || roi.height < 1; }

// The checks of the two-plane image forms that test steps, in their order: -8
// for a nil plane, -6 for an empty region, -14 for a step below 1.
template <class S, class D>
IppStatus CheckPlanes(const S* src, int srcStep, const D* dst, int dstStep, IppiSize roi)
{
    if (src == nullptr || dst == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    if (srcStep < 1 || dstStep < 1) return ippStsStepErr;
    return ippStsNoErr;
}

// dst := f(src) element by element, after CheckPlanes. Rows packed without
// padding in both planes are taken as one long row, which changes no result.
template <class S, class D, class F>
IppStatus MapRegion(const S* src, int srcStep, D* dst, int dstStep, IppiSize roi, F f)
{
    if (IppStatus st = CheckPlanes(src, srcStep, dst, dstStep, roi)) return st;
    std::ptrdiff_t width = roi.width;
    int rows = roi.height;
    if (srcStep == width * std::ptrdiff_t{sizeof(S)} && dstStep == width * std::ptrdiff_t{sizeof(D)}) {
        width *= rows;
        rows = 1;
    }
    for (int r = 0; r < rows; ++r) {
        const S* s = RowAt(src, srcStep, r);
        D* d = RowAt(dst, dstStep, r);
        for (std::ptrdiff_t i = 0; i < width; ++i)
            StoreElement(d, i, f(LoadElement(s, i)));
    }
    return ippStsNoErr;
}

// dst := src row by row, after -8 for a nil plane and -6 for an empty region.
// Unlike the fills and maps, the copies take any row step.
template <class T>
IppStatus CopyRegionRows(const T* src, int srcStep, T* dst, int dstStep, IppiSize roi)
{
    if (src == nullptr || dst == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    const std::size_t rowBytes = sizeof(T) * static_cast<std::size_t>(roi.width);
    for (int r = 0; r < roi.height; ++r)
        CopyBytes(RowAt(src, srcStep, r), RowAt(dst, dstStep, r), rowBytes);
    return ippStsNoErr;
}

} // namespace own
