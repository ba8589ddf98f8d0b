#pragma once
// TNZRealBuffer: the buffer of doubles (spectra, the display's data, the
// parts of complex and matrix buffers). Each vector operation is one call of
// a bound entry point over the elements; where two buffers take part the
// shorter length is used unless stated. The value operations with an
// identity argument (add or subtract 0, multiply by 1, divide by 0 or 1)
// return before the buffer is made unique, so they never copy shared storage.

#include "data/buffers/typed_buffer.h"

class INZRealBuffer : public virtual INZLinearDataBuffer, public virtual INZElementAccess<double> {
public:
    static constexpr platform::Guid IID{0x032C61EC, 0x364E, 0x4739, {0xA2, 0xFE, 0xE7, 0xDA, 0x0B, 0xA6, 0x49, 0x39}};
    using Ptr = platform::Ref<INZRealBuffer>;

    virtual void VectorJaehne(double AMagnitude) = 0;
    virtual void Add(const Ptr& Right) = 0;
    virtual void Subtract(const Ptr& Right) = 0;
    virtual void Multiply(const Ptr& Right) = 0;
    // Where the divisor is 0 the element becomes 1e15 for a positive
    // quotient, -1e14 otherwise, and 0 for 0/0.
    virtual void Divide(const Ptr& Right) = 0;
    virtual void SetValue(double AValue) = 0;
    virtual void AddValue(double AValue) = 0;
    virtual void SubtractValue(double AValue) = 0;
    virtual void MultiplyValue(double AValue) = 0;
    virtual void DivideValue(double AValue) = 0;
    virtual void Zero() = 0;
    // Size values each, into caller memory: rounded to nearest (ties to even)
    // or truncated, saturated to Int32; ToShort keeps the low 16 bits.
    virtual void ToInt(std::int32_t* OutBuffer, bool ARound) = 0;
    virtual void ToShort(std::int16_t* OutBuffer, bool ARound) = 0;
    virtual void ToSingle(float* OutBuffer) = 0;
    virtual void FromInt(const std::int32_t* InBuffer) = 0;
    virtual void FromShort(const std::int16_t* InBuffer) = 0;
    virtual void FromSingle(const float* InBuffer) = 0;
    virtual void NormalizeFrom(const Ptr& Src, double Offset, double Factor) = 0;
    virtual void Normalize(double Offset, double Factor) = 0;
    virtual double Dot(const Ptr& Right) = 0;
    virtual void Threshold(double AThreshold, TNZThresholdType AType) = 0;
    virtual void ThresholdFrom(const Ptr& Src, double AThreshold, TNZThresholdType AType) = 0;
    virtual void Sqr() = 0;
    virtual void SqrFrom(const Ptr& Src) = 0;
    virtual void Sqrt() = 0;
    virtual void SqrtFrom(const Ptr& Src) = 0;
    virtual void AutoCorr(const Ptr& Src, TNZAutoCorrType AType) = 0;
    virtual void CrossCorr(const Ptr& Src1, const Ptr& Src2, std::int32_t LoLag) = 0;
    virtual void Abs() = 0;
    virtual void AbsFrom(const Ptr& Src) = 0;
    virtual void Exp() = 0;
    virtual void ExpFrom(const Ptr& Src) = 0;
    virtual void Ln() = 0;
    virtual void LnFrom(const Ptr& Src) = 0;
    virtual double Mean() = 0;
    virtual double StdDev() = 0;
    virtual void Convolve(const Ptr& Src, const Ptr& H) = 0;
    // The norm of Src minus this buffer; 0 for an unknown type.
    virtual double Norm(const Ptr& Src, TNZNormType AType) = 0;
    virtual double GetMinValue() = 0;
    virtual double GetMaxValue() = 0;
    virtual double GetMinIndex(std::int32_t& AIndex) = 0;
    virtual double GetMaxIndex(std::int32_t& AIndex) = 0;
    // Extremes of IndexBegin .. IndexEnd - 1 after clamping to the buffer.
    virtual double GetMin(std::int32_t IndexBegin, std::int32_t IndexEnd) = 0;
    virtual double GetMax(std::int32_t IndexBegin, std::int32_t IndexEnd) = 0;
    // The same, skipping the display's markers +1.7e308 and -1.7e308.
    virtual double GetMinRestricted(std::int32_t IndexBegin, std::int32_t IndexEnd) = 0;
    virtual double GetMaxRestricted(std::int32_t IndexBegin, std::int32_t IndexEnd) = 0;
};

class TNZRealBuffer : public TNZTypedBuffer<TNZRealBuffer, double, INZRealBuffer> {
public:
    using TNZTypedBuffer::TNZTypedBuffer;
    using Ptr = INZRealBuffer::Ptr;

    // Foreign samples converted into a new buffer of ASize doubles.
    static platform::Ref<TNZRealBuffer> CreateWordData(const std::uint16_t* AData, std::uint32_t ASize);
    static platform::Ref<TNZRealBuffer> CreateSmallIntData(const std::int16_t* AData, std::uint32_t ASize);
    static platform::Ref<TNZRealBuffer> CreateCardinalData(const std::uint32_t* AData, std::uint32_t ASize);
    static platform::Ref<TNZRealBuffer> CreateIntegerData(const std::int32_t* AData, std::uint32_t ASize);
    static platform::Ref<TNZRealBuffer> CreateSingleData(const float* AData, std::uint32_t ASize);

    double Min() { return GetMinValue(); }
    double Max() { return GetMaxValue(); }

    // Into another real buffer offsets and count are in doubles; into any
    // other buffer in bytes.
    void CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                std::uint32_t Count) override;

    void VectorJaehne(double AMagnitude) override;
    void Add(const Ptr& Right) override;
    void Subtract(const Ptr& Right) override;
    void Multiply(const Ptr& Right) override;
    void Divide(const Ptr& Right) override;
    void SetValue(double AValue) override;
    void AddValue(double AValue) override;
    void SubtractValue(double AValue) override;
    void MultiplyValue(double AValue) override;
    void DivideValue(double AValue) override;
    void Zero() override;
    void ToInt(std::int32_t* OutBuffer, bool ARound) override;
    void ToShort(std::int16_t* OutBuffer, bool ARound) override;
    void ToSingle(float* OutBuffer) override;
    void FromInt(const std::int32_t* InBuffer) override;
    void FromShort(const std::int16_t* InBuffer) override;
    void FromSingle(const float* InBuffer) override;
    void NormalizeFrom(const Ptr& Src, double Offset, double Factor) override;
    void Normalize(double Offset, double Factor) override;
    double Dot(const Ptr& Right) override;
    void Threshold(double AThreshold, TNZThresholdType AType) override;
    void ThresholdFrom(const Ptr& Src, double AThreshold, TNZThresholdType AType) override;
    void Sqr() override;
    void SqrFrom(const Ptr& Src) override;
    void Sqrt() override;
    void SqrtFrom(const Ptr& Src) override;
    void AutoCorr(const Ptr& Src, TNZAutoCorrType AType) override;
    void CrossCorr(const Ptr& Src1, const Ptr& Src2, std::int32_t LoLag) override;
    void Abs() override;
    void AbsFrom(const Ptr& Src) override;
    void Exp() override;
    void ExpFrom(const Ptr& Src) override;
    void Ln() override;
    void LnFrom(const Ptr& Src) override;
    double Mean() override;
    double StdDev() override;
    void Convolve(const Ptr& Src, const Ptr& H) override;
    double Norm(const Ptr& Src, TNZNormType AType) override;
    double GetMinValue() override;
    double GetMaxValue() override;
    double GetMinIndex(std::int32_t& AIndex) override;
    double GetMaxIndex(std::int32_t& AIndex) override;
    double GetMin(std::int32_t IndexBegin, std::int32_t IndexEnd) override;
    double GetMax(std::int32_t IndexBegin, std::int32_t IndexEnd) override;
    double GetMinRestricted(std::int32_t IndexBegin, std::int32_t IndexEnd) override;
    double GetMaxRestricted(std::int32_t IndexBegin, std::int32_t IndexEnd) override;
};

// The real buffer's division: Dst[i] / Src[i] over N elements, with the
// zero-divisor rule; shared with the matrix's row division.
void DivideRealElements(const double* Src, double* Dst, int N);
