#pragma once
// The multimedia timer's stand-in: a periodic callback on a thread of its own.
// Deadlines are absolute (start + k * period on CLOCK_MONOTONIC), so the timer
// does not drift and a tick that comes late is caught up rather than lost. The
// tick source can be replaced, so tests can step the timer tick by tick.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class TickSource {
public:
    virtual ~TickSource() = default;
    // Called once on the timer thread before the first wait.
    virtual void Begin(std::chrono::nanoseconds period) = 0;
    // Blocks until the next tick is due; false once Cancel has been called.
    virtual bool WaitForTick() = 0;
    // Ends every wait, now and later. Called from the stopping thread.
    virtual void Cancel() = 0;
};

// Real time: absolute deadlines on the monotonic clock.
class MonotonicTickSource : public TickSource {
public:
    void Begin(std::chrono::nanoseconds period) override;
    bool WaitForTick() override;
    void Cancel() override;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::chrono::steady_clock::time_point next_;
    std::chrono::nanoseconds period_{};
    bool cancelled_ = false;
};

// Test time: each Step(n) lets n ticks through.
class SteppedTickSource : public TickSource {
public:
    void Begin(std::chrono::nanoseconds) override;
    bool WaitForTick() override;
    void Cancel() override;
    void Step(std::uint64_t ticks = 1);
    // Ticks granted by Step but not yet taken by the timer.
    std::uint64_t Outstanding() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::uint64_t granted_ = 0;
    bool cancelled_ = false;
};

class PeriodicTimer {
public:
    explicit PeriodicTimer(std::unique_ptr<TickSource> source = std::make_unique<MonotonicTickSource>());
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // Starts calling `callback` every `periodMs` milliseconds on the timer
    // thread; false when already running, the period is 0, or when called from
    // the timer's own callback. Safe from any thread, concurrently with Stop.
    bool Start(std::uint32_t periodMs, std::function<void()> callback);
    // Stops and waits for the timer thread; a callback in progress finishes
    // first and no tick follows once Stop has returned. Safe from any thread and
    // idempotent. From inside the callback it only ends the ticks: the thread
    // finishes after that callback returns and is joined by the next Start,
    // Stop or the destructor.
    void Stop();
    bool Running() const { return running_.load(); }
    std::uint64_t Ticks() const { return ticks_.load(); }

private:
    bool OnTimerThread() const;
    void JoinThread();

    std::unique_ptr<TickSource> source_;
    std::function<void()> callback_;
    // Serialises Start and Stop from different threads; the timer thread never
    // takes it, so joining under it cannot deadlock.
    std::mutex control_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> ticks_{0};
};

} // namespace platform
