// test-labels: threads
// test-app: core
// The whole audio road read from its stored description, on the virtual wave
// device with a stepped master clock: "Output.wav" against an independent
// FIR reference, the device's bytes against "Output.wav", both channels'
// spectra, the progress to the last sample, and new gains from the next
// buffer on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/audio/road/road_fixture.h"

using namespace roadtest;
using namespace platform::waveout;

namespace {

using AudioRoadTest = roadtest::RoadFixture;
using roadtest::kFrames;

TEST_F(AudioRoadTest, OutputMatchesTheReferenceAndTheDevicePlayedIt)
{
    const std::vector<double> unity{1, 1, 1, 1, 1};
    RunToEnd(1);
    const auto input = DataSamples("Demo.wav");
    ASSERT_EQ(input.size(), static_cast<std::size_t>(kFrames * kChannels));
    const auto output = DataSamples("Output.wav");
    const auto want = Reference(input, unity, unity, kFrames);
    ASSERT_EQ(output.size(), want.size());
    std::size_t firstDiff = 0;
    while (firstDiff < want.size() && output[firstDiff] == want[firstDiff])
        ++firstDiff;
    EXPECT_EQ(firstDiff, want.size()) << "first difference at frame " << firstDiff / kChannels << ", channel "
                                      << firstDiff % kChannels;

    auto dev = backend_->LastStream();
    ASSERT_TRUE(dev);
    const auto received = dev->Received();
    ASSERT_EQ(received.size(), output.size() * 2);
    EXPECT_EQ(std::memcmp(received.data(), output.data(), received.size()), 0) << "the device got other samples";

    // Both channels' spectra: 256-sample windows back to back, 128 bins each,
    // the two channels told apart by their loudest tone.
    EXPECT_EQ(form_->NZScope1->Spectra(0), kFrames / 256);
    EXPECT_EQ(form_->NZScope1->Spectra(1), kFrames / 256);
    const auto left = form_->NZScope1->LastSpectrum(0), right = form_->NZScope1->LastSpectrum(1);
    ASSERT_EQ(left.size(), 128u);
    ASSERT_EQ(right.size(), 128u);
    EXPECT_NE(left, right);

    std::lock_guard hold(form_->ProgressLock);
    ASSERT_FALSE(form_->Progress.empty()) << "no progress reached the form";
    const auto last = form_->Progress.back();
    EXPECT_EQ(last.Start, 0);
    EXPECT_EQ(last.End, kFrames - 1);
    // Read before or after the position is put back on the last sample.
    EXPECT_GE(last.Current, kFrames - 1);
    EXPECT_LE(last.Current, kFrames);
}

TEST_F(AudioRoadTest, NewGainsChangeTheOutputFromTheNextBufferOn)
{
    const std::vector<double> unity{1, 1, 1, 1, 1}, moved{4.0, 0.5, 1.0, 0.0, 1.5};
    constexpr std::int64_t kBefore = 40;
    for (std::int64_t j = 1; j <= kBefore; ++j)
        RunBuffer(j);
    for (int i = 0; i < 5; ++i)
        form_->KRGraphicEqualizer1->Channels()->Items(i)->SetCoefficient(moved[i]);
    RunToEnd(kBefore + 1);
    const auto input = DataSamples("Demo.wav");
    const auto output = DataSamples("Output.wav");
    const std::size_t at = kBefore * 1024;
    const auto want = Reference(input, unity, moved, at);
    ASSERT_EQ(output.size(), want.size());
    std::size_t firstDiff = 0;
    while (firstDiff < want.size() && output[firstDiff] == want[firstDiff])
        ++firstDiff;
    EXPECT_EQ(firstDiff, want.size()) << "first difference at frame " << firstDiff / kChannels;
    // And the change is audible: the unchanged road gives other samples there.
    const auto unchanged = Reference(input, unity, unity, kFrames);
    EXPECT_TRUE(std::equal(output.begin(), output.begin() + at * kChannels, unchanged.begin()));
    EXPECT_FALSE(std::equal(output.begin() + at * kChannels, output.begin() + (at + 1024) * kChannels,
                            unchanged.begin() + at * kChannels));
}

} // namespace
