#pragma once
// A recursive critical section: the owning thread may enter again, and only its
// last Leave frees the section for other threads. It has the same ownership
// rules as the kernel mutex, without time-outs.

#include <atomic>
#include <mutex>

#include "platform/base/ref.h"
#include "platform/sync/thread_id.h"

namespace platform {

// Sections guard a few fields for a moment, many times per delivered buffer
// (time stamps, queues, hook lists): entering a free section takes the plain
// mutex once and leaving it releases it once, with no wait of its own.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter()
    {
        const ThreadId me = GetCurrentThreadId();
        if (EnteredAgain(me)) return;
        mutex_.lock();
        Own(me);
    }
    bool TryEnter()
    {
        const ThreadId me = GetCurrentThreadId();
        if (EnteredAgain(me)) return true;
        if (!mutex_.try_lock()) return false;
        Own(me);
        return true;
    }
    // Leave by a thread that does not own the section is ignored.
    void Leave()
    {
        if (owner_.load(std::memory_order_relaxed) != GetCurrentThreadId()) return;
        const int count = count_.load(std::memory_order_relaxed) - 1;
        count_.store(count, std::memory_order_relaxed);
        if (count > 0) return;
        owner_.store(0, std::memory_order_relaxed);
        mutex_.unlock();
    }

    ThreadId OwningThread() const { return owner_.load(std::memory_order_relaxed); }
    int RecursionCount() const { return count_.load(std::memory_order_relaxed); }

private:
    // The owner's nested entries are counted without the mutex: only the
    // owner moves ownership away from itself, and another thread becomes
    // owner only with the mutex, so a thread that reads itself as the owner
    // is the owner until it leaves.
    bool EnteredAgain(ThreadId me)
    {
        if (owner_.load(std::memory_order_relaxed) != me) return false;
        count_.store(count_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return true;
    }
    void Own(ThreadId me)
    {
        count_.store(1, std::memory_order_relaxed);
        owner_.store(me, std::memory_order_relaxed);
    }

    std::mutex mutex_;
    std::atomic<ThreadId> owner_{0};
    std::atomic<int> count_{0};
};

// A counted hold: the section is entered when the hold is made and left when
// the last reference to it goes.
class CriticalSectionHold : public virtual RefCounted {
public:
    explicit CriticalSectionHold(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~CriticalSectionHold() override { section_.Leave(); }

private:
    CriticalSection& section_;
};

// Holds any section with Enter and Leave for the life of one block.
template <class Section>
class ScopedEnter {
public:
    explicit ScopedEnter(Section& section) : section_(section) { section_.Enter(); }
    ~ScopedEnter() { section_.Leave(); }
    ScopedEnter(const ScopedEnter&) = delete;
    ScopedEnter& operator=(const ScopedEnter&) = delete;

private:
    Section& section_;
};

// The plain scoped form for code inside this layer and the framework.
using CriticalSectionGuard = ScopedEnter<CriticalSection>;

} // namespace platform
