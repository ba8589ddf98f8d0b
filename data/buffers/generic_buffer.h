#pragma once
// Buffer handles (the unit NZSimpleDataBuffer). A handle is a small counted
// object that refers to a shared container, knows how many bytes of it it
// covers (FCharSize) and where its data begins (FDataPtr). Copying a handle
// (MakeCopy) shares the container; a handle copies the container only when it
// is about to write and another owner still holds it. A handle object is used
// by one thread at a time; two threads may each hold their own handle on one
// container.

#include <cstdint>
#include <memory>
#include <string>

#include "data/buffers/buffer_interfaces.h"
#include "data/buffers/smart_buffer.h"
#include "framework/locks/section_pool.h"

// Handles are made and dropped several times per delivered buffer (every
// copy, every filter's private view): their memory is pooled.
class TNZBasicBuffer : public virtual INZData, public TGKPooledObject {
public:
    TNZBasicBuffer* GetInstance() override { return this; }
    // MakeCopy as INZData; nil stays nil.
    platform::Ref<INZData> MakeIntfCopy() { return MakeCopy(); }
    platform::Ref<INZData> GetDataIntf() { return platform::Ref<INZData>(this); }
};

class TNZGenericBuffer;

// Keeps a container alive as a transport (not an owner) until it ends: what
// TNZGenericBuffer::ByteRewrite leaves its caller to read from.
class TNZContainerHold {
public:
    TNZContainerHold() = default;
    ~TNZContainerHold()
    {
        if (FContainer) FContainer->RemoveReff(false);
    }
    TNZContainerHold(const TNZContainerHold&) = delete;
    TNZContainerHold& operator=(const TNZContainerHold&) = delete;

private:
    friend class TNZGenericBuffer;
    TNZSmartBuffer* FContainer = nullptr;
};

// The sequence stamp of the data a handle sees. It lives in the container, so
// every handle on one container sees one stamp and a clone starts cleared.
class TNZSequenceStamp {
public:
    explicit TNZSequenceStamp(TNZGenericBuffer* AIntBuffer) : FIntBuffer(AIntBuffer) {}
    bool Available() const;
    void SetAvailable(bool AValue);
    std::int64_t BufferNumber() const;
    void SetBufferNumber(std::int64_t AValue);

private:
    TNZGenericBuffer* FIntBuffer; // not owned
};

class TNZGenericBuffer : public TNZBasicBuffer, public virtual INZGenericBuffer {
public:
    // Create: a handle of ASize bytes on ADataContainer (nil allowed); the
    // handle becomes an owner of the container. FDataPtr stays nil.
    TNZGenericBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t ASize);
    // CreateEx: a new owning handle on Other's container with Other's view.
    explicit TNZGenericBuffer(TNZGenericBuffer& Other);
    ~TNZGenericBuffer() override;

    static platform::Ref<TNZGenericBuffer> Create(TNZSmartBuffer* ADataContainer, std::uint32_t ASize);
    static platform::Ref<TNZGenericBuffer> CreateEx(TNZGenericBuffer& Other);
    static platform::Ref<TNZGenericBuffer> CreateCopy(const platform::Ref<INZGenericBuffer>& Other);
    // EInvalidCast when Other is no handle of this family.
    static platform::Ref<TNZGenericBuffer> CreateUniversal(const platform::Ref<INZData>& Other);

    platform::Ref<INZData> MakeCopy() override;
    void Assign(const platform::Ref<INZDataBuffer>& OtherBuffer) override;
    bool IsEqual(const platform::Ref<INZDataBuffer>& Other) override;
    const std::uint8_t* ByteRead() override { return FDataPtr; }
    std::uint8_t* ByteWrite() override;
    std::uint8_t* ByteModify() override;
    std::uint32_t GetByteSize() override { return FCharSize; }
    std::uint32_t GetSize() override { return FCharSize; }
    TNZSequenceStamp* GetSequenceStamp() override { return &FSequenceStamp; }
    // Offsets and count in bytes; the destination is made unique with its data kept.
    void CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                std::uint32_t Count) override;
    void Unique(bool PreserveData) override { MakeUnique(PreserveData); }
    void SaveToFile(const std::string& AFileName) override;
    // Fills the buffer's present size from the file's first bytes; a file
    // shorter than that raises EReadError and leaves the buffer untouched.
    void LoadFromFile(const std::string& AFileName) override;

    // For a writer that computes every byte of its view from the bytes the
    // view holds now (a filter writing its output over its input): makes the
    // container private as ByteModify does, but without copying the view's
    // bytes, which the writer replaces: the clone keeps what a clone without
    // its data keeps (an audio buffer's format header before the view).
    // Returns where the view's bytes are to be read: the handle's own when
    // its container was private already, else the shared container's, which
    // AHold keeps until it ends. ByteRead then gives where to write; the two
    // are the same bytes when nothing was cloned.
    const std::uint8_t* ByteRewrite(TNZContainerHold& AHold);
    // True when the handle moved to a private clone of its container.
    virtual bool MakeUnique(bool PreserveData);
    // Called after the container or the size changed.
    virtual void ContainerChanged() {}
    // Stores the reference, nothing else (the caller counts).
    virtual void SetDataContainer(TNZSmartBuffer* AContainer) { pDataContainer = AContainer; }
    // The handle becomes a non-owning view; it keeps its transport.
    virtual void RemoveOwnerShip();

    bool OwnsData() const { return FOwnsData; }
    platform::Ref<INZDataBuffer> GetDataBufferIntf() { return platform::Ref<INZDataBuffer>(this); }
    TNZSmartBuffer* DataContainer() const { return pDataContainer; }

protected:
    // Moves this handle to AContainer (counted), dropping the old one.
    void SwitchContainer(TNZSmartBuffer* AContainer);

    // Part of the handle: a buffer on its way costs no allocation of its own for it.
    TNZSequenceStamp FSequenceStamp{this};
    std::uint8_t* FDataPtr = nullptr;
    std::uint32_t FCharSize = 0;
    TNZSmartBuffer* pDataContainer = nullptr;
    bool FOwnsData = true;
};

// The handle object behind Other, as the generic handle; EInvalidCast when it
// is none.
TNZGenericBuffer& GenericBufferOf(const platform::Ref<INZData>& Other);
