#pragma once
// Drives the master clock's timer by hand: every new timer takes its ticks
// from a stepped source, and Tick() returns only when the timer has finished
// the tick's work (the timer is waiting for the next tick again, or it has
// been stopped).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "data/threads/clock_gen.h"
#include "tests/framework/actor.h"
#include "platform/mmtimer/periodic_timer.h"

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
        ASSERT_TRUE(Eventually([&] { return core->waits.load() >= tick + 1 || core->cancelled.load(); }))
            << "the timer did not finish tick " << tick;
    }

    int TimersMade() const
    {
        std::lock_guard lock(mutex_);
        return timersMade_;
    }
    // Timers whose ticks were cancelled (each counted once).
    int TimersCancelled() const { return cancelled_->load(); }

private:
    // Outlives the timer that uses it, so a test may still look at it after
    // the last clock has stopped the timer.
    struct Core {
        platform::SteppedTickSource stepped;
        std::atomic<std::uint64_t> waits{0};
        std::uint64_t steps = 0;
        std::atomic<bool> cancelled{false};
    };
    struct Source : platform::TickSource {
        Source(std::shared_ptr<Core> core, std::shared_ptr<std::atomic<int>> cancelledTimers)
            : core(std::move(core)), cancelledTimers(std::move(cancelledTimers))
        {}
        void Begin(std::chrono::nanoseconds period) override { core->stepped.Begin(period); }
        bool WaitForTick() override
        {
            core->waits.fetch_add(1);
            return core->stepped.WaitForTick();
        }
        void Cancel() override
        {
            if (!core->cancelled.exchange(true)) cancelledTimers->fetch_add(1);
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
