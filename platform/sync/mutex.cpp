/*
 * Ownership is a thread id and a count guarded by mutex_; Acquire sleeps on released_ until the id
 * is 0 or time runs out, and the last Release clears it and wakes one waiter.
 */
#include "platform/sync/mutex.h"

#include "platform/sync/wait.h"

namespace platform {

Mutex::Mutex(bool initialOwner)
{
    if (initialOwner) {
        owner_ = GetCurrentThreadId();
        count_ = 1;
    }
}

bool Mutex::Acquire(std::uint32_t milliseconds)
{
    const ThreadId me = GetCurrentThreadId();
    std::unique_lock lock(mutex_);
    // Checked before the wait, since an owner waiting for owner_ to become 0 would wait for
    // itself.
    if (owner_ == me) {
        ++count_;
        return true;
    }
    if (!WaitFor(released_, lock, milliseconds, [this] { return owner_ == 0; })) return false;
    owner_ = me;
    count_ = 1;
    return true;
}

bool Mutex::Release()
{
    std::lock_guard lock(mutex_);
    if (owner_ != GetCurrentThreadId()) return false;
    if (--count_ == 0) {
        owner_ = 0;
        released_.notify_one();
    }
    return true;
}

int Mutex::RecursionCount() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

ThreadId Mutex::Owner() const
{
    std::lock_guard lock(mutex_);
    return owner_;
}

} // namespace platform
