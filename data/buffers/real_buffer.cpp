/*
 * Implements vector arithmetic, conversions, statistics and correlation on a handle's doubles,
 * largely by passing pointers and lengths to the ipp kernels. In-place operations take their
 * storage with Modify, those that fill the buffer from elsewhere with Write, and reductions with
 * Read. The source pointer is fetched before the destination's storage is taken wherever a
 * separate statement does so, and the destination may then move to a private clone. Ranged
 * extremes share one clamping rule, and the operations with a single value are handed to
 * real_value_ops. Results go into the present size; the buffer is not resized to suit its
 * operands.
 */
#include "data/buffers/real_buffer.h"

#include <algorithm>
#include <cmath>

#include "data/buffers/real_value_ops.h"
#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;
namespace ipp = NZBasicDispatcher;

namespace {

int MinSize(INZDataBuffer& a, INZDataBuffer& b) { return static_cast<int>(std::min(a.GetSize(), b.GetSize())); }

int SizeOf(INZDataBuffer& a) { return static_cast<int>(a.GetSize()); }

// With ttGreaterThan the kernel lowers what lies above the threshold, so 3, 8 at threshold 5
// become 3, 5. Any other type raises what lies below it, giving 5, 8.
IppCmpOp CmpOf(TNZThresholdType AType) { return AType == ttGreaterThan ? ippCmpGreater : ippCmpLess; }

// RestrictedExtreme compares with these two values for equality while it scans, so they act as
// markers and not as limits: 1.75e308 still takes part.
constexpr double kSkipHigh = 1.7e308;
constexpr double kSkipLow = -1.7e308;

// The clamping shared by the ranged extremes (for a non-empty buffer).
void ClampRange(std::int32_t size, std::int32_t& IndexBegin, std::int32_t& IndexEnd)
{
    // For size 10, the range -3 to 25 becomes 0 to 10, and 12 to 15 becomes 9 to 10, which is the
    // last element alone. A size of 0 would turn IndexBegin into -1, hence the tests for an empty
    // buffer in both callers.
    if (IndexBegin < 0) IndexBegin = 0;
    if (IndexEnd < 0) IndexEnd = 0;
    if (IndexEnd > size) IndexEnd = size;
    if (IndexBegin >= size) IndexBegin = size - 1;
}

// The extreme of the clamped range by the bound kernel; 0 for an empty buffer
// or an empty range.
template <class Kernel>
double RangedExtreme(const double* x, std::int32_t size, std::int32_t IndexBegin, std::int32_t IndexEnd, Kernel extreme)
{
    if (size == 0) return 0;
    ClampRange(size, IndexBegin, IndexEnd);
    double result = 0;
    // IndexEnd is exclusive. A reversed range fails this test as well, so the kernel gets a length
    // of at least 1.
    if (IndexEnd > IndexBegin) extreme(x + IndexBegin, IndexEnd - IndexBegin, &result);
    return result;
}

template <class Better>
double RestrictedExtreme(const double* x, std::int32_t size, std::int32_t IndexBegin, std::int32_t IndexEnd,
                         bool skipLowStart, Better better)
{
    if (size == 0) return 0;
    ClampRange(size, IndexBegin, IndexEnd);
    if (IndexEnd == IndexBegin) return 0;
    double value = x[IndexBegin];
    // The first element seeds the result. A marker there is replaced by 0, which then competes
    // like an element: the minimum of 1.7e308, 5, 7 is 0. With skipLowStart a start of negative
    // infinity is replaced too; without it, that start is kept.
    if (value == kSkipHigh || (skipLowStart ? value <= kSkipLow : value == kSkipLow)) value = 0;
    for (std::int32_t i = IndexBegin + 1; i < IndexEnd; ++i) {
        const double v = x[i];
        // Markers after the first element are passed over and leave the value as it is.
        if (v == kSkipHigh || v == kSkipLow) continue;
        if (better(v, value)) value = v;
    }
    return value;
}

// The class library's Round: to nearest, halves to even, into 64 bits; a value
// beyond that range gives the processor's indefinite integer.
std::int64_t RoundToInt64(double v)
{
    const double r = std::nearbyint(v);
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    // The upper bound is exclusive because 2 to the power 63 does not fit into 64 signed bits.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

std::int64_t TruncToInt64(double v)
{
    // The lower literal has no double of its own and rounds to -9223372036854775808.0, so that
    // value fails the test; the result is INT64_MIN either way.
    if (!(v > -9223372036854775809.0 && v < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

template <class TSrc, class Convert>
Ref<TNZRealBuffer> ConvertedBuffer(const TSrc* AData, std::uint32_t ASize, Convert convert)
{
    auto buffer = TNZRealBuffer::CreateSize(ASize);
    // With ASize 0 the source is not read, so AData may then be null.
    if (ASize) convert(AData, buffer->Write(), static_cast<int>(ASize));
    return buffer;
}

} // namespace

// Divides Dst by Src in place. The second pass runs when the kernel reports a zero divisor, so
// ordinary data costs one pass. It revisits just the elements whose divisor is 0: 0 / 0 has left a
// NaN there, which becomes 0, and an infinity becomes a finite number of the same sign. A NaN over
// a divisor other than 0 stays.
void DivideRealElements(const double* Src, double* Dst, int N)
{
    if (ipp::ippsDiv_64f_I(Src, Dst, N) != ippStsDivByZero) return;
    for (int i = 0; i < N; ++i) {
        if (Src[i] != 0) continue;
        const double q = Dst[i];
        Dst[i] = std::isnan(q) ? 0.0 : (q > 0 ? 1e15 : -1e14);
    }
}

Ref<TNZRealBuffer> TNZRealBuffer::CreateWordData(const std::uint16_t* AData, std::uint32_t ASize)
{
    return ConvertedBuffer(AData, ASize, [](const std::uint16_t* s, double* d, int n) { std::copy(s, s + n, d); });
}

Ref<TNZRealBuffer> TNZRealBuffer::CreateSmallIntData(const std::int16_t* AData, std::uint32_t ASize)
{
    return ConvertedBuffer(AData, ASize,
                           [](const std::int16_t* s, double* d, int n) { ipp::ippsConvert_16s64f_Sfs(s, d, n, 0); });
}

Ref<TNZRealBuffer> TNZRealBuffer::CreateCardinalData(const std::uint32_t* AData, std::uint32_t ASize)
{
    // A double holds each 32-bit integer exactly, so the plain element copy loses nothing.
    return ConvertedBuffer(AData, ASize, [](const std::uint32_t* s, double* d, int n) { std::copy(s, s + n, d); });
}

Ref<TNZRealBuffer> TNZRealBuffer::CreateIntegerData(const std::int32_t* AData, std::uint32_t ASize)
{
    return ConvertedBuffer(AData, ASize,
                           [](const std::int32_t* s, double* d, int n) { ipp::ippsConvert_32s64f(s, d, n); });
}

Ref<TNZRealBuffer> TNZRealBuffer::CreateSingleData(const float* AData, std::uint32_t ASize)
{
    return ConvertedBuffer(AData, ASize, [](const float* s, double* d, int n) { ipp::ippsConvert_32f64f(s, d, n); });
}

void TNZRealBuffer::CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                           std::uint32_t Count)
{
    auto* real = Dest ? platform::CachedCast<TNZRealBuffer>(Dest->GetInstance()) : nullptr;
    // Any other kind of destination gets the generic copy, where offsets and count mean bytes;
    // below they mean elements, so SrcOffset 2 starts at byte 16.
    if (!real) return TNZGenericBuffer::CopyTo(SrcOffset, Dest, DestOffset, Count);
    const double* src = Read();
    ipp::ippsCopy_64f(src + SrcOffset, real->Modify() + DestOffset, static_cast<int>(Count));
}

void TNZRealBuffer::VectorJaehne(double AMagnitude) { ipp::ippsVectorJaehne_64f(Write(), Count(), AMagnitude); }

void TNZRealBuffer::Add(const Ptr& Right)
{
    const int n = MinSize(*this, *Right);
    ipp::ippsAdd_64f_I(Right->Read(), Modify(), n);
}

void TNZRealBuffer::Subtract(const Ptr& Right)
{
    const int n = MinSize(*this, *Right);
    ipp::ippsSub_64f_I(Right->Read(), Modify(), n);
}

void TNZRealBuffer::Multiply(const Ptr& Right)
{
    const int n = MinSize(*this, *Right);
    ipp::ippsMul_64f_I(Right->Read(), Modify(), n);
}

void TNZRealBuffer::Divide(const Ptr& Right)
{
    const int n = MinSize(*this, *Right);
    const double* src = Right->Read();
    DivideRealElements(src, Modify(), n);
}

void TNZRealBuffer::ToInt(std::int32_t* OutBuffer, bool ARound)
{
    // OutBuffer needs room for Count() integers. Rounding takes halves to the even neighbour, so
    // 2.5 gives 2, and values out of range saturate: 3e9 gives 2147483647.
    ipp::ippsConvert_64f32s_Sfs(Read(), OutBuffer, Count(), ARound ? ippRndNear : ippRndZero, 0);
}

void TNZRealBuffer::ToShort(std::int16_t* OutBuffer, bool ARound)
{
    const double* x = Read();
    for (int i = 0; i < Count(); ++i) {
        // Unlike ToInt this wraps instead of saturating, as the low 16 bits of the whole number
        // are kept: 40000 gives -25536. A value beyond 64 bits arrives as INT64_MIN, whose low
        // bits are 0, and so gives 0.
        const std::int64_t whole = ARound ? RoundToInt64(x[i]) : TruncToInt64(x[i]);
        OutBuffer[i] =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFFu));
    }
}

void TNZRealBuffer::ToSingle(float* OutBuffer) { ipp::ippsConvert_64f32f(Read(), OutBuffer, Count()); }

// InBuffer must hold at least Count() values, because this buffer's own size sets the length.
void TNZRealBuffer::FromInt(const std::int32_t* InBuffer) { ipp::ippsConvert_32s64f(InBuffer, Write(), Count()); }

void TNZRealBuffer::FromShort(const std::int16_t* InBuffer)
{
    ipp::ippsConvert_16s64f_Sfs(InBuffer, Write(), Count(), 0);
}

void TNZRealBuffer::FromSingle(const float* InBuffer) { ipp::ippsConvert_32f64f(InBuffer, Write(), Count()); }

void TNZRealBuffer::NormalizeFrom(const Ptr& Src, double Offset, double Factor)
{
    const int n = MinSize(*this, *Src);
    const double* src = Src->Read();
    // Each result is (x - Offset) / Factor: with Offset 2 and Factor 4, 10 becomes 2.
    ipp::ippsNormalize_64f(src, Write(), n, Offset, Factor);
}

void TNZRealBuffer::Normalize(double Offset, double Factor)
{
    // A second handle keeps the source: the write below then copies (without
    // data) only when the storage is shared, and the source survives it.
    Ptr source(CreateEx(*this));
    NormalizeFrom(source, Offset, Factor);
}

double TNZRealBuffer::Dot(const Ptr& Right)
{
    // The starting 0 is what the caller gets if the kernel stores no result.
    double result = 0;
    ipp::ippsDotProd_64f(Read(), Right->Read(), MinSize(*this, *Right), &result);
    return result;
}

void TNZRealBuffer::Threshold(double AThreshold, TNZThresholdType AType)
{
    ipp::ippsThreshold_64f_I(Modify(), Count(), AThreshold, CmpOf(AType));
}

void TNZRealBuffer::ThresholdFrom(const Ptr& Src, double AThreshold, TNZThresholdType AType)
{
    const double* src = Src->Read();
    ipp::ippsThreshold_64f(src, Write(), Count(), AThreshold, CmpOf(AType));
}

void TNZRealBuffer::Sqr() { ipp::ippsSqr_64f_I(Modify(), Count()); }
void TNZRealBuffer::Sqrt() { ipp::ippsSqrt_64f_I(Modify(), Count()); }
void TNZRealBuffer::Abs() { ipp::ippsAbs_64f_I(Modify(), Count()); }
void TNZRealBuffer::Exp() { ipp::ippsExp_64f_I(Modify(), Count()); }
void TNZRealBuffer::Ln() { ipp::ippsLn_64f_I(Modify(), Count()); }

namespace {
// Shared by the operations that compute from another buffer. Src may sit on the same container as
// self: Write then moves self to a clone, and src still points into the container that Src holds.
template <class F>
void FromSource(TNZRealBuffer& self, const INZRealBuffer::Ptr& Src, F f)
{
    const int n = MinSize(self, *Src);
    const double* src = Src->Read();
    f(src, self.Write(), n);
}
} // namespace

void TNZRealBuffer::SqrFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsSqr_64f); }
void TNZRealBuffer::SqrtFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsSqrt_64f); }
void TNZRealBuffer::AbsFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsAbs_64f); }
void TNZRealBuffer::ExpFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsExp_64f); }
void TNZRealBuffer::LnFrom(const Ptr& Src) { FromSource(*this, Src, ipp::ippsLn_64f); }

void TNZRealBuffer::AutoCorr(const Ptr& Src, TNZAutoCorrType AType)
{
    const int srcLen = Count();
    const int dstLen = MinSize(*this, *Src);
    const double* src = Src->Read();
    double* dst = Write();
    // The types differ in the divisor of each lag's sum. For 4 samples the sum at lag 1 is left as
    // it is by actNormal, divided by 4 by actBiased, and by 3, the number of products in it, by
    // actUnbiased.
    switch (AType) {
    case actNormal: ipp::ippsAutoCorr_64f(src, srcLen, dst, dstLen); break;
    case actBiased: ipp::ippsAutoCorr_NormA_64f(src, srcLen, dst, dstLen); break;
    case actUnbiased: ipp::ippsAutoCorr_NormB_64f(src, srcLen, dst, dstLen); break;
    }
}

void TNZRealBuffer::CrossCorr(const Ptr& Src1, const Ptr& Src2, std::int32_t LoLag)
{
    const double* s1 = Src1->Read();
    const double* s2 = Src2->Read();
    // This buffer's size sets how many lags are computed, element k holding lag LoLag + k: with
    // LoLag -2 and 5 elements, lags -2 to 2.
    ipp::ippsCrossCorr_64f(s1, SizeOf(*Src1), s2, SizeOf(*Src2), Write(), Count(), LoLag);
}

double TNZRealBuffer::Mean()
{
    double result = 0;
    ipp::ippsMean_64f(Read(), Count(), &result);
    return result;
}

double TNZRealBuffer::StdDev()
{
    double result = 0;
    ipp::ippsStdDev_64f(Read(), Count(), &result);
    return result;
}

void TNZRealBuffer::Convolve(const Ptr& Src, const Ptr& H)
{
    const double* s = Src->Read();
    const double* h = H->Read();
    // No output length is passed: the kernel writes the sum of both lengths less 1, so the caller
    // sizes this buffer beforehand. Lengths 5 and 3 need 7 elements.
    ipp::ippsConv_64f(s, SizeOf(*Src), h, SizeOf(*H), Write());
}

double TNZRealBuffer::Norm(const Ptr& Src, TNZNormType AType)
{
    double result = 0;
    const double* s = Src->Read();
    // These are norms of the difference between the two buffers. For 1, 2 against 4, 6 the
    // differences are 3 and 4, so L1 gives 7, L2 gives 5 and C gives 4. Src must have at least
    // Count() elements; an unknown type gives 0.
    switch (AType) {
    case ntL1Norm: ipp::ippsNormDiff_L1_64f(s, Read(), Count(), &result); break;
    case ntL2Norm: ipp::ippsNormDiff_L2_64f(s, Read(), Count(), &result); break;
    case ntCNorm: ipp::ippsNormDiff_Inf_64f(s, Read(), Count(), &result); break;
    default: return 0;
    }
    return result;
}

double TNZRealBuffer::GetMinValue()
{
    double result = 0;
    if (Count() > 0) ipp::ippsMin_64f(Read(), Count(), &result);
    return result;
}

double TNZRealBuffer::GetMaxValue()
{
    double result = 0;
    if (Count() > 0) ipp::ippsMax_64f(Read(), Count(), &result);
    return result;
}

double TNZRealBuffer::GetMinIndex(std::int32_t& AIndex)
{
    double result = 0;
    // Set in advance so that an empty buffer gives index 0 and value 0. No element stands behind
    // that index, so the caller checks the size before using it.
    AIndex = 0;
    if (Count() > 0) ipp::ippsMinIndx_64f(Read(), Count(), &result, &AIndex);
    return result;
}

double TNZRealBuffer::GetMaxIndex(std::int32_t& AIndex)
{
    double result = 0;
    AIndex = 0;
    if (Count() > 0) ipp::ippsMaxIndx_64f(Read(), Count(), &result, &AIndex);
    return result;
}

double TNZRealBuffer::GetMin(std::int32_t IndexBegin, std::int32_t IndexEnd)
{
    // The end is exclusive: 2 and 5 cover elements 2, 3 and 4.
    return RangedExtreme(Read(), Count(), IndexBegin, IndexEnd, ipp::ippsMin_64f);
}

double TNZRealBuffer::GetMax(std::int32_t IndexBegin, std::int32_t IndexEnd)
{
    return RangedExtreme(Read(), Count(), IndexBegin, IndexEnd, ipp::ippsMax_64f);
}

double TNZRealBuffer::GetMinRestricted(std::int32_t IndexBegin, std::int32_t IndexEnd)
{
    return RestrictedExtreme(Read(), Count(), IndexBegin, IndexEnd, true, [](double v, double cur) { return v < cur; });
}

double TNZRealBuffer::GetMaxRestricted(std::int32_t IndexBegin, std::int32_t IndexEnd)
{
    return RestrictedExtreme(Read(), Count(), IndexBegin, IndexEnd, false,
                             [](double v, double cur) { return v > cur; });
}

// These pass the buffer itself and no data pointer, so taking the storage is left to
// real_value_ops.
void TNZRealBuffer::SetValue(double AValue) { real_value_ops::SetValue(*this, AValue); }
void TNZRealBuffer::AddValue(double AValue) { real_value_ops::AddValue(*this, AValue); }
void TNZRealBuffer::SubtractValue(double AValue) { real_value_ops::SubtractValue(*this, AValue); }
void TNZRealBuffer::MultiplyValue(double AValue) { real_value_ops::MultiplyValue(*this, AValue); }
void TNZRealBuffer::DivideValue(double AValue) { real_value_ops::DivideValue(*this, AValue); }
void TNZRealBuffer::Zero() { real_value_ops::Zero(*this); }
