/*
 * Holds audio as one storage block that begins with a wave-format header and continues with
 * interleaved sample frames. The creating functions build a header, check its frame size and copy
 * it into a fresh container; the constructors then run ContainerChanged, which caches channel
 * count, sample width, frame step and data pointer from that header. Sample access, resizing and
 * copying work from these cached fields, so they must be refreshed whenever the container changes.
 * Copies between two audio buffers match columns by speaker position first and by order
 * afterwards.
 */
#include "data/audio/audio_buffer.h"

#include <cstring>

#include "data/audio/audio_columns.h"
#include "primitives/binding/nz_basic_dispatcher.h"

using platform::Ref;

// The container must already hold its header, because ContainerChanged reads it here. The call is
// repeated in this constructor since one made while the base is being constructed would not reach
// this class's version.
TKRAudioBuffer::TKRAudioBuffer(TNZSmartBuffer* AContainer, std::uint32_t AByteSize)
    : THBMediaBuffer(AContainer, AByteSize)
{
    ContainerChanged();
}

TKRAudioBuffer::TKRAudioBuffer(TNZGenericBuffer& Other) : THBMediaBuffer(Other) { ContainerChanged(); }

// ASize counts frames, not bytes; zero gives a buffer with a header and no samples.
Ref<TKRAudioBuffer> TKRAudioBuffer::MakeBuffer(const TKRWaveFormatExtensible& AHeader, std::int32_t ASize)
{
    // A frame wider than its 16-bit block align can say (very many channels,
    // a negative count) would put samples past the frames they are counted in.
    const tWAVEFORMATEX& f = AHeader.Format;
    const std::int64_t frame = std::int64_t{f.nChannels} * (f.wBitsPerSample / 8);
    if (frame > f.nBlockAlign) RaiseRangeError("Frame size out of range = %u", static_cast<std::int32_t>(frame));
    // Samples are read and written as 8-, 16-, 24- or 32-bit values: a wider
    // slot would be addressed as if it were 32 bits.
    if (f.wBitsPerSample > 32) RaiseRangeError("Sample width out of range = %u", f.wBitsPerSample);
    // Computed in 64 bits so that a large product cannot wrap before the check. A negative ASize
    // brings the sum below the header size and is refused like a total beyond 32 bits.
    const std::int64_t bytes = std::int64_t{ASize} * f.nBlockAlign + kWaveFormatSize;
    if (bytes < kWaveFormatSize || bytes > 0xFFFFFFFFLL) throw platform::EOutOfMemory("Out of memory");
    auto* container = new TKRSmartAudioBuffer(static_cast<std::uint32_t>(bytes));
    // The header has to be in place before the buffer is constructed, as the constructor takes its
    // layout from these bytes.
    std::memcpy(container->GetRawData(), &AHeader, kWaveFormatSize);
    return Ref<TKRAudioBuffer>(new TKRAudioBuffer(container, static_cast<std::uint32_t>(bytes)));
}

Ref<TKRAudioBuffer> TKRAudioBuffer::MakeFormatted(std::int32_t ARate, std::int32_t ABitsPerSample,
                                                  std::int32_t AChannels, std::int32_t ASize, TKRSpeakers AMask)
{
    TKRWaveFormatExtensible header{};
    FillWaveFormat(header, ARate, ABitsPerSample, AChannels, AMask);
    return MakeBuffer(header, ASize);
}

namespace {
TKRSpeakers FullMask(std::int32_t AChannels)
{
    // Sets one low bit per channel: 2 channels give 3, 6 give 0x3F. Limiting the shift count to
    // 0..31 keeps the shift defined for large or negative counts.
    return (TKRSpeakers{1} << (static_cast<std::uint32_t>(AChannels) & 31)) - 1;
}

// A given mask cut to the channels; every channel's speaker when none is given.
TKRSpeakers MaskOfChannels(TKRSpeakers AMask, std::int32_t AChannels)
{
    return AMask ? CutSpeakerMask(AMask, AChannels) : FullMask(AChannels);
}
} // namespace

// An empty but valid buffer: 11025 Hz, 8 bits, one channel, no frames, speaker bit 0.
Ref<TKRAudioBuffer> TKRAudioBuffer::Create() { return MakeFormatted(11025, 8, 1, 0, 1); }

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateSize(std::int32_t ARate, std::int32_t ABitsPerSample, std::int32_t AChannels,
                                               std::int32_t ASize)
{
    return MakeFormatted(ARate, ABitsPerSample, AChannels, ASize, FullMask(AChannels));
}

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateSizeEx(std::int32_t ARate, std::int32_t ABitsPerSample,
                                                 std::int32_t AChannels, std::int32_t ASize, TKRSpeakers ASpeakerMask)
{
    return MakeFormatted(ARate, ABitsPerSample, AChannels, ASize, MaskOfChannels(ASpeakerMask, AChannels));
}

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateData(const void* AData, std::int32_t ARate, std::int32_t ABitsPerSample,
                                               std::int32_t AChannels, std::int32_t ASize)
{
    auto buffer = CreateSize(ARate, ABitsPerSample, AChannels, ASize);
    // The length comes from the new buffer, not from the caller, so AData must supply at least
    // that many bytes in the same frame layout.
    NZBasicDispatcher::ippsCopy_8u(static_cast<const std::uint8_t*>(AData), buffer->Write(),
                                   static_cast<int>(buffer->GetByteSize()));
    return buffer;
}

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateDataEx(const void* AData, std::int32_t ARate, std::int32_t ABitsPerSample,
                                                 std::int32_t AChannels, std::int32_t ASize, TKRSpeakers ASpeakerMask)
{
    auto buffer = MakeFormatted(ARate, ABitsPerSample, AChannels, ASize, ASpeakerMask);
    NZBasicDispatcher::ippsCopy_8u(static_cast<const std::uint8_t*>(AData), buffer->Write(),
                                   static_cast<int>(buffer->GetByteSize()));
    return buffer;
}

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateWaveFormat(const TKRWaveFormatExtensible* AWaveFormat, std::int32_t ASize)
{
    // Sized by the container and the frame the header states, not by the
    // valid bits: a file's 24 valid bits in 32-bit slots are read as frames
    // of 32-bit samples.
    const TKRSpeakers mask = MaskOfChannels(AWaveFormat->dwChannelMask, AWaveFormat->Format.nChannels);
    return MakeBuffer(BufferWaveFormat(*AWaveFormat, mask), ASize);
}

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateEx(TKRAudioBuffer& Other)
{
    // The cast selects the constructor taking a TNZGenericBuffer, which runs ContainerChanged,
    // rather than a copy constructor.
    return Ref<TKRAudioBuffer>(new TKRAudioBuffer(static_cast<TNZGenericBuffer&>(Other)));
}

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateCopy(const Ptr& Other) { return CreateUniversal(Other); }

Ref<TKRAudioBuffer> TKRAudioBuffer::CreateUniversal(const Ref<INZData>& Other)
{
    TNZGenericBuffer& handle = GenericBufferOf(Other);
    // Only storage that holds a wave-format header can be read as audio.
    if (!platform::CachedCast<TKRSmartAudioBuffer>(handle.DataContainer()))
        throw platform::EInvalidCast("Invalid class typecast");
    return Ref<TKRAudioBuffer>(new TKRAudioBuffer(handle));
}

// Returns the very object passed in when it is already an audio buffer over audio storage, so
// changes through the result show in the original. Otherwise a new buffer is made, or
// CreateUniversal throws if the storage is of another kind.
Ref<TKRAudioBuffer> TKRAudioBuffer::ReadUniversal(const Ref<INZData>& Other)
{
    if (Ref<TKRAudioBuffer> audio = platform::RefCast<TKRAudioBuffer>(Other))
        if (platform::CachedCast<TKRSmartAudioBuffer>(audio->DataContainer())) return audio;
    return CreateUniversal(Other);
}

Ref<INZData> TKRAudioBuffer::MakeCopy() { return CreateEx(*this); }

std::uint32_t TKRAudioBuffer::GetSize()
{
    const std::uint32_t bytes = GetByteSize();
    // Whole frames only: 4002 bytes at a step of 4 count as 1000. The zero test on the step guards
    // the division.
    return bytes == 0 || FDataStep == 0 ? 0 : bytes / FDataStep;
}

// FCharSize covers header and samples together, so the header is taken off.
std::uint32_t TKRAudioBuffer::GetDataByteSize() { return FCharSize - GetWaveFormatSize(); }

// 18 bytes is the plain WAVEFORMATEX, and cbSize counts the extension after it: a cbSize of 22
// makes 40.
std::uint32_t TKRAudioBuffer::GetWaveFormatSize() { return FWaveFormat ? FWaveFormat->Format.cbSize + 18u : 0; }

// Without a header the argument is left untouched, so callers should initialise it first, as
// Resize does.
void TKRAudioBuffer::GetWaveFormat(TKRWaveFormatExtensible& AWaveFormat)
{
    if (FWaveFormat) std::memcpy(&AWaveFormat, FWaveFormat, kWaveFormatSize);
}

TKRSmartAudioBuffer* TKRAudioBuffer::CreateDataContainer(std::uint32_t ASize) { return new TKRSmartAudioBuffer(ASize); }

void TKRAudioBuffer::ContainerChanged()
{
    THBMediaBuffer::ContainerChanged();
    std::uint8_t* raw = RawDataOf(pDataContainer);
    // FWaveFormat points into the container's own memory and is valid only as long as that
    // container stays in use.
    FWaveFormat = reinterpret_cast<TKRWaveFormatExtensible*>(raw);
    if (!FWaveFormat) return;
    FChannels = FWaveFormat->Format.nChannels;
    // The slot width, which addresses samples; the valid bits kept below may be fewer, such as 24
    // in a 32-bit slot.
    FSampleBitWidth = FWaveFormat->Format.wBitsPerSample;
    FDataStep = FWaveFormat->Format.nBlockAlign;
    FChannelMask = FWaveFormat->dwChannelMask;
    FBitsPerSample = FWaveFormat->Samples.wValidBitsPerSample;
    FDataOffset = FWaveFormat->Format.cbSize + 18u;
    FDataPtr = raw + FDataOffset;
}

// Both arguments are unsigned, so a negative value passed by a caller arrives as a huge one and
// fails the same tests.
void TKRAudioBuffer::CheckSample(std::uint32_t Index, std::uint32_t Channel)
{
    if (Channel >= FChannels) RaiseRangeError("Channel out of range = %u", static_cast<std::int32_t>(Channel));
    if (Index >= GetSize()) RaiseRangeError("Index out of range = %u", static_cast<std::int32_t>(Index));
}

std::int32_t TKRAudioBuffer::GetSample(std::uint32_t Index, std::uint32_t Channel)
{
    CheckSample(Index, Channel);
    // Widened to size_t so that the byte offset of a late frame does not wrap at 32 bits.
    const std::uint8_t* at = FDataPtr + std::size_t{Index} * FDataStep;
    // By container bits: a sample read at its container's width is the value
    // of the plain form, whatever its valid bits.
    if (FSampleBitWidth <= 8) return at[Channel];
    // Copied with memcpy because the address need not be aligned for the type. 16-bit samples come
    // back signed, 8-bit ones as 0..255.
    if (FSampleBitWidth <= 16) {
        std::int16_t v;
        std::memcpy(&v, at + 2 * Channel, 2);
        return v;
    }
    if (FSampleBitWidth == 24) {
        const std::uint8_t* p = at + 3 * Channel;
        return p[0] | (p[1] << 8) | (p[2] << 16); // unsigned, unlike GetInt24
    }
    std::int32_t v;
    std::memcpy(&v, at + 4 * Channel, 4);
    return v;
}

void TKRAudioBuffer::SetSample(std::uint32_t Index, std::uint32_t Channel, std::int32_t Value)
{
    // Must precede the address computation: FDataPtr has to be read after any change of container.
    Unique(true);
    CheckSample(Index, Channel);
    std::uint8_t* at = FDataPtr + std::size_t{Index} * FDataStep;
    const std::size_t bytes = FSampleBitWidth <= 8 ? 1 : FSampleBitWidth <= 16 ? 2 : FSampleBitWidth == 24 ? 3 : 4;
    // Higher bytes are dropped without clamping: 300 (0x12C) stored in 8 bits reads back as 44.
    std::memcpy(at + bytes * Channel, &Value, bytes); // the low bytes, little-endian
}

void TKRAudioBuffer::Resize(std::uint32_t Size, bool PreserveData)
{
    // A size of zero is ignored and leaves the buffer as it was.
    if (Size == 0) return;
    // Saved by value because FWaveFormat points into the container that may be replaced below.
    TKRWaveFormatExtensible header{};
    GetWaveFormat(header);
    const std::uint64_t bytes = std::uint64_t{Size} * FDataStep + kWaveFormatSize;
    if (bytes > 0xFFFFFFFFu) throw platform::EOutOfMemory("Out of memory");
    // Shrinking stays in place. Growing does so only if this buffer is the container's single
    // owner and the allocation already covers header plus frames; PreserveData matters only when a
    // new container is needed.
    const bool fits = Size <= GetSize() ||
                      (pDataContainer && pDataContainer->SingleOwner() && pDataContainer->AllocatedSize() >= bytes);
    if (!fits) {
        TKRSmartAudioBuffer* fresh = CreateDataContainer(static_cast<std::uint32_t>(bytes));
        std::memcpy(fresh->GetRawData(), &header, kWaveFormatSize);
        if (PreserveData && pDataContainer) fresh->CopyFrom(*pDataContainer);
        SwitchContainer(fresh);
    }
    FCharSize = static_cast<std::uint32_t>(bytes);
    // Refreshes the cached pointers, which may still refer to the previous container.
    ContainerChanged();
}

// Between audio buffers, offsets and count are in frames, and samples are matched by channel; any
// other destination, null included, goes to the base version.
void TKRAudioBuffer::CopyTo(std::uint32_t SrcOffset, const Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                            std::uint32_t Count)
{
    auto* audio = Dest ? platform::CachedCast<TKRAudioBuffer>(Dest->GetInstance()) : nullptr;
    if (!audio) return TNZGenericBuffer::CopyTo(SrcOffset, Dest, DestOffset, Count);
    CopyToAudio(*audio, SrcOffset, DestOffset, Count);
}

// S, T and Count are in frames, and both ranges must lie within their buffers. Speakers present
// only in the source are dropped, not mixed in: mono with mask 4 copied to stereo with mask 3
// leaves both destination channels silent.
void TKRAudioBuffer::CopyToAudio(TKRAudioBuffer& D, std::uint32_t S, std::uint32_t T, std::uint32_t Count)
{
    const std::uint8_t* src = Read();
    std::uint8_t* dst = D.Modify();
    const std::uint32_t srcWidth = FSampleBitWidth / 8;
    const std::uint32_t dstWidth = D.FSampleBitWidth / 8;
    const AudioColumnLayout from{FSampleBitWidth, FDataStep};
    const AudioColumnLayout to{D.FSampleBitWidth, D.FDataStep};
    // cs and cd are the column numbers at the current speaker position, that is, how many lower
    // mask bits each side has set. Stereo (mask 3) into six channels (mask 0x3F) pairs columns 0
    // and 1, then silences 2 to 5.
    std::uint32_t cs = 0, cd = 0, pairs = 0;
    for (std::uint32_t p = 0; p < 18; ++p) {
        const bool inS = FChannelMask & (1u << p);
        const bool inD = D.FChannelMask & (1u << p);
        // Columns beyond a buffer's channel count (a mask with more speakers
        // than channels) would lie outside its frames.
        const bool sOk = cs < FChannels, dOk = cd < D.FChannels;
        if (inS && inD) {
            if (sOk && dOk)
                CopyAudioColumn(from, src + std::size_t{S} * FDataStep + cs * srcWidth, to,
                                dst + std::size_t{T} * D.FDataStep + cd * dstWidth, Count);
            // Both counts must be reached, otherwise unpaired destination columns would miss their
            // silence.
            if (++pairs >= FChannels && pairs >= D.FChannels) return; // every column is paired
        } else if (inD && dOk) {
            FillAudioColumn(to, dst + std::size_t{T} * D.FDataStep + cd * dstWidth, Count, to.Silence());
        }
        // Advances even for a speaker the other side lacks, which keeps column numbers in step
        // with the mask.
        if (inS) ++cs;
        if (inD) ++cd;
    }
    // Channels past the speaker positions, or in a buffer without a mask,
    // have no speaker to be found by: they pair up in the order they come.
    for (; cs < FChannels && cd < D.FChannels; ++cs, ++cd)
        CopyAudioColumn(from, src + std::size_t{S} * FDataStep + cs * srcWidth, to,
                        dst + std::size_t{T} * D.FDataStep + cd * dstWidth, Count);
    // A destination channel nothing pairs with is silent, speaker or not:
    // whatever its block held before is no part of what was copied.
    for (; cd < D.FChannels; ++cd)
        FillAudioColumn(to, dst + std::size_t{T} * D.FDataStep + cd * dstWidth, Count, to.Silence());
}
