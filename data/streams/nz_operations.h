#pragma once
// The notify operations of buffer streams: one buffer handed downstream, the
// start of a sampled, spectrum or audio stream, and pause and resume.

#include "data/audio/wave_format.h"
#include "data/buffers/buffer_interfaces.h"
#include "framework/types/std_operations.h"

// A sender's word that it hands its handle over with the buffer (see below).
struct TGKHandOver {};

class TGKSuppliedBufferOperation : public TGKSuppliedOperation {
public:
    // Buffer is a second handle on ABuffer's storage, so the receiver's
    // copy-on-write never disturbs the sender's handle.
    explicit TGKSuppliedBufferOperation(const platform::Ref<INZData>& ABuffer)
        : Buffer(ABuffer ? ABuffer->MakeCopy() : nullptr)
    {}
    // Buffer is ABuffer itself, for a sender that never touches the handle
    // again while anyone else holds it (it may write it again once its own
    // reference is the only one left, as the analyser's recycled spectra
    // are): no second handle to make and free for every buffer.
    TGKSuppliedBufferOperation(platform::Ref<INZData>&& ABuffer, TGKHandOver) : Buffer(std::move(ABuffer)) {}
    platform::Ref<INZData> Buffer;
};

class TGKStartSampleRateOperation : public TGKStartRateOperation {
public:
    explicit TGKStartSampleRateOperation(double ASampleRate)
        : TGKStartRateOperation(static_cast<float>(ASampleRate)), SampleRate(ASampleRate)
    {}
    double SampleRate;
};

class TGKStartSpectrumOperation : public TGKStartSampleRateOperation {
public:
    using TGKStartSampleRateOperation::TGKStartSampleRateOperation;
};

class TGKNZPauseOperation : public TGKNotifyOperation {};
class TGKNZResumeOperation : public TGKNotifyOperation {};

// The start of an audio stream: the 40-byte format of the buffers that follow
// and whether the stream starts paused.
class TGKStartWaveOperation : public TGKStartSampleRateOperation {
public:
    // AWaveFormat nil: the default format (stereo 16-bit at 11024 Hz).
    TGKStartWaveOperation(const TKRWaveFormatExtensible* AWaveFormat, bool APaused);
    // A rate of its own and an 18-byte WAVEFORMATEX made extensible.
    static platform::Ref<IGKNotifyOperation> CreateWave(float ABufferRate, const tWAVEFORMATEX* AWaveFormat,
                                                        bool APaused);

    TKRWaveFormatExtensible WaveFormat{};
    bool Paused = false;

private:
    TGKStartWaveOperation(double ARate, bool APaused) : TGKStartSampleRateOperation(ARate), Paused(APaused) {}
};

// The default format of a start-wave operation.
TKRWaveFormatExtensible DefaultWaveFormat();
