#pragma once
// Handles on memory containers. In a memory buffer the data starts at the
// beginning of the container's block; a linear memory buffer can also be
// resized, keeping its block whenever the new size fits its size class and
// nobody else owns it, so a buffer refilled with slightly varying lengths does
// not touch the pool.

#include "data/buffers/generic_buffer.h"

class TNZMemoryBuffer : public TNZGenericBuffer {
public:
    // Create: a handle of ASize bytes on ADataContainer.
    TNZMemoryBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t ASize);
    // CreateEx: Other's container and byte size, data from the block's start.
    explicit TNZMemoryBuffer(TNZGenericBuffer& Other);

    // CreateSize: a new container of ASize bytes.
    static platform::Ref<TNZMemoryBuffer> CreateSize(std::uint32_t ASize);

    platform::Ref<INZData> MakeCopy() override;
    void ContainerChanged() override;

    // A new memory container for ASize elements.
    virtual TNZSmartMemoryBuffer* CreateDataContainer(std::uint32_t ASize);
    virtual std::uint32_t GetElementSize() { return 1; }
    std::uint32_t GetCharSize() const { return FCharSize; }

    TNZSmartBuffer* MemoryBuffer() const { return pDataContainer; }
    // Replaces the container reference without counting (the caller counts).
    void SetMemoryBuffer(TNZSmartBuffer* AContainer) { SetDataContainer(AContainer); }

protected:
    // The resize rule of the linear buffers, shared with the matrix: Size
    // elements of GetElementSize bytes.
    void ResizeElements(std::uint32_t Size, bool PreserveData);
};

class TNZLinearMemoryBuffer : public TNZMemoryBuffer, public virtual INZLinearDataBuffer {
public:
    using TNZMemoryBuffer::TNZMemoryBuffer;

    void Resize(std::uint32_t Size, bool PreserveData) override { ResizeElements(Size, PreserveData); }
};

// The container of a handle's storage as the memory container it must be.
std::uint8_t* RawDataOf(TNZSmartBuffer* AContainer);
