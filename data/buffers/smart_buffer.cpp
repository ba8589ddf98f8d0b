/*
 * Provides the counted containers that buffers share and the memory blocks they hold. A container
 * has two counts: transports decide when it is deleted, owners tell whether its data is shared.
 * Blocks are allocated at a rounded size, which is kept because freeing them needs it again.
 */
#include "data/buffers/smart_buffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "data/buffers/smart_buffer_manager.h"
#include "platform/classes/errors.h"

// Rounds up to a power of two of at least 4: 0 gives 4, 100 gives 128, 128 stays. The limit comes
// first, since a request above 0x80000000 would shift size to 0 and the loop would never end.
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
    // Checked before the cast, which would otherwise cut the size to its low 32 bits.
    if (Size > std::numeric_limits<std::uint32_t>::max()) throw platform::EOutOfMemory("Out of memory");
    return SmartBufferAlloc(static_cast<std::uint32_t>(Size));
}

void TNZPooledObject::operator delete(void* Ptr, std::size_t Size) noexcept
{
    SmartBufferFree(Ptr, static_cast<std::uint32_t>(Size));
}

namespace {

// Lowers a count that is above zero (a count of 0 stays); the count before.
std::int32_t DecrementAboveZero(std::atomic<std::int32_t>& ACount)
{
    // A failed exchange reloads was, so the test for zero is repeated on the current count.
    std::int32_t was = ACount.load(std::memory_order_relaxed);
    while (was > 0 && !ACount.compare_exchange_weak(was, was - 1, std::memory_order_acq_rel))
        ;
    return was;
}

} // namespace

void TNZSmartBuffer::AddReff(bool OwnsData)
{
    FCountTransports.fetch_add(1, std::memory_order_relaxed);
    if (OwnsData) FCountOwners.fetch_add(1, std::memory_order_relaxed);
}

void TNZSmartBuffer::RemoveReff(bool OwnsData)
{
    if (OwnsData) DecrementAboveZero(FCountOwners);
    // Only the call that takes the count from 1 to 0 sees 1, so the container is deleted once;
    // nothing here may touch it afterwards.
    if (DecrementAboveZero(FCountTransports) == 1) delete this;
}

void TNZSmartBuffer::RemoveOwnerShip() { DecrementAboveZero(FCountOwners); }

// A count of 0 passes as well as 1.
bool TNZSmartBuffer::SingleOwner() { return FCountOwners.load(std::memory_order_acquire) < 2; }

TNZSmartBuffer* TNZSmartBuffer::Clone(bool) { return new TNZSmartBuffer; }

std::int32_t TNZSmartBuffer::CountOwners() { return FCountOwners.load(std::memory_order_acquire); }

std::int32_t TNZSmartBuffer::CountTransports() { return FCountTransports.load(std::memory_order_acquire); }

TNZSmartMemoryBuffer::TNZSmartMemoryBuffer(std::uint32_t ASize, bool) : FAllocatedSize(GetAllocationSize(ASize))
{
    FDataPtr = static_cast<std::uint8_t*>(SmartBufferAlloc(FAllocatedSize));
}

TNZSmartMemoryBuffer::TNZSmartMemoryBuffer(const void* Data, std::uint32_t ASize, bool ExactSize)
    : TNZSmartMemoryBuffer(ASize, ExactSize)
{
    // Only ASize bytes are written: 100 bytes leave the last 28 of a 128-byte block unset.
    if (Data && ASize) std::memcpy(FDataPtr, Data, ASize);
}

TNZSmartMemoryBuffer::TNZSmartMemoryBuffer(TNZSmartBuffer& Other, bool Preserve)
    : TNZSmartMemoryBuffer(Other.AllocatedSize())
{
    // Copies the whole allocation, not just the bytes a buffer uses.
    if (Preserve && Other.GetRawData())
        std::memcpy(FDataPtr, Other.GetRawData(), std::min(FAllocatedSize, Other.AllocatedSize()));
}

TNZSmartMemoryBuffer::~TNZSmartMemoryBuffer()
{
    if (FDataPtr) SmartBufferFree(FDataPtr, FAllocatedSize);
}

TNZSmartBuffer* TNZSmartMemoryBuffer::Clone(bool Preserve) { return new TNZSmartMemoryBuffer(*this, Preserve); }

void TNZSmartMemoryBuffer::CopyFrom(TNZSmartBuffer& Other)
{
    // This block keeps its size, so a larger source is cut to fit, and a source without data
    // changes nothing.
    if (!Other.GetRawData()) return;
    std::memcpy(FDataPtr, Other.GetRawData(), std::min(FAllocatedSize, Other.AllocatedSize()));
}

void TNZSmartMemoryBuffer::ReleaseMemory() { SmartBufferReleaseMemory(); }
