#pragma once
// The FIR graphic equaliser: from the enabled bands it designs one set of
// taps (Hamming window and 41 taps unless set) and runs every channel of each
// arriving buffer through its own FIR state, saturating to the sample width.
// With fewer than two enabled bands buffers pass unchanged. A change of a
// band, the window or its parameter only marks the taps; the delivering
// thread redesigns them before the next buffer.
//
// Lock order: bands live on the output lock; WindowType and Alpha on the
// component lock (input, then output). Marking takes no lock, so a band
// setter holding the output lock never waits for the input lock that the
// delivering thread holds while it waits for the output lock.

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/equalizer/graphic_equalizer_channels.h"
#include "audio/equalizer/kr_common_filter.h"

class TKRGraphicEqualizer : public TKRCommonFilter {
    PLATFORM_CLASS(TKRGraphicEqualizer, TKRCommonFilter)
public:
    explicit TKRGraphicEqualizer(platform::TComponent* AOwner);
    ~TKRGraphicEqualizer() override;

    TKRGraphicEqualizerChannels* Channels() const { return FChannels; }
    void SetChannels(TKRGraphicEqualizerChannels* Value);
    TNZWindowType WindowType() const { return FWindowType; }
    void SetWindowType(TNZWindowType Value);
    double Alpha() const { return FAlpha; }
    void SetAlpha(double Value);

    void MarkRecalc() { FBank.MarkRecalc(); }
    const EqualizerFilterBank& FilterBank() const { return FBank; }
    void StopProcessing() override;

protected:
    void StartWave(const platform::Ref<IGKNotifyOperation>& AOperation) override;
    void ProcessSamples(const IKRAudioBuffer::Ptr& AIn, IKRAudioBuffer::Ptr& AOut, bool& ASend) override;

private:
    EqualizerSettings Settings() const;
    void OpenFilters();

    TKRGraphicEqualizerChannels* FChannels = nullptr; // owned
    EqualizerFilterBank FBank;
    TNZWindowType FWindowType = TNZWindowType::wtHamming;
    double FAlpha = 1.0;
};
