/*
 * Computes the exact integer result of each sample pair, then scales and saturates it into the
 * destination. SampleArithRows picks a scaling function from the sign of the scale factor and
 * hands it to Rows, which walks the region. Overloads of OperandRow and At hide whether the second
 * operand is a plane or a constant, so one loop serves both.
 */
#include "primitives/samples/sample_arith_kernel.h"

#include "primitives/image_side/image_rows.h"
#include "primitives/support/scale_factor.h"

namespace own {
namespace {

// int holds every exact result: the largest magnitude is -32768 * -32768 = 2^30. Nothing is lost
// before scaling.
template <class T, SampleOp kOp>
inline int Exact(int a, int b)
{
    if constexpr (kOp == SampleOp::add)
        return a + b;
    else if constexpr (kOp == SampleOp::mul)
        return a * b;
    else if constexpr (sizeof(T) == 1)
        return a > b ? a - b : 0; // an 8-bit unsigned difference stops at 0 before scaling
    else
        return a - b;
}

template <class T>
inline const T* OperandRow(SamplePlane<T> b, int row)
{
    return RowAt(b.first, b.step, row);
}

// A constant is its own row, so the row number is ignored.
template <class T>
inline SampleConstant<T> OperandRow(SampleConstant<T> b, int)
{
    return b;
}

template <class T>
inline T At(const T* row, int i)
{
    return LoadElement(row, i);
}

template <class T>
inline T At(SampleConstant<T> c, int)
{
    return c.value;
}

// Both operands of an element are read before its result is stored, which is what allows dst to be
// a or the plane in b. For example 200 + 100 = 300 is stored as 255 in 8 bits with sf 0, and as
// 150 with sf 1.
template <class T, SampleOp kOp, class B, class Scale>
void Rows(const T* a, int aStep, B b, T* dst, int dstStep, IppiSize roi, Scale scale)
{
    for (int r = 0; r < roi.height; ++r) {
        const T* ar = RowAt(a, aStep, r);
        const auto br = OperandRow(b, r);
        T* dr = RowAt(dst, dstStep, r);
        for (int i = 0; i < roi.width; ++i)
            StoreElement(dr, i, scale(Exact<T, kOp>(LoadElement(ar, i), At(br, i))));
    }
}

} // namespace

template <class T, SampleOp kOp, class B>
void SampleArithRows(const T* a, int aStep, B b, T* dst, int dstStep, IppiSize roi, int sf)
{
    // The scaling case is chosen once per call, not per element.
    if (sf == 0)
        Rows<T, kOp>(a, aStep, b, dst, dstStep, roi, [](int r) { return Saturate<T>(r); });
    else if (sf > 0)
        Rows<T, kOp>(a, aStep, b, dst, dstStep, roi, [sf](int r) { return Saturate<T>(ShiftRoundTiesEven(r, sf)); });
    else
        Rows<T, kOp>(a, aStep, b, dst, dstStep, roi, [sf](int r) { return ScaleSfs<T>(r, sf); });
}

#define OWN_SAMPLE_ARITH(T, OP)                                                                                        \
    template void SampleArithRows<T, SampleOp::OP, SamplePlane<T>>(const T*, int, SamplePlane<T>, T*, int, IppiSize,   \
                                                                   int);                                               \
    template void SampleArithRows<T, SampleOp::OP, SampleConstant<T>>(const T*, int, SampleConstant<T>, T*, int,       \
                                                                      IppiSize, int);
// The header only declares the template, so other source files can link just to the combinations
// instantiated here, each line giving the plane and the constant form.
OWN_SAMPLE_ARITH(Ipp8u, add)
OWN_SAMPLE_ARITH(Ipp8u, sub)
OWN_SAMPLE_ARITH(Ipp8u, mul)
OWN_SAMPLE_ARITH(Ipp16s, add)
OWN_SAMPLE_ARITH(Ipp16s, sub)
OWN_SAMPLE_ARITH(Ipp16s, mul)
#undef OWN_SAMPLE_ARITH

} // namespace own
