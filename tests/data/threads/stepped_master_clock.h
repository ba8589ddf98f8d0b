#pragma once
// Drives the master clock's timer by hand: every new timer takes its ticks
// from a stepped source, and Tick() returns only when the timer has finished
// the tick's work (the timer is waiting for the next tick again, or it has
// been stopped). The timer thread signals each of its waits, so a tick costs
// at most two thread wake-ups, never a polling period.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "data/threads/clock_gen.h"
#include "platform/mmtimer/periodic_timer.h"
#include "tests/support/eventually.h"

class SteppedMasterClock {
public:
    SteppedMasterClock()
    {
        TSMediaMasterClock::SetTickSourceFactory([this] {
            auto core = std::make_shared<Core>();
            std::lock_guard lock(mutex_);
            current_ = core;
            ++timersMade_;
            return std::make_unique<Source>(std::move(core), cancelled_);
        });
    }
    ~SteppedMasterClock() { TSMediaMasterClock::SetTickSourceFactory(nullptr); }

    // Lets one tick through and waits until the timer has worked it off.
    void Tick()
    {
        std::shared_ptr<Core> core;
        {
            std::lock_guard lock(mutex_);
            core = current_;
        }
        ASSERT_NE(core, nullptr) << "no master-clock timer was made";
        // The timer waits once before its first tick and once after each.
        const std::uint64_t tick = ++core->steps;
        core->stepped.Step(1);
        auto finished = [&] { return core->waits.load() >= tick + 1 || core->cancelled.load(); };
        if (testsupport::SpinBriefly(finished, kTickWorkSpan)) return;
        std::unique_lock lock(core->mutex);
        ASSERT_TRUE(core->changed.wait_for(lock, kTickLimit, finished)) << "the timer did not finish tick " << tick;
    }

    int TimersMade() const
    {
        std::lock_guard lock(mutex_);
        return timersMade_;
    }
    // Timers whose ticks were cancelled (each counted once).
    int TimersCancelled() const { return cancelled_->load(); }

private:
    // Generous, for sanitizer builds on a loaded machine.
    static constexpr std::chrono::seconds kTickLimit{20};
    // A tick's work takes a microsecond or two, and a test's turn between two
    // ticks mostly some tens: each side looks about that long before it
    // sleeps, which spares the other side's wake-up (on an idle machine, the
    // longest part of a tick). Longer spans only burn the time slices of a
    // busy machine's test threads.
    static constexpr std::chrono::microseconds kTickWorkSpan{5};
    static constexpr std::chrono::microseconds kTestTurnSpan{50};

    // Outlives the timer that uses it, so a test may still look at it after
    // the last clock has stopped the timer.
    struct Core {
        platform::SteppedTickSource stepped;
        std::uint64_t steps = 0; // the test's thread only
        std::mutex mutex;
        std::condition_variable changed;
        std::atomic<std::uint64_t> waits{0};
        std::atomic<bool> cancelled{false};

        // Under the mutex, so a Tick that has just looked and is about to
        // sleep cannot miss the wake-up.
        template <class Change>
        void Signal(Change change)
        {
            {
                std::lock_guard lock(mutex);
                change();
            }
            changed.notify_all();
        }
    };
    struct Source : platform::TickSource {
        Source(std::shared_ptr<Core> core, std::shared_ptr<std::atomic<int>> cancelledTimers)
            : core(std::move(core)), cancelledTimers(std::move(cancelledTimers))
        {}
        void Begin(std::chrono::nanoseconds period) override { core->stepped.Begin(period); }
        bool WaitForTick() override
        {
            core->Signal([this] { ++core->waits; });
            testsupport::SpinBriefly([this] { return core->stepped.Outstanding() > 0; }, kTestTurnSpan);
            return core->stepped.WaitForTick();
        }
        void Cancel() override
        {
            bool first = false;
            core->Signal([&] { first = !core->cancelled.exchange(true); });
            if (first) cancelledTimers->fetch_add(1);
            core->stepped.Cancel();
        }

        std::shared_ptr<Core> core;
        std::shared_ptr<std::atomic<int>> cancelledTimers;
    };

    mutable std::mutex mutex_;
    std::shared_ptr<Core> current_;
    int timersMade_ = 0;
    std::shared_ptr<std::atomic<int>> cancelled_ = std::make_shared<std::atomic<int>>(0);
};
