#pragma once
// A hold of a lock that its holder keeps alive, on the holder's stack: what a
// component method takes on its own component's lock. The audio road takes
// some twenty of these a buffer; a hold from the lock's ReadLock/WriteLock
// costs a pooled section, a reference on the section and one on the lock,
// and two virtual calls more. Here a lock that is one plain lock
// (IGKLock::SingleLock) is held by a section on the stack that takes no
// reference: the component holds its lock for as long as it lives, and it
// lives through its own methods (it is freed only after its stop lock has
// seen the threads inside it out). Any other lock (a filter's paired lock)
// is held by the section its ReadLock/WriteLock returns.
//
// Same holds, trace events and give-up rules as ReadLock/WriteLock: a hold
// that gives up (another thread's stop lock is wanted or held) is given back
// at once, as WriteLock drops the section it returns nil for.

#include <optional>

#include "framework/locks/lock.h"

template <bool AWrite>
class TGKKeptLockHold {
public:
    explicit TGKKeptLockHold(IGKLock& ALock)
    {
        if (TGKLock* single = ALock.SingleLock()) {
            FHere.emplace(single, nullptr, TGKLockKeptByHolder{});
            if (!FHere->Locked()) FHere.reset();
        } else {
            FSection = AWrite ? ALock.WriteLock() : ALock.ReadLock();
        }
    }
    TGKKeptLockHold(const TGKKeptLockHold&) = delete;
    TGKKeptLockHold& operator=(const TGKKeptLockHold&) = delete;

    // Began as a real hold: what a non-nil ReadLock/WriteLock says.
    bool Locked() const { return FHere || FSection; }
    // A real hold that this thread still has (RQSectionHeld of the section
    // WriteLock returns): false once a delivery in between gave the holds
    // back and a stop took the lock meanwhile.
    bool Held() const { return FHere ? FHere->Held() : FSection && FSection->Held(); }

private:
    using Section = std::conditional_t<AWrite, TGKSimpleWriteLockSection, TGKSimpleReadLockSection>;
    std::optional<Section> FHere;
    platform::Ref<IGKLockSection> FSection;
};

using TGKKeptWriteHold = TGKKeptLockHold<true>;
using TGKKeptReadHold = TGKKeptLockHold<false>;
