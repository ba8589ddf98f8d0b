/*
 * Set raises a flag under the mutex, and Wait sleeps until it sees the flag or times out.
 */
#include "platform/sync/event.h"

namespace platform {

void Event::Set()
{
    std::lock_guard lock(mutex_);
    signaled_ = true;
    if (manual_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::Reset()
{
    std::lock_guard lock(mutex_);
    signaled_ = false;
}

bool Event::IsSet() const
{
    std::lock_guard lock(mutex_);
    return signaled_;
}

WaitResult Event::Wait(std::uint32_t milliseconds)
{
    std::unique_lock lock(mutex_);
    if (!WaitFor(cv_, lock, milliseconds, [this] { return signaled_; })) return WaitResult::Timeout;
    // Cleared under the lock that saw it set, so a second waiter cannot pass on the same Set.
    if (!manual_) signaled_ = false;
    return WaitResult::Signaled;
}

} // namespace platform
