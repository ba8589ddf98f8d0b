/*
 * Keeps an owner id and a nesting count under a mutex held only within each call; Enter sleeps
 * until the owner is 0, which the last Leave sets before waking one waiter.
 */
#include "platform/sync/critical_section.h"

namespace platform {

void CriticalSection::Enter()
{
    const ThreadId me = GetCurrentThreadId();
    std::unique_lock lock(mutex_);
    if (owner_ == me) {
        ++count_;
        return;
    }
    released_.wait(lock, [this] { return owner_ == 0; });
    owner_ = me;
    count_ = 1;
}

bool CriticalSection::TryEnter()
{
    const ThreadId me = GetCurrentThreadId();
    std::lock_guard lock(mutex_);
    if (owner_ == me) {
        ++count_;
        return true;
    }
    if (owner_ != 0) return false;
    owner_ = me;
    count_ = 1;
    return true;
}

void CriticalSection::Leave()
{
    std::lock_guard lock(mutex_);
    if (owner_ != GetCurrentThreadId()) return;
    // After two Enters, the first Leave takes count_ from 2 to 1 and wakes nobody; the second
    // frees the section.
    if (--count_ == 0) {
        owner_ = 0;
        released_.notify_one();
    }
}

ThreadId CriticalSection::OwningThread() const
{
    std::lock_guard lock(mutex_);
    return owner_;
}

int CriticalSection::RecursionCount() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

} // namespace platform
