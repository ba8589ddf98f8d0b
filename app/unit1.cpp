#include "app/unit1.h"

#include <QApplication>

#include <limits>
#include <string>
#include <vector>

#include "platform/graphics/color_type.h"
#include "platform/graphics/colors.h"
#include "platform/mainthread/application_exception.h"

#include "platform/classes/class_registry.h"
#include "platform/controls/align_controls.h"
#include "platform/classes/typinfo.h"

using platform::TClassBuilder;
using platform::TClassInfo;

TForm1* Form1 = nullptr;

namespace {

const char* const kStoredForm = R"(object Form1: TForm1
  Left = 100
  Top = 100
  Caption = 'Processing Wave File'
  ClientHeight = 304
  ClientWidth = 783
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OnDestroy = FormDestroy
  object Label1: TLabel
    Left = 528
    Top = 8
    Width = 224
    Height = 24
    Caption = 'Now processing WAV file !'
    Font.Height = -19
    Font.Name = 'MS Sans Serif'
  end
  object Label2: TLabel
    Left = 535
    Top = 256
    Width = 30
    Height = 13
    Caption = '31.25'
  end
  object Label3: TLabel
    Left = 587
    Top = 256
    Width = 30
    Height = 13
    Caption = '62.5'
  end
  object Label4: TLabel
    Left = 635
    Top = 256
    Width = 30
    Height = 13
    Caption = '125'
  end
  object Label5: TLabel
    Left = 683
    Top = 256
    Width = 30
    Height = 13
    Caption = '250'
  end
  object Label6: TLabel
    Left = 731
    Top = 256
    Width = 30
    Height = 13
    Caption = '500'
  end
  object ProgressBar1: TProgressBar
    Left = 0
    Top = 287
    Width = 783
    Height = 17
    Align = alBottom
  end
  object TrackBar1: TTrackBar
    Left = 528
    Top = 40
    Width = 45
    Height = 209
    Max = 40
    Orientation = trVertical
    Position = 30
    TickMarks = tmBoth
    OnChange = TrackBarChange
  end
  object TrackBar2: TTrackBar
    Left = 576
    Top = 40
    Width = 45
    Height = 209
    Max = 40
    Orientation = trVertical
    Position = 30
    TickMarks = tmBoth
    OnChange = TrackBarChange
  end
  object TrackBar3: TTrackBar
    Left = 624
    Top = 40
    Width = 45
    Height = 209
    Max = 40
    Orientation = trVertical
    Position = 30
    TickMarks = tmBoth
    OnChange = TrackBarChange
  end
  object TrackBar4: TTrackBar
    Left = 672
    Top = 40
    Width = 45
    Height = 209
    Max = 40
    Orientation = trVertical
    Position = 30
    TickMarks = tmBoth
    OnChange = TrackBarChange
  end
  object TrackBar5: TTrackBar
    Left = 720
    Top = 40
    Width = 45
    Height = 209
    Max = 40
    Orientation = trVertical
    Position = 30
    TickMarks = tmBoth
    OnChange = TrackBarChange
  end
  object NZScope1: TNZScope
    Left = 0
    Top = 0
    Width = 521
    Height = 281
    XAxis.MinorTicks.Count = 0
    XAxis.MajorTicks.Step = 10.0
    XAxis.Format.Precision = 3
    XAxis.Font.Color = clWhite
    XAxis.Font.Height = -11
    XAxis.Font.Name = 'Arial'
    XAxis.AxisLabel.Font.Color = clWhite
    XAxis.AxisLabel.Font.Height = -13
    XAxis.AxisLabel.Font.Name = 'Arial'
    XAxis.AxisLabel.Font.Style = [fsBold]
    XAxis.DataView.Lines.Pen.Color = clGreen
    XAxis.DataView.ZeroLine.Pen.Color = clWhite
    YAxis.MinorTicks.Count = 0
    YAxis.MajorTicks.Step = 10.0
    YAxis.Format.Precision = 3
    YAxis.Font.Color = clWhite
    YAxis.Font.Height = -11
    YAxis.Font.Name = 'Arial'
    YAxis.AxisLabel.Font.Color = clWhite
    YAxis.AxisLabel.Font.Height = -13
    YAxis.AxisLabel.Font.Name = 'Arial'
    YAxis.AxisLabel.Font.Style = [fsBold]
    YAxis.DataView.Lines.Pen.Color = clGreen
    YAxis.DataView.ZeroLine.Pen.Color = clWhite
    YAxis.AxisLabel.Text = 'Y Axis'
    XAxis.Min.Value = 0.0
    XAxis.Min.DataValue = 0.0
    XAxis.Max.Value = 1024.0
    XAxis.Max.DataValue = 1024.0
    XAxis.Max.Tick.Value = 1024.0
    XAxis.Max.Mode = mamValue
    XAxis.TicksMode = atmAuto
    XAxis.UnitScale.Exponent = 0
    YAxis.Min.Value = -1000.0
    YAxis.Min.DataValue = -1000.0
    YAxis.Max.Value = 1000.0
    YAxis.Max.DataValue = 1000.0
    YAxis.Max.Mode = mamValue
    YAxis.AutoScaling.SpaceBelow.Space = 0
    XAxis.Align = vaBottom
    XAxis.MajorTicks.StartFrom.StartFrom = 0.0
    XAxis.Format.PrecisionMode = dpmGeneral
    XAxis.Min.Range.High.Value = 1000.0
    XAxis.Min.Range.Low.Value = -1000.0
    XAxis.Max.Range.High.Value = 1000.0
    XAxis.Max.Range.Low.Value = -1000.0
    XAxis.Zooming.Range.High.Value = 100000000.0
    XAxis.Zooming.Range.Low.Enabled = True
    XAxis.Zooming.Range.Low.Value = 0.0000001
    YAxis.Align = vaLeft
    YAxis.MajorTicks.StartFrom.StartFrom = 0.0
    YAxis.Format.PrecisionMode = dpmGeneral
    YAxis.Min.Range.High.Value = 1000.0
    YAxis.Min.Range.Low.Value = -1000.0
    YAxis.Max.Range.High.Value = 1000.0
    YAxis.Max.Range.Low.Value = -1000.0
    YAxis.Zooming.Range.High.Value = 100000000.0
    YAxis.Zooming.Range.Low.Enabled = True
    YAxis.Zooming.Range.Low.Value = 0.0000001
    Title.Align = vaTop
    Title.Text = 'Scope'
    Title.Font.Color = clWhite
    Title.Font.Height = -21
    Title.Font.Name = 'Arial'
    Title.Font.Style = [fsBold]
    Legend.Font.Color = clWhite
    Legend.Font.Height = -11
    Legend.Font.Name = 'Arial'
    Legend.Align = vaRight
    Legend.Channels.Caption.Font.Color = clWhite
    Legend.Channels.Caption.Font.Height = -13
    Legend.Channels.Caption.Font.Name = 'Arial'
    Legend.Channels.Caption.Font.Style = [fsBold]
    Legend.ChannelLinks.Caption.Font.Color = clWhite
    Legend.ChannelLinks.Caption.Font.Height = -13
    Legend.ChannelLinks.Caption.Font.Name = 'Arial'
    Legend.MarkerGroups.Caption.Font.Color = clWhite
    Legend.MarkerGroups.Caption.Font.Height = -13
    Legend.MarkerGroups.Caption.Font.Name = 'Arial'
    Legend.MarkerGroups.Caption.Font.Style = [fsBold]
    Legend.Zones.Caption.Font.Color = clWhite
    Legend.Zones.Caption.Font.Height = -13
    Legend.Zones.Caption.Font.Name = 'Arial'
    Legend.Cursors.Caption.Font.Color = clWhite
    Legend.Cursors.Caption.Font.Height = -13
    Legend.Cursors.Caption.Font.Name = 'Arial'
    Legend.Cursors.Caption.Font.Style = [fsBold]
    Legend.CursorLinks.Caption.Font.Color = clWhite
    Legend.CursorLinks.Caption.Font.Height = -13
    Legend.CursorLinks.Caption.Font.Name = 'Arial'
    Legend.Labels.Caption.Font.Color = clWhite
    Legend.Labels.Caption.Font.Height = -13
    Legend.Labels.Caption.Font.Name = 'Arial'
    Legend.Ellipses.Caption.Font.Color = clWhite
    Legend.Ellipses.Caption.Font.Height = -13
    Legend.Ellipses.Caption.Font.Name = 'Arial'
    DataView.Border.Pen.Color = clGreen
    Trails.Font.Color = clWhite
    Trails.Font.Height = -11
    Trails.Font.Name = 'Arial'
    Highlighting.MouseHitPoint.PointLabel.Font.Color = clWhite
    Highlighting.MouseHitPoint.PointLabel.Font.Height = -11
    Highlighting.MouseHitPoint.PointLabel.Font.Name = 'Arial'
    MarkerGroups = <>
    Channels = <
      item
        Name = 'Channel0'
        Color = clRed
        Width = 3
        Points.Visible = False
        Points.Shape = psCircle
        Points.Brush.Color = clRed
        Points.Brush.Style = bsSolid
        Points.Pen.Color = clRed
        ChannelMode = cmBar
        MouseCursor = 0
        InputPin.Form = Form1
        InputPin.SourcePin = (
          Form1.KRSpectrum1.OutputPins._Pin0
          'Form1.KRSpectrum1.OutputPins.Pin [0]')
        ShadeMode = csmZero
        AxisIndex_ = (
          0
          0)
      end
      item
        Name = 'Channel1'
        Color = clLime
        Width = 3
        Points.Visible = False
        Points.Shape = psCircle
        Points.Brush.Color = clRed
        Points.Brush.Style = bsSolid
        Points.Pen.Color = clRed
        ChannelMode = cmBar
        MouseCursor = 0
        InputPin.Form = Form1
        InputPin.SourcePin = (
          Form1.KRSpectrum1.OutputPins._Pin1
          'Form1.KRSpectrum1.OutputPins.Pin [1]')
        ShadeMode = csmZero
        AxisIndex_ = (
          0
          0)
      end>
    InputPins.Form = Form1
    InputPins.Pins = (
      (
        Form1.KRSpectrum1.OutputPins._Pin0
        'Form1.KRSpectrum1.OutputPins.Pin [0]')
      (
        Form1.KRSpectrum1.OutputPins._Pin1
        'Form1.KRSpectrum1.OutputPins.Pin [1]'))
    XInputPins.Form = Form1
    Cursors = <>
    CursorLinks = <>
    Labels = <>
    Zones = <>
    Ellipses = <>
  end
  object KRWavePlayer1: TKRWavePlayer
    FileName = 'Demo.wav'
    PlaySegment.StopSample = 100
    OnProgress = KRWavePlayer1Progress
    OutputPin.Form = Form1
    OutputPin.SinkPins = (
      Form1.KRGraphicEqualizer1.InputPin)
  end
  object KRAudioOut1: TKRAudioOut
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin
    Device.AlternativeDevices = <>
    Device.DeviceName = 'Default'
  end
  object KRGraphicEqualizer1: TKRGraphicEqualizer
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRWavePlayer1.OutputPin
    OutputPin.Form = Form1
    OutputPin.SinkPins = (
      Form1.KRSpectrum1.InputPin
      Form1.KRWaveLogger1.InputPin
      Form1.KRAudioOut1.InputPin)
    Channels = <
      item
        Coefficient = 1.0
        Frequency = 31.25
      end
      item
        Coefficient = 1.0
        Frequency = 62.5
      end
      item
        Coefficient = 1.0
        Frequency = 125.0
      end
      item
        Coefficient = 1.0
        Frequency = 250.0
      end
      item
        Coefficient = 1.0
        Frequency = 500.0
      end>
    Alpha = 1.0
  end
  object KRWaveLogger1: TKRWaveLogger
    FileName = 'Output.wav'
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin
    Compression.Enabled = False
    Compression.Compressions = <
      item
      end>
  end
  object KRSpectrum1: TKRSpectrum
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.KRGraphicEqualizer1.OutputPin
    OutputPins.Form = Form1
    OutputPins.Pins = (
      Sinks
      (
        (
          Form1.NZScope1.InputPins._Pin0
          'Form1.NZScope1.InputPins.Channel0'))
      Sinks
      (
        (
          Form1.NZScope1.InputPins._Pin1
          'Form1.NZScope1.InputPins.Channel1')))
    SamplingWindowStep = 0
  end
end
)";

} // namespace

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
    delete FWindow.data();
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
    MakeWindow();
}

void TForm1::MakeWindow()
{
    if (FWindow || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    FWindow = new QWidget;
    FWindow->setWindowTitle(QString::fromStdString(Caption));
    FWindow->setGeometry(Left, Top, ClientWidth, ClientHeight);
    FWindow->setFixedSize(ClientWidth, ClientHeight);
    QPalette palette = FWindow->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(Color));
    FWindow->setPalette(palette);
    FWindow->setAutoFillBackground(true);
    FWindow->setFont(FFont->ToQFont());
    // The controls join the window in the description's order and are laid
    // out by their alignment in its client area (the progress bar along
    // the bottom edge), as a form's children are.
    std::vector<platform::TControl*> controls;
    for (platform::TWidgetControl* control :
         std::initializer_list<platform::TWidgetControl*>{Label1, Label2, Label3, Label4, Label5, Label6, ProgressBar1,
                                                          TrackBar1, TrackBar2, TrackBar3, TrackBar4, TrackBar5}) {
        if (!control) continue;
        control->SetParentWindow(FWindow);
        controls.push_back(control);
    }
    platform::AlignControls(controls, {0, 0, ClientWidth, ClientHeight});
    if (NZScope1) {
        NZScope1->SetParentWindow(FWindow);
        NZScope1->HandleNeeded();
    }
}

void TForm1::Show()
{
    if (FWindow) FWindow->show();
}

void TForm1::Close()
{
    if (FWindow) FWindow->close();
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
    if (!platform::FindFormResource("TForm1")) platform::RegisterFormResource("TForm1", kStoredForm);
}
