#include "tests/audio/road/road_assembly.h"

namespace roadtest {

const char* const kRoadForm = R"(object Form1: TRoadForm
  object NZScope1: TRoadScope
    InputPins.Form = Form1
    InputPins.Pins = (
      (
        Form1.KRSpectrum1.OutputPins._Pin0
        'Form1.KRSpectrum1.OutputPins.Pin [0]')
      (
        Form1.KRSpectrum1.OutputPins._Pin1
        'Form1.KRSpectrum1.OutputPins.Pin [1]'))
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
    FrequencyOutputPins.Form = Form1
  end
end
)";

} // namespace roadtest
