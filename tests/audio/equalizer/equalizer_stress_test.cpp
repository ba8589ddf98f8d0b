// test-labels: threads
// The equaliser's locking under load: one thread delivers buffers as the
// clock thread does (input lock, then output lock, then filtering), while
// another rewrites the five band gains without pause, as the demo's track
// bars do, and now and then a setting on the whole component (input and
// output lock). A gain change only marks the taps; if it waited for the
// input lock while holding the output lock, the two threads would deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/equalizer/graphic_equalizer_channels.h"
#include "framework/components/rq_component.h"
#include "equalizer_pipeline.h"
#include "tests/framework/actor.h"

namespace {

TEST(EqualizerStress, DeliveryAndGainChangesNeverDeadlock)
{
    constexpr int kBuffers = 10000;
    constexpr int kFrames = 64;
    auto input = TRQLock::Create();
    auto output = TRQLock::Create();
    auto component = TRQPairedLock::Create(input, output);
    TRQComponent owner(nullptr);
    EqualizerFilterBank bank;
    TKRGraphicEqualizerChannels bands(&owner, output, [&] { bank.MarkRecalc(); });
    for (int i = 0; i < 5; ++i)
        bands.Add();
    const auto settings = [&] { return EqualizerSettings{bands.EnabledBands(), TNZWindowType::wtHamming, 1.0}; };
    {
        auto section = component->WriteLock();
        bank.Open({2, 16, 44100}, settings());
    }

    std::atomic<int> delivered{0};
    std::atomic<bool> done{false};
    std::atomic<int> gainWrites{0};
    std::thread clock([&] {
        // On a loaded machine the other thread may not have run yet: wait
        // for its first writes, so the two really overlap.
        while (gainWrites.load() == 0)
            std::this_thread::yield();
        std::vector<std::int16_t> buffer(kFrames * 2);
        for (int b = 0; b < kBuffers; ++b) {
            for (std::size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = static_cast<std::int16_t>((b * 131 + static_cast<int>(i) * 977) % 60000 - 30000);
            auto in = input->WriteLock();
            auto out = output->WriteLock();
            bank.Process(reinterpret_cast<std::uint8_t*>(buffer.data()), kFrames, settings);
            delivered.fetch_add(1);
        }
        done = true;
    });
    std::thread trackBars([&] {
        for (int position = 0; !done.load(); position = (position + 1) % 80) {
            for (int i = 0; i < 5; ++i)
                bands.Items(i)->SetCoefficient((40 - (position + i) % 80) * 0.1);
            gainWrites.fetch_add(5);
            if (position % 16 == 0) {
                auto section = component->WriteLock();
                bank.MarkRecalc();
            }
        }
    });

    if (!Eventually([&] { return done.load(); }, std::chrono::seconds(120))) {
        std::fprintf(stderr, "deadlock: %d of %d buffers delivered, %d gain writes\n", delivered.load(), kBuffers,
                     gainWrites.load());
        std::abort(); // the threads cannot be joined; fail rather than hang
    }
    clock.join();
    trackBars.join();
    EXPECT_EQ(delivered.load(), kBuffers);
    EXPECT_GT(gainWrites.load(), 0);
}

// The same through the component: the track bars set the gains on the main
// thread while the clock thread delivers.
TEST(EqualizerStress, ComponentDeliveryAndGainChangesNeverDeadlock)
{
    constexpr int kBuffers = 10000;
    EqualizerPipeline p;
    p.Start(44100, 16, 2);
    std::atomic<bool> done{false};
    std::atomic<int> gainWrites{0};
    std::thread clock([&] {
        while (gainWrites.load() == 0)
            std::this_thread::yield();
        std::vector<std::int16_t> samples(64 * 2);
        for (int b = 0; b < kBuffers; ++b) {
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>((b * 131 + static_cast<int>(i) * 977) % 60000 - 30000);
            p.Send16(samples, 2);
        }
        done = true;
    });
    std::thread trackBars([&] {
        for (int position = 0; !done.load(); position = (position + 1) % 80) {
            for (int i = 0; i < 5; ++i)
                p.eq->Channels()->Items(i)->SetCoefficient((40 - (position + i) % 80) * 0.1);
            gainWrites.fetch_add(5);
        }
    });
    if (!Eventually([&] { return done.load(); }, std::chrono::seconds(120))) {
        std::fprintf(stderr, "deadlock: %zu of %d buffers delivered, %d gain writes\n", p.Received(), kBuffers,
                     gainWrites.load());
        std::abort();
    }
    clock.join();
    trackBars.join();
    EXPECT_EQ(p.Received(), static_cast<std::size_t>(kBuffers));
    EXPECT_GT(gainWrites.load(), 0);
}

// A setting of the whole component (both of its locks, input first) made on
// the main thread while the clock thread delivers: the delivering thread must
// take its holds back in the same order after each broadcast, or the two wait
// for each other.
TEST(EqualizerStress, ComponentSettingsDuringDeliveryNeverDeadlock)
{
    constexpr int kBuffers = 3000;
    EqualizerPipeline p;
    p.Start(44100, 16, 2);
    std::atomic<bool> done{false};
    std::atomic<int> settings{0};
    std::thread clock([&] {
        while (settings.load() == 0)
            std::this_thread::yield();
        std::vector<std::int16_t> samples(64 * 2, 1000);
        for (int b = 0; b < kBuffers; ++b)
            p.Send16(samples, 2);
        done = true;
    });
    std::thread mainThread([&] {
        for (int i = 0; !done.load(); ++i) {
            p.eq->SetAlpha(i % 2 ? 1.0 : 0.5);
            settings.fetch_add(1);
        }
    });
    if (!Eventually([&] { return done.load(); }, std::chrono::seconds(60))) {
        std::fprintf(stderr, "deadlock: %zu of %d buffers delivered, %d settings\n", p.Received(), kBuffers,
                     settings.load());
        std::abort();
    }
    clock.join();
    mainThread.join();
    EXPECT_EQ(p.Received(), static_cast<std::size_t>(kBuffers));
    EXPECT_GT(settings.load(), 0);
}

} // namespace
