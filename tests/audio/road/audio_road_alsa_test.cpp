// test-labels: threads
// test-app: core
// test-program: own
// The same road on ALSA, whose default device this test makes a file device
// over the null device: the bytes the device took are those of "Output.wav".
#include <gtest/gtest.h>

#include <cstring>

#include "tests/audio/road/road_fixture.h"
#include "tests/support/alsa_config.h"

namespace {

class AudioRoadAlsa : public roadtest::RoadFixture {
protected:
    std::shared_ptr<platform::waveout::Backend> RoadBackend() override
    {
        alsa_.UseFileOverNull();
        return nullptr;
    }
    testsupport::ScopedAlsaConfiguration alsa_{"road-alsa"};
};

TEST_F(AudioRoadAlsa, TheCapturedBytesAreThoseOfOutputWav)
{
    RunToEnd(1);
    FreeRoad();
    const auto output = roadtest::DataSamples("Output.wav");
    ASSERT_EQ(output.size(), static_cast<std::size_t>(roadtest::kFrames * roadtest::kChannels));
    const std::vector<char> captured = alsa_.Captured();
    ASSERT_EQ(captured.size(), output.size() * 2);
    EXPECT_EQ(std::memcmp(captured.data(), output.data(), captured.size()), 0) << "ALSA took other samples";
}

} // namespace
