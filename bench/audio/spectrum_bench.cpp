// The spectrum analyser alone at large orders: a mono 16-bit stream sent in
// buffers of one window each (2^order frames), every buffer giving one
// spectrum to a counting sink. The time is per window: the sample
// conversion, the transform, the magnitudes and the delivery. Run with
// --benchmark_repetitions=N to see the spread (min and median).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/analysis/kr_spectrum.h"
#include "data/audio/wave_format.h"
#include "data/startup/system_units.h"
#include "data/streams/kr_audio_pins.h"
#include "data/streams/nz_operations.h"
#include "data/streams/nz_pins.h"
#include "primitives/binding/startup.h"

namespace {

void SpectrumWindows(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const std::int32_t frames = std::int32_t{1} << order;
    constexpr int kRate = 44100;
    StartUpPrimitives();
    {
        TStreamUnits units;
        platform::TComponent form{nullptr};
        auto* spectrum = platform::Create<TKRSpectrum>(&form);
        spectrum->SetSynchronize(false);
        spectrum->SetOrder(order);
        auto* source = platform::Create<TKRGKAudioSourcePin>(&form, nullptr, nullptr);
        int spectra = 0;
        auto* sink = platform::Create<TNZGKRealSinkPin>(
            &form, nullptr,
            [&spectra](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
                if (OperationAs<TGKSuppliedBufferOperation>(Op)) ++spectra;
                return TGKNotifyResult{};
            });
        source->Connect(spectrum->InputPin());
        spectrum->OutputPins()->GetPin(0)->Connect(sink);

        TKRWaveFormatExtensible format{};
        FillWaveFormat(format, kRate, 16, 1, 1);
        source->Notify(platform::Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format, false)));
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(
                std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * double(i) / kRate)));
        const auto buffer = TKRAudioBuffer::CreateData(samples.data(), kRate, 16, 1, frames);
        source->SubmitBuffer(buffer); // the first window: the pools and the sink warm up
        for (auto _ : state)
            source->SubmitBuffer(buffer);
        if (spectra != static_cast<int>(state.iterations()) + 1) state.SkipWithError("a window gave no spectrum");
        source->Notify(platform::Ref<IGKNotifyOperation>(new TGKStopOperation()));
    }
    FinalizePrimitives();
}

double Smallest(const std::vector<double>& AValues)
{
    double least = AValues.empty() ? 0.0 : AValues.front();
    for (double v : AValues)
        least = std::min(least, v);
    return least;
}

BENCHMARK(SpectrumWindows)
    ->ArgName("order")
    ->Arg(12)
    ->Arg(18)
    ->Arg(20)
    ->Arg(22)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Smallest);

} // namespace
