#pragma once
// The interfaces every buffer speaks. Components pass buffers as INZData;
// INZDataBuffer is the byte-level contract of every handle (copy, assign,
// read, write and modify, sizes, sequence stamp, save and load). Interfaces
// are counted through platform::RefCounted (virtual base, one count per
// object) and asked for with platform::RefCast; GetInstance reaches the
// handle object behind any of them.

#include <cstdint>
#include <string>

#include "platform/base/guid.h"
#include "platform/base/ref.h"

class TNZBasicBuffer;
class TNZSequenceStamp;

enum TNZThresholdType { ttGreaterThan, ttLessThan };
enum TNZAutoCorrType { actNormal, actBiased, actUnbiased };
enum TNZNormType { ntL1Norm, ntL2Norm, ntCNorm };

class INZData : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0xB9246BCA, 0x4961, 0x415C, {0x94, 0x5F, 0x25, 0x7B, 0x3E, 0xA0, 0xEC, 0xFC}};
    virtual TNZBasicBuffer* GetInstance() = 0;
    // A new handle on the same container; the data is not copied.
    virtual platform::Ref<INZData> MakeCopy() = 0;
};

class INZDataBuffer : public virtual INZData {
public:
    static constexpr platform::Guid IID{0xCA519E69, 0xAECD, 0x43D8, {0x89, 0xCF, 0x3B, 0x55, 0xE1, 0x55, 0x41, 0xED}};
    // Shares OtherBuffer's container and view; EInvalidCast when it is not a
    // byte-level buffer.
    virtual void Assign(const platform::Ref<INZDataBuffer>& OtherBuffer) = 0;
    virtual bool IsEqual(const platform::Ref<INZDataBuffer>& Other) = 0;
    // ByteRead never copies; ByteWrite makes the handle's storage private
    // without keeping its contents, ByteModify keeps them.
    virtual const std::uint8_t* ByteRead() = 0;
    virtual std::uint8_t* ByteWrite() = 0;
    virtual std::uint8_t* ByteModify() = 0;
    virtual std::uint32_t GetByteSize() = 0;
    // The element count.
    virtual std::uint32_t GetSize() = 0;
    virtual TNZSequenceStamp* GetSequenceStamp() = 0;
    virtual void CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                        std::uint32_t Count) = 0;
    virtual void Unique(bool PreserveData) = 0;
    // The buffer's bytes and nothing else.
    virtual void SaveToFile(const std::string& AFileName) = 0;
    virtual void LoadFromFile(const std::string& AFileName) = 0;
};

// The byte-level view: Assign accepts any buffer that offers it.
class INZGenericBuffer : public virtual INZDataBuffer {
public:
    static constexpr platform::Guid IID{0xD4612012, 0x7681, 0x404F, {0xAC, 0xCB, 0x10, 0x86, 0xDA, 0x16, 0x20, 0x7B}};
};

class INZLinearDataBuffer : public virtual INZDataBuffer {
public:
    static constexpr platform::Guid IID{0x4C550C77, 0x77FF, 0x4AF4, {0xA9, 0x59, 0xC1, 0x08, 0x5B, 0x1D, 0xE2, 0xF4}};
    // Size counts elements.
    virtual void Resize(std::uint32_t Size, bool PreserveData) = 0;
};

// A typed copy of a handle: the same container, the same interface.
template <class I>
platform::Ref<I> MakeCopyAs(const platform::Ref<I>& Buffer)
{
    return Buffer ? platform::RefCast<I>(Buffer->MakeCopy()) : platform::Ref<I>();
}
