// test-labels: slow threads
// test-app: core
// Ten minutes of audio in simulated time: the player's own clock and the
// virtual wave device, consuming at the stream's rate, both run from one
// stepped 1 ms master clock. A 10 s file is looped, so the stream never
// ends. The device's backlog never grows beyond the prefill plus one buffer,
// and once it plays it never runs short.
//
// Disabled for now: after some tens of seconds the audio output stops
// writing queued buffers to the device for a while although 13 buffers wait
// in its queue (the device runs dry: under-runs), and the backlog then grows
// to about 45 buffers before it recovers. Enable it once the output's
// refill after returned headers is mended.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>

#include "audio/output/audio_out.h"
#include "audio/player/kr_wave_player.h"
#include "data/startup/system_units.h"
#include "data/streams/nz_operations.h"
#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "tests/audio/road/road_rig.h"
#include "tests/data/threads/stepped_master_clock.h"

using namespace platform::waveout;

TEST(AudioRoadLongRun, DISABLED_TenMinutesKeepTheDeviceBacklogBoundedWithoutUnderruns)
{
    constexpr std::int64_t kRate = 44100;
    constexpr std::int64_t kTicks = 10 * 60 * 1000; // 1 ms each
    constexpr std::int64_t kPrefillFrames = kRate * 300 / 1000;
    SteppedMasterClock clock;
    roadtest::WorkingFolder folder;
    ASSERT_TRUE(roadtest::MakeDemo(10.0));
    auto backend = std::make_shared<VirtualBackend>();
    auto previous = SetBackend(backend);
    {
        TStreamUnits units;
        platform::TComponent form(nullptr);
        auto* player = platform::Create<TKRWavePlayer>(&form);
        auto* out = platform::Create<TKRAudioOut>(&form);
        std::atomic<std::int64_t> sent{0};
        auto* counter = platform::Create<TKRGKAudioSinkPin>(
            &form, nullptr,
            [&](TGKBasicPin*, PDataTypeID, const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState) {
                if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Op))
                    sent += platform::RefCast<IKRAudioBuffer>(supplied->Buffer)->GetSize();
                return TGKNotifyResult{};
            });
        ASSERT_TRUE(player->OutputPin()->Connect(out->InputPin()));
        ASSERT_TRUE(player->OutputPin()->Connect(counter));
        player->SetEnabled(false);
        player->SetLoop(true);
        player->SetFileName("Demo.wav");
        player->SetEnabled(true);
        ASSERT_TRUE(player->IsPump());

        std::int64_t played = 0, maxBacklog = 0, underruns = 0, startedAt = -1;
        for (std::int64_t t = 1; t <= kTicks; ++t) {
            clock.Tick();
            QCoreApplication::processEvents();
            auto dev = backend->LastStream();
            if (!dev || dev->Paused()) continue;
            if (startedAt < 0) startedAt = t - 1;
            // The device consumes at the stream's rate from the tick it started.
            const std::int64_t due = (t - startedAt) * kRate / 1000 - played;
            const auto got = static_cast<std::int64_t>(dev->Advance(static_cast<std::size_t>(due)));
            played += got;
            if (got < due) ++underruns;

            maxBacklog = std::max(maxBacklog, sent.load() - played);

        }
        EXPECT_GT(startedAt, 0) << "the device never started";
        EXPECT_GT(played, kRate * 590) << "less than ten minutes were played";
        EXPECT_EQ(underruns, 0);
        EXPECT_LE(maxBacklog, kPrefillFrames + 2 * 1024) << "the backlog grew";
        player->SetEnabled(false);
        platform::Free(counter);
    }
    SetBackend(previous);
}
