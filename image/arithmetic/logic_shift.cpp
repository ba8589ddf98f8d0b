/*
 * Applies bitwise OR, AND, XOR and NOT, and left and right shifts, to 8-bit images. Two macros
 * generate the exported functions, which fix an operation and a pixel layout and forward to Logic,
 * LogicConst or Shift. Those templates check the arguments and then have MapPixels run a per-byte
 * function. NOT has no template of its own and goes through LogicConst with XOR. In-place forms
 * pass one image as both source and destination, which works because each result byte depends only
 * on the bytes at its own position. No state is kept between calls.
 */
#include "image/arithmetic/logic_shift.h"

#include "image/arithmetic/pixel_rows.h"

#include <functional>

namespace own {
namespace {

// Checks of the two-image logic forms: -8, -14, -6; C3 and C4 forms test the
// size first and run the one-channel form on whole rows of bytes.
template <class Op, class L>
IppStatus Logic(const Ipp8u* a, int aStep, const Ipp8u* b, int bStep, Ipp8u* dst, int dstStep, IppiSize roi)
{
    // A bitwise operation treats each byte alike whatever its channel, so a C3 row 10 pixels wide
    // is the same work as 30 single bytes. C1 also has equal stride and count, and the count test
    // sends it to the other branch, otherwise the template would call itself without end. AC4,
    // with stride 4 and count 3, takes the other branch as well because its alpha bytes are not
    // part of the operation.
    if constexpr (L::stride == L::count && L::count > 1) {
        if (EmptyRegion(roi)) return StatusSizeError;
        // The lambda gets a byte offset and a region measured in bytes, and applies the same
        // offset to all three images so that they stay aligned with each other. Pointer and step
        // errors for C3 and C4 come from this inner call.
        return ForByteRows<L>(roi, [&](std::ptrdiff_t at, IppiSize bytes) {
            return Logic<Op, LayoutC1>(a + at, aStep, b + at, bStep, dst + at, dstStep, bytes);
        });
    } else {
        // Reached by C1 and AC4, and by C3 and C4 through the call above. With several bad
        // arguments the first failing test decides the status: a null pointer wins over a bad
        // step, and a bad step over an empty region.
        if (a == nullptr || b == nullptr || dst == nullptr) return StatusNullPointer;
        if (aStep <= 0 || bStep <= 0 || dstStep <= 0) return StatusStepError;
        if (EmptyRegion(roi)) return StatusSizeError;
        // The bytes are widened to int for the operator. OR, AND and XOR of two values from 0 to
        // 255 stay in that range, so the cast back drops nothing.
        MapPixels<L>(a, aStep, b, bStep, dst, dstStep, roi,
                     [](int, int x, int y) { return static_cast<Ipp8u>(Op{}(x, y)); });
        return StatusOk;
    }
}

// Checks of the constant, NOT-AC4 and shift forms: -8, -14 (step below 1), -6.
IppStatus CheckWithArray(const void* src, int srcStep, const void* array, const void* dst, int dstStep, IppiSize roi)
{
    // The array is the list of constants for LogicConst and the list of shift counts for Shift.
    // Its length cannot be checked here, so the caller must supply an entry for each channel the
    // layout processes.
    if (src == nullptr || array == nullptr || dst == nullptr) return StatusNullPointer;
    if (srcStep < 1 || dstStep < 1) return StatusStepError;
    if (EmptyRegion(roi)) return StatusSizeError;
    return StatusOk;
}

// Combines each pixel with the constant of its channel. C3 and C4 cannot be flattened to single
// bytes here as Logic does, because neighbouring bytes may need different constants. For example,
// AND with {255, 0, 255} keeps the first and third channels and clears the second.
template <class Op, class L>
IppStatus LogicConst(const Ipp8u* src, int srcStep, const Ipp8u* value, Ipp8u* dst, int dstStep, IppiSize roi)
{
    // The check returns StatusOk, which must be 0 for this test to let valid calls through.
    if (IppStatus st = CheckWithArray(src, srcStep, value, dst, dstStep, roi)) return st;
    // The source fills both image places of MapPixels, and the lambda ignores the second byte.
    MapPixels<L>(src, srcStep, src, srcStep, dst, dstStep, roi,
                 [value](int c, int p, int) { return static_cast<Ipp8u>(Op{}(p, value[c])); });
    return StatusOk;
}

// Shifts each channel by its own count, with the direction fixed at compile time. The counts are
// unsigned, so a negative number passed by a caller arrives as a huge count and gives 0.
template <bool Left, class L>
IppStatus Shift(const Ipp8u* src, int srcStep, const Ipp32u* count, Ipp8u* dst, int dstStep, IppiSize roi)
{
    if (IppStatus st = CheckWithArray(src, srcStep, count, dst, dstStep, roi)) return st;
    MapPixels<L>(src, srcStep, src, srcStep, dst, dstStep, roi, [count](int c, int p, int) {
        const Ipp32u n = count[c];
        // Eight or more places push every bit out of a byte, so the result is 0 in both
        // directions. The test is also needed by the language: shifting a 32-bit int by 32 or more
        // is undefined.
        if (n >= 8) return Ipp8u{0};
        // With at most 7 places the left shift peaks at 255 << 7 = 32640, well inside an int, and
        // the cast then keeps the low 8 bits: 200 << 1 is 400, stored as 144. Bits are lost, not
        // saturated to 255. To the right, 200 >> 3 gives 25.
        return static_cast<Ipp8u>(Left ? p << n : p >> n);
    });
    return StatusOk;
}

using OrOp = std::bit_or<int>;
using AndOp = std::bit_and<int>;
using XorOp = std::bit_xor<int>;

// XOR with 255 flips all the bits of a byte, turning p into 255 - p. Four entries cover the
// channel indexes of any layout used here, and the one-channel calls read just the first.
constexpr Ipp8u kAllOnes[4] = {255, 255, 255, 255};

} // namespace

// Name is pasted into the function names, so Or yields ippiOr_8u_C3R for two images and
// ippiOrC_8u_C3R for constants. The two-image in-place forms pass pSrcDst as second operand and as
// destination. The operand order does not affect the result, since OR, AND and XOR are
// commutative; an operator without that property would see pSrc on its left.
#define OWN_LOGIC_FAMILY(Name, Op)                                                                                     \
    IppStatus ippi##Name##_8u_C1R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,     \
                                  int dstStep, IppiSize roiSize)                                                       \
    {                                                                                                                  \
        return Logic<Op, LayoutC1>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);                          \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_C3R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,     \
                                  int dstStep, IppiSize roiSize)                                                       \
    {                                                                                                                  \
        return Logic<Op, LayoutC3>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);                          \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_AC4R(const Ipp8u* pSrc1, int src1Step, const Ipp8u* pSrc2, int src2Step, Ipp8u* pDst,    \
                                   int dstStep, IppiSize roiSize)                                                      \
    {                                                                                                                  \
        return Logic<Op, LayoutAC4>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);                         \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_C1IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)   \
    {                                                                                                                  \
        return Logic<Op, LayoutC1>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);                  \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_C3IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)   \
    {                                                                                                                  \
        return Logic<Op, LayoutC3>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);                  \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_C4IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)   \
    {                                                                                                                  \
        return Logic<Op, LayoutC4>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);                  \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_AC4IR(const Ipp8u* pSrc, int srcStep, Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)  \
    {                                                                                                                  \
        return Logic<Op, LayoutAC4>(pSrc, srcStep, pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);                 \
    }                                                                                                                  \
    IppStatus ippi##Name##C_8u_C3R(const Ipp8u* pSrc, int srcStep, const Ipp8u value[3], Ipp8u* pDst, int dstStep,     \
                                   IppiSize roiSize)                                                                   \
    {                                                                                                                  \
        return LogicConst<Op, LayoutC3>(pSrc, srcStep, value, pDst, dstStep, roiSize);                                 \
    }                                                                                                                  \
    IppStatus ippi##Name##C_8u_C3IR(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)            \
    {                                                                                                                  \
        return LogicConst<Op, LayoutC3>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);                     \
    }                                                                                                                  \
    IppStatus ippi##Name##C_8u_C4IR(const Ipp8u value[4], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)            \
    {                                                                                                                  \
        return LogicConst<Op, LayoutC4>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);                     \
    }                                                                                                                  \
    IppStatus ippi##Name##C_8u_AC4IR(const Ipp8u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)           \
    {                                                                                                                  \
        return LogicConst<Op, LayoutAC4>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);                    \
    }
OWN_LOGIC_FAMILY(Or, OrOp)
OWN_LOGIC_FAMILY(And, AndOp)
OWN_LOGIC_FAMILY(Xor, XorOp)
#undef OWN_LOGIC_FAMILY

// NOT is XOR with 255. The C3 and C4 forms test the size before the pointers.
IppStatus ippiNot_8u_C3R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    if (EmptyRegion(roiSize)) return StatusSizeError;
    // All channels are XORed with the same 255, so the rows can be treated as plain bytes, which
    // LogicConst does not do by itself. The pointers and steps are tested inside, by the
    // one-channel call.
    return ForByteRows<LayoutC3>(roiSize, [&](std::ptrdiff_t at, IppiSize bytes) {
        return LogicConst<XorOp, LayoutC1>(pSrc + at, srcStep, kAllOnes, pDst + at, dstStep, bytes);
    });
}
IppStatus ippiNot_8u_C3IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    // Forwarding with the same image on both sides also gives this form the error order of the
    // copying one.
    return ippiNot_8u_C3R(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize);
}
IppStatus ippiNot_8u_C4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    if (EmptyRegion(roiSize)) return StatusSizeError;
    // The same flattening with four bytes to a pixel: a row of 10 pixels is 40 bytes, and the
    // fourth channel is inverted like the others. That is the difference from the AC4 forms.
    return ForByteRows<LayoutC4>(roiSize, [&](std::ptrdiff_t at, IppiSize bytes) {
        return LogicConst<XorOp, LayoutC1>(pSrcDst + at, srcDstStep, kAllOnes, pSrcDst + at, srcDstStep, bytes);
    });
}
IppStatus ippiNot_8u_AC4R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize)
{
    // The AC4 layout is kept so that alpha is left out of the inversion; flattening the row to
    // bytes would flip it too. Without the early size test, a null pointer or bad step is reported
    // ahead of an empty region.
    return LogicConst<XorOp, LayoutAC4>(pSrc, srcStep, kAllOnes, pDst, dstStep, roiSize);
}
IppStatus ippiNot_8u_AC4IR(Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)
{
    return LogicConst<XorOp, LayoutAC4>(pSrcDst, srcDstStep, kAllOnes, pSrcDst, srcDstStep, roiSize);
}

// Left is pasted as the template's bool argument and selects the direction. The value array holds
// one shift count per processed channel, so AC4 takes three.
#define OWN_SHIFT_FAMILY(Name, Left)                                                                                   \
    IppStatus ippi##Name##_8u_C3R(const Ipp8u* pSrc, int srcStep, const Ipp32u value[3], Ipp8u* pDst, int dstStep,     \
                                  IppiSize roiSize)                                                                    \
    {                                                                                                                  \
        return Shift<Left, LayoutC3>(pSrc, srcStep, value, pDst, dstStep, roiSize);                                    \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_C3IR(const Ipp32u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)            \
    {                                                                                                                  \
        return Shift<Left, LayoutC3>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);                        \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_C4IR(const Ipp32u value[4], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)            \
    {                                                                                                                  \
        return Shift<Left, LayoutC4>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);                        \
    }                                                                                                                  \
    IppStatus ippi##Name##_8u_AC4IR(const Ipp32u value[3], Ipp8u* pSrcDst, int srcDstStep, IppiSize roiSize)           \
    {                                                                                                                  \
        return Shift<Left, LayoutAC4>(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);                       \
    }
// With counts {1, 0, 8}, a left shift turns the pixel {200, 7, 9} into {144, 7, 0}, and a right
// shift turns it into {100, 7, 0}.
OWN_SHIFT_FAMILY(LShiftC, true)
OWN_SHIFT_FAMILY(RShiftC, false)
#undef OWN_SHIFT_FAMILY

} // namespace own
