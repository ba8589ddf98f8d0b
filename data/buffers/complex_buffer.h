/*
 * Declares the complex element, the interface that components use and the class that implements it
 * on the shared typed buffer. Operations without a source argument work on the buffer's own
 * contents, while the From variants leave their source alone and store the result here. Results go
 * into the existing elements, so the buffer must have its size beforehand; SetBuffer is the
 * exception, as it sizes the buffer itself.
 */
#pragma once
// TNZComplexBuffer: the buffer of complex doubles (spectra before their
// magnitudes are taken). Its parts come out as new real buffers. Unlike the
// real buffer it has no identity shortcuts and leaves complex division by
// zero to the entry point.

#include "data/buffers/real_buffer.h"

// The element of the complex buffer, laid out as the entry points' complex
// double: the real part, then the imaginary part.
struct TGKRealComplex {
    // Elements made without values are zero.
    double Real = 0;
    double Imaginary = 0;
    // Compares both parts exactly, with no tolerance: 0.0 equals -0.0, and an element holding a
    // NaN is unequal even to itself.
    friend bool operator==(const TGKRealComplex&, const TGKRealComplex&) = default;
};
// Buffer memory is handed to the library by pointer cast, so padding or an added member would
// shift every element after the first.
static_assert(sizeof(TGKRealComplex) == 16);

// Operands are passed as interface references and must not be null, since the implementation
// dereferences them without a test. When two buffers differ in length, the arithmetic covers the
// shorter one.
class INZComplexBuffer : public virtual INZLinearDataBuffer, public virtual INZElementAccess<TGKRealComplex> {
public:
    static constexpr platform::Guid IID{0xFA61019A, 0xFF10, 0x4472, {0x9F, 0x8C, 0x89, 0xDC, 0x48, 0xD5, 0xC7, 0x92}};
    using Ptr = platform::Ref<INZComplexBuffer>;

    // The result has its own storage, so changing it does not change this buffer.
    virtual INZRealBuffer::Ptr GetReal() = 0;
    virtual INZRealBuffer::Ptr GetImaginary() = 0;
    virtual void Add(const Ptr& Right) = 0;
    virtual void Subtract(const Ptr& Right) = 0;
    // A true complex product, element by element: (1 + 2i) * (3 + 4i) = -5 + 10i.
    virtual void Multiply(const Ptr& Right) = 0;
    virtual void Divide(const Ptr& Right) = 0;
    // The constant is a whole complex number; pass AImag as 0 to shift or scale by a real value.
    virtual void AddValue(double AReal, double AImag) = 0;
    virtual void SubtractValue(double AReal, double AImag) = 0;
    virtual void MultiplyValue(double AReal, double AImag) = 0;
    virtual void DivideValue(double AReal, double AImag) = 0;
    // Resizes to the shorter part (without keeping data), then pairs them.
    virtual void SetBuffer(const INZRealBuffer::Ptr& AReal, const INZRealBuffer::Ptr& AImag) = 0;
    virtual void SetValue(double AReal, double AImag) = 0;
    virtual void SetValue(TGKRealComplex AValue) = 0;
    virtual void Zero() = 0;
    // Stores (element - Offset) / Factor: 5 + 3i with offset 1 + 1i and factor 2 gives 2 + 1i.
    virtual void NormalizeFrom(const Ptr& Src, TGKRealComplex Offset, double Factor) = 0;
    virtual void Normalize(TGKRealComplex Offset, double Factor) = 0;
    // Sums the plain products without conjugating either side, so i with itself contributes -1,
    // not 1; it is not an energy measure.
    virtual TGKRealComplex Dot(const Ptr& Src) = 0;
    virtual void Threshold(double AThreshold, TNZThresholdType AType) = 0;
    virtual void ThresholdFrom(const Ptr& Src, double AThreshold, TNZThresholdType AType) = 0;
    // The complex square, not the squared magnitude: 1 + 2i becomes -3 + 4i.
    virtual void Sqr() = 0;
    virtual void SqrFrom(const Ptr& Src) = 0;
    virtual void Sqrt() = 0;
    virtual void SqrtFrom(const Ptr& Src) = 0;
    virtual void AutoCorr(const Ptr& Src, TNZAutoCorrType AType) = 0;
    virtual void CrossCorr(const Ptr& Src1, const Ptr& Src2, std::int32_t LoLag) = 0;
    virtual INZRealBuffer::Ptr Phase() = 0;
    virtual INZRealBuffer::Ptr Magnitude() = 0;
    virtual INZRealBuffer::Ptr PowerSpectrum() = 0;
};

// Passes itself to the typed base as the first argument and inherits its constructors, so storage
// and sharing come from the base and this class adds just the arithmetic.
class TNZComplexBuffer : public TNZTypedBuffer<TNZComplexBuffer, TGKRealComplex, INZComplexBuffer> {
public:
    using TNZTypedBuffer::TNZTypedBuffer;
    using Ptr = INZComplexBuffer::Ptr;

    INZRealBuffer::Ptr GetReal() override;
    INZRealBuffer::Ptr GetImaginary() override;
    void Add(const Ptr& Right) override;
    void Subtract(const Ptr& Right) override;
    void Multiply(const Ptr& Right) override;
    void Divide(const Ptr& Right) override;
    void AddValue(double AReal, double AImag) override;
    void SubtractValue(double AReal, double AImag) override;
    void MultiplyValue(double AReal, double AImag) override;
    void DivideValue(double AReal, double AImag) override;
    void SetBuffer(const INZRealBuffer::Ptr& AReal, const INZRealBuffer::Ptr& AImag) override;
    void SetValue(double AReal, double AImag) override;
    void SetValue(TGKRealComplex AValue) override;
    void Zero() override;
    void NormalizeFrom(const Ptr& Src, TGKRealComplex Offset, double Factor) override;
    void Normalize(TGKRealComplex Offset, double Factor) override;
    TGKRealComplex Dot(const Ptr& Src) override;
    void Threshold(double AThreshold, TNZThresholdType AType) override;
    void ThresholdFrom(const Ptr& Src, double AThreshold, TNZThresholdType AType) override;
    void Sqr() override;
    void SqrFrom(const Ptr& Src) override;
    void Sqrt() override;
    void SqrtFrom(const Ptr& Src) override;
    void AutoCorr(const Ptr& Src, TNZAutoCorrType AType) override;
    void CrossCorr(const Ptr& Src1, const Ptr& Src2, std::int32_t LoLag) override;
    INZRealBuffer::Ptr Phase() override;
    INZRealBuffer::Ptr Magnitude() override;
    INZRealBuffer::Ptr PowerSpectrum() override;
};
