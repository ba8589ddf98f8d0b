#pragma once
// Unit1: the main form TForm1. Reading its stored description ("TFORM1")
// creates the labels, the progress bar, the five track bars, the scope and the
// audio pipeline, links the pipeline's pins by name and, through the player's
// Loaded, starts the whole road before the window is first shown. The form's
// own work is its three handlers: the progress bar follows the player, the
// track bars set the equaliser's five band gains, and the player's progress
// event is detached when the form is destroyed.

#include <cstdint>
#include <memory>
#include <string>

#include "app/controls/form_controls.h"
#include "audio/equalizer/kr_graphic_equalizer.h"
#include "audio/logger/kr_wave_logger.h"
#include "audio/output/audio_out.h"
#include "audio/player/kr_wave_player.h"
#include "audio/analysis/kr_spectrum.h"
#include "platform/classes/custom_form.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font.h"
#include "platform/widgets/main_window.h"
#include "scope/core/scope_control.h"

class TForm1 : public platform::TCustomForm {
    PLATFORM_CLASS(TForm1, platform::TCustomForm)
public:
    explicit TForm1(platform::TComponent* AOwner);
    ~TForm1() override;

    kelvane::TLabel* Label1 = nullptr;
    kelvane::TLabel* Label2 = nullptr;
    kelvane::TLabel* Label3 = nullptr;
    kelvane::TLabel* Label4 = nullptr;
    kelvane::TLabel* Label5 = nullptr;
    kelvane::TLabel* Label6 = nullptr;
    kelvane::TProgressBar* ProgressBar1 = nullptr;
    kelvane::TTrackBar* TrackBar1 = nullptr;
    kelvane::TTrackBar* TrackBar2 = nullptr;
    kelvane::TTrackBar* TrackBar3 = nullptr;
    kelvane::TTrackBar* TrackBar4 = nullptr;
    kelvane::TTrackBar* TrackBar5 = nullptr;
    TNZScope* NZScope1 = nullptr;
    TKRWavePlayer* KRWavePlayer1 = nullptr;
    TKRAudioOut* KRAudioOut1 = nullptr;
    TKRGraphicEqualizer* KRGraphicEqualizer1 = nullptr;
    TKRWaveLogger* KRWaveLogger1 = nullptr;
    TKRSpectrum* KRSpectrum1 = nullptr;

    // Stored form values. The window takes Color as its background and Font
    // as the font of what it holds.
    std::int32_t Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
    std::string Caption;
    platform::TColor Color = platform::clBtnFace;
    platform::TFont* Font() const { return FFont.get(); }

    // The handlers the description names.
    void TrackBarChange(platform::TObject* Sender);
    void KRWavePlayer1Progress(platform::TObject* Sender, std::int64_t SartSample, std::int64_t EndSample,
                               std::int64_t CurrenSample);
    void FormDestroy(platform::TObject* Sender);

    // The window (made after reading when the program has a widget
    // application; null otherwise).
    platform::TMainWindow* Window() const { return FWindow.get(); }
    void Show();
    // Closes the window as its close box does, ending the message loop.
    void Close();

protected:
    void Loaded() override;
    // Stops the road at the player before OnDestroy runs and before any
    // component is freed.
    void BeforeDestruction() override;

private:
    void MakeWindow();
    std::unique_ptr<platform::TMainWindow> FWindow;
    std::unique_ptr<platform::TFont> FFont = std::make_unique<platform::TFont>();
};

// Makes the form's classes known to the reader and registers its description.
void RegisterUnit1();

extern TForm1* Form1;
