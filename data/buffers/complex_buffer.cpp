/*
 * Carries out complex arithmetic by handing buffer pointers to the signal library's
 * double-precision complex routines. WithRight serves in-place operations with a second operand,
 * FromSource those that overwrite this buffer from another one, and Part those that produce a new
 * real buffer. Each helper settles the length and takes the source pointer before asking for
 * writable storage, since that request may move the handle to a different container.
 */
#include "data/buffers/complex_buffer.h"

#include <algorithm>

#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;
namespace ipp = NZBasicDispatcher;

namespace {

using C = Ipp64fc;

// The pointer casts rely on TGKRealComplex having the same layout as Ipp64fc; no element is
// converted.
C* Cx(TGKRealComplex* p) { return reinterpret_cast<C*>(p); }
const C* Cx(const TGKRealComplex* p) { return reinterpret_cast<const C*>(p); }
C Cx(TGKRealComplex v) { return C{v.Real, v.Imaginary}; }
C Cx(double re, double im) { return C{re, im}; }

int MinSize(INZDataBuffer& a, INZDataBuffer& b) { return static_cast<int>(std::min(a.GetSize(), b.GetSize())); }

IppCmpOp CmpOf(TNZThresholdType AType) { return AType == ttGreaterThan ? ippCmpGreater : ippCmpLess; }

// This buffer is the left operand, so Subtract yields this - Right and Divide this / Right.
// Elements beyond the shorter length are untouched.
template <class F>
void WithRight(TNZComplexBuffer& self, const INZComplexBuffer::Ptr& Right, F f)
{
    const int n = MinSize(self, *Right);
    const C* src = Cx(Right->Read());
    f(src, Cx(self.Modify()), n);
}

// Write does not promise to keep old contents, so when Src is shorter the elements past n should
// not be relied on.
template <class F>
void FromSource(TNZComplexBuffer& self, const INZComplexBuffer::Ptr& Src, F f)
{
    const int n = MinSize(self, *Src);
    const C* src = Cx(Src->Read());
    f(src, Cx(self.Write()), n);
}

// A new real buffer of this buffer's size, filled by f(source, destination, n).
template <class F>
INZRealBuffer::Ptr Part(TNZComplexBuffer& self, F f)
{
    const auto n = self.GetSize();
    auto result = TNZRealBuffer::CreateSize(n);
    // An empty buffer yields an empty result without calling the library, which rejects zero
    // lengths.
    if (n) f(Cx(self.Read()), result->Write(), static_cast<int>(n));
    return result;
}

} // namespace

INZRealBuffer::Ptr TNZComplexBuffer::GetReal() { return Part(*this, ipp::ippsReal_64fc); }
INZRealBuffer::Ptr TNZComplexBuffer::GetImaginary() { return Part(*this, ipp::ippsImag_64fc); }
INZRealBuffer::Ptr TNZComplexBuffer::Phase() { return Part(*this, ipp::ippsPhase_64fc); }
INZRealBuffer::Ptr TNZComplexBuffer::Magnitude() { return Part(*this, ipp::ippsMagnitude_64fc); }
// For 3 + 4i the power is 9 + 16 = 25, where Magnitude gives 5; Phase gives the angle in radians.
INZRealBuffer::Ptr TNZComplexBuffer::PowerSpectrum() { return Part(*this, ipp::ippsPowerSpectr_64fc); }

void TNZComplexBuffer::Add(const Ptr& Right) { WithRight(*this, Right, ipp::ippsAdd_64fc_I); }
void TNZComplexBuffer::Subtract(const Ptr& Right) { WithRight(*this, Right, ipp::ippsSub_64fc_I); }
void TNZComplexBuffer::Multiply(const Ptr& Right) { WithRight(*this, Right, ipp::ippsMul_64fc_I); }
void TNZComplexBuffer::Divide(const Ptr& Right) { WithRight(*this, Right, ipp::ippsDiv_64fc_I); }

void TNZComplexBuffer::AddValue(double AReal, double AImag)
{
    ipp::ippsAddC_64fc_I(Cx(AReal, AImag), Cx(Modify()), Count());
}
void TNZComplexBuffer::SubtractValue(double AReal, double AImag)
{
    ipp::ippsSubC_64fc_I(Cx(AReal, AImag), Cx(Modify()), Count());
}
void TNZComplexBuffer::MultiplyValue(double AReal, double AImag)
{
    ipp::ippsMulC_64fc_I(Cx(AReal, AImag), Cx(Modify()), Count());
}
void TNZComplexBuffer::DivideValue(double AReal, double AImag)
{
    ipp::ippsDivC_64fc_I(Cx(AReal, AImag), Cx(Modify()), Count());
}

void TNZComplexBuffer::SetBuffer(const INZRealBuffer::Ptr& AReal, const INZRealBuffer::Ptr& AImag)
{
    const std::uint32_t n = std::min(AReal->GetSize(), AImag->GetSize());
    // The length is settled before the resize, and the write pointer is fetched after it, because
    // resizing may replace the storage. Parts of 5 and 3 elements give 3 pairs.
    Resize(n, false);
    const double* re = AReal->Read();
    const double* im = AImag->Read();
    ipp::ippsRealToCplx_64f(re, im, Cx(Write()), static_cast<int>(n));
}

void TNZComplexBuffer::SetValue(double AReal, double AImag)
{
    ipp::ippsSet_64fc(Cx(AReal, AImag), Cx(Write()), Count());
}
void TNZComplexBuffer::SetValue(TGKRealComplex AValue) { ipp::ippsSet_64fc(Cx(AValue), Cx(Write()), Count()); }
void TNZComplexBuffer::Zero() { ipp::ippsZero_64fc(Cx(Write()), Count()); }

void TNZComplexBuffer::NormalizeFrom(const Ptr& Src, TGKRealComplex Offset, double Factor)
{
    FromSource(*this, Src, [&](const C* s, C* d, int n) { ipp::ippsNormalize_64fc(s, d, n, Cx(Offset), Factor); });
}

// The second handle shares this buffer's container, so the container has two owners and Write
// inside NormalizeFrom moves this handle to fresh storage. The old values stay readable through
// source until it goes out of scope.
void TNZComplexBuffer::Normalize(TGKRealComplex Offset, double Factor)
{
    Ptr source(CreateEx(*this));
    NormalizeFrom(source, Offset, Factor);
}

TGKRealComplex TNZComplexBuffer::Dot(const Ptr& Src)
{
    C result{0, 0};
    const int n = MinSize(*this, *Src);
    // Without common elements the library is not called and the sum stays 0.
    if (n > 0) ipp::ippsDotProd_64fc(Cx(Src->Read()), Cx(Read()), n, &result);
    return {result.re, result.im};
}

// The magnitude is compared and the phase kept: with ttGreaterThan and a limit of 1, 3 + 4i
// (magnitude 5) becomes 0.6 + 0.8i.
void TNZComplexBuffer::Threshold(double AThreshold, TNZThresholdType AType)
{
    ipp::ippsThreshold_64fc_I(Cx(Modify()), Count(), AThreshold, CmpOf(AType));
}

void TNZComplexBuffer::ThresholdFrom(const Ptr& Src, double AThreshold, TNZThresholdType AType)
{
    const C* src = Cx(Src->Read());
    ipp::ippsThreshold_64fc(src, Cx(Write()), Count(), AThreshold, CmpOf(AType));
}

void TNZComplexBuffer::Sqr() { ipp::ippsSqr_64fc_I(Cx(Modify()), Count()); }
void TNZComplexBuffer::Sqrt() { ipp::ippsSqrt_64fc_I(Cx(Modify()), Count()); }
void TNZComplexBuffer::SqrFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsSqr_64fc); }
void TNZComplexBuffer::SqrtFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsSqrt_64fc); }

// The types differ in the divisor of each lag's sum. For 4 source elements at lag 1, actNormal
// does not divide, actBiased divides by 4 and actUnbiased by the 3 overlapping pairs.
void TNZComplexBuffer::AutoCorr(const Ptr& Src, TNZAutoCorrType AType)
{
    const int srcLen = Count();
    const int dstLen = MinSize(*this, *Src);
    const C* src = Cx(Src->Read());
    C* dst = Cx(Write());
    switch (AType) {
    case actNormal: ipp::ippsAutoCorr_64fc(src, srcLen, dst, dstLen); break;
    case actBiased: ipp::ippsAutoCorr_NormA_64fc(src, srcLen, dst, dstLen); break;
    case actUnbiased: ipp::ippsAutoCorr_NormB_64fc(src, srcLen, dst, dstLen); break;
    }
}

// Element k receives the correlation at lag LoLag + k, so this buffer's size sets how many lags
// are computed: 5 elements with LoLag -2 cover -2 to 2.
void TNZComplexBuffer::CrossCorr(const Ptr& Src1, const Ptr& Src2, std::int32_t LoLag)
{
    const C* s1 = Cx(Src1->Read());
    const C* s2 = Cx(Src2->Read());
    ipp::ippsCrossCorr_64fc(s1, static_cast<int>(Src1->GetSize()), s2, static_cast<int>(Src2->GetSize()), Cx(Write()),
                            Count(), LoLag);
}
