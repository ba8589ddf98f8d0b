#include "data/buffers/smart_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "data/buffers/smart_buffer_manager.h"
#include "platform/classes/errors.h"

std::uint32_t GetAllocationSize(std::uint32_t ASize)
{
    constexpr std::uint32_t kLargest = 0x40000000u;
    if (ASize > kLargest) throw platform::EOutOfMemory("Out of memory");
    std::uint32_t size = 4;
    while (size < ASize)
        size <<= 1;
    return size;
}

void* TNZPooledObject::operator new(std::size_t Size)
{
    if (Size > std::numeric_limits<std::uint32_t>::max()) throw platform::EOutOfMemory("Out of memory");
    return SmartBufferAlloc(static_cast<std::uint32_t>(Size));
}

void TNZPooledObject::operator delete(void* Ptr, std::size_t Size) noexcept
{
    SmartBufferFree(Ptr, static_cast<std::uint32_t>(Size));
}

void TNZSmartBuffer::AddReff(bool OwnsData)
{
    platform::CriticalSectionGuard hold(FCriticalSection);
    ++FCountTransports;
    if (OwnsData) ++FCountOwners;
}

void TNZSmartBuffer::RemoveReff(bool OwnsData)
{
    bool last = false;
    {
        platform::CriticalSectionGuard hold(FCriticalSection);
        if (OwnsData && FCountOwners > 0) --FCountOwners;
        if (FCountTransports > 0) last = --FCountTransports == 0;
    }
    if (last) delete this;
}

void TNZSmartBuffer::RemoveOwnerShip()
{
    platform::CriticalSectionGuard hold(FCriticalSection);
    if (FCountOwners > 0) --FCountOwners;
}

bool TNZSmartBuffer::SingleOwner()
{
    platform::CriticalSectionGuard hold(FCriticalSection);
    return FCountOwners < 2;
}

TNZSmartBuffer* TNZSmartBuffer::Clone(bool) { return new TNZSmartBuffer; }

std::int32_t TNZSmartBuffer::CountOwners()
{
    platform::CriticalSectionGuard hold(FCriticalSection);
    return FCountOwners;
}

std::int32_t TNZSmartBuffer::CountTransports()
{
    platform::CriticalSectionGuard hold(FCriticalSection);
    return FCountTransports;
}

TNZSmartMemoryBuffer::TNZSmartMemoryBuffer(std::uint32_t ASize, bool)
    : FAllocatedSize(GetAllocationSize(ASize))
{
    FDataPtr = static_cast<std::uint8_t*>(SmartBufferAlloc(FAllocatedSize));
}

TNZSmartMemoryBuffer::TNZSmartMemoryBuffer(const void* Data, std::uint32_t ASize, bool ExactSize)
    : TNZSmartMemoryBuffer(ASize, ExactSize)
{
    if (Data && ASize) std::memcpy(FDataPtr, Data, ASize);
}

TNZSmartMemoryBuffer::TNZSmartMemoryBuffer(TNZSmartBuffer& Other, bool Preserve)
    : TNZSmartMemoryBuffer(Other.AllocatedSize())
{
    if (Preserve && Other.GetRawData()) std::memcpy(FDataPtr, Other.GetRawData(), std::min(FAllocatedSize, Other.AllocatedSize()));
}

TNZSmartMemoryBuffer::~TNZSmartMemoryBuffer()
{
    if (FDataPtr) SmartBufferFree(FDataPtr, FAllocatedSize);
}

TNZSmartBuffer* TNZSmartMemoryBuffer::Clone(bool Preserve) { return new TNZSmartMemoryBuffer(*this, Preserve); }

void TNZSmartMemoryBuffer::CopyFrom(TNZSmartBuffer& Other)
{
    if (!Other.GetRawData()) return;
    std::memcpy(FDataPtr, Other.GetRawData(), std::min(FAllocatedSize, Other.AllocatedSize()));
}

void TNZSmartMemoryBuffer::ReleaseMemory() { SmartBufferReleaseMemory(); }
