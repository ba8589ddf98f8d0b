/*
 * Adds, subtracts, multiplies and divides integer arrays element by element, scaling results by a
 * power of two. The 32-bit sums, differences and products are formed in 64 bits by a small
 * function passed to a shared loop, and ScaleSfs brings each back to 32 bits. Byte arrays go to
 * the sample arithmetic kernel, and array-by-array division to its own kernel. Before any loop,
 * shortcuts catch scale factors that force a zero result and constants that leave the data
 * unchanged. The two divide-by-constant routines at the end stand apart: they ignore the scale
 * factor and return no status.
 */
#include "primitives/vectors/vector_integer.h"

#include "primitives/support/kernels.h"
#include "primitives/samples/sample_arith_kernel.h"
#include "primitives/support/scale_factor.h"
#include "primitives/vectors/vector_copy.h"
#include "primitives/vectors/vector_loop.h"

#include <climits>
#include <cstdint>

namespace own {
namespace {

// Beyond these scale factors every result rounds to 0 (the largest exact
// result, halved sf times, stays at or below one half), so the destination is
// zero-filled without looking at the elements.
constexpr int kZeroAbove32sSum = 32;
// INT_MIN * INT_MIN is 2^62: a scale factor of 62 still leaves 1, while 63 leaves one half, which
// rounds to 0.
constexpr int kZeroAbove32sProduct = 62;

// Operands arrive widened to 64 bits, so these three are exact. The sum of largest magnitude,
// INT_MIN + INT_MIN, is -2^32; scaled by 32 it is still -1, hence the limit above.
std::int64_t sum(std::int64_t a, std::int64_t b) { return a + b; }
std::int64_t difference(std::int64_t a, std::int64_t b) { return a - b; }
std::int64_t product(std::int64_t a, std::int64_t b) { return a * b; }

// dst[i] = scaled(op(a[i], b[i])); the in-place forms pass srcDst as a and dst.
IppStatus scaledBinary(const Ipp32s* a, const Ipp32s* b, Ipp32s* dst, int len, int sf, int zeroAbove,
                       std::int64_t (*op)(std::int64_t, std::int64_t))
{
    // CheckedZero gets only the destination, so the source pointers play no part on this path.
    if (sf > zeroAbove) return CheckedZero(dst, len);
    // With sum, 7 and 3 at scale factor 1 give 10 / 2 = 5. Scaling comes after the exact
    // operation, so no low bits are lost beforehand.
    return loop::binary(a, b, dst, len, [sf, op](Ipp32s x, Ipp32s y) { return ScaleSfs<Ipp32s>(op(x, y), sf); });
}

// srcDst[i] = scaled(srcDst[i] op src[i]) for bytes, through the kernel of the
// 8-bit sample arithmetic (a vector is a region of one row).
template <SampleOp kOp>
IppStatus scaledBytes(const Ipp8u* src, Ipp8u* srcDst, int len, int sf)
{
    // The limit depends on the operation as well as the element type, so it is asked for per kOp.
    if (sf > SampleZeroAboveSf<Ipp8u, kOp>()) return CheckedZero(srcDst, len);
    if (IppStatus st = loop::check(len, srcDst, src)) return st;
    // The row steps are 0 because a region one row high has no next row to step to. srcDst is the
    // first operand, which matters for subtraction.
    SampleArithRows<Ipp8u, kOp>(srcDst, 0, SamplePlane<Ipp8u>{src, 0}, srcDst, 0, {len, 1}, sf);
    return ippStsNoErr;
}

// dst[i] = scaled(op(src[i], val)), or op(val, src[i]) for the reversed forms.
template <bool reversed>
IppStatus scaledConst(const Ipp32s* src, Ipp32s val, Ipp32s* dst, int len, int sf, int zeroAbove,
                      std::int64_t (*op)(std::int64_t, std::int64_t))
{
    // As in scaledBinary, this comes before the source pointer is looked at.
    if (sf > zeroAbove) return CheckedZero(dst, len);
    return loop::unary(src, dst, len,
                       [val, sf, op](Ipp32s x) { return ScaleSfs<Ipp32s>(reversed ? op(val, x) : op(x, val), sf); });
}

// Rounds toward zero: -7 / 2 gives -3. The caller must have excluded d == 0.
Ipp32s truncatingQuotient(Ipp32s n, Ipp32s d)
{
    // The one quotient that does not fit in 32 bits.
    if (n == INT_MIN && d == -1) return INT_MAX;
    return n / d;
}

} // namespace

IppStatus ippsAdd_32s_ISfs(const Ipp32s* pSrc, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    return scaledBinary(pSrcDst, pSrc, pSrcDst, len, scaleFactor, kZeroAbove32sSum, sum);
}

// Computes pSrcDst - pSrc: 10 in pSrcDst and 3 in pSrc leave 7 at scale factor 0.
IppStatus ippsSub_32s_ISfs(const Ipp32s* pSrc, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    return scaledBinary(pSrcDst, pSrc, pSrcDst, len, scaleFactor, kZeroAbove32sSum, difference);
}

IppStatus ippsMul_32s_ISfs(const Ipp32s* pSrc, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    return scaledBinary(pSrcDst, pSrc, pSrcDst, len, scaleFactor, kZeroAbove32sProduct, product);
}

// Pointer checks and scaling are left to the kernel; pSrcDst is both its second operand and its
// destination.
IppStatus ippsDiv_32s_ISfs(const Ipp32s* pSrc, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    return DivKernel_32s(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}

IppStatus ippsAddC_32s_ISfs(Ipp32s val, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    return scaledConst<false>(pSrcDst, val, pSrcDst, len, scaleFactor, kZeroAbove32sSum, sum);
}

IppStatus ippsAddC_32s_Sfs(const Ipp32s* pSrc, Ipp32s val, Ipp32s* pDst, int len, int scaleFactor)
{
    // Adding 0 unscaled changes nothing, so the words are copied as they stand; the float type
    // only selects a 4-byte element copy.
    if (val == 0 && scaleFactor == 0)
        return ippsCopy_32f(reinterpret_cast<const Ipp32f*>(pSrc), reinterpret_cast<Ipp32f*>(pDst), len);
    return scaledConst<false>(pSrc, val, pDst, len, scaleFactor, kZeroAbove32sSum, sum);
}

IppStatus ippsSubC_32s_ISfs(Ipp32s val, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    return scaledConst<false>(pSrcDst, val, pSrcDst, len, scaleFactor, kZeroAbove32sSum, difference);
}

IppStatus ippsSubC_32s_Sfs(const Ipp32s* pSrc, Ipp32s val, Ipp32s* pDst, int len, int scaleFactor)
{
    // Both conditions are needed: with val 0 but a nonzero scale factor the elements still have to
    // be scaled.
    if (val == 0 && scaleFactor == 0) return CheckedCopy(pSrc, pDst, len);
    return scaledConst<false>(pSrc, val, pDst, len, scaleFactor, kZeroAbove32sSum, difference);
}

// Computes val - x: val 10 and x 3 give 7. There is no copy shortcut, since val 0 negates the
// elements.
IppStatus ippsSubCRev_32s_Sfs(const Ipp32s* pSrc, Ipp32s val, Ipp32s* pDst, int len, int scaleFactor)
{
    return scaledConst<true>(pSrc, val, pDst, len, scaleFactor, kZeroAbove32sSum, difference);
}

IppStatus ippsMulC_32s_ISfs(Ipp32s val, Ipp32s* pSrcDst, int len, int scaleFactor)
{
    // A product of 0 stays 0 at any scale factor, so this can come before the scale factor is
    // examined.
    if (val == 0) return CheckedZero(pSrcDst, len);
    // The data already hold the result, but a nil pointer or bad length must still be reported.
    if (val == 1 && scaleFactor == 0) return loop::check(len, pSrcDst);
    return scaledConst<false>(pSrcDst, val, pSrcDst, len, scaleFactor, kZeroAbove32sProduct, product);
}

IppStatus ippsMulC_32s_Sfs(const Ipp32s* pSrc, Ipp32s val, Ipp32s* pDst, int len, int scaleFactor)
{
    // pSrc is not consulted here; only the destination is checked and cleared.
    if (val == 0) return CheckedZero(pDst, len);
    if (val == 1 && scaleFactor == 0) return CheckedCopy(pSrc, pDst, len);
    return scaledConst<false>(pSrc, val, pDst, len, scaleFactor, kZeroAbove32sProduct, product);
}

IppStatus ippsAdd_8u_ISfs(const Ipp8u* pSrc, Ipp8u* pSrcDst, int len, int scaleFactor)
{
    return scaledBytes<SampleOp::add>(pSrc, pSrcDst, len, scaleFactor);
}

IppStatus ippsSub_8u_ISfs(const Ipp8u* pSrc, Ipp8u* pSrcDst, int len, int scaleFactor)
{
    return scaledBytes<SampleOp::sub>(pSrc, pSrcDst, len, scaleFactor);
}

IppStatus ippsMul_8u_ISfs(const Ipp8u* pSrc, Ipp8u* pSrcDst, int len, int scaleFactor)
{
    return scaledBytes<SampleOp::mul>(pSrc, pSrcDst, len, scaleFactor);
}

// Source and destination may be the same array because each element is read before its own slot is
// written.
void DivCInt32_I(Ipp32s value, Ipp32s* data, int count, int scaleFactor)
{
    DivCInt32(data, value, data, count, scaleFactor);
}

void DivCInt32(const Ipp32s* source, Ipp32s value, Ipp32s* destination, int count, int /*scaleFactor*/)
{
    // Returning on 0 keeps the integer division defined; a count below 1 needs no test because the
    // loop does not run.
    if (value == 0 || source == nullptr || destination == nullptr) return;
    for (int i = 0; i < count; ++i)
        destination[i] = truncatingQuotient(source[i], value);
}

} // namespace own
