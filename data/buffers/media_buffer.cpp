/*
 * Keeps a time span in the container and lets media handles reach it. Each THBTimeStamp call looks
 * up the handle's present container and passes the request on to it. Cloning runs from Clone,
 * which takes the section, through CloneLocked to the copying constructor.
 */
#include "data/buffers/media_buffer.h"

using platform::CriticalSectionGuard;

THBSmartMediaBuffer::THBSmartMediaBuffer(THBSmartMediaBuffer& Other) : TNZSmartBuffer()
{
    // During Clone the same thread holds this section already, so it has to allow re-entry.
    CriticalSectionGuard hold(Other.FCriticalSection);
    FTimeStampAvailable = Other.FTimeStampAvailable;
    FTimeStampBegin = Other.FTimeStampBegin;
    FTimeStampEnd = Other.FTimeStampEnd;
}

TNZSmartBuffer* THBSmartMediaBuffer::Clone(bool Preserve)
{
    CriticalSectionGuard hold(FCriticalSection);
    return CloneLocked(Preserve);
}

// Preserve has no effect, as this class adds just the span; a container with data must override
// this to copy it.
TNZSmartBuffer* THBSmartMediaBuffer::CloneLocked(bool) { return new THBSmartMediaBuffer(*this); }

void THBSmartMediaBuffer::SetTimeData(THBSmartMediaBuffer& AOther)
{
    CriticalSectionGuard hold(FCriticalSection);
    FTimeStampAvailable = AOther.FTimeStampAvailable;
    FTimeStampBegin = AOther.FTimeStampBegin;
    FTimeStampEnd = AOther.FTimeStampEnd;
}

std::int64_t THBSmartMediaBuffer::GetTimeStampBegin()
{
    CriticalSectionGuard hold(FCriticalSection);
    return FTimeStampBegin;
}

void THBSmartMediaBuffer::SetTimeStampBegin(std::int64_t AValue)
{
    CriticalSectionGuard hold(FCriticalSection);
    // The availability flag is not touched; it is set on its own.
    FTimeStampBegin = AValue;
}

std::int64_t THBSmartMediaBuffer::GetTimeStampEnd()
{
    CriticalSectionGuard hold(FCriticalSection);
    return FTimeStampEnd;
}

void THBSmartMediaBuffer::SetTimeStampEnd(std::int64_t AValue)
{
    CriticalSectionGuard hold(FCriticalSection);
    FTimeStampEnd = AValue;
}

THBSmartMediaBuffer* THBTimeStamp::Container() const
{
    // Looked up at every call, since a write can move the handle to a clone and a kept pointer
    // would go stale. On a null result the getters give false or 0 and the setters do nothing.
    return platform::CachedCast<THBSmartMediaBuffer>(FIntBuffer->DataContainer());
}

bool THBTimeStamp::Available() const
{
    auto* c = Container();
    return c && c->GetTimeStampAvailable();
}

void THBTimeStamp::SetAvailable(bool AValue)
{
    if (auto* c = Container()) c->SetTimeStampAvailable(AValue);
}

std::int64_t THBTimeStamp::BeginTime() const
{
    auto* c = Container();
    return c ? c->GetTimeStampBegin() : 0;
}

void THBTimeStamp::SetBeginTime(std::int64_t AValue)
{
    if (auto* c = Container()) c->SetTimeStampBegin(AValue);
}

std::int64_t THBTimeStamp::EndTime() const
{
    auto* c = Container();
    return c ? c->GetTimeStampEnd() : 0;
}

void THBTimeStamp::SetEndTime(std::int64_t AValue)
{
    if (auto* c = Container()) c->SetTimeStampEnd(AValue);
}

THBMediaBuffer::THBMediaBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t ASize)
    : TNZGenericBuffer(ADataContainer, ASize)
{}

THBMediaBuffer::THBMediaBuffer(TNZGenericBuffer& Other) : TNZGenericBuffer(Other) {}

platform::Ref<THBMediaBuffer> THBMediaBuffer::Create(TNZSmartBuffer* ADataContainer, std::uint32_t ASize)
{
    return platform::Ref<THBMediaBuffer>(new THBMediaBuffer(ADataContainer, ASize));
}

platform::Ref<THBMediaBuffer> THBMediaBuffer::CreateEx(TNZGenericBuffer& Other)
{
    return platform::Ref<THBMediaBuffer>(new THBMediaBuffer(Other));
}
