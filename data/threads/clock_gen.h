#pragma once
// Clocks: TNZClockGen is a thread that calls its owner's tick once per
// interval; TSMediaMasterClock is the one process-wide 1 ms timer that drives
// every clock. Each timer tick adds 10 000 (100 ns units) to every clock's
// accumulator and releases the clock's semaphore once for each whole interval
// passed (strictly more than the interval), so a k ms clock is first released
// on tick k + 1 and then every k ticks. Releases that pile up while a tick
// runs are worked off one after the other (at most 10 000 pending; more are
// lost).
//
// Lock order: the master clock's section is the only lock here; the timer's
// walk releases semaphores under it and never waits for a clock thread, and
// the timer is stopped outside it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/threads/rq_thread.h"
#include "framework/locks/kernel_objects.h"
#include "platform/mmtimer/periodic_timer.h"

using TNZClockGenEvent = std::function<void()>;

class TNZClockGen : public TRQThread {
public:
    // AInterval in 100 ns units; an interval of 0 or less is refused
    // (ENZException) before anything is registered. Registers with the master
    // clock and starts ticking at once.
    TNZClockGen(platform::TComponent* AOwner, std::int64_t AInterval, TNZClockGenEvent AEvent);
    // Unregisters (no tick reaches the clock afterwards), then ends the thread
    // and waits for it. Free a clock from any thread but its own; from inside
    // its tick, call Terminate instead: the clock then frees itself once the
    // tick returns, and its owner must forget it.
    ~TNZClockGen() override;

    // On the clock's own thread: marks the clock to free itself and returns
    // at once. On any other thread: ends the thread and waits for it.
    void Terminate();

    std::int64_t Interval() const { return FInterval; }
    // The 100 ns units gathered since the last release; read under the
    // master clock's section.
    std::int64_t Accumulator() const;
    // Clocks constructed and not yet destroyed, in the whole process.
    static std::int32_t LiveCount();

protected:
    void Execute() override;

private:
    friend class TSMediaMasterClock;

    TNZClockGenEvent FEvent;
    TGKSemaphore FSemaphore{0, 10000};
    const std::int64_t FInterval;
    std::int64_t FAccumulator = 0;
    std::atomic<bool> FFreeOnTerminate{false};
};

// The clock unit's end, at program shutdown: waits, looking every
// millisecond, until no clock is alive any more, since a clock that ended
// itself from inside its tick is still being freed by a helper thread.
void NZClockGenFinalization();

class TSMediaMasterClock {
public:
    // Creates the master clock (and its timer) for the first clock.
    static void RegisterClock(TNZClockGen* AClock);
    // The last clock gone frees the master clock and stops its timer.
    static void UnregisterClock(TNZClockGen* AClock);
    static bool Exists();

    // Where new timers take their ticks from; nullptr restores real time.
    // Tests give a source they can step.
    using TickSourceFactory = std::function<std::unique_ptr<platform::TickSource>()>;
    static void SetTickSourceFactory(TickSourceFactory AFactory);

    ~TSMediaMasterClock();

private:
    TSMediaMasterClock();
    void TimerTick();

    std::vector<TNZClockGen*> FClockList;
    platform::PeriodicTimer FTimer;
};
