#pragma once
// Containers: the shared, counted state behind buffer handles. A container
// counts transports (every handle on it) and owners (the handles among them
// that may write); it frees itself when its last transport goes. A handle may
// write in place exactly when the container has fewer than two owners
// (SingleOwner); otherwise it clones the container first (copy-on-write).
//
// Containers are not interface-counted: handles call AddReff / RemoveReff.
// The counts are atomic (every handle copy on the road changes them, and a
// lock per change cost more than the change); the last transport's release
// frees the container. The container's section guards what derived
// containers keep (time stamps) and their clones.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/sync/critical_section.h"

// A size class: the smallest 2^i (2 <= i <= 30) not below ASize; 0 to 4 give
// 4. Above 2^30 there is no class: EOutOfMemory "Out of memory".
std::uint32_t GetAllocationSize(std::uint32_t ASize);

// Objects whose own memory comes from the pool under their exact class size.
class TNZPooledObject {
public:
    static void* operator new(std::size_t Size);
    static void operator delete(void* Ptr, std::size_t Size) noexcept;
};

class TNZSmartBuffer {
public:
    TNZSmartBuffer() = default;
    TNZSmartBuffer(const TNZSmartBuffer&) = delete;
    TNZSmartBuffer& operator=(const TNZSmartBuffer&) = delete;
    virtual ~TNZSmartBuffer() = default;

    // CreateEx: a fresh container (counts 0, stamp cleared); the base ignores
    // Other and Preserve.
    static TNZSmartBuffer* Create() { return new TNZSmartBuffer; }

    virtual void AddReff(bool OwnsData);
    // May free the container: nothing may touch it after the last transport.
    virtual void RemoveReff(bool OwnsData);
    virtual void RemoveOwnerShip();
    virtual bool SingleOwner();
    // A new container of the same kind with both counts 0; the caller adds
    // its reference. With Preserve the data is copied.
    virtual TNZSmartBuffer* Clone(bool Preserve);

    // The memory of containers that have some; nullptr and 0 here.
    virtual std::uint8_t* GetRawData() { return nullptr; }
    virtual std::uint32_t AllocatedSize() const { return 0; }

    void EnterRead() { FCriticalSection.Enter(); }
    void LeaveRead() { FCriticalSection.Leave(); }
    void EnterWrite() { FCriticalSection.Enter(); }
    void LeaveWrite() { FCriticalSection.Leave(); }

    bool GetBufferNumberAvailable() const { return FBufferNumberAvailable; }
    void SetBufferNumberAvailable(bool AValue) { FBufferNumberAvailable = AValue; }
    std::int64_t GetBufferNumber() const { return FBufferNumber; }
    void SetBufferNumber(std::int64_t AValue) { FBufferNumber = AValue; }

    // Snapshots of the counts.
    std::int32_t CountOwners();
    std::int32_t CountTransports();

protected:
    std::atomic<std::int32_t> FCountOwners{0};
    std::atomic<std::int32_t> FCountTransports{0};
    platform::CriticalSection FCriticalSection;
    bool FBufferNumberAvailable = false;
    std::int64_t FBufferNumber = 0;
};

// A container that owns one pool block of a size class; the block's contents
// are undefined until written (blocks are reused without clearing).
class TNZSmartMemoryBuffer : public TNZSmartBuffer, public TNZPooledObject {
public:
    // ExactSize has no effect: the size class is always used.
    explicit TNZSmartMemoryBuffer(std::uint32_t ASize, bool ExactSize = false);
    // CreateData: as above, then ASize bytes copied from Data when it is not nil.
    TNZSmartMemoryBuffer(const void* Data, std::uint32_t ASize, bool ExactSize = false);
    // CreateEx: a block of Other's allocated size, all of it copied when Preserve.
    TNZSmartMemoryBuffer(TNZSmartBuffer& Other, bool Preserve);
    ~TNZSmartMemoryBuffer() override;

    static TNZSmartMemoryBuffer* Create(std::uint32_t ASize, bool ExactSize = false)
    {
        return new TNZSmartMemoryBuffer(ASize, ExactSize);
    }
    static TNZSmartMemoryBuffer* CreateData(const void* Data, std::uint32_t ASize, bool ExactSize = false)
    {
        return new TNZSmartMemoryBuffer(Data, ASize, ExactSize);
    }

    TNZSmartBuffer* Clone(bool Preserve) override;
    std::uint8_t* GetRawData() override { return FDataPtr; }
    std::uint32_t AllocatedSize() const override { return FAllocatedSize; }
    std::uint8_t* RawData() { return FDataPtr; }
    // Copies min(own, Other's) allocated bytes to the start of its own block.
    void CopyFrom(TNZSmartBuffer& Other);

    static void ReleaseMemory();

protected:
    std::uint8_t* FDataPtr = nullptr;
    std::uint32_t FAllocatedSize = 0;
};
