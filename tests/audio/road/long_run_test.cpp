// test-labels: slow threads
// test-app: core
// Ten minutes of audio in simulated time: the player's own clock and the
// virtual wave device, consuming at the stream's rate, both run from one
// stepped 1 ms master clock. A file of a whole number of buffers (about 10 s)
// is looped, so the stream never ends and keeps exactly to the player's
// clock: the last buffer of a pass is as long as the others. (A shorter last
// buffer puts the stream behind its clock by the missing frames on every pass,
// and a device playing at the stream's rate eventually runs dry.) The
// device's backlog never grows beyond the prefill plus one buffer, and once it
// plays it never runs short.
//
// The stepped clock waits only for the timer's tick: the player's clock
// thread, the device's callback thread and the output's wave thread run on
// their own. After each tick the player gets a bounded time to send the
// buffers the tick released, and before the device plays what is due the
// other threads get a bounded time to bring it, so that how busy the machine
// is never decides the outcome; a device still short after that time is an
// under-run, and the run ends there.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <memory>

#include "audio/output/audio_out.h"
#include "audio/player/kr_wave_player.h"
#include "data/startup/system_units.h"
#include "data/streams/nz_operations.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/audio/road/road_rig.h"
#include "tests/data/threads/stepped_master_clock.h"
#include "tests/support/eventually.h"

using namespace platform::waveout;

TEST(AudioRoadLongRun, TenMinutesKeepTheDeviceBacklogBoundedWithoutUnderruns)
{
    constexpr std::int64_t kRate = 44100;
    constexpr std::int64_t kTicks = 10 * 60 * 1000; // 1 ms each
    constexpr std::int64_t kPrefillFrames = kRate * 300 / 1000;
    SteppedMasterClock clock;
    roadtest::WorkingFolder folder;
    ASSERT_TRUE(roadtest::MakeDemo((430 * 1024 + 0.5) / kRate));
    auto backend = std::make_shared<VirtualBackend>();
    auto previous = SetBackend(backend);
    {
        TStreamUnits units;
        platform::TComponent form(nullptr);
        auto* player = platform::Create<TKRWavePlayer>(&form);
        auto* out = platform::Create<TKRAudioOut>(&form);
        std::atomic<std::int64_t> sent{0}, buffers{0};
        auto* counter = platform::Create<TKRGKAudioSinkPin>(
            &form, nullptr,
            [&](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
                if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Op)) {
                    sent += platform::RefCast<IKRAudioBuffer>(supplied->Buffer)->GetSize();
                    ++buffers;
                }
                return TGKNotifyResult{};
            });
        ASSERT_TRUE(player->OutputPin()->Connect(out->InputPin()));
        ASSERT_TRUE(player->OutputPin()->Connect(counter));
        player->SetEnabled(false);
        player->SetLoop(true);
        player->SetFileName("Demo.wav");
        player->SetEnabled(true);
        ASSERT_TRUE(player->IsPump());
        // What the start sent at once; then one buffer for every whole clock
        // interval the master clock's ticks add up to (a release needs more
        // than one interval in the clock's accumulator).
        const std::int64_t atStart = buffers.load();
        const std::int64_t interval = player->ClockInterval();
        ASSERT_GT(interval, 0);
        auto released = [&](std::int64_t t) { return atStart + (t * 10000 - 1) / interval; };

        std::int64_t played = 0, maxBacklog = 0, underruns = 0, startedAt = -1;
        for (std::int64_t t = 1; t <= kTicks; ++t) {
            clock.Tick();
            if (!testsupport::Eventually([&] { return buffers.load() >= released(t); }, std::chrono::seconds(10))) {
                ADD_FAILURE() << "the player sent " << buffers.load() << " of " << released(t) << " buffers by tick "
                              << t;
                break;
            }
            QCoreApplication::processEvents();
            auto dev = backend->LastStream();
            if (!dev || dev->Paused()) continue;
            if (startedAt < 0) startedAt = t - 1;
            // The device consumes at the stream's rate from the tick it started.
            const std::int64_t due = (t - startedAt) * kRate / 1000 - played;
            std::int64_t got = 0;
            const bool filled = testsupport::Eventually(
                [&] {
                    QCoreApplication::processEvents();
                    got += static_cast<std::int64_t>(dev->Advance(static_cast<std::size_t>(due - got)));
                    return got == due;
                },
                std::chrono::seconds(10));
            played += got;
            if (!filled) {
                ++underruns;
                ADD_FAILURE() << "the device ran short on tick " << t << ": " << got << " of " << due << " frames, "
                              << sent.load() - played << " frames sent and not played";
                break;
            }
            maxBacklog = std::max(maxBacklog, sent.load() - played);
        }
        EXPECT_GT(startedAt, 0) << "the device never started";
        EXPECT_GE(played, kRate * 599) << "less than ten minutes were played";
        EXPECT_EQ(underruns, 0);
        EXPECT_LE(maxBacklog, kPrefillFrames + 2 * 1024) << "the backlog grew";
        player->SetEnabled(false);
        platform::Free(counter);
    }
    SetBackend(previous);
}
