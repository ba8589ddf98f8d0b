/*
 * Ties a handle's data pointer to the start of its container's block and resizes the view.
 * Whatever changes the container or the size must end in ContainerChanged, which derives FDataPtr
 * anew.
 */
#include "data/buffers/memory_buffer.h"

#include <cstdio>

#include "data/buffers/typed_buffer.h"
#include "platform/classes/errors.h"

using platform::Ref;

std::uint8_t* RawDataOf(TNZSmartBuffer* AContainer) { return AContainer ? AContainer->GetRawData() : nullptr; }

TNZMemoryBuffer::TNZMemoryBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t ASize)
    : TNZGenericBuffer(ADataContainer, ASize)
{
    // The base constructor leaves FDataPtr nil and could not reach this class's ContainerChanged
    // by a virtual call.
    FDataPtr = RawDataOf(pDataContainer);
}

TNZMemoryBuffer::TNZMemoryBuffer(TNZGenericBuffer& Other) : TNZGenericBuffer(Other)
{
    FDataPtr = RawDataOf(pDataContainer);
}

Ref<TNZMemoryBuffer> TNZMemoryBuffer::CreateSize(std::uint32_t ASize)
{
    return Ref<TNZMemoryBuffer>(new TNZMemoryBuffer(TNZSmartMemoryBuffer::Create(ASize), ASize));
}

Ref<INZData> TNZMemoryBuffer::MakeCopy() { return Ref<INZData>(new TNZMemoryBuffer(*this)); }

void TNZMemoryBuffer::ContainerChanged() { FDataPtr = RawDataOf(pDataContainer); }

TNZSmartMemoryBuffer* TNZMemoryBuffer::CreateDataContainer(std::uint32_t ASize)
{
    // The product is taken in 64 bits so the limit test can see an overflow: 0x20000000 elements
    // of 8 bytes would wrap to 0 in 32.
    const std::uint64_t bytes = std::uint64_t{ASize} * GetElementSize();
    if (bytes > 0xFFFFFFFFu) throw platform::EOutOfMemory("Out of memory");
    return TNZSmartMemoryBuffer::Create(static_cast<std::uint32_t>(bytes));
}

void TNZMemoryBuffer::ResizeElements(std::uint32_t Size, bool PreserveData)
{
    const std::uint32_t e = GetElementSize();
    const std::uint32_t current = FCharSize / e;
    // The container stays attached, so a later growth with PreserveData may reuse its block.
    if (Size == 0) {
        FCharSize = 0;
        ContainerChanged();
        return;
    }
    if (Size == current) return;
    // Shrinking with the data kept never needs a new block, even when shared:
    // the other handles keep their own (longer) view of the same bytes.
    const bool fits = pDataContainer && pDataContainer->SingleOwner() && pDataContainer->AllocatedSize() / e >= Size;
    if (PreserveData && (Size < current || fits)) {
        FCharSize = Size * e;
        ContainerChanged();
        return;
    }
    TNZSmartMemoryBuffer* fresh = CreateDataContainer(Size);
    // The copy comes before the switch, which drops this handle's hold on the old container.
    if (PreserveData && pDataContainer) fresh->CopyFrom(*pDataContainer);
    SwitchContainer(fresh);
    FCharSize = Size * e;
    ContainerChanged();
}

void RaiseRangeError(const char* AFormat, std::int32_t AValue)
{
    char text[64];
    // AFormat needs exactly one unsigned conversion; with %u, -1 prints as 4294967295.
    std::snprintf(text, sizeof text, AFormat, static_cast<unsigned>(AValue));
    throw platform::ERangeError(text);
}
