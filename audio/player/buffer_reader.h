#pragma once
// How the player fills the buffers it sends: one new pooled audio buffer of
// BufferSize frames in the produced format per call, read straight into it,
// topped up from an internal buffer read ahead when a read gives fewer frames,
// shrunk to what it holds when the file ends first. Frames read beyond a
// buffer stay in the internal buffer and are copied, not read again.
//
// Buffers are made from the produced format's header (containers of its bits
// per sample, its valid bits kept as metadata), and every read is handed the
// byte size of the buffer it reads into, so no format makes a read go past
// one. Used under the player's lock; one thread at a time.

#include <cstdint>
#include <functional>

#include "data/audio/audio_buffer.h"
#include "data/audio/wave_format.h"

class TKRBufferReader {
public:
    // Reads up to ACount frames into ABuffer, which holds ARoom bytes: the
    // frames read, 0 at the end, negative on a read failure.
    using TRead = std::function<std::int32_t(void* ABuffer, std::uint32_t ARoom, std::int32_t ACount)>;

    explicit TKRBufferReader(TRead ARead) : FRead(std::move(ARead)) {}

    // The internal buffer for a new stream of AFormat, ABufferSize frames.
    void Prepare(const TKRWaveFormatExtensible& AFormat, std::int32_t ABufferSize);
    // Nothing read ahead is left: the next buffer reads afresh.
    void Reset() { FInternalPosition = 0; }

    // The next buffer of AFormat frames, ABufferSize of room, holding the
    // frames read (its GetSize); ACount the frames left to play (at most
    // ABufferSize). Without frames read ahead, a fresh buffer asks for
    // ABufferSize frames even when ACount is smaller; with them, it holds
    // ACount frames at most. Nil when nothing was read; ANone tells that the
    // first read of a fresh buffer gave nothing (the end of the data) rather
    // than failed.
    platform::Ref<IKRAudioBuffer> Next(const TKRWaveFormatExtensible& AFormat, std::int32_t ABufferSize,
                                       std::int32_t ACount, bool& ANone);

private:
    std::int32_t ReadInto(IKRAudioBuffer& ABuffer, std::int32_t ACount);
    // Reads ACount frames into the internal buffer; FInternalSize takes the frames read.
    std::int32_t FillInternal(const TKRWaveFormatExtensible& AFormat, std::int32_t ACount);
    // Tops ABuffer up to ATarget frames from reads through the internal
    // buffer; shrinks it to what it holds when the file ends first.
    std::int32_t TopUp(const TKRWaveFormatExtensible& AFormat, platform::Ref<IKRAudioBuffer>& ABuffer,
                       std::int32_t AGot, std::int32_t ATarget);

    TRead FRead;
    platform::Ref<IKRAudioBuffer> FInternalBuffer;
    std::int32_t FInternalPosition = 0; // the first unread frame; 0: nothing is left over
    std::int32_t FInternalSize = 0;     // frames read into FInternalBuffer
};
