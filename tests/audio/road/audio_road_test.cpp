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

#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/audio/road/road_rig.h"
#include "tests/data/threads/stepped_master_clock.h"
#include "tests/framework/event_loop.h"
#include "tests/support/eventually.h"

using namespace roadtest;
using namespace platform::waveout;

namespace {

constexpr double kSeconds = 2.0;
constexpr std::int64_t kFrames = 88200;
constexpr std::int64_t kBufferInterval = (1024 * 10000000LL + kRate / 2) / kRate; // 100 ns units
constexpr std::int64_t kTick = 10000;                                               // one master-clock tick

// The master-clock tick on which buffer j (from 1) is released.
std::int64_t DueTick(std::int64_t j) { return (j * kBufferInterval + kTick - 1) / kTick; }

class AudioRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDemo(kSeconds)) << "the generator did not write Demo.wav";
        previous_ = SetBackend(backend_);
        RegisterRoadClasses();
        form_ = platform::Create<TRoadForm>(nullptr);
        // Reading runs Loaded: the player opens "Demo.wav" and starts the road.
        platform::ReadComponentFromText(kRoadForm, form_);
        ASSERT_NE(form_->KRWavePlayer1, nullptr);
        ASSERT_TRUE(form_->KRWavePlayer1->IsPump()) << "somebody claimed the player's pump";
        clockSink_ = platform::Create<TGKClockSinkPin>(form_, TGKClockEvent([this](TGKPin*) { ++returned_count_; }));
        ASSERT_TRUE(clockSink_->Connect(form_->KRAudioOut1->ClockOutputPin()));
    }
    void TearDown() override
    {
        // Pins are not components: the test frees the one it made.
        platform::Free(clockSink_);
        platform::Free(form_);
        SetBackend(previous_);
    }

    // Lets the device play what it holds and the main thread run what was posted.
    void Service()
    {
        if (auto dev = backend_->LastStream()) dev->PlayAll();
        QCoreApplication::processEvents();
    }
    // Steps the clock to buffer j's tick and waits until its spectra arrived.
    // The clock's release tick is computed from the buffer's exact duration;
    // a tick more is allowed where the master clock's accumulator rounds the
    // other way, never one that could release the buffer after j.
    void RunBuffer(std::int64_t j)
    {
        const int want = static_cast<int>(std::min<std::int64_t>(j * 1024, kFrames) / 256);
        auto arrived = [&] { return form_->NZScope1->Spectra(0) >= want && form_->NZScope1->Spectra(1) >= want; };
        while (ticks_ < DueTick(j) - 1) {
            clock_.Tick();
            ++ticks_;
        }
        for (int extra = 0; extra < 2 && !arrived(); ++extra) {
            clock_.Tick();
            ++ticks_;
            testsupport::Eventually([&] {
                Service();
                return arrived();
            }, std::chrono::milliseconds(extra == 0 ? 2000 : 5000));
        }
        ASSERT_TRUE(arrived()) << "buffer " << j << " (tick " << ticks_ << "): " << form_->NZScope1->Spectra(0)
                               << " spectra of " << want;
    }
    // Runs the rest of the file and waits for the end: the player stopped,
    // every block back from the device.
    void RunToEnd(std::int64_t from)
    {
        const std::int64_t buffers = (kFrames + 1023) / 1024;
        // The last, short buffer completes no new spectrum: it is released
        // by its own tick, and the end follows on the main thread.
        for (std::int64_t j = from; j < buffers; ++j) RunBuffer(j);
        while (ticks_ < DueTick(buffers) + 2) {
            clock_.Tick();
            ++ticks_;
        }
        ASSERT_TRUE(ProcessUntil([&] {
            Service();
            return !form_->KRWavePlayer1->Enabled() && returned_count_.load() == buffers;
        })) << "the road did not end: " << returned_count_.load() << " of " << buffers << " blocks played";
    }

    SteppedMasterClock clock_;
    WorkingFolder folder_;
    std::shared_ptr<VirtualBackend> backend_ = std::make_shared<VirtualBackend>();
    std::shared_ptr<Backend> previous_;
    TStreamUnits units_;
    TRoadForm* form_ = nullptr;
    TGKClockSinkPin* clockSink_ = nullptr;
    std::atomic<int> returned_count_{0};
    std::int64_t ticks_ = 0;
};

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
    while (firstDiff < want.size() && output[firstDiff] == want[firstDiff]) ++firstDiff;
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
    EXPECT_EQ(last.Current, kFrames - 1);
}

TEST_F(AudioRoadTest, NewGainsChangeTheOutputFromTheNextBufferOn)
{
    const std::vector<double> unity{1, 1, 1, 1, 1}, moved{4.0, 0.5, 1.0, 0.0, 1.5};
    constexpr std::int64_t kBefore = 40;
    for (std::int64_t j = 1; j <= kBefore; ++j) RunBuffer(j);
    for (int i = 0; i < 5; ++i) form_->KRGraphicEqualizer1->Channels()->Items(i)->SetCoefficient(moved[i]);
    RunToEnd(kBefore + 1);
    const auto input = DataSamples("Demo.wav");
    const auto output = DataSamples("Output.wav");
    const std::size_t at = kBefore * 1024;
    const auto want = Reference(input, unity, moved, at);
    ASSERT_EQ(output.size(), want.size());
    std::size_t firstDiff = 0;
    while (firstDiff < want.size() && output[firstDiff] == want[firstDiff]) ++firstDiff;
    EXPECT_EQ(firstDiff, want.size()) << "first difference at frame " << firstDiff / kChannels;
    // And the change is audible: the unchanged road gives other samples there.
    const auto unchanged = Reference(input, unity, unity, kFrames);
    EXPECT_TRUE(std::equal(output.begin(), output.begin() + at * kChannels, unchanged.begin()));
    EXPECT_FALSE(std::equal(output.begin() + at * kChannels, output.begin() + (at + 1024) * kChannels,
                            unchanged.begin() + at * kChannels));
}

} // namespace
