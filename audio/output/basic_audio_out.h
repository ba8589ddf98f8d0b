#pragma once
// TKRBasicAudioOut: the base of audio renderers. An audio input pin whose
// operations go to one virtual handler, an enable switch with its state pin, a
// clock output pin on which the renderer ticks downstream clock users, the
// master-pump settings, and a private copy of the current wave format.

#include <memory>

#include "data/streams/kr_audio_pins.h"
#include "data/streams/nz_operations.h"
#include "framework/components/rq_component.h"
#include "framework/components/rq_master_pumping.h"
#include "framework/types/typed_pins_source.h"
#include "framework/types/typed_pins_state.h"

class TKRBasicAudioOut : public TRQComponent {
    PLATFORM_CLASS(TKRBasicAudioOut, TRQComponent)
public:
    explicit TKRBasicAudioOut(platform::TComponent* AOwner);
    ~TKRBasicAudioOut() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    TRQMasterPumping* MasterPumping() const { return FMasterPumping; }
    void SetMasterPumping(TRQMasterPumping* AValue);
    TKRGKAudioSinkPin* InputPin() const { return FInputPin; }
    TGKBoolStatePin* EnablePin() const { return FEnablePin; }
    TGKClockSourcePin* ClockOutputPin() const { return FClockOutputPin; }

    // The legacy "PumpPriority" and "EnableMasterPumping", read and never written.
    void DefineProperties(platform::TFiler& Filer) override;

protected:
    // Called after Enabled changed.
    virtual void EnableChanged() {}
    // The input pin's operation event.
    virtual TGKNotifyResult ProcessInputOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                                  const platform::Ref<IGKNotifyOperation>& Operation,
                                                  TGKNotifyState State) = 0;

    // Inside a write-lock section: keeps a private copy of the 40 bytes at
    // AWaveFormat (nil frees the copy). The same pointer as the copy's changes nothing.
    void KeepWaveFormat(const TKRWaveFormatExtensible* AWaveFormat);
    void FreeWaveFormat();
    const TKRWaveFormatExtensible* WaveFormat() const { return FWaveFormat.get(); }

    TKRGKAudioSinkPin* FInputPin = nullptr;
    TGKBoolStatePin* FEnablePin = nullptr;
    TGKClockSourcePin* FClockOutputPin = nullptr;
    bool FEnabled = true;
    TRQMasterPumping* FMasterPumping = nullptr;
    std::unique_ptr<TKRWaveFormatExtensible> FWaveFormat;
};
