// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mmtimer/periodic_timer.h"
#include "platform/sync/thread_id.h"

using namespace platform;

namespace {

template <class Pred>
bool WaitUntil(Pred done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return done();
}

} // namespace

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
    ASSERT_TRUE(WaitUntil([&] { return steps->Outstanding() == 0 && ticks.load() == 5; }));
    steps->Step(3);
    ASSERT_TRUE(WaitUntil([&] { return ticks.load() == 8; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks.load(), 8) << "no tick without a step";
    EXPECT_NE(tickThread.load(), GetCurrentThreadId());
    timer.Stop();
    EXPECT_FALSE(timer.Running());

    // A stopped timer can be started again.
    ASSERT_TRUE(timer.Start(1, [&] { ++ticks; }));
    steps->Step(2);
    ASSERT_TRUE(WaitUntil([&] { return ticks.load() == 10; }));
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
    ASSERT_TRUE(WaitUntil([&] { return inCallback.load(); }));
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
