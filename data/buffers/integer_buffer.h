#pragma once
// TNZIntegerBuffer: the buffer of signed 32-bit integers. Arithmetic with a
// second buffer uses the shorter length and saturates; shifts by a buffer
// take each count modulo 32. The value operations with an identity argument
// return before the buffer is made unique (SubtractValue and ModValue have
// no such shortcut), and DivideValue on shared storage divides straight from
// the shared data into the private copy.

#include "data/buffers/typed_buffer.h"

class INZIntegerBuffer : public virtual INZLinearDataBuffer, public virtual INZElementAccess<std::int32_t> {
public:
    static constexpr platform::Guid IID{0x51D45274, 0xAF18, 0x4746, {0xBB, 0xF1, 0x94, 0xC8, 0x2F, 0x07, 0x13, 0x9B}};
    using Ptr = platform::Ref<INZIntegerBuffer>;

    virtual void Add(const Ptr& Right) = 0;
    virtual void Subtract(const Ptr& Right) = 0;
    virtual void Multiply(const Ptr& Right) = 0;
    virtual void Divide(const Ptr& Right) = 0;
    // Truncated remainder; a zero divisor raises EDivByZero at that element.
    virtual void ModBuffer(const Ptr& Right) = 0;
    virtual void AndBuffer(const Ptr& Right) = 0;
    virtual void OrBuffer(const Ptr& Right) = 0;
    virtual void XorBuffer(const Ptr& Right) = 0;
    virtual void LShift(const Ptr& Right) = 0;
    // Logical: zeros enter from the left.
    virtual void RShift(const Ptr& Right) = 0;
    virtual void SetValue(std::int32_t AValue) = 0;
    virtual void AddValue(std::int32_t AValue) = 0;
    virtual void SubtractValue(std::int32_t AValue) = 0;
    virtual void MultiplyValue(std::int32_t AValue) = 0;
    virtual void DivideValue(std::int32_t AValue) = 0;
    virtual void ModValue(std::int32_t AValue) = 0;
    virtual void AndValue(std::int32_t AValue) = 0;
    virtual void OrValue(std::int32_t AValue) = 0;
    virtual void XorValue(std::int32_t AValue) = 0;
    virtual void LShiftValue(std::int32_t AValue) = 0;
    // Arithmetic: copies of the sign bit enter from the left.
    virtual void RShiftValue(std::int32_t AValue) = 0;
    virtual void Zero() = 0;
    virtual std::int32_t Dot(const Ptr& Right) = 0;
    virtual std::int32_t GetMinValue() = 0;
    virtual std::int32_t GetMaxValue() = 0;
};

class TNZIntegerBuffer : public TNZTypedBuffer<TNZIntegerBuffer, std::int32_t, INZIntegerBuffer> {
public:
    using TNZTypedBuffer::TNZTypedBuffer;
    using Ptr = INZIntegerBuffer::Ptr;

    // Into another integer buffer offsets and count are in elements; into any
    // other buffer in bytes.
    void CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                std::uint32_t Count) override;

    void Add(const Ptr& Right) override;
    void Subtract(const Ptr& Right) override;
    void Multiply(const Ptr& Right) override;
    void Divide(const Ptr& Right) override;
    void ModBuffer(const Ptr& Right) override;
    void AndBuffer(const Ptr& Right) override;
    void OrBuffer(const Ptr& Right) override;
    void XorBuffer(const Ptr& Right) override;
    void LShift(const Ptr& Right) override;
    void RShift(const Ptr& Right) override;
    void SetValue(std::int32_t AValue) override;
    void AddValue(std::int32_t AValue) override;
    void SubtractValue(std::int32_t AValue) override;
    void MultiplyValue(std::int32_t AValue) override;
    void DivideValue(std::int32_t AValue) override;
    void ModValue(std::int32_t AValue) override;
    void AndValue(std::int32_t AValue) override;
    void OrValue(std::int32_t AValue) override;
    void XorValue(std::int32_t AValue) override;
    void LShiftValue(std::int32_t AValue) override;
    void RShiftValue(std::int32_t AValue) override;
    void Zero() override;
    std::int32_t Dot(const Ptr& Right) override;
    std::int32_t GetMinValue() override;
    std::int32_t GetMaxValue() override;
};
