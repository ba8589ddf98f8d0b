// test-labels: slow
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mmtimer/periodic_timer.h"

using namespace platform;

// Absolute deadlines: 2 s of a 1 ms timer give 2000 ticks, give or take the
// start and stop edges and a scheduler hiccup (late ticks are caught up).
TEST(PeriodicTimer, OneMillisecondTimerDeliversAbout2000TicksIn2Seconds)
{
    PeriodicTimer timer;
    std::atomic<int> ticks{0};
    ASSERT_TRUE(timer.Start(1, [&] { ++ticks; }));
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(start + std::chrono::seconds(2));
    const int count = ticks.load();
    timer.Stop();
    EXPECT_GE(count, 1900);
    EXPECT_LE(count, 2100);
}
