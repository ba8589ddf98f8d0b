#pragma once
// A spectrum analyser that reports on the delivering thread, fed by an audio
// source pin, with the stream's start.

#include "tests/data/streams_fixture.h"

#include "audio/analysis/kr_spectrum.h"
#include "data/audio/wave_format.h"

namespace analyser_test {

class AnalyserTest : public streams_test::StreamsTest {
protected:
    void SetUp() override
    {
        StreamsTest::SetUp();
        spectrum_ = platform::Create<TKRSpectrum>(nullptr);
        spectrum_->SetSynchronize(false);
        source_ = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
        ASSERT_TRUE(source_->Connect(spectrum_->InputPin()));
    }
    void TearDown() override
    {
        platform::FreeAndNil(spectrum_);
        StreamsTest::TearDown();
    }
    // Starts a stream of 16-bit samples.
    void Start(int AChannels, int ARate = 44100)
    {
        FillWaveFormat(format_, ARate, 16, AChannels, AChannels == 1 ? 1 : 3);
        source_->Notify(platform::Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format_, false)));
    }

    TKRSpectrum* spectrum_ = nullptr;
    TKRGKAudioSourcePin* source_ = nullptr;
    TKRWaveFormatExtensible format_{};
};

} // namespace analyser_test
