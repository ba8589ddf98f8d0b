#pragma once
// The plumbing every typed buffer shares: its constructors (Create,
// CreateSize, CreateData, CreateValue, CreateEx, CreateCopy,
// CreateUniversal), typed access (Read, Write, Modify, GetItem, SetItem with
// the range error "Index out of range = %u"), the class test of IsEqual, the
// element count and the element size. A typed buffer is
//     class TNZXBuffer : public TNZTypedBuffer<TNZXBuffer, Elem, INZXBuffer>
// and adds only its operations.

#include <cstdint>
#include <string>

#include "data/buffers/memory_buffer.h"
#include "platform/classes/errors.h"

// The element access every typed buffer interface offers.
template <class TElem>
class INZElementAccess {
public:
    virtual ~INZElementAccess() = default;
    // Read never copies; Write makes the storage private without keeping it,
    // Modify keeps it.
    virtual const TElem* Read() = 0;
    virtual TElem* Write() = 0;
    virtual TElem* Modify() = 0;
    virtual TElem GetItem(std::int32_t Index) = 0;
    virtual void SetItem(std::int32_t Index, TElem Value) = 0;
};

// Raises the class library's range error "<Format with %u> = value".
[[noreturn]] void RaiseRangeError(const char* AFormat, std::int32_t AValue);

template <class TSelf, class TElem, class TIntf, class TBase = TNZLinearMemoryBuffer>
class TNZTypedBuffer : public TBase, public virtual TIntf {
public:
    using Element = TElem;
    static constexpr std::uint32_t E = sizeof(TElem);

    TNZTypedBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t AByteSize) : TBase(ADataContainer, AByteSize) {}
    // CreateEx/CreateCopy/CreateUniversal: Other's container and byte size,
    // the data from the block's start (the bytes are reinterpreted as TElem).
    explicit TNZTypedBuffer(TNZGenericBuffer& Other) : TBase(Other) {}

    static platform::Ref<TSelf> Create() { return CreateSize(0); }
    static platform::Ref<TSelf> CreateSize(std::uint32_t ASize)
    {
        const std::uint32_t bytes = ByteCount(ASize);
        return platform::Ref<TSelf>(new TSelf(TNZSmartMemoryBuffer::Create(bytes), bytes));
    }
    static platform::Ref<TSelf> CreateData(const TElem* AData, std::uint32_t ASize)
    {
        const std::uint32_t bytes = ByteCount(ASize);
        return platform::Ref<TSelf>(new TSelf(TNZSmartMemoryBuffer::CreateData(AData, bytes), bytes));
    }
    static platform::Ref<TSelf> CreateValue(TElem AValue, std::uint32_t ASize)
    {
        auto buffer = CreateSize(ASize);
        buffer->SetValue(AValue);
        return buffer;
    }
    static platform::Ref<TSelf> CreateEx(TSelf& Other)
    {
        return platform::Ref<TSelf>(new TSelf(static_cast<TNZGenericBuffer&>(Other)));
    }
    static platform::Ref<TSelf> CreateCopy(const platform::Ref<TIntf>& Other)
    {
        return platform::Ref<TSelf>(new TSelf(GenericBufferOf(Other)));
    }
    static platform::Ref<TSelf> CreateUniversal(const platform::Ref<INZData>& Other)
    {
        return platform::Ref<TSelf>(new TSelf(GenericBufferOf(Other)));
    }

    platform::Ref<INZData> MakeCopy() override { return CreateEx(static_cast<TSelf&>(*this)); }
    bool IsEqual(const platform::Ref<INZDataBuffer>& Other) override
    {
        return Other && platform::CachedCast<TSelf>(Other->GetInstance()) && TNZGenericBuffer::IsEqual(Other);
    }
    std::uint32_t GetSize() override { return this->FCharSize / E; }
    std::uint32_t GetElementSize() override { return E; }

    const TElem* Read() override { return Data(); }
    TElem* Write() override
    {
        this->Unique(false);
        return Data();
    }
    TElem* Modify() override
    {
        this->Unique(true);
        return Data();
    }
    TElem GetItem(std::int32_t Index) override
    {
        CheckIndex(Index);
        return Data()[Index];
    }
    void SetItem(std::int32_t Index, TElem Value) override
    {
        this->Unique(true);
        CheckIndex(Index);
        Data()[Index] = Value;
    }

protected:
    TElem* Data() { return reinterpret_cast<TElem*>(this->FDataPtr); }
    int Count() { return static_cast<int>(GetSize()); }
    void CheckIndex(std::int32_t Index)
    {
        if (Index < 0 || static_cast<std::uint32_t>(Index) >= GetSize())
            RaiseRangeError("Index out of range = %u", Index);
    }
    static std::uint32_t ByteCount(std::uint32_t ASize)
    {
        const std::uint64_t bytes = std::uint64_t{ASize} * E;
        if (bytes > 0xFFFFFFFFu) throw platform::EOutOfMemory("Out of memory");
        return static_cast<std::uint32_t>(bytes);
    }
};
