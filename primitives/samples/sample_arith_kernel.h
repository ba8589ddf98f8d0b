#pragma once
// The scaled sum, difference and product of 8-bit unsigned and 16-bit signed
// samples (the Sfs rule applied to the exact result), over the rows of a region.
// The second operand is another plane or a constant. The entry points decide
// their checks and shortcuts; this kernel only computes.

#include "primitives/binding/ipp_types.h"

namespace own {

enum class SampleOp { add, sub, mul };

// The scale factor above which every result of the operation rounds to 0
// (|r| / 2^sf <= 1/2 for every possible exact result r).
template <class T, SampleOp kOp>
constexpr int SampleZeroAboveSf()
{
    if constexpr (sizeof(T) == 1)
        return kOp == SampleOp::add ? 9 : (kOp == SampleOp::sub ? 8 : 16);
    else
        return kOp == SampleOp::mul ? 30 : 16;
}

template <class T>
struct SamplePlane {
    const T* first;
    int step; // bytes
};

template <class T>
struct SampleConstant {
    T value;
};

// dst := Sfs(a op b) over the region, row by row; dst may be a (in place).
// A vector is a region of one row. Instantiated for Ipp8u and Ipp16s, every
// operation, and both kinds of second operand.
template <class T, SampleOp kOp, class B>
void SampleArithRows(const T* a, int aStep, B b, T* dst, int dstStep, IppiSize roi, int sf);

} // namespace own
