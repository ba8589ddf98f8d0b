#pragma once
// The stored description of the main form ("TFORM1"): what RegisterUnit1
// registers and reading TForm1 creates. The audio road's tests read the
// pipeline from this same text, so the two cannot tell different stories.

inline constexpr const char* kUnit1StoredForm = R"(object Form1: TForm1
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
