#pragma once
// The road read from its stored description with a stepped master clock:
// steps buffer by buffer, waiting for each buffer's spectra, and runs to the
// end (the player stopped, every block back from the device). The virtual
// wave device unless a test installs another backend first.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/audio/road/road_rig.h"
#include "tests/data/threads/stepped_master_clock.h"
#include "tests/framework/event_loop.h"
#include "tests/support/eventually.h"

namespace roadtest {

using namespace platform::waveout;

constexpr double kSeconds = 2.0;
constexpr std::int64_t kFrames = 88200;
constexpr std::int64_t kBufferInterval = (1024 * 10000000LL + kRate / 2) / kRate; // 100 ns units
constexpr std::int64_t kTick = 10000;                                             // one master-clock tick

// The master-clock tick on which buffer j (from 1) is released: the first on
// which the clock has gathered strictly more than j intervals.
inline std::int64_t DueTick(std::int64_t j) { return j * kBufferInterval / kTick + 1; }

class RoadFixture : public ::testing::Test {
protected:
    // The backend the road plays on: the virtual device, or (null) the
    // platform's own (ALSA).
    virtual std::shared_ptr<Backend> RoadBackend() { return backend_; }
    void SetUp() override
    {
        ASSERT_TRUE(MakeDemo(kSeconds)) << "the generator did not write Demo.wav";
        previous_ = SetBackend(RoadBackend());
        RegisterRoadClasses();
        form_ = platform::Create<TRoadForm>(nullptr);
        // Reading runs Loaded: the player opens "Demo.wav" and starts the road.
        platform::ReadComponentFromText(RoadForm(), form_);
        ASSERT_NE(form_->KRWavePlayer1, nullptr);
        ASSERT_TRUE(form_->KRWavePlayer1->IsPump()) << "somebody claimed the player's pump";
        clockSink_ = platform::Create<TGKClockSinkPin>(form_, TGKClockEvent([this](TGKPin*) { ++returned_count_; }));
        ASSERT_TRUE(clockSink_->Connect(form_->KRAudioOut1->ClockOutputPin()));
    }
    void TearDown() override
    {
        // Pins are not components: the test frees the one it made.
        if (clockSink_) platform::Free(clockSink_);
        if (form_) platform::Free(form_);
        SetBackend(previous_);
    }

    // Frees the road (the audio output closes its device) before the test looks at what was played.
    void FreeRoad()
    {
        platform::Free(clockSink_);
        clockSink_ = nullptr;
        platform::Free(form_);
        form_ = nullptr;
    }
    // Lets the device play what it holds and the main thread run what was posted.
    void Service()
    {
        if (auto dev = backend_->LastStream()) dev->PlayAll();
        QCoreApplication::processEvents();
    }
    // Steps the clock to buffer j's tick and waits until its spectra arrived.
    // The release tick is the master clock's rule applied to the buffer's
    // exact duration; a tick more is allowed, never one that could release
    // the buffer after j.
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
            testsupport::Eventually(
                [&] {
                    Service();
                    return arrived();
                },
                std::chrono::milliseconds(extra == 0 ? 2000 : 5000));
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
        for (std::int64_t j = from; j < buffers; ++j)
            RunBuffer(j);
        while (ticks_ < DueTick(buffers) + 2) {
            clock_.Tick();
            ++ticks_;
        }
        ASSERT_TRUE(ProcessUntil([&] {
            Service();
            return !form_->KRWavePlayer1->Enabled() && returned_count_.load() == buffers;
        })) << "the road did not end: "
            << returned_count_.load() << " of " << buffers << " blocks played";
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

} // namespace roadtest
