// test-app: core
// The synchronised frequency report: on the main thread it runs before the
// buffer's delivery returns, and reports every output's last frequency.
#include "tests/data/streams_fixture.h"

#include <cmath>
#include <numbers>

#include "audio/analysis/kr_spectrum.h"

using platform::Ref;

namespace analyser_sync_test {
namespace {

using SpectrumSync = streams_test::StreamsTest;

TEST_F(SpectrumSync, ReportsOnTheMainThreadCoverEveryOutput)
{
    auto* spectrum = platform::Create<TKRSpectrum>(nullptr);
    ASSERT_TRUE(spectrum->Synchronize());
    std::vector<std::pair<int, double>> reports;
    spectrum->SetOnFrequencyResult(
        TKRFrequencyEvent([&](platform::TObject*, int c, double f, double) { reports.emplace_back(c, f); }));
    auto* source = Make<TKRGKAudioSourcePin>(nullptr, nullptr);
    ASSERT_TRUE(source->Connect(spectrum->InputPin()));
    TKRWaveFormatExtensible format{};
    FillWaveFormat(format, 44100, 16, 1, 1);
    source->Notify(Ref<IGKNotifyOperation>(new TGKStartWaveOperation(&format, false)));
    std::vector<std::int16_t> data(256);
    for (std::uint32_t f = 0; f < 256; ++f)
        data[f] = static_cast<std::int16_t>(std::lround(5000 * std::sin(2.0 * std::numbers::pi * 10 * f / 256)));
    source->SubmitBuffer(TKRAudioBuffer::CreateData(data.data(), 44100, 16, 1, 256));
    // Two outputs, one stream channel: the second reports its frequency 0.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_pair(0, 10 * 22050.0 / 128));
    EXPECT_EQ(reports[1], std::make_pair(1, 0.0));
    platform::Free(spectrum);
}

} // namespace
} // namespace analyser_sync_test
