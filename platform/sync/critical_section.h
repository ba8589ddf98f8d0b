#pragma once
// A recursive critical section: the owning thread may enter again, and only its
// last Leave frees the section for other threads. It has the same ownership
// rules as the kernel mutex, without time-outs.

#include "platform/base/ref.h"
#include "platform/sync/mutex.h"

namespace platform {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { mutex_.Acquire(INFINITE); }
    bool TryEnter() { return mutex_.Acquire(0); }
    // Leave by a thread that does not own the section is ignored.
    void Leave() { mutex_.Release(); }

    ThreadId OwningThread() const { return mutex_.Owner(); }
    int RecursionCount() const { return mutex_.RecursionCount(); }

private:
    Mutex mutex_;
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
