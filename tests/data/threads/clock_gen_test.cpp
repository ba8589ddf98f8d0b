// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <chrono>

#include "data/common/nz_exception.h"
#include "data/threads/clock_gen.h"
#include "platform/classes/component.h"
#include "stepped_master_clock.h"
#include "tests/support/eventually.h"

namespace {

using testsupport::Eventually;

// Clock intervals are counted in units of which 10000 make a millisecond, so 25000 further down is
// 2.5 ms. One master tick adds this amount.
constexpr std::int64_t kMs = 10000;

// Expected state after `tick` timer ticks of a clock of `intervalMs`, worked
// out from the rule "release while the accumulated time exceeds the interval".
struct Expected {
    std::int64_t accumulator = 0;
    int releases = 0;
};
Expected Model(std::int64_t intervalMs, int ticks)
{
    Expected e;
    for (int t = 0; t < ticks; ++t) {
        e.accumulator += kMs;
        // Strictly greater, so an interval that is just reached does not release yet. At 1 ms the
        // first tick leaves 10000, which is not above 10000; the second makes 20000, releases once
        // and leaves 10000.
        while (e.accumulator > intervalMs * kMs) {
            e.accumulator -= intervalMs * kMs;
            ++e.releases;
        }
    }
    return e;
}

TEST(ClockGen, FirstReleaseAfterIntervalPlusOneTickThenEveryInterval)
{
    SteppedMasterClock master;
    std::atomic<int> fast{0}, slow{0};
    // The counters are declared before the clocks and so outlive them: no callback can run on a
    // counter that is already gone.
    auto fastClock = std::make_unique<TNZClockGen>(nullptr, 1 * kMs, [&] { ++fast; });
    auto slowClock = std::make_unique<TNZClockGen>(nullptr, 23 * kMs, [&] { ++slow; });

    // Hand-worked release ticks: the 1 ms clock on ticks 2, 3, ...; the
    // 23 ms clock on ticks 24, 47, 70.
    const int slowReleaseTicks[] = {24, 47, 70};
    int slowSeen = 0;
    for (int tick = 1; tick <= 70; ++tick) {
        master.Tick();
        // The accumulator is already up to date when Tick returns, so it is compared at once. The
        // callbacks run on the clocks' own threads and have to be waited for.
        ASSERT_EQ(fastClock->Accumulator(), Model(1, tick).accumulator) << "tick " << tick;
        ASSERT_EQ(slowClock->Accumulator(), Model(23, tick).accumulator) << "tick " << tick;
        if (slowSeen < 3 && tick == slowReleaseTicks[slowSeen]) ++slowSeen;
        // Checks the model itself against the hand-worked ticks, so that a mistake in it cannot
        // quietly agree with the same mistake in the clock.
        ASSERT_EQ(Model(23, tick).releases, slowSeen) << "tick " << tick;
        ASSERT_TRUE(Eventually([&] { return fast.load() >= tick - 1 && slow.load() >= slowSeen; }))
            << "tick " << tick << ": fast " << fast.load() << ", slow " << slow.load();
        // The wait above accepts any count that is high enough; the exact comparison then catches
        // a release too many.
        ASSERT_EQ(fast.load(), tick - 1) << "tick " << tick;
        ASSERT_EQ(slow.load(), slowSeen) << "tick " << tick;
    }
}

TEST(ClockGen, IntervalThatIsNotWholeMillisecondsKeepsTheAverageRate)
{
    SteppedMasterClock master;
    std::atomic<int> calls{0};
    TNZClockGen clock(nullptr, 25000, [&] { ++calls; }); // 2.5 ms
    // All ticks are given without waiting for the callbacks, so releases may pile up. Each must
    // still lead to its own call rather than merge with another.
    for (int tick = 1; tick <= 40; ++tick)
        master.Tick();
    // 40 ticks add 400000, which is 16 intervals exactly. As an interval only reached does not
    // count, 15 releases are due and 25000 stays in the accumulator.
    int releases = 0;
    std::int64_t acc = 0;
    for (int t = 0; t < 40; ++t)
        for (acc += kMs; acc > 25000; acc -= 25000)
            ++releases;
    EXPECT_EQ(clock.Accumulator(), acc);
    ASSERT_TRUE(Eventually([&] { return calls.load() >= releases; }));
    EXPECT_EQ(calls.load(), releases);
}

TEST(ClockGen, RefusesAnIntervalOfZeroOrLess)
{
    SteppedMasterClock master;
    for (std::int64_t interval : {std::int64_t{0}, std::int64_t{-10000}}) {
        try {
            // The constructor has to throw; the failure on the next line is reached only if it
            // returns.
            TNZClockGen clock(nullptr, interval, [] {});
            ADD_FAILURE() << "interval " << interval << " was accepted";
        } catch (const ENZException&) {}
        EXPECT_FALSE(TSMediaMasterClock::Exists()) << "a refused clock left a master clock behind";
    }
    EXPECT_EQ(master.TimersMade(), 0);
}

TEST(ClockGen, LastClockGoneStopsTheTimerAndANewClockStartsANewOne)
{
    SteppedMasterClock master;
    auto a = std::make_unique<TNZClockGen>(nullptr, kMs, [] {});
    auto b = std::make_unique<TNZClockGen>(nullptr, kMs, [] {});
    // Two clocks share one timer, so only the first of them made one.
    EXPECT_EQ(master.TimersMade(), 1);
    a.reset();
    EXPECT_TRUE(TSMediaMasterClock::Exists());
    EXPECT_EQ(master.TimersCancelled(), 0);
    b.reset();
    EXPECT_FALSE(TSMediaMasterClock::Exists());
    EXPECT_EQ(master.TimersCancelled(), 1);

    std::atomic<int> calls{0};
    TNZClockGen c(nullptr, kMs, [&] { ++calls; });
    EXPECT_EQ(master.TimersMade(), 2);
    // Two ticks for one call: the first only fills the interval, the second exceeds it.
    master.Tick();
    master.Tick();
    ASSERT_TRUE(Eventually([&] { return calls.load() == 1; })) << "the new timer does not drive the new clock";
}

TEST(ClockGen, TerminateInsideTheTickDoesNotWaitForItself)
{
    SteppedMasterClock master;
    const std::int32_t liveBefore = TNZClockGen::LiveCount();
    std::atomic<bool> returned{false};
    TNZClockGen* clock = nullptr;
    // Made with plain new and never deleted here, because a clock terminated inside its own tick
    // frees itself. The callback reads the pointer safely, as it cannot run before the ticks
    // below.
    clock = new TNZClockGen(nullptr, kMs, [&] {
        clock->Terminate();
        returned = true;
    });
    master.Tick();
    master.Tick();
    ASSERT_TRUE(Eventually([&] { return returned.load(); })) << "Terminate inside the tick did not return";
    // The clock frees itself once its tick has returned.
    ASSERT_TRUE(Eventually([&] { return TNZClockGen::LiveCount() == liveBefore; })) << "the clock did not free itself";
    EXPECT_FALSE(TSMediaMasterClock::Exists());
}

TEST(ClockGen, UnitEndWaitsForAClockStillFreeingItself)
{
    SteppedMasterClock master;
    // The final check wants exactly 0, so a clock left over from an earlier test would spoil it.
    ASSERT_EQ(TNZClockGen::LiveCount(), 0);
    std::atomic<bool> terminated{false};
    TNZClockGen* clock = nullptr;
    clock = new TNZClockGen(nullptr, kMs, [&] {
        clock->Terminate();
        terminated = true;
        // Still inside the tick: the clock cannot be freed before this ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    master.Tick();
    master.Tick();
    ASSERT_TRUE(Eventually([&] { return terminated.load(); })) << "the tick never ran";
    // Called while the callback is normally still asleep, so it has to wait for the clock to go.
    // The count is therefore checked directly, without Eventually.
    NZClockGenFinalization();
    EXPECT_EQ(TNZClockGen::LiveCount(), 0) << "the unit ended while a clock was still alive";
}

TEST(ClockGen, TerminateFromAnotherThreadWaitsForTheClockThread)
{
    SteppedMasterClock master;
    TNZClockGen clock(nullptr, kMs, [] {});
    clock.Terminate();
    // No waiting here either: Terminate returns only when the thread is done. Called from outside,
    // it does not free the clock, which is why this one can be a local.
    EXPECT_TRUE(clock.Finished());
}

TEST(ClockGen, ThreadIsNamedAfterItsOwner)
{
    SteppedMasterClock master;
    platform::TComponent owner(nullptr);
    owner.SetName("KRWavePlayer1");
    TNZClockGen named(&owner, kMs, [] {});
    EXPECT_EQ(named.Name(), "KRWavePlayer1.TNZClockGen");
    platform::TComponent unnamed(nullptr);
    // An owner without a name lends its class name instead, so the thread's name still has a first
    // part.
    TNZClockGen byClass(&unnamed, kMs, [] {});
    EXPECT_EQ(byClass.Name(), unnamed.ClassName() + ".TNZClockGen");
}

} // namespace
