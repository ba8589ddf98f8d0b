#pragma once
// TNZBlockBuffer: the buffer of raw bytes (binary and generic streams, the
// player's block of decoded samples), with element-wise unsigned byte
// arithmetic that saturates to 0..255.

#include "data/buffers/typed_buffer.h"

class INZBlockBuffer : public virtual INZLinearDataBuffer, public virtual INZElementAccess<std::uint8_t> {
public:
    static constexpr platform::Guid IID{0x1D7F6725, 0x9466, 0x43E9, {0x9B, 0x6C, 0x16, 0x4F, 0xAB, 0x69, 0x1F, 0xEA}};
    virtual void Add(const platform::Ref<INZBlockBuffer>& Right) = 0;
    virtual void Subtract(const platform::Ref<INZBlockBuffer>& Right) = 0;
    virtual void Multiply(const platform::Ref<INZBlockBuffer>& Right) = 0;
    // Unsigned division; a zero divisor raises EDivByZero at that byte, the
    // bytes before it already divided.
    virtual void Divide(const platform::Ref<INZBlockBuffer>& Right) = 0;
    virtual void SetValue(std::uint8_t AValue) = 0;
    virtual void Zero() = 0;
};

class TNZBlockBuffer : public TNZTypedBuffer<TNZBlockBuffer, std::uint8_t, INZBlockBuffer> {
public:
    using TNZTypedBuffer::TNZTypedBuffer;

    void Add(const platform::Ref<INZBlockBuffer>& Right) override;
    void Subtract(const platform::Ref<INZBlockBuffer>& Right) override;
    void Multiply(const platform::Ref<INZBlockBuffer>& Right) override;
    void Divide(const platform::Ref<INZBlockBuffer>& Right) override;
    void SetValue(std::uint8_t AValue) override;
    void Zero() override;
};
