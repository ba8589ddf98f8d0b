// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/output/audio_params.h"
#include "audio/output/notify_thread.h"
#include "audio/output/wave_thread.h"
#include "platform/classes/component.h"
#include "tests/support/eventually.h"

using platform::waveout::WaveHeader;

namespace {

using testsupport::Eventually;

// Record of what a handler received, written on the thread under test and read by the test. The
// tests declare it before the thread object, so it is destroyed after it and the handler's
// reference stays valid.
struct Seen {
    std::mutex mutex;
    std::vector<std::uint32_t> messages;
    std::thread::id thread;
    void Add(std::uint32_t m)
    {
        std::lock_guard lock(mutex);
        messages.push_back(m);
        thread = std::this_thread::get_id();
    }
    std::vector<std::uint32_t> Get()
    {
        std::lock_guard lock(mutex);
        return messages;
    }
};

} // namespace

TEST(WaveThread, HandsMessagesOnInOrderOnItsOwnThread)
{
    platform::TComponent owner(nullptr);
    owner.SetName("KRAudioOut1");
    Seen seen;
    TKRWaveThread thread(&owner, [&](std::uint32_t m, platform::waveout::Handle, WaveHeader*) { seen.Add(m); });
    EXPECT_EQ("KRAudioOut1.TKRWaveThread", thread.Name());
    EXPECT_EQ(platform::ThreadPriority::Highest, thread.Priority());
    for (std::uint32_t m = 1; m <= 50; ++m)
        TKRWaveThread::WaveOutCallback(7, m, &thread, nullptr);
    ASSERT_TRUE(Eventually([&] { return seen.Get().size() == 50; })) << "messages were lost";
    std::vector<std::uint32_t> expected(50);
    for (std::uint32_t m = 0; m < 50; ++m)
        expected[m] = m + 1;
    EXPECT_EQ(expected, seen.Get());
    // Read without the mutex: all 50 messages are in, so no further Add follows, and the Get above
    // locked the mutex after the last one.
    EXPECT_NE(std::this_thread::get_id(), seen.thread);
    thread.Terminate();
}

// A record that finds the thread busy or asleep, alone or in a burst, from
// one callback thread or racing with the handler, is handed on in order and
// none waits for a later record to wake the thread.
TEST(WaveThread, EveryRecordIsHandedOnWhateverTheThreadIsDoingWhenItArrives)
{
    struct Case {
        const char* name;
        int bursts; // pushed from a producer thread
        int burstSize;
        bool holdFirst; // the handler is held on the first record until the rest are queued
        bool settle;    // each burst waits until the previous one was handled
    };
    const Case cases[] = {
        {"burst while the handler runs", 1, 64, true, false},
        {"single records, each after the thread went idle", 40, 1, false, true},
        {"bursts after the thread went idle", 20, 8, false, true},
        {"bursts racing with the handler", 200, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mutex gate;
        std::condition_variable cv;
        // Without holdFirst the gate starts open and the wait below returns at once.
        bool open = !c.holdFirst;
        Seen seen;
        TKRWaveThread thread(nullptr, [&](std::uint32_t m, platform::waveout::Handle, WaveHeader*) {
            if (m == 1) {
                std::unique_lock lock(gate);
                // The time limit lets the handler go on if the gate is never opened, so a failing
                // test can still end.
                cv.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
            }
            seen.Add(m);
        });
        const std::uint32_t total = static_cast<std::uint32_t>(c.bursts * c.burstSize);
        std::thread producer([&] {
            std::uint32_t m = 0;
            for (int b = 0; b < c.bursts; ++b) {
                for (int i = 0; i < c.burstSize; ++i)
                    TKRWaveThread::WaveOutCallback(1, ++m, &thread, nullptr);
                // Waiting here lets the handler catch up before the next burst. It does not
                // combine with holdFirst: the gate opens only after the producer is joined, so the
                // count would not be reached until a time limit ran out.
                if (c.settle) Eventually([&] { return seen.Get().size() == m; });
            }
        });
        // Joined before the gate opens, so in the first case records 2 to 64 are pushed before the
        // handler can get past record 1.
        producer.join();
        {
            // Changed under the mutex, so a handler that has just tested the flag and is about to
            // sleep cannot miss the notification.
            std::lock_guard lock(gate);
            open = true;
        }
        cv.notify_all();
        ASSERT_TRUE(Eventually([&] { return seen.Get().size() == total; }))
            << seen.Get().size() << " of " << total << " handed on";
        std::vector<std::uint32_t> expected(total);
        for (std::uint32_t m = 0; m < total; ++m)
            expected[m] = m + 1;
        EXPECT_EQ(expected, seen.Get());
        thread.Terminate();
    }
}

TEST(WaveThread, TerminationDropsQueuedAndLaterMessages)
{
    std::mutex gate;
    std::condition_variable cv;
    bool open = false;
    Seen seen;
    TKRWaveThread thread(nullptr, [&](std::uint32_t m, platform::waveout::Handle, WaveHeader*) {
        // Recorded before blocking, so one entry in seen means that the handler has been entered
        // and is about to be held.
        seen.Add(m);
        std::unique_lock lock(gate);
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
    });
    EXPECT_EQ(".TKRWaveThread", thread.Name());
    thread.PushRecord(1, 1, nullptr);
    ASSERT_TRUE(Eventually([&] { return seen.Get().size() == 1; }));
    thread.PushRecord(2, 1, nullptr);
    thread.PushRecord(3, 1, nullptr);
    // Terminate gets its own thread so that this one stays free to open the gate, should the call
    // wait for the held handler.
    std::thread terminator([&] { thread.Terminate(); });
    // Termination must be flagged before the gate opens; otherwise the thread could hand on record
    // 2 as soon as the handler returned.
    ASSERT_TRUE(Eventually([&] { return thread.Terminated(); }));
    {
        std::lock_guard lock(gate);
        open = true;
    }
    cv.notify_all();
    terminator.join();
    thread.PushRecord(4, 1, nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>{1}, seen.Get());
    // Records 2 and 3, queued before termination, and record 4, pushed after it, must all be gone.
    EXPECT_EQ(0u, thread.RecordCount());
}

TEST(NotifyThread, EveryNotifyIsOneCall)
{
    platform::TComponent owner(nullptr);
    owner.SetName("Out");
    std::atomic<int> calls{0};
    platform::TObject* sender = nullptr;
    auto* thread = new TNZNotifyThread(&owner, [&](platform::TObject* s) {
        // Written before the atomic increment, so once the test has read 3 from calls it also sees
        // this pointer.
        sender = s;
        ++calls;
    });
    EXPECT_EQ("Out.TNZNotifyThread", thread->Name());
    thread->Notify();
    thread->Notify();
    thread->Notify();
    ASSERT_TRUE(Eventually([&] { return calls.load() == 3; })) << calls.load();
    platform::TObject* const expectedSender = thread;
    delete thread;
    EXPECT_EQ(3, calls.load());
    EXPECT_EQ(expectedSender, sender);
}

TEST(AudioParams, SharedStateStartsClosedAndItsSectionExcludesOtherThreads)
{
    EXPECT_EQ("{EDF390D0-01DA-47DE-BE7D-8ECEB497AE7D}", IKRAudioParams::IID.ToString());
    platform::Ref<IKRAudioParams> params(new TKRAudioParams());
    EXPECT_FALSE(params->GetIsOpen());
    EXPECT_FALSE(params->GetIsPump());
    EXPECT_TRUE(params->GetList().empty());

    std::atomic<bool> entered{false};
    params->Lock();
    params->Lock(); // re-entrant for its owner
    std::thread other([&] {
        params->Lock();
        entered.store(true);
        params->Unlock();
    });
    params->SetIsOpen(true);
    // The section was locked twice, so this first Unlock leaves it owned and the other thread
    // still waits; the second one lets it in.
    params->Unlock();
    EXPECT_FALSE(entered.load()) << "the section was entered while held";
    params->Unlock();
    other.join();
    EXPECT_TRUE(entered.load());
    EXPECT_TRUE(params->GetIsOpen());
}
