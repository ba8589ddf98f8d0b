/*
 * Runs a callback on a dedicated thread, paced by a tick source. Start arms the source and
 * launches the thread, which loops on WaitForTick until Cancel makes it return false; Stop cancels
 * and then joins. The sources guard their own state with their own mutex, apart from the timer's
 * control_. A thread-local pointer to the current timer lets Start and Stop recognise calls made
 * from its callback.
 */
#include "platform/mmtimer/periodic_timer.h"

#include <pthread.h>

namespace platform {

void MonotonicTickSource::Begin(std::chrono::nanoseconds period)
{
    std::lock_guard lock(mutex_);
    period_ = period;
    next_ = std::chrono::steady_clock::now() + period;
    cancelled_ = false;
}

bool MonotonicTickSource::WaitForTick()
{
    std::unique_lock lock(mutex_);
    // steady_clock waits use CLOCK_MONOTONIC with an absolute deadline.
    cv_.wait_until(lock, next_, [this] { return cancelled_; });
    if (cancelled_) return false;
    // Counts from the old deadline, not from now: with a period of 10 ms, a callback running from
    // 10 to 35 finds the deadlines 20 and 30 already past, gets both ticks at once and then waits
    // for 40.
    next_ += period_;
    return true;
}

void MonotonicTickSource::Cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    cv_.notify_all();
}

// Leaves granted_ alone, so ticks granted before Start are still delivered.
void SteppedTickSource::Begin(std::chrono::nanoseconds)
{
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

bool SteppedTickSource::WaitForTick()
{
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return cancelled_ || granted_ > 0; });
    // Cancellation wins over granted ticks, which stay counted in Outstanding.
    if (cancelled_) return false;
    --granted_;
    return true;
}

void SteppedTickSource::Cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    cv_.notify_all();
}

void SteppedTickSource::Step(std::uint64_t ticks)
{
    std::lock_guard lock(mutex_);
    granted_ += ticks;
    cv_.notify_all();
}

std::uint64_t SteppedTickSource::Outstanding() const
{
    std::lock_guard lock(mutex_);
    return granted_;
}

namespace {
// The timer whose thread this is, so Start and Stop can tell a call from the
// timer's own callback (which must not join itself).
thread_local const PeriodicTimer* tCurrentTimer = nullptr;
} // namespace

PeriodicTimer::PeriodicTimer(std::unique_ptr<TickSource> source) : source_(std::move(source)) {}

PeriodicTimer::~PeriodicTimer() { Stop(); }

bool PeriodicTimer::OnTimerThread() const { return tCurrentTimer == this; }

void PeriodicTimer::JoinThread()
{
    if (thread_.joinable()) thread_.join();
}

bool PeriodicTimer::Start(std::uint32_t periodMs, std::function<void()> callback)
{
    if (periodMs == 0 || !callback || OnTimerThread()) return false;
    std::lock_guard lock(control_);
    if (running_.load()) return false;
    // A thread stopped from its own callback has been cancelled and is ending.
    JoinThread();
    callback_ = std::move(callback);
    // Begin clears the cancelled flag, so it must follow the join; earlier, a thread still ending
    // could miss its cancellation and go on ticking.
    source_->Begin(std::chrono::milliseconds(periodMs));
    // Set before the thread exists, so that a Stop from the first callback is not overwritten by a
    // late true.
    running_.store(true);
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "mmtimer");
        tCurrentTimer = this;
        while (source_->WaitForTick()) {
            // Counted before the call, so the callback finds its own tick included in Ticks().
            ticks_.fetch_add(1, std::memory_order_relaxed);
            callback_();
        }
        tCurrentTimer = nullptr;
    });
    return true;
}

void PeriodicTimer::Stop()
{
    // control_ is not taken on this path, since a Stop on another thread may hold it while waiting
    // for this thread to end.
    if (OnTimerThread()) {
        running_.store(false);
        source_->Cancel();
        return;
    }
    std::lock_guard lock(control_);
    running_.store(false);
    source_->Cancel();
    JoinThread();
}

} // namespace platform
