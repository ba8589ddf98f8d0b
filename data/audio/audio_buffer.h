#pragma once
// TKRAudioBuffer: interleaved multichannel PCM samples whose storage begins
// with the 40-byte wave-format header, so the format travels with the data:
// any handle on the same storage sees rate, channels, widths and speaker
// mask, and copy-on-write keeps the header. GetSize counts frames and
// GetByteSize sample bytes (without the header); the data pointer is the
// first sample. 8-bit samples are unsigned with silence 127; 16-, 24- (packed)
// and 32-bit samples are signed little-endian.
//
// The sample arithmetic of the interface (whole buffer, one value, one
// channel, gain, channel extraction) is in audio_sample_ops.cpp.

#include "data/audio/audio_container.h"
#include "data/audio/wave_format.h"
#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_buffer.h"

class IKRAudioBuffer : public virtual IHBMediaBuffer {
public:
    static constexpr platform::Guid IID{0x49372BB8, 0xFFDD, 0x437C, {0xA9, 0xD3, 0xBA, 0x5D, 0xFB, 0x8A, 0x3B, 0x97}};
    using Ptr = platform::Ref<IKRAudioBuffer>;

    virtual std::uint32_t GetChannels() = 0;
    // Valid bits of a sample.
    virtual std::uint32_t GetBitsPerSample() = 0;
    virtual std::uint32_t GetSampleRate() = 0;
    // Bytes per frame.
    virtual std::uint32_t GetDataStep() = 0;
    virtual TKRSpeakers GetChannelMask() = 0;
    // Container bits: 8, 16, 24 or 32.
    virtual std::uint32_t GetSampleBitWidth() = 0;
    virtual void GetWaveFormat(TKRWaveFormatExtensible& AWaveFormat) = 0;
    virtual std::uint32_t GetWaveFormatSize() = 0;
    virtual const std::uint8_t* Read() = 0;
    virtual std::uint8_t* Write() = 0;
    virtual std::uint8_t* Modify() = 0;
    // Range errors: "Channel out of range = %u" first, then "Index out of range = %u".
    // The value at the container's width (8-bit raw, 24-bit unsigned), whatever the valid bits.
    virtual std::int32_t GetSample(std::uint32_t Index, std::uint32_t Channel) = 0;
    virtual void SetSample(std::uint32_t Index, std::uint32_t Channel, std::int32_t Value) = 0;
    virtual void Add(const Ptr& Other) = 0;
    virtual void Subtract(const Ptr& Other) = 0;
    virtual void Multiply(const Ptr& Other) = 0;
    virtual void Divide(const Ptr& Other) = 0;
    virtual void SetValue(std::int32_t Value) = 0;
    virtual void AddValue(std::int32_t Value) = 0;
    virtual void SubtractValue(std::int32_t Value) = 0;
    virtual void MultiplyValue(std::int32_t Value) = 0;
    virtual void DivideValue(std::int32_t Value) = 0;
    virtual void SetChannelValue(std::uint32_t Channel, std::int32_t Value) = 0;
    virtual void AddChannelValue(std::uint32_t Channel, std::int32_t Value) = 0;
    virtual void SubtractChannelValue(std::uint32_t Channel, std::int32_t Value) = 0;
    virtual void MultiplyChannelValue(std::uint32_t Channel, std::int32_t Value) = 0;
    virtual void DivideChannelValue(std::uint32_t Channel, std::int32_t Value) = 0;
    virtual void Zero() = 0;
    virtual void Amplify(double Factor) = 0;
    // Frames; the header is kept.
    virtual void Resize(std::uint32_t Size, bool PreserveData) = 0;
    // One element per frame; nil for an unknown width or a channel the
    // buffer does not have.
    virtual void ChannelToInteger(std::uint32_t Channel, platform::Ref<INZIntegerBuffer>& Result) = 0;
    virtual void ChannelToReal(std::uint32_t Channel, platform::Ref<INZRealBuffer>& Result) = 0;
};

class TKRAudioBuffer : public THBMediaBuffer, public virtual IKRAudioBuffer {
public:
    using Ptr = IKRAudioBuffer::Ptr;

    // A handle on AContainer covering AByteSize bytes (header included).
    TKRAudioBuffer(TNZSmartBuffer* AContainer, std::uint32_t AByteSize);
    // CreateEx / CreateCopy / CreateUniversal: Other's storage and byte size;
    // the header inside the storage decides the format.
    explicit TKRAudioBuffer(TNZGenericBuffer& Other);

    // 40-byte storage without samples: 1 channel, 11025 Hz, 8 bits, mask 1.
    // Every constructor that writes a header raises the range error for
    // containers wider than 32 bits and for frames its block align cannot hold.
    static platform::Ref<TKRAudioBuffer> Create();
    static platform::Ref<TKRAudioBuffer> CreateSize(std::int32_t ARate, std::int32_t ABitsPerSample,
                                                    std::int32_t AChannels, std::int32_t ASize);
    static platform::Ref<TKRAudioBuffer> CreateSizeEx(std::int32_t ARate, std::int32_t ABitsPerSample,
                                                      std::int32_t AChannels, std::int32_t ASize,
                                                      TKRSpeakers ASpeakerMask);
    static platform::Ref<TKRAudioBuffer> CreateData(const void* AData, std::int32_t ARate, std::int32_t ABitsPerSample,
                                                    std::int32_t AChannels, std::int32_t ASize);
    static platform::Ref<TKRAudioBuffer> CreateDataEx(const void* AData, std::int32_t ARate,
                                                      std::int32_t ABitsPerSample, std::int32_t AChannels,
                                                      std::int32_t ASize, TKRSpeakers ASpeakerMask);
    // ASize frames as AWaveFormat counts them (BufferWaveFormat): containers
    // of its bits per sample, its valid bits kept as metadata.
    static platform::Ref<TKRAudioBuffer> CreateWaveFormat(const TKRWaveFormatExtensible* AWaveFormat,
                                                          std::int32_t ASize);
    static platform::Ref<TKRAudioBuffer> CreateEx(TKRAudioBuffer& Other);
    static platform::Ref<TKRAudioBuffer> CreateCopy(const Ptr& Other);
    static platform::Ref<TKRAudioBuffer> CreateUniversal(const platform::Ref<INZData>& Other);
    // For a reader that only reads (a splitter, a logger): Other itself when
    // it is an audio handle on audio storage, else CreateUniversal's new
    // handle (or its refusal). No handle is made and freed for every
    // delivered buffer; writing through the result would write a handle the
    // sender and every other receiver share.
    static platform::Ref<TKRAudioBuffer> ReadUniversal(const platform::Ref<INZData>& Other);

    platform::Ref<INZData> MakeCopy() override;
    // Into another audio buffer: the speaker-mapped copy with width conversion,
    // offsets and count in frames, channels without a speaker position (past
    // the 18th, or with no mask) paired by their order; into any other buffer
    // the byte copy from the first sample.
    void CopyTo(std::uint32_t SrcOffset, const platform::Ref<INZDataBuffer>& Dest, std::uint32_t DestOffset,
                std::uint32_t Count) override;
    std::uint32_t GetByteSize() override { return FCharSize - FDataOffset; }
    std::uint32_t GetSize() override;
    void ContainerChanged() override;
    std::uint32_t GetDataByteSize();
    virtual TKRSmartAudioBuffer* CreateDataContainer(std::uint32_t ASize);

    std::uint32_t GetChannels() override { return FChannels; }
    std::uint32_t GetBitsPerSample() override { return FBitsPerSample; }
    std::uint32_t GetSampleRate() override { return FWaveFormat ? FWaveFormat->Format.nSamplesPerSec : 0; }
    std::uint32_t GetDataStep() override { return FDataStep; }
    TKRSpeakers GetChannelMask() override { return FChannelMask; }
    std::uint32_t GetSampleBitWidth() override { return FSampleBitWidth; }
    void GetWaveFormat(TKRWaveFormatExtensible& AWaveFormat) override;
    std::uint32_t GetWaveFormatSize() override;
    const std::uint8_t* Read() override { return FDataPtr; }
    std::uint8_t* Write() override { return ByteWrite(); }
    std::uint8_t* Modify() override { return ByteModify(); }
    std::int32_t GetSample(std::uint32_t Index, std::uint32_t Channel) override;
    void SetSample(std::uint32_t Index, std::uint32_t Channel, std::int32_t Value) override;
    void Resize(std::uint32_t Size, bool PreserveData) override;

    void Add(const Ptr& Other) override;
    void Subtract(const Ptr& Other) override;
    void Multiply(const Ptr& Other) override;
    void Divide(const Ptr& Other) override;
    void SetValue(std::int32_t Value) override;
    void AddValue(std::int32_t Value) override;
    void SubtractValue(std::int32_t Value) override;
    void MultiplyValue(std::int32_t Value) override;
    void DivideValue(std::int32_t Value) override;
    void SetChannelValue(std::uint32_t Channel, std::int32_t Value) override;
    void AddChannelValue(std::uint32_t Channel, std::int32_t Value) override;
    void SubtractChannelValue(std::uint32_t Channel, std::int32_t Value) override;
    void MultiplyChannelValue(std::uint32_t Channel, std::int32_t Value) override;
    void DivideChannelValue(std::uint32_t Channel, std::int32_t Value) override;
    void Zero() override;
    void Amplify(double Factor) override;
    void ChannelToInteger(std::uint32_t Channel, platform::Ref<INZIntegerBuffer>& Result) override;
    void ChannelToReal(std::uint32_t Channel, platform::Ref<INZRealBuffer>& Result) override;

private:
    // Storage of ASize frames of AHeader's block align with AHeader in front.
    static platform::Ref<TKRAudioBuffer> MakeBuffer(const TKRWaveFormatExtensible& AHeader, std::int32_t ASize);
    static platform::Ref<TKRAudioBuffer> MakeFormatted(std::int32_t ARate, std::int32_t ABitsPerSample,
                                                       std::int32_t AChannels, std::int32_t ASize, TKRSpeakers AMask);
    void CopyToAudio(TKRAudioBuffer& D, std::uint32_t S, std::uint32_t T, std::uint32_t Count);
    void CheckSample(std::uint32_t Index, std::uint32_t Channel);
    // The samples to read from and write to for a whole-buffer value
    // operation: in place when single-owned, else from a second handle on the
    // old storage into new storage taken without its data.
    template <class F>
    void OutOfPlace(F f);
    template <class F>
    void CombineColumns(const Ptr& Other, F f);

    std::uint32_t FChannels = 0;
    std::uint32_t FBitsPerSample = 0;
    TKRSpeakers FChannelMask = 0;
    std::uint32_t FSampleBitWidth = 0;
    std::uint32_t FDataStep = 0;
    std::uint32_t FDataOffset = 0;
    TKRWaveFormatExtensible* FWaveFormat = nullptr;
};
