// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/mmtimer/periodic_timer.h"
#include "platform/sync/thread_id.h"
#include "tests/platform/bounded_wait.h"

using namespace platform;

using bounded::WaitUntil;

TEST(PeriodicTimer, SteppedSourceGivesExactCounts)
{
    auto source = std::make_unique<SteppedTickSource>();
    SteppedTickSource* steps = source.get();
    PeriodicTimer timer(std::move(source));
    std::atomic<int> ticks{0};
    std::atomic<ThreadId> tickThread{0};
    ASSERT_TRUE(timer.Start(1, [&] {
        tickThread = GetCurrentThreadId();
        ++ticks;
    }));
    EXPECT_FALSE(timer.Start(1, [] {})) << "already running";

    steps->Step(5);
    ASSERT_TRUE(WaitUntil([&] { return steps->Outstanding() == 0 && ticks.load() == 5; })) << "not reached within 5 s";
    steps->Step(3);
    ASSERT_TRUE(WaitUntil([&] { return ticks.load() == 8; })) << "not reached within 5 s";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks.load(), 8) << "no tick without a step";
    EXPECT_NE(tickThread.load(), GetCurrentThreadId());
    timer.Stop();
    EXPECT_FALSE(timer.Running());

    // A stopped timer can be started again.
    ASSERT_TRUE(timer.Start(1, [&] { ++ticks; }));
    steps->Step(2);
    ASSERT_TRUE(WaitUntil([&] { return ticks.load() == 10; })) << "not reached within 5 s";
    timer.Stop();
}

TEST(PeriodicTimer, StopWaitsForTheCallbackInProgress)
{
    auto source = std::make_unique<SteppedTickSource>();
    SteppedTickSource* steps = source.get();
    PeriodicTimer timer(std::move(source));
    std::atomic<bool> inCallback{false};
    std::atomic<bool> finished{false};
    timer.Start(1, [&] {
        inCallback = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    });
    steps->Step(1);
    ASSERT_TRUE(WaitUntil([&] { return inCallback.load(); })) << "not reached within 5 s";
    timer.Stop();
    EXPECT_TRUE(finished.load());
}

TEST(PeriodicTimer, ZeroPeriodOrNoCallbackIsRefused)
{
    PeriodicTimer timer;
    EXPECT_FALSE(timer.Start(0, [] {}));
    EXPECT_FALSE(timer.Start(1, nullptr));
    EXPECT_FALSE(timer.Running());
}

// Several threads start and stop one real 1 ms timer at once, as the clocks
// sharing it do. Every successful Start opens a session; once the thread that
// opened it has seen its own Stop return, no callback of that session may run.
TEST(PeriodicTimer, StartAndStopFromManyThreadsLeaveNoTickAfterStop)
{
    PeriodicTimer timer;
    constexpr int kThreads = 4;
    std::atomic<bool> quit{false};
    std::atomic<int> lateTicks{0};
    std::atomic<int> inCallback{0};
    std::atomic<int> overlapping{0};
    std::atomic<int> sessions{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Highest session of this thread whose Stop has returned.
            std::atomic<std::uint64_t> closedUpTo{0};
            std::uint64_t session = 0;
            unsigned step = static_cast<unsigned>(t);
            while (!quit.load()) {
                const std::uint64_t mine = session + 1;
                const bool started = timer.Start(1, [&, mine] {
                    if (inCallback.fetch_add(1) != 0) ++overlapping;
                    if (mine <= closedUpTo.load()) ++lateTicks;
                    inCallback.fetch_sub(1);
                });
                if (started) {
                    session = mine;
                    ++sessions;
                }
                step = step * 1103515245u + 12345u;
                std::this_thread::sleep_for(std::chrono::microseconds((step >> 16) % 3000));
                timer.Stop();
                closedUpTo.store(session);
                timer.Stop(); // idempotent
            }
            // The timer may still run a session of this thread; stopping it
            // here keeps its callback from outliving closedUpTo.
            timer.Stop();
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    quit = true;
    for (auto& th : threads)
        th.join();
    EXPECT_FALSE(timer.Running());
    EXPECT_GT(sessions.load(), kThreads) << "the threads did take turns";
    EXPECT_GT(timer.Ticks(), 0u);
    EXPECT_EQ(lateTicks.load(), 0) << "a callback ran after its Stop had returned";
    EXPECT_EQ(overlapping.load(), 0) << "two timer threads ran at once";
    const std::uint64_t ticks = timer.Ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(timer.Ticks(), ticks) << "a tick after the last Stop";
}

// Stop from inside the callback ends the ticks without joining itself; the
// next Start picks the timer up again.
TEST(PeriodicTimer, StopFromTheCallbackEndsTheTicks)
{
    auto source = std::make_unique<SteppedTickSource>();
    SteppedTickSource* steps = source.get();
    PeriodicTimer timer(std::move(source));
    std::atomic<int> ticks{0};
    ASSERT_TRUE(timer.Start(1, [&] {
        ++ticks;
        EXPECT_FALSE(timer.Start(1, [] {})) << "no restart from the callback";
        timer.Stop();
    }));
    steps->Step(3);
    ASSERT_TRUE(WaitUntil([&] { return !timer.Running(); })) << "the callback's Stop was not seen within 5 s";
    EXPECT_EQ(ticks.load(), 1);
    EXPECT_EQ(steps->Outstanding(), 2u) << "the stopped thread took no further tick";
    // The two steps left over are taken by the restarted timer.
    ASSERT_TRUE(timer.Start(1, [&] { ++ticks; }));
    steps->Step(1);
    ASSERT_TRUE(WaitUntil([&] { return ticks.load() == 4; })) << "the restarted timer did not tick within 5 s";
    timer.Stop();
}

// A second Stop, arriving while the first is still waiting for a callback in
// progress, must wait for that callback too.
TEST(PeriodicTimer, ConcurrentStopsBothWaitForTheCallbackInProgress)
{
    auto source = std::make_unique<SteppedTickSource>();
    SteppedTickSource* steps = source.get();
    PeriodicTimer timer(std::move(source));
    std::atomic<bool> inCallback{false};
    std::atomic<bool> release{false};
    std::atomic<bool> releaseTimedOut{false};
    ASSERT_TRUE(timer.Start(1, [&] {
        inCallback = true;
        if (!WaitUntil([&] { return release.load(); })) releaseTimedOut = true;
    }));
    steps->Step(1);
    ASSERT_TRUE(WaitUntil([&] { return inCallback.load(); })) << "no tick within 5 s";
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondDone{false};
    std::thread first([&] {
        timer.Stop();
        firstDone = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return !timer.Running(); })) << "the first Stop did not begin within 5 s";
    std::thread second([&] {
        timer.Stop();
        secondDone = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool returnedEarly = secondDone.load() || firstDone.load();
    release = true;
    first.join();
    second.join();
    EXPECT_FALSE(returnedEarly) << "a Stop returned while a callback was still running";
    EXPECT_FALSE(releaseTimedOut.load());
}
