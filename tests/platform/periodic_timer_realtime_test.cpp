// test-labels: slow
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mmtimer/periodic_timer.h"

using namespace platform;

// Absolute deadlines: 2 s of a 1 ms timer give 2000 ticks, give or take the
// start and stop edges and a scheduler hiccup (late ticks are caught up). The
// upper bound is the whole periods that had passed when the count was read, as
// a loaded machine may wake this thread late.
TEST(PeriodicTimer, OneMillisecondTimerDeliversAbout2000TicksIn2Seconds)
{
    PeriodicTimer timer;
    std::atomic<int> ticks{0};
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(timer.Start(1, [&] { ++ticks; }));
    std::this_thread::sleep_until(before + std::chrono::seconds(2));
    const int count = ticks.load();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    timer.Stop();
    EXPECT_GE(count, 1900);
    EXPECT_LE(count, elapsed.count()) << "more ticks than periods passed";
}
