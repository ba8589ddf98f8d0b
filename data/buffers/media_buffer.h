#pragma once
// Media buffers: handles whose container also carries a time span (begin and
// end in 100 ns units, and whether the span is set). The span belongs to the
// container: every handle on it sees the same span, setting it is no write of
// the data (no copy), and a copy-on-write clone carries it on. Begin and end
// are read and written under the container's section so no thread sees half a
// value; the flag is read and written without it.

#include "data/buffers/generic_buffer.h"

class THBSmartMediaBuffer : public TNZSmartBuffer {
public:
    THBSmartMediaBuffer() = default;
    // CreateEx: a fresh container carrying Other's span, whatever Preserve says.
    explicit THBSmartMediaBuffer(THBSmartMediaBuffer& Other);

    // Under this container's section, a new container of the same class with
    // the same span (and the data when Preserve).
    TNZSmartBuffer* Clone(bool Preserve) override;
    // Copies Other's span under this container's section.
    virtual void SetTimeData(THBSmartMediaBuffer& AOther);

    bool GetTimeStampAvailable() const { return FTimeStampAvailable; }
    void SetTimeStampAvailable(bool AValue) { FTimeStampAvailable = AValue; }
    std::int64_t GetTimeStampBegin();
    void SetTimeStampBegin(std::int64_t AValue);
    std::int64_t GetTimeStampEnd();
    void SetTimeStampEnd(std::int64_t AValue);

protected:
    // The clone itself, made while Clone holds the section.
    virtual TNZSmartBuffer* CloneLocked(bool Preserve);

    bool FTimeStampAvailable = false;
    std::int64_t FTimeStampBegin = 0;
    std::int64_t FTimeStampEnd = 0;
};

class THBMediaBuffer;

// The span of a media handle's current container.
class THBTimeStamp {
public:
    explicit THBTimeStamp(THBMediaBuffer* AIntBuffer) : FIntBuffer(AIntBuffer) {}
    bool Available() const;
    void SetAvailable(bool AValue);
    std::int64_t BeginTime() const;
    void SetBeginTime(std::int64_t AValue);
    std::int64_t EndTime() const;
    void SetEndTime(std::int64_t AValue);

private:
    THBSmartMediaBuffer* Container() const;
    THBMediaBuffer* FIntBuffer; // not owned
};

class IHBMediaBuffer : public virtual INZDataBuffer {
public:
    static constexpr platform::Guid IID{0xD4894B42, 0xBC18, 0x4BDD, {0x9A, 0xA0, 0x32, 0x06, 0x12, 0xA4, 0x4E, 0x5F}};
    virtual THBTimeStamp* GetTimeStamp() = 0;
};

class THBMediaBuffer : public TNZGenericBuffer, public virtual IHBMediaBuffer {
public:
    THBMediaBuffer(TNZSmartBuffer* ADataContainer, std::uint32_t ASize);
    explicit THBMediaBuffer(TNZGenericBuffer& Other);

    static platform::Ref<THBMediaBuffer> Create(TNZSmartBuffer* ADataContainer, std::uint32_t ASize);
    static platform::Ref<THBMediaBuffer> CreateEx(TNZGenericBuffer& Other);

    THBTimeStamp* GetTimeStamp() override { return &FTimeStamp; }

private:
    THBTimeStamp FTimeStamp{this}; // part of the handle, like the sequence stamp
};
