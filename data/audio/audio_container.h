#pragma once
// TKRSmartAudioBuffer: the container of an audio buffer, a media container
// (time span) owning one pool block whose first 40 bytes are the wave-format
// header, followed by the samples. A clone made for writing keeps at least
// the header, so a copy always keeps the format.

#include "data/buffers/media_buffer.h"

class TKRSmartAudioBuffer : public THBSmartMediaBuffer, public TNZPooledObject {
public:
    // A block of the size class of ASize; contents undefined.
    explicit TKRSmartAudioBuffer(std::uint32_t ASize);
    // CreateData: then ASize bytes copied from Data.
    TKRSmartAudioBuffer(const void* Data, std::uint32_t ASize);
    // CreateEx: Other's span, a block of Other's size, all of it copied when
    // Preserve, else the header only.
    TKRSmartAudioBuffer(TKRSmartAudioBuffer& Other, bool Preserve);
    ~TKRSmartAudioBuffer() override;

    std::uint8_t* GetRawData() override { return FDataPtr; }
    std::uint32_t AllocatedSize() const override { return FAllocatedSize; }
    // Copies min(own, Other's) allocated bytes, header included.
    void CopyFrom(TNZSmartBuffer& Other);
    static void ReleaseMemory();

protected:
    TNZSmartBuffer* CloneLocked(bool Preserve) override;

private:
    std::uint8_t* FDataPtr = nullptr;
    std::uint32_t FAllocatedSize = 0;
};
