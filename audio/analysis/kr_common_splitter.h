#pragma once
// TKRCommonSplitter: the base of components that take one interleaved audio
// stream and work on each channel apart. It owns the audio input pin and a
// pin list of per-channel output pins (made by the subclass), follows the
// stream's start, stop and resume, and for every arriving buffer extracts
// each wanted channel into a real buffer of doubles for ProcessChannel.
//
// Everything runs on the delivering thread under the component lock, which
// the output pins share, so a sink's upstream query takes it too.

#include <cstdint>
#include <vector>

#include "audio/analysis/recycled_buffer.h"
#include "data/audio/audio_buffer.h"
#include "data/streams/kr_audio_pins.h"
#include "framework/components/rq_component.h"
#include "framework/links/pin_list.h"

class TKRCommonSplitter : public TRQComponent {
    PLATFORM_CLASS(TKRCommonSplitter, TRQComponent)
public:
    static constexpr int kMaxChannels = 32;

    explicit TKRCommonSplitter(platform::TComponent* AOwner);
    ~TKRCommonSplitter() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    TKRGKAudioSinkPin* InputPin() const { return FInputPin; }
    TGKPinList* OutputPins() const { return FOutputPins; }
    int CountChannels() const { return FOutputPins->GetCount(); }
    void SetCountChannels(int Value) { ApplyCountChannels(Value); }

protected:
    virtual void ApplyCountChannels(int Value);
    virtual TGKBasicPin* CreateOutputPin() = 0;
    virtual void StartStream(const TKRWaveFormatExtensible* AWaveFormat) = 0;
    virtual void StopStream();
    virtual void ResumeStream();
    // ABuffer is the delivered handle itself (TKRAudioBuffer::ReadUniversal),
    // which the sender and the other receivers share: it is only read.
    virtual void SplitBuffer(const platform::Ref<TKRAudioBuffer>& ABuffer);
    virtual void NotifyOutputs(const platform::Ref<IGKNotifyOperation>& AOperation);
    virtual bool GetChannelNeeded(int /*AChannel*/) { return false; }
    virtual bool GetNormalizeSamples() { return false; }
    virtual void ExtractChannel8(int AChannel, const platform::Ref<TKRAudioBuffer>& ABuffer);
    virtual void ExtractChannel16(int AChannel, const platform::Ref<TKRAudioBuffer>& ABuffer);
    virtual void ExtractChannel24(int AChannel, const platform::Ref<TKRAudioBuffer>& ABuffer);
    virtual void ExtractChannel32(int AChannel, const platform::Ref<TKRAudioBuffer>& ABuffer);
    virtual void ProcessChannel(int /*AChannel*/, const platform::Ref<TNZRealBuffer>& /*ABuffer*/) {}

    // The handlers of the input pin and of every output pin.
    TGKNotifyResult InputOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                   const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
    TGKNotifyResult OutputOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                    const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

    TKRGKAudioSinkPin* FInputPin = nullptr;
    TGKPinList* FOutputPins = nullptr;
    TKRWaveFormatExtensible FWaveFormat{};

private:
    // Each channel's extracted samples, filled again for the next buffer
    // unless ProcessChannel kept them.
    std::vector<TRecycledRealBuffers<1>> FChannelSamples;

    // The shared kernel of the four extractors: one column of the buffer
    // read by ARead, offset and optionally scaled, into a new real buffer.
    template <class R>
    void ExtractColumn(int AChannel, const platform::Ref<TKRAudioBuffer>& ABuffer, R ARead, double AOffset,
                       double AScale);
};
