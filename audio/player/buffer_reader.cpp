/*
 * Builds outgoing buffers by a direct read through FRead or, when an earlier read gave more than
 * was needed, from the frames left in FInternalBuffer. FInternalPosition ties the calls together:
 * Next starts on the leftovers when it is not 0, and TopUp sets it to the first frame it did not
 * hand out. A seek has to reset it, or frames of the old place would be played at the new one.
 */
#include "audio/player/buffer_reader.h"

#include <algorithm>

using platform::Ref;

void TKRBufferReader::Prepare(const TKRWaveFormatExtensible& AFormat, std::int32_t ABufferSize)
{
    FInternalBuffer = TKRAudioBuffer::CreateWaveFormat(&AFormat, ABufferSize);
    FInternalPosition = 0;
    FInternalSize = 0;
}

std::int32_t TKRBufferReader::ReadInto(IKRAudioBuffer& ABuffer, std::int32_t ACount)
{
    return FRead(ABuffer.Write(), ABuffer.GetByteSize(), ACount);
}

std::int32_t TKRBufferReader::FillInternal(const TKRWaveFormatExtensible& AFormat, std::int32_t ACount)
{
    if (!FInternalBuffer || FInternalBuffer->GetSize() < static_cast<std::uint32_t>(ACount) ||
        FInternalBuffer->GetDataStep() != AFormat.Format.nBlockAlign)
        FInternalBuffer = TKRAudioBuffer::CreateWaveFormat(&AFormat, ACount);
    // A failed read's negative count is stored as 0, so TopUp treats a failure like the end of the
    // data and keeps the frames it already has.
    FInternalSize = std::max(ReadInto(*FInternalBuffer, ACount), 0);
    return FInternalSize;
}

std::int32_t TKRBufferReader::TopUp(const TKRWaveFormatExtensible& AFormat, Ref<IKRAudioBuffer>& ABuffer,
                                    std::int32_t AGot, std::int32_t ATarget)
{
    while (AGot < ATarget) {
        if (FillInternal(AFormat, ATarget) <= 0) {
            ABuffer->Resize(static_cast<std::uint32_t>(AGot), true);
            FInternalPosition = 0;
            break;
        }
        const std::int32_t n = std::min(ATarget - AGot, FInternalSize);
        FInternalBuffer->CopyTo(0, ABuffer, static_cast<std::uint32_t>(AGot), static_cast<std::uint32_t>(n));
        AGot += n;
        // Filling 1000 frames up to 1024 from a read of 1024 copies 24 and leaves 24 as the first
        // unread frame; a read used up whole leaves 0.
        FInternalPosition = n == FInternalSize ? 0 : n;
    }
    return AGot;
}

Ref<IKRAudioBuffer> TKRBufferReader::Next(const TKRWaveFormatExtensible& AFormat, std::int32_t ABufferSize,
                                          std::int32_t ACount, bool& ANone)
{
    ANone = false;
    Ref<IKRAudioBuffer> buffer = TKRAudioBuffer::CreateWaveFormat(&AFormat, ABufferSize);
    std::int32_t got = 0;
    if (FInternalPosition == 0) {
        got = ReadInto(*buffer, ABufferSize);
        ANone = got == 0;
        // A negative count leaves ANone false, which tells a failure from the end.
        if (got <= 0) return nullptr;
        got = TopUp(AFormat, buffer, got, ABufferSize);
    } else if (FInternalSize > 0) {
        const std::int32_t n = std::min(ACount, FInternalSize - FInternalPosition);
        FInternalBuffer->CopyTo(static_cast<std::uint32_t>(FInternalPosition), buffer, 0,
                                static_cast<std::uint32_t>(n));
        FInternalPosition += n;
        if (FInternalPosition >= FInternalSize) FInternalPosition = 0;
        got = n;
        if (got != ACount) got = TopUp(AFormat, buffer, got, ACount);
    }
    if (got <= 0) return nullptr;
    // A buffer holds only the frames it was given.
    if (static_cast<std::uint32_t>(got) < buffer->GetSize()) buffer->Resize(static_cast<std::uint32_t>(got), true);
    return buffer;
}
