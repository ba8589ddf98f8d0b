#pragma once
// The application's audio road read from a stored description: player,
// equaliser, spectrum analyser, logger and audio output with the stored
// values and links of the main form, the scope's two channel pins replaced by
// recording sinks ("NZScope1.InputPins.Channel0" and "Channel1").

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "audio/equalizer/kr_graphic_equalizer.h"
#include "audio/logger/kr_wave_logger.h"
#include "audio/output/audio_out.h"
#include "audio/player/kr_wave_player.h"
#include "audio/analysis/kr_spectrum.h"
#include "data/buffers/real_buffer.h"
#include "data/streams/nz_operations.h"
#include "data/streams/nz_pins.h"
#include "framework/links/pin_list.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/custom_form.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

namespace roadtest {

// The scope's place on the form: a pin list of two real sinks that count the
// spectra reaching each channel and keep the last one.
class TRoadScope : public platform::TComponent {
    PLATFORM_CLASS(TRoadScope, platform::TComponent)
public:
    explicit TRoadScope(platform::TComponent* AOwner);
    ~TRoadScope() override { platform::Free(FInputPins); }
    TGKPinList* InputPins() const { return FInputPins; }

    int Spectra(int AChannel) const { return FCount[AChannel].load(); }
    std::vector<double> LastSpectrum(int AChannel)
    {
        std::lock_guard hold(FLock2);
        return FLast[AChannel];
    }

private:
    TGKPinList* FInputPins = nullptr;
    std::atomic<int> FCount[2] = {0, 0};
    std::mutex FLock2;
    std::vector<double> FLast[2];
};

// The form: its components by name and the progress handler the player's
// OnProgress names.
class TRoadForm : public platform::TCustomForm {
    PLATFORM_CLASS(TRoadForm, platform::TCustomForm)
public:
    explicit TRoadForm(platform::TComponent* AOwner) : TCustomForm(AOwner) {}

    void KRWavePlayer1Progress(platform::TObject*, std::int64_t AStart, std::int64_t AEnd, std::int64_t ACurrent)
    {
        std::lock_guard hold(ProgressLock);
        Progress.push_back({AStart, AEnd, ACurrent});
    }

    TRoadScope* NZScope1 = nullptr;
    TKRWavePlayer* KRWavePlayer1 = nullptr;
    TKRAudioOut* KRAudioOut1 = nullptr;
    TKRGraphicEqualizer* KRGraphicEqualizer1 = nullptr;
    TKRWaveLogger* KRWaveLogger1 = nullptr;
    TKRSpectrum* KRSpectrum1 = nullptr;

    struct ProgressReport {
        std::int64_t Start, End, Current;
    };
    std::mutex ProgressLock;
    std::vector<ProgressReport> Progress;
};

inline void RegisterRoadClasses()
{
    platform::RegisterClasses<TRoadForm, TRoadScope, TKRWavePlayer, TKRAudioOut, TKRGraphicEqualizer, TKRWaveLogger,
                              TKRSpectrum>();
}

// The main form's own stored description, with the test's form and scope in
// place of the program's and without the window's controls: the pipeline
// with the program's stored values and links.
std::string RoadForm();

} // namespace roadtest

inline roadtest::TRoadScope::TRoadScope(platform::TComponent* AOwner) : TComponent(AOwner)
{
    FInputPins = platform::Create<TGKPinList>(this, true);
    for (int i = 0; i < 2; ++i) {
        auto* pin = platform::Create<TNZGKRealSinkPin>(
            this, nullptr,
            [this, i](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
                if (State.Contains(nsNewLink) || !Op) return TGKNotifyResult{};
                if (auto* supplied = dynamic_cast<TGKSuppliedBufferOperation*>(Op->Instance())) {
                    if (auto real = TNZRealBuffer::CreateUniversal(supplied->Buffer)) {
                        std::lock_guard hold(FLock2);
                        FLast[i].assign(real->Read(), real->Read() + real->GetSize());
                    }
                    ++FCount[i];
                }
                return TGKNotifyResult{};
            });
        FInputPins->AddNamed(pin, "Channel" + std::to_string(i));
    }
}

inline const platform::TClassInfo& roadtest::TRoadScope::StaticClassInfo()
{
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TRoadScope>("TRoadScope").Property("InputPins", &TRoadScope::InputPins).Build();
    return info;
}

inline const platform::TClassInfo& roadtest::TRoadForm::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TRoadForm>("TRoadForm")
                                                  .Method("KRWavePlayer1Progress", &TRoadForm::KRWavePlayer1Progress)
                                                  .Field("NZScope1", &TRoadForm::NZScope1)
                                                  .Field("KRWavePlayer1", &TRoadForm::KRWavePlayer1)
                                                  .Field("KRAudioOut1", &TRoadForm::KRAudioOut1)
                                                  .Field("KRGraphicEqualizer1", &TRoadForm::KRGraphicEqualizer1)
                                                  .Field("KRWaveLogger1", &TRoadForm::KRWaveLogger1)
                                                  .Field("KRSpectrum1", &TRoadForm::KRSpectrum1)
                                                  .Build();
    return info;
}
