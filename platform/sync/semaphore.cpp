#include "platform/sync/semaphore.h"

#include "platform/sync/wait.h"

namespace platform {

Semaphore::Semaphore(std::int32_t initialCount, std::int32_t maximumCount)
    : count_(initialCount), maximum_(maximumCount)
{
    if (maximumCount < 1 || initialCount < 0 || initialCount > maximumCount)
        throw std::invalid_argument("semaphore counts out of range");
}

bool Semaphore::Release(std::int32_t count, std::int32_t* previous)
{
    {
        std::lock_guard lock(mutex_);
        if (count < 1 || count > maximum_ - count_) return false;
        if (previous) *previous = count_;
        count_ += count;
    }
    // Woken once the mutex is free: a waiter woken while it is held runs only
    // to wait for it again, a second sleep and wake-up per release. A waiter
    // checks the count under the mutex before it sleeps, so none misses this.
    if (count == 1)
        available_.notify_one();
    else
        available_.notify_all();
    return true;
}

bool Semaphore::Wait(std::uint32_t milliseconds)
{
    std::unique_lock lock(mutex_);
    if (!WaitFor(available_, lock, milliseconds, [this] { return count_ > 0; })) return false;
    --count_;
    return true;
}

std::int32_t Semaphore::Count() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

} // namespace platform
