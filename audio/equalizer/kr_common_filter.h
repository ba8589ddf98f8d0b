#pragma once
// The base of audio processing components on the filter framework: an audio
// input pin on the input lock and an audio output pin on the output lock,
// the wave format announced by the start-wave operation, a time stamp on
// every arriving buffer (begin and end in 100 ns units, continuing from the
// last stamped buffer), and one signal step (ProcessSamples) from an input
// audio buffer to an output buffer. Pump traffic from downstream passes
// upstream without a lock of this component.

#include <cstdint>

#include "data/audio/audio_buffer.h"
#include "data/audio/wave_format.h"
#include "data/filters/nz_basic_threaded_filter.h"
#include "data/streams/kr_audio_pins.h"

class TKRCommonFilter : public TNZBasicCommonFilter {
    PLATFORM_CLASS(TKRCommonFilter, TNZBasicCommonFilter)
public:
    explicit TKRCommonFilter(platform::TComponent* AOwner);
    ~TKRCommonFilter() override;
    void BeforeDestruction() override;

    TKRGKAudioSinkPin* InputPin() const { return FInputPin; }
    TKRGKAudioSourcePin* OutputPin() const { return FOutputPin; }
    const TKRWaveFormatExtensible* WaveFormat() const { return &FWaveFormat; }

    TGKNotifyResult InputPinOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                      const platform::Ref<IGKNotifyOperation>& AOperation,
                                      TGKNotifyState AState) override;
    void StopProcessing() override;

protected:
    TGKBasicPin* GetOutputPin() override { return FOutputPin; }
    TGKNotifyResult ProcessSuppliedOperation(const platform::Ref<IGKNotifyOperation>& AOperation) override;
    TGKNotifyResult ProcessData(const platform::Ref<INZDataBuffer>& AIn,
                                const platform::Ref<INZDataBuffer>& AOut) override;

    // Operations sent upstream by the sinks of the output pin.
    virtual TGKNotifyResult OutputPinOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                               const platform::Ref<IGKNotifyOperation>& AOperation,
                                               TGKNotifyState AState);
    virtual void FilterBuffer(const IKRAudioBuffer::Ptr& AIn, IKRAudioBuffer::Ptr& AOut, bool& ASend, bool ADoProcess);
    // The signal step: may replace AOut, or clear ASend to keep the buffer back.
    virtual void ProcessSamples(const IKRAudioBuffer::Ptr&, IKRAudioBuffer::Ptr&, bool&) {}
    // True: no processing while the output pin has no sink.
    virtual bool GetSkipUnconnected() { return true; }
    virtual void StartWave(const platform::Ref<IGKNotifyOperation>& AOperation);
    virtual TGKNotifyResult NotifyUpstream(const platform::Ref<IGKNotifyOperation>& AOperation);
    virtual bool GetForwardStart() { return true; }

    TKRWaveFormatExtensible FWaveFormat{};

private:
    TKRGKAudioSinkPin* FInputPin = nullptr;    // owned
    TKRGKAudioSourcePin* FOutputPin = nullptr; // owned
    std::int64_t FCurrentTime = 0;
    bool FStartSent = false;
};
