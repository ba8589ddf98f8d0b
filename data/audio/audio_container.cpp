/*
 * Owns the pool block behind an audio buffer from allocation through cloning to release, with the
 * allocated size kept because cloning, copying and freeing all go by it.
 */
#include "data/audio/audio_container.h"

#include <algorithm>
#include <cstring>

#include "data/audio/wave_format.h"
#include "data/buffers/smart_buffer_manager.h"

TKRSmartAudioBuffer::TKRSmartAudioBuffer(std::uint32_t ASize) : FAllocatedSize(GetAllocationSize(ASize))
{
    FDataPtr = static_cast<std::uint8_t*>(SmartBufferAlloc(FAllocatedSize));
}

TKRSmartAudioBuffer::TKRSmartAudioBuffer(const void* Data, std::uint32_t ASize) : TKRSmartAudioBuffer(ASize)
{
    // Null data or a zero size leaves the block's contents undefined.
    if (Data && ASize) std::memcpy(FDataPtr, Data, ASize);
}

TKRSmartAudioBuffer::TKRSmartAudioBuffer(TKRSmartAudioBuffer& Other, bool Preserve)
    : THBSmartMediaBuffer(Other), FAllocatedSize(Other.FAllocatedSize)
{
    FDataPtr = static_cast<std::uint8_t*>(SmartBufferAlloc(FAllocatedSize));
    // Without Preserve the samples stay undefined; the min guards a block smaller than the header.
    std::memcpy(FDataPtr, Other.FDataPtr, Preserve ? FAllocatedSize : std::min(FAllocatedSize, kWaveFormatSize));
}

TKRSmartAudioBuffer::~TKRSmartAudioBuffer()
{
    if (FDataPtr) SmartBufferFree(FDataPtr, FAllocatedSize);
}

TNZSmartBuffer* TKRSmartAudioBuffer::CloneLocked(bool Preserve) { return new TKRSmartAudioBuffer(*this, Preserve); }

void TKRSmartAudioBuffer::CopyFrom(TNZSmartBuffer& Other)
{
    // Bytes past the smaller block keep their old contents.
    if (Other.GetRawData()) std::memcpy(FDataPtr, Other.GetRawData(), std::min(FAllocatedSize, Other.AllocatedSize()));
}

void TKRSmartAudioBuffer::ReleaseMemory() { SmartBufferReleaseMemory(); }
