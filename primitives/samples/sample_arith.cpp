/*
 * Adds, subtracts and multiplies 8-bit unsigned and 16-bit signed samples with a scale factor and
 * saturation, either plane with plane or samples with a constant. The macro at the end turns each
 * pair of operation and element type into entry points that forward to TwoPlanes or WithConstant.
 * Those two check pointers and size, then look for arguments that settle the result without
 * arithmetic and answer them with a fill, a copy or no work. What remains goes to SampleArithRows,
 * which returns no status, so a check has to come before that call.
 */
#include "primitives/samples/sample_arith.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/support/kernels.h"
#include "primitives/samples/sample_arith_kernel.h"
#include "primitives/samples/sample_fill_copy.h"

namespace own {
namespace {

// Overloading on the element type lets the templates below reach the right ippiSet function from T
// alone. That fill refuses a null pointer, an empty region and a step below 1, in this order.
inline IppStatus SetRegion(Ipp8u value, Ipp8u* dst, int dstStep, IppiSize roi)
{
    return ippiSet_8u_C1R(value, dst, dstStep, roi);
}

inline IppStatus SetRegion(Ipp16s value, Ipp16s* dst, int dstStep, IppiSize roi)
{
    return ippiSet_16s_C1R(value, dst, dstStep, roi);
}

// Same selection by element type for the copy; its status goes back to the caller unchanged.
inline IppStatus CopyRegion(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize roi)
{
    return ippiCopy_8u_C1R(src, srcStep, dst, dstStep, roi);
}

inline IppStatus CopyRegion(const Ipp16s* src, int srcStep, Ipp16s* dst, int dstStep, IppiSize roi)
{
    return ippiCopy_16s_C1R(src, srcStep, dst, dstStep, roi);
}

// srcDst := srcDst op src. Steps are checked only on the way through the fill
// when every result is 0.
template <class T, SampleOp kOp>
IppStatus TwoPlanes(const T* src, int srcStep, T* srcDst, int srcDstStep, IppiSize roi, int sf)
{
    // The pointer test comes first, so a call with both a null pointer and an empty region reports
    // ippStsNullPtrErr.
    if (src == nullptr || srcDst == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    // For 8-bit add the limit is 9: the largest sum, 510, over 2^10 is 0.498 and rounds to 0,
    // while over 2^9 it is 0.996 and rounds to 1, so factor 9 still needs the arithmetic.
    if (sf > SampleZeroAboveSf<T, kOp>()) return SetRegion(T{0}, srcDst, srcDstStep, roi);
    // srcDst is the first operand, so sub gives srcDst - src; swapping the two would turn the
    // difference round.
    SampleArithRows<T, kOp>(srcDst, srcDstStep, SamplePlane<T>{src, srcStep}, srcDst, srcDstStep, roi, sf);
    return ippStsNoErr;
}

// Chosen at compile time: a vector shortcut hands only the length to its helper, an image shortcut
// also needs the step and the height.
enum class Shape { vector, image };

// dst := src op value. A vector is a region of one row. Constants and scale
// factors that fix the result (all 0, all 255, or the source itself) take a
// fill or a copy instead: the vector forms through the checked kernels, the
// image forms through the region fill (which checks the step) and copy.
template <class T, SampleOp kOp, Shape kShape, bool kInPlace>
IppStatus WithConstant(const T* src, int srcStep, T value, T* dst, int dstStep, IppiSize roi, int sf)
{
    if (src == nullptr || dst == nullptr) return ippStsNullPtrErr;
    if (EmptyRegion(roi)) return ippStsSizeErr;
    // A product with 0 is 0 at any scale factor. The zeros are written for the in-place forms too,
    // since the old samples are still in dst.
    if (sf > SampleZeroAboveSf<T, kOp>() || (kOp == SampleOp::mul && value == 0))
        return kShape == Shape::vector ? CheckedZero(dst, roi.width) : SetRegion(T{0}, dst, dstStep, roi);
    // With sf = -8 and value = 1 even a sample of 0 gives 1 * 256, above 255, while sf = -7 gives
    // 128 and must be computed. A value of 0 is left out because samples of 0 then stay 0. 16-bit
    // sums can be negative or 0, so no single fill value fits them.
    if constexpr (sizeof(T) == 1 && kOp == SampleOp::add) {
        // Any non-zero sum shifted left by 8 or more saturates.
        if (sf < -7 && value != 0)
            return kShape == Shape::vector ? CheckedFill(T{255}, dst, roi.width) : SetRegion(T{255}, dst, dstStep, roi);
    }
    // The neutral constant is 1 for mul and 0 for add and sub. It leaves the samples as they are
    // only when sf is 0, as any other factor still rescales them.
    if (sf == 0 && value == (kOp == SampleOp::mul ? 1 : 0)) {
        // In place the result is already there, so nothing is written and the step is not looked
        // at.
        if (kInPlace) return ippStsNoErr;
        return kShape == Shape::vector ? CheckedCopy(src, dst, roi.width) : CopyRegion(src, srcStep, dst, dstStep, roi);
    }
    // The vector forms arrive here with steps of 0, which never matter because their region has
    // one row.
    SampleArithRows<T, kOp>(src, srcStep, SampleConstant<T>{value}, dst, dstStep, roi, sf);
    return ippStsNoErr;
}

} // namespace

// Every operation and element type has the same five entry points; each line
// below defines them for one pair.
#define OWN_SAMPLE_ARITH_FORMS(Op, op, t, T)                                                                           \
    IppStatus ippi##Op##_##t##_C1IRSfs(const T* pSrc, int srcStep, T* pSrcDst, int srcDstStep, IppiSize roiSize,       \
                                       int scaleFactor)                                                                \
    {                                                                                                                  \
        return TwoPlanes<T, SampleOp::op>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, scaleFactor);                   \
    }                                                                                                                  \
    IppStatus ipps##Op##C_##t##_ISfs(T val, T* pSrcDst, int len, int scaleFactor)                                      \
    {                                                                                                                  \
        return WithConstant<T, SampleOp::op, Shape::vector, true>(pSrcDst, 0, val, pSrcDst, 0, {len, 1}, scaleFactor); \
    }                                                                                                                  \
    IppStatus ipps##Op##C_##t##_Sfs(const T* pSrc, T val, T* pDst, int len, int scaleFactor)                           \
    {                                                                                                                  \
        return WithConstant<T, SampleOp::op, Shape::vector, false>(pSrc, 0, val, pDst, 0, {len, 1}, scaleFactor);      \
    }                                                                                                                  \
    IppStatus ippi##Op##C_##t##_C1IRSfs(T value, T* pSrcDst, int srcDstStep, IppiSize roiSize, int scaleFactor)        \
    {                                                                                                                  \
        return WithConstant<T, SampleOp::op, Shape::image, true>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep,      \
                                                                 roiSize, scaleFactor);                                \
    }                                                                                                                  \
    IppStatus ippi##Op##C_##t##_C1RSfs(const T* pSrc, int srcStep, T value, T* pDst, int dstStep, IppiSize roiSize,    \
                                       int scaleFactor)                                                                \
    {                                                                                                                  \
        return WithConstant<T, SampleOp::op, Shape::image, false>(pSrc, srcStep, value, pDst, dstStep, roiSize,        \
                                                                  scaleFactor);                                        \
    }

// An in-place constant form passes the same pointer and step as source and destination. A new pair
// needs a line here, declarations in the header and an instantiation of the kernel.
OWN_SAMPLE_ARITH_FORMS(Add, add, 8u, Ipp8u)
OWN_SAMPLE_ARITH_FORMS(Add, add, 16s, Ipp16s)
OWN_SAMPLE_ARITH_FORMS(Sub, sub, 8u, Ipp8u)
OWN_SAMPLE_ARITH_FORMS(Sub, sub, 16s, Ipp16s)
OWN_SAMPLE_ARITH_FORMS(Mul, mul, 8u, Ipp8u)
OWN_SAMPLE_ARITH_FORMS(Mul, mul, 16s, Ipp16s)
#undef OWN_SAMPLE_ARITH_FORMS

} // namespace own
