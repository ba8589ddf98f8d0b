/*
 * Implements handles that share a reference-counted container and separate when one of them
 * writes. A handle holds a container, a pointer to its view and a size; copying or assigning
 * shares the container, while ByteWrite and ByteModify first make it private. MakeUnique and
 * Assign both change containers through SwitchContainer, which keeps the counts balanced. The
 * sequence stamp lives in the container, so handles on the same container see the same number.
 */
#include "data/buffers/generic_buffer.h"

#include <cstring>

#include "data/buffers/buffer_file.h"
#include "platform/classes/errors.h"
#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;

bool TNZSequenceStamp::Available() const
{
    auto* c = FIntBuffer->DataContainer();
    return c && c->GetBufferNumberAvailable();
}

void TNZSequenceStamp::SetAvailable(bool AValue)
{
    if (auto* c = FIntBuffer->DataContainer()) c->SetBufferNumberAvailable(AValue);
}

// A handle without a container reports 0, and setting the number on it does nothing; Available
// tells a real 0 from a missing one.
std::int64_t TNZSequenceStamp::BufferNumber() const
{
    auto* c = FIntBuffer->DataContainer();
    return c ? c->GetBufferNumber() : 0;
}

void TNZSequenceStamp::SetBufferNumber(std::int64_t AValue)
{
    if (auto* c = FIntBuffer->DataContainer()) c->SetBufferNumber(AValue);
}

TNZGenericBuffer::TNZGenericBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t ASize)
    : FCharSize(ASize), pDataContainer(ADataContainer)
{
    if (pDataContainer) pDataContainer->AddReff(true);
}

// The new handle starts its own reference count and registers as an owner of the container,
// whatever Other's FOwnsData says.
TNZGenericBuffer::TNZGenericBuffer(TNZGenericBuffer& Other)
    : platform::RefCounted(), FDataPtr(Other.FDataPtr), FCharSize(Other.FCharSize), pDataContainer(Other.pDataContainer)
{
    if (pDataContainer) pDataContainer->AddReff(true);
}

TNZGenericBuffer::~TNZGenericBuffer()
{
    // The flag tells the container which kind of reference is ending, so it must match how this
    // handle is currently counted.
    if (pDataContainer) pDataContainer->RemoveReff(FOwnsData);
}

Ref<TNZGenericBuffer> TNZGenericBuffer::Create(TNZSmartBuffer* ADataContainer, std::uint32_t ASize)
{
    return Ref<TNZGenericBuffer>(new TNZGenericBuffer(ADataContainer, ASize));
}

Ref<TNZGenericBuffer> TNZGenericBuffer::CreateEx(TNZGenericBuffer& Other)
{
    return Ref<TNZGenericBuffer>(new TNZGenericBuffer(Other));
}

Ref<TNZGenericBuffer> TNZGenericBuffer::CreateCopy(const Ref<INZGenericBuffer>& Other)
{
    return CreateEx(GenericBufferOf(Other));
}

Ref<TNZGenericBuffer> TNZGenericBuffer::CreateUniversal(const Ref<INZData>& Other)
{
    return CreateEx(GenericBufferOf(Other));
}

// A null reference and an instance of another handle class both end in EInvalidCast, so callers
// can use the result without testing it.
TNZGenericBuffer& GenericBufferOf(const Ref<INZData>& Other)
{
    auto* handle = Other ? platform::CachedCast<TNZGenericBuffer>(Other->GetInstance()) : nullptr;
    if (!handle) throw platform::EInvalidCast("Invalid class typecast");
    return *handle;
}

Ref<INZData> TNZGenericBuffer::MakeCopy() { return Ref<INZData>(new TNZGenericBuffer(*this)); }

std::uint8_t* TNZGenericBuffer::ByteWrite()
{
    Unique(false);
    // Read after Unique, which may have moved the view to another container.
    return FDataPtr;
}

std::uint8_t* TNZGenericBuffer::ByteModify()
{
    Unique(true);
    return FDataPtr;
}

// The new container is referenced before the old one is released, so its count cannot touch zero
// in between. Both calls use the same flag, so the handle keeps its kind of ownership.
void TNZGenericBuffer::SwitchContainer(TNZSmartBuffer* AContainer)
{
    TNZSmartBuffer* old = pDataContainer;
    if (AContainer) AContainer->AddReff(FOwnsData);
    SetDataContainer(AContainer);
    if (old) old->RemoveReff(FOwnsData);
}

// Returns true only when the handle moved to a clone; pointers taken from it earlier then still
// refer to the old container.
bool TNZGenericBuffer::MakeUnique(bool PreserveData)
{
    if (!pDataContainer || pDataContainer->SingleOwner()) return false;
    // The clone is made outside the container's section: only the count
    // question needs it, and cloning takes pool memory.
    SwitchContainer(pDataContainer->Clone(PreserveData));
    ContainerChanged();
    return true;
}

// Gives the old bytes for reading while the handle gets its own storage to write, which spares the
// copy ByteModify would make. AHold keeps the old container alive, so it must outlive the use of
// the returned pointer.
const std::uint8_t* TNZGenericBuffer::ByteRewrite(TNZContainerHold& AHold)
{
    TNZSmartBuffer* shared = pDataContainer;
    if (!shared || shared->SingleOwner()) return FDataPtr;
    const std::uint8_t* raw = shared->GetRawData();
    if (!raw || !FDataPtr || AHold.FContainer) return ByteModify();
    const auto begin = static_cast<std::size_t>(FDataPtr - raw);
    // The view must lie wholly inside the container: starting 16 bytes in with 64 bytes of data,
    // it needs an allocated size of at least 80. Otherwise the copying path is taken.
    if (FDataPtr < raw || begin + GetByteSize() > shared->AllocatedSize()) return ByteModify();
    // Taken before MakeUnique drops the handle's own reference, and with false so that the hold
    // does not count as another owner.
    shared->AddReff(false);
    AHold.FContainer = shared;
    // Should the other owners have let go meanwhile, the handle keeps the
    // container and the bytes read are the bytes written, which the writer
    // allows.
    MakeUnique(false);
    return raw + begin;
}

void TNZGenericBuffer::Assign(const Ref<INZDataBuffer>& OtherBuffer)
{
    auto generic = platform::RefCast<INZGenericBuffer>(OtherBuffer);
    if (!generic) throw platform::EInvalidCast("Invalid class typecast");
    TNZGenericBuffer& other = GenericBufferOf(generic);
    if (&other != this && other.pDataContainer != pDataContainer) {
        SwitchContainer(other.pDataContainer);
        ContainerChanged();
    }
    // Set after ContainerChanged, so the handle ends up with exactly the other's view. This also
    // runs when both already share a container, since their views may differ.
    FCharSize = other.FCharSize;
    FDataPtr = other.FDataPtr;
}

bool TNZGenericBuffer::IsEqual(const Ref<INZDataBuffer>& Other)
{
    if (!Other) return false;
    const std::uint32_t size = GetByteSize();
    if (Other->GetByteSize() != size) return false;
    // Two empty buffers are equal without their pointers being touched.
    return size == 0 || std::memcmp(ByteRead(), Other->ByteRead(), size) == 0;
}

void TNZGenericBuffer::CopyTo(std::uint32_t SrcOffset, const Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                              std::uint32_t Count)
{
    const std::uint8_t* src = ByteRead();
    // If Dest shares this container, ByteModify moves Dest to a clone, and src stays valid because
    // this handle still holds the original.
    std::uint8_t* dst = Dest->ByteModify();
    NZBasicDispatcher::ippsCopy_8u(src + SrcOffset, dst + DestOffset, static_cast<int>(Count));
}

// The cleared flag makes a second call do nothing and makes the destructor release a non-owning
// reference.
void TNZGenericBuffer::RemoveOwnerShip()
{
    if (!FOwnsData) return;
    if (pDataContainer) pDataContainer->RemoveOwnerShip();
    FOwnsData = false;
}

void TNZGenericBuffer::SaveToFile(const std::string& AFileName)
{
    WriteBufferFile(AFileName, ByteRead(), GetByteSize());
}

void TNZGenericBuffer::LoadFromFile(const std::string& AFileName)
{
    const std::uint32_t size = GetByteSize();
    // The file is checked before the buffer is made unique, so a short file
    // leaves the buffer (and its storage) as it was.
    BufferFileReader reader(AFileName, size);
    // The whole view is about to be overwritten, so ByteWrite avoids copying the old contents out
    // of a shared container.
    reader.ReadInto(ByteWrite());
}
