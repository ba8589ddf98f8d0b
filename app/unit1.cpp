#include "app/unit1.h"

#include <limits>
#include <string>
#include <vector>

#include "platform/graphics/color_type.h"
#include "platform/graphics/colors.h"
#include "platform/mainthread/application_exception.h"

#include "app/run_outcome.h"
#include "app/unit1_form.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/align_controls.h"
#include "platform/classes/typinfo.h"

using platform::TClassBuilder;
using platform::TClassInfo;

TForm1* Form1 = nullptr;

const TClassInfo& TForm1::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TForm1>("TForm1")
                                        .Property("Left", &TForm1::Left, &TForm1::Left)
                                        .Property("Top", &TForm1::Top, &TForm1::Top)
                                        .Property("Caption", &TForm1::Caption, &TForm1::Caption)
                                        .Property("ClientHeight", &TForm1::ClientHeight, &TForm1::ClientHeight)
                                        .Property("ClientWidth", &TForm1::ClientWidth, &TForm1::ClientWidth)
                                        .Property("Color", &TForm1::Color, &TForm1::Color)
                                        .Type(platform::TColorTypeInfo())
                                        .Default(platform::clBtnFace)
                                        .Property("Font", &TForm1::Font)
                                        .Method("TrackBarChange", &TForm1::TrackBarChange)
                                        .Method("KRWavePlayer1Progress", &TForm1::KRWavePlayer1Progress)
                                        .Method("FormDestroy", &TForm1::FormDestroy)
                                        .Field("Label1", &TForm1::Label1)
                                        .Field("Label2", &TForm1::Label2)
                                        .Field("Label3", &TForm1::Label3)
                                        .Field("Label4", &TForm1::Label4)
                                        .Field("Label5", &TForm1::Label5)
                                        .Field("Label6", &TForm1::Label6)
                                        .Field("ProgressBar1", &TForm1::ProgressBar1)
                                        .Field("TrackBar1", &TForm1::TrackBar1)
                                        .Field("TrackBar2", &TForm1::TrackBar2)
                                        .Field("TrackBar3", &TForm1::TrackBar3)
                                        .Field("TrackBar4", &TForm1::TrackBar4)
                                        .Field("TrackBar5", &TForm1::TrackBar5)
                                        .Field("NZScope1", &TForm1::NZScope1)
                                        .Field("KRWavePlayer1", &TForm1::KRWavePlayer1)
                                        .Field("KRAudioOut1", &TForm1::KRAudioOut1)
                                        .Field("KRGraphicEqualizer1", &TForm1::KRGraphicEqualizer1)
                                        .Field("KRWaveLogger1", &TForm1::KRWaveLogger1)
                                        .Field("KRSpectrum1", &TForm1::KRSpectrum1)
                                        .Build();
    return info;
}

TForm1::TForm1(platform::TComponent* AOwner) : TCustomForm(AOwner) {}

TForm1::~TForm1()
{
    // The road's source goes first (stopped in BeforeDestruction, so the
    // logger has finished "Output.wav" with every frame the output was
    // given): nothing delivers into a component being freed.
    if (KRWavePlayer1) {
        TKRWavePlayer* player = KRWavePlayer1;
        KRWavePlayer1 = nullptr;
        platform::Free(player);
    }
    // The components go first (the scope's widget lives in the window), then
    // the window itself.
    DestroyComponents();
    FWindow.reset();
}

void TForm1::BeforeDestruction()
{
    // The player's clock thread reads the handlers and feeds the road: it
    // ends before FormDestroy detaches the progress handler and before the
    // logger or the output go. A component's failure while the road stops
    // is shown, and the form is freed all the same.
    if (KRWavePlayer1) platform::CallGuarded([this] { KRWavePlayer1->SetEnabled(false); });
    TCustomForm::BeforeDestruction();
}

void TForm1::Loaded()
{
    TCustomForm::Loaded();
    // The form is loaded first, before the player's Loaded starts the road
    // and the files are opened.
    WatchFileFailures(KRWavePlayer1, KRWaveLogger1);
    MakeWindow();
}

void TForm1::MakeWindow()
{
    if (FWindow) return;
    FWindow =
        platform::TMainWindow::Create(Caption, {Left, Top, Left + ClientWidth, Top + ClientHeight}, Color, *FFont);
    if (!FWindow) return;
    // The controls join the window in the description's order and are laid
    // out by their alignment in its client area (the progress bar along
    // the bottom edge), as a form's children are.
    std::vector<platform::TControl*> controls;
    for (platform::TWidgetControl* control :
         std::initializer_list<platform::TWidgetControl*>{Label1, Label2, Label3, Label4, Label5, Label6, ProgressBar1,
                                                          TrackBar1, TrackBar2, TrackBar3, TrackBar4, TrackBar5}) {
        if (!control) continue;
        FWindow->Adopt(control);
        controls.push_back(control);
    }
    platform::AlignControls(controls, {0, 0, ClientWidth, ClientHeight});
    if (NZScope1) {
        FWindow->Adopt(NZScope1);
        NZScope1->HandleNeeded();
    }
}

void TForm1::Show()
{
    if (FWindow) FWindow->Show();
}

void TForm1::Close()
{
    if (FWindow) FWindow->Close();
}

void TForm1::TrackBarChange(platform::TObject*)
{
    kelvane::TTrackBar* bars[5] = {TrackBar1, TrackBar2, TrackBar3, TrackBar4, TrackBar5};
    for (int i = 0; i < 5; ++i) {
        if (!bars[i] || !KRGraphicEqualizer1) continue;
        // The product in extended precision with 0.1 as an 80-bit constant,
        // rounded once: the double nearest to (40 - Position) / 10.
        const long double gain = static_cast<long double>(40 - bars[i]->Position()) * 0.1L;
        KRGraphicEqualizer1->Channels()->Items(i)->SetCoefficient(static_cast<double>(gain));
    }
}

void TForm1::KRWavePlayer1Progress(platform::TObject*, std::int64_t SartSample, std::int64_t EndSample,
                                   std::int64_t CurrenSample)
{
    if (!ProgressBar1) return;
    // The bar's range is 32-bit: longer files are scaled into it rather than
    // cut to their low 32 bits.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t scale = 1;
    const std::int64_t largest = std::max({EndSample, SartSample, CurrenSample, -EndSample, -SartSample});
    if (largest > kLimit) scale = largest / kLimit + 1;
    ProgressBar1->SetMax(static_cast<std::int32_t>(EndSample / scale));
    ProgressBar1->SetMin(static_cast<std::int32_t>(SartSample / scale));
    ProgressBar1->SetPosition(static_cast<std::int32_t>(CurrenSample / scale));
}

void TForm1::FormDestroy(platform::TObject*)
{
    if (KRWavePlayer1) KRWavePlayer1->OnProgress.Clear();
}

void RegisterUnit1()
{
    kelvane::RegisterFormControls();
    platform::RegisterClasses<TForm1, TNZScope, TKRWavePlayer, TKRAudioOut, TKRGraphicEqualizer, TKRWaveLogger,
                              TKRSpectrum>();
    if (!platform::FindFormResource("TForm1")) platform::RegisterFormResource("TForm1", kUnit1StoredForm);
}
