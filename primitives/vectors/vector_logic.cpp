/*
 * Applies And, Or, Xor and bit shifts to arrays of 32-bit words, against a second array or one
 * constant. Work runs through the shared loops with a small functor per operation. Constants that
 * make the answer known beforehand, such as And with 0 or a shift by 0, are diverted to a
 * zero-fill, a copy or an early return. Those paths still check the pointers and then the length,
 * so errors are reported in the same order on each route.
 */
#include "primitives/vectors/vector_logic.h"

#include "primitives/support/kernels.h"
#include "primitives/vectors/vector_copy.h"
#include "primitives/vectors/vector_loop.h"

#include <functional>

namespace own {
namespace {

// Returned for a negative shift count, and only once the pointers and length have passed their
// checks.
constexpr IppStatus kShiftErr = -32;

// 32u and 32s elements share their storage; the zero and copy shortcuts go
// through the 32-bit word forms.
Ipp32s* words(Ipp32u* p) { return reinterpret_cast<Ipp32s*>(p); }
const Ipp32s* words(const Ipp32u* p) { return reinterpret_cast<const Ipp32s*>(p); }

// Used for both separate and in-place arrays, as src may equal dst.
template <class Op>
IppStatus logicConst(const Ipp32u* src, Ipp32u val, Ipp32u* dst, int len, Op op)
{
    return loop::unary(src, dst, len, [val, op](Ipp32u x) { return op(x, val); });
}

// With val = 0, Or and Xor give their source: the checked word copy serves them.
template <class Op>
IppStatus logicConstKeepsZero(const Ipp32u* src, Ipp32u val, Ipp32u* dst, int len, Op op)
{
    if (val == 0) return CheckedCopy(words(src), words(dst), len);
    return logicConst(src, val, dst, len, op);
}

template <class Op>
IppStatus logicConstInPlace(Ipp32u val, Ipp32u* srcDst, int len, Op op)
{
    // Must precede the val test, or a nil pointer or bad length would pass as success whenever val
    // is 0.
    if (IppStatus st = loop::check(len, srcDst)) return st;
    if (val == 0) return ippStsNoErr;
    return logicConst(srcDst, val, srcDst, len, op);
}

// The unsigned cast lets bits fall off the top without signed overflow: 0x40000001 shifted by 1
// becomes 0x80000002, which is -2147483646. Nothing saturates. n must be 0 to 31, which the
// callers ensure.
Ipp32s shiftLeft(Ipp32s x, int n) { return static_cast<Ipp32s>(static_cast<Ipp32u>(x) << n); }

// An arithmetic right shift by 32 or more leaves only the sign: -1 or 0.
Ipp32s shiftRight(Ipp32s x, int n) { return x >> (n > 31 ? 31 : n); }

// A shift of 0 returns without writing dst, which is right only when src and dst are the same
// array. A caller with separate arrays must handle 0 itself first, as ippsRShiftC_32s does.
IppStatus shiftRightChecked(const Ipp32s* src, int val, Ipp32s* dst, int len)
{
    if (IppStatus st = loop::check(len, src, dst)) return st;
    if (val < 0) return kShiftErr;
    if (val == 0) return ippStsNoErr;
    return loop::unary(src, dst, len, [val](Ipp32s x) { return shiftRight(x, val); });
}

} // namespace

IppStatus ippsAnd_32u_I(const Ipp32u* pSrc, Ipp32u* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::bit_and<Ipp32u>());
}

IppStatus ippsOr_32u_I(const Ipp32u* pSrc, Ipp32u* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::bit_or<Ipp32u>());
}

IppStatus ippsXor_32u_I(const Ipp32u* pSrc, Ipp32u* pSrcDst, int len)
{
    return loop::binary(pSrcDst, pSrc, pSrcDst, len, std::bit_xor<Ipp32u>());
}

IppStatus ippsAndC_32u_I(Ipp32u val, Ipp32u* pSrcDst, int len)
{
    // Any word And 0 is 0, so the old contents need not be read.
    if (val == 0) return ippsZero_32s(words(pSrcDst), len);
    return logicConst(pSrcDst, val, pSrcDst, len, std::bit_and<Ipp32u>());
}

IppStatus ippsOrC_32u_I(Ipp32u val, Ipp32u* pSrcDst, int len)
{
    return logicConstInPlace(val, pSrcDst, len, std::bit_or<Ipp32u>());
}

IppStatus ippsXorC_32u_I(Ipp32u val, Ipp32u* pSrcDst, int len)
{
    return logicConstInPlace(val, pSrcDst, len, std::bit_xor<Ipp32u>());
}

IppStatus ippsAndC_32u(const Ipp32u* pSrc, Ipp32u val, Ipp32u* pDst, int len)
{
    if (val == 0) {
        // ippsZero_32s sees only the destination, so the source is tested here; it comes before
        // the call so that a nil pointer still outranks a bad length.
        if (pSrc == nullptr) return ippStsNullPtrErr;
        return ippsZero_32s(words(pDst), len);
    }
    return logicConst(pSrc, val, pDst, len, std::bit_and<Ipp32u>());
}

IppStatus ippsOrC_32u(const Ipp32u* pSrc, Ipp32u val, Ipp32u* pDst, int len)
{
    return logicConstKeepsZero(pSrc, val, pDst, len, std::bit_or<Ipp32u>());
}

IppStatus ippsXorC_32u(const Ipp32u* pSrc, Ipp32u val, Ipp32u* pDst, int len)
{
    return logicConstKeepsZero(pSrc, val, pDst, len, std::bit_xor<Ipp32u>());
}

IppStatus ippsLShiftC_32s_I(int val, Ipp32s* pSrcDst, int len)
{
    // C++ leaves a shift of a 32-bit value by 32 or more undefined, so the cleared result is
    // produced directly. ippsZero_32s makes the pointer and length checks.
    if (val > 31) return ippsZero_32s(pSrcDst, len);
    if (IppStatus st = loop::check(len, pSrcDst)) return st;
    if (val < 0) return kShiftErr;
    if (val == 0) return ippStsNoErr;
    return loop::inPlace(pSrcDst, len, [val](Ipp32s x) { return shiftLeft(x, val); });
}

IppStatus ippsRShiftC_32s_I(int val, Ipp32s* pSrcDst, int len) { return shiftRightChecked(pSrcDst, val, pSrcDst, len); }

IppStatus ippsLShiftC_32s(const Ipp32s* pSrc, int val, Ipp32s* pDst, int len)
{
    // With separate arrays a shift of 0 still has to fill pDst, unlike the in-place form, which
    // can just return.
    if (val == 0) return CheckedCopy(pSrc, pDst, len);
    if (val > 31) {
        if (pSrc == nullptr) return ippStsNullPtrErr;
        return ippsZero_32s(pDst, len);
    }
    if (IppStatus st = loop::check(len, pSrc, pDst)) return st;
    // Negative counts get past both shortcuts above and must stop here, before shiftLeft.
    if (val < 0) return kShiftErr;
    return loop::unary(pSrc, pDst, len, [val](Ipp32s x) { return shiftLeft(x, val); });
}

IppStatus ippsRShiftC_32s(const Ipp32s* pSrc, int val, Ipp32s* pDst, int len)
{
    // Keeps 0 away from shiftRightChecked, which would leave pDst unwritten.
    if (val == 0) return CheckedCopy(pSrc, pDst, len);
    return shiftRightChecked(pSrc, val, pDst, len);
}

} // namespace own
