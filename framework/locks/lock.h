#pragma once
// The lock under every pin, pin list, dispatcher and component: recursive,
// exclusive and owned by one thread, taken only through counted sections whose
// last release ends the hold. A read lock is the same exclusive hold as a write
// lock.
//
// A stop lock lets one thread (in practice the main thread stopping or freeing
// a component) take a lock whose worker thread is still busy: from the moment
// it is wanted until it is released, every other thread that does not already
// own the lock gets a give-up hold at once instead of waiting (TGKLock's own
// ReadLock/WriteLock then return nil and the caller skips its work), while the
// owner keeps taking it recursively and finishes. The stopper gets the lock
// when the owner's last hold ends.
//
// An unlock section gives back every hold the calling thread has on the lock
// and takes them back when it ends, optionally after taking another lock first,
// so that callers keep a fixed lock order.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/locks/section_pool.h"
#include "platform/base/guid.h"
#include "platform/base/ref.h"
#include "platform/sync/thread_id.h"

class TGKLock;

// A held state; it ends when its last reference is released.
class IGKLockSection : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x01621A5C, 0x9936, 0x4BEB, {0xBF, 0x6F, 0x5D, 0x67, 0x54, 0xE6, 0x57, 0x86}};

    // False for a section that gave up instead of taking its lock, and for
    // one whose hold became a give-up hold later (asked on every delivery
    // and after every broadcast: a virtual call, not a type test).
    virtual bool Held() const { return true; }
};

class IGKLock : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x66C8D1BF, 0xFA12, 0x48E8, {0xB0, 0xC9, 0x60, 0xA6, 0x52, 0xFA, 0x80, 0xD9}};

    virtual platform::Ref<IGKLockSection> ReadLock() = 0;
    virtual platform::Ref<IGKLockSection> WriteLock() = 0;
    virtual platform::Ref<IGKLockSection> StopLock() = 0;
    virtual platform::Ref<IGKLockSection> UnlockAll() = 0;
    // Like UnlockAll, but when the section ends AFirstLock is taken before this
    // lock is re-taken and released right after.
    virtual platform::Ref<IGKLockSection> UnlockAllLockInOrder(const platform::Ref<IGKLock>& AFirstLock) = 0;
    virtual TGKLock* Instance() = 0;
    // The one lock whose sections this lock's sections are, exactly; nil when
    // this lock is more than one (a pair) or does more.
    virtual TGKLock* SingleLock() { return nullptr; }
};

// Sections come from the section pool: a delivery takes several.
class TGKLockSection : public IGKLockSection, public TGKPooledObject {};

// Tells a section on the stack that its holder keeps the lock alive for the
// section's life (a pin holding its own lock): the section then takes no
// reference, two atomic operations fewer.
struct TGKLockKeptByHolder {};

class TGKSimpleLockSection : public TGKLockSection {
protected:
    explicit TGKSimpleLockSection(TGKLock* AOwner);
    TGKSimpleLockSection(TGKLock* AOwner, TGKLockKeptByHolder) : FOwner(AOwner) {}

    platform::Ref<IGKLock> FOwnerIntf; // keeps the lock alive as long as the section, unless its holder does
    TGKLock* FOwner;
};

// A read or write hold, or a give-up hold when Locked() is false. A section
// built with a slave lock gives back the calling thread's holds of the slave
// once it has waited 210 ms, and takes them back only after this lock is
// released again.
//
// A real hold can become a give-up hold while the section lives: its thread
// gives all its holds back for a while (an unlock section, as a source pin
// does around every delivery), another thread's stop lock is wanted or taken
// meanwhile, and the holds come back as give-up holds, because waiting for
// the lock then could deadlock with the stopper. Held() tells the holder: it
// is true only while the section's thread still owns the lock, so a sender
// asks it after each broadcast and stops touching what the lock guards.
class TGKAccessLockSection : public TGKSimpleLockSection {
public:
    // How the section began: a real hold or a give-up hold.
    bool Locked() const { return FLocked; }
    // A real hold that the section's thread still has.
    bool Held() const override;

protected:
    // The two kinds differ only in the trace codes they report.
    TGKAccessLockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& ASlaveLock, bool AWrite);
    TGKAccessLockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& ASlaveLock, bool AWrite, TGKLockKeptByHolder);
    ~TGKAccessLockSection() override;

private:
    void Take(const platform::Ref<IGKLock>& ASlaveLock);

    platform::Ref<IGKLockSection> FUnlockSection; // released after the lock, so the slave is re-taken last
    bool FLocked = false;
    const bool FWrite;
    const platform::ThreadId FThread; // the thread the hold belongs to
};

class TGKSimpleReadLockSection final : public TGKAccessLockSection {
public:
    TGKSimpleReadLockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& ASlaveLock)
        : TGKAccessLockSection(AOwner, ASlaveLock, false)
    {}
    TGKSimpleReadLockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& ASlaveLock, TGKLockKeptByHolder AKept)
        : TGKAccessLockSection(AOwner, ASlaveLock, false, AKept)
    {}
};

class TGKSimpleWriteLockSection final : public TGKAccessLockSection {
public:
    TGKSimpleWriteLockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& ASlaveLock)
        : TGKAccessLockSection(AOwner, ASlaveLock, true)
    {}
    TGKSimpleWriteLockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& ASlaveLock, TGKLockKeptByHolder AKept)
        : TGKAccessLockSection(AOwner, ASlaveLock, true, AKept)
    {}
};

class TGKSimpleStopLockSection final : public TGKSimpleLockSection {
public:
    explicit TGKSimpleStopLockSection(TGKLock* AOwner);
    ~TGKSimpleStopLockSection() override;
};

class TGKSimpleUnlockSection final : public TGKSimpleLockSection {
public:
    TGKSimpleUnlockSection(TGKLock* AOwner, const platform::Ref<IGKLock>& AFirstLock);
    ~TGKSimpleUnlockSection() override;

private:
    std::int32_t FCountLocks = 0;
    platform::Ref<IGKLock> FFirstLockIntf;
};

// A snapshot of a lock's bookkeeping, for diagnostics and tests.
struct TGKLockCounts {
    platform::ThreadId OwningThread = 0; // 0: nobody owns the lock
    std::int32_t CountLocks = 0;         // real holds of the owner
    std::int32_t InStopCount = 0;        // stop locks wanted or held
    std::int32_t GiveUpHolds = 0;        // give-up holds of all threads
};

class TGKLock final : public IGKLock {
public:
    TGKLock();
    ~TGKLock() override;

    static platform::Ref<TGKLock> Create() { return platform::Ref<TGKLock>(new TGKLock); }

    // nil when the caller gave up (another thread's stop lock is wanted or held).
    platform::Ref<IGKLockSection> ReadLock() override;
    platform::Ref<IGKLockSection> WriteLock() override;
    // Waits without limit; never nil.
    platform::Ref<IGKLockSection> StopLock() override;
    platform::Ref<IGKLockSection> UnlockAll() override;
    platform::Ref<IGKLockSection> UnlockAllLockInOrder(const platform::Ref<IGKLock>& AFirstLock) override;
    TGKLock* Instance() override { return this; }
    TGKLock* SingleLock() override { return this; }

    // The sections behind ReadLock / WriteLock, never nil, optionally with a
    // slave lock: what pins and pin lists build on their own lock with their
    // owner component's lock as slave.
    platform::Ref<TGKAccessLockSection> ReadSection(const platform::Ref<IGKLock>& ASlaveLock = nullptr);
    platform::Ref<TGKAccessLockSection> WriteSection(const platform::Ref<IGKLock>& ASlaveLock = nullptr);

    TGKLockCounts GetCounts() const;

    // Whether another thread's stop lock is wanted or held: what turns the
    // calling thread's next hold into a give-up hold. Costs one atomic read
    // while no stop lock is wanted at all (a sender asks it between results).
    bool StoppedByOther() const;

private:
    friend class TGKAccessLockSection;
    friend class TGKSimpleStopLockSection;
    friend class TGKSimpleUnlockSection;

    // Holds of one thread that the lock must tell apart from the owner's.
    struct ThreadHolds {
        platform::ThreadId Thread;
        std::int32_t GiveUps; // give-up holds not yet taken back
        std::int32_t Stops;   // stop locks of this thread wanted or held
    };

    // True with a real hold; false with a give-up hold.
    bool Acquire(platform::ThreadId me, const platform::Ref<IGKLock>& ASlaveLock,
                 platform::Ref<IGKLockSection>& AUnlockSection);
    void Unlock(platform::ThreadId me, bool ALocked);
    // Exact for the asking thread without FIntLockSection (see below).
    bool OwnedBy(platform::ThreadId AThread) const { return FOwningThread.load(std::memory_order_relaxed) == AThread; }
    // The caller holds FIntLockSection.
    bool Idle() const { return FOwningThread.load(std::memory_order_seq_cst) == 0; }
    void AcquireForStop();
    void ReleaseStop();
    std::int32_t SaveForUnlock();
    void RestoreCounts(std::int32_t ALocks);

    // Helpers; the caller holds FIntLockSection.
    std::int32_t OtherStops(platform::ThreadId AThread) const;
    ThreadHolds& HoldsOf(platform::ThreadId AThread);
    void TakeBackGiveUp(platform::ThreadId AThread);
    void DropIfIdle(platform::ThreadId AThread);
    // Makes AThread the owner with ACount holds when the lock is free; false
    // when another thread owns it.
    bool TryOwn(platform::ThreadId AThread, std::int32_t ACount);
    // The owner lets the lock go without FIntLockSection, waking the waiters.
    void LetGo();
    void Free();

    // Guards the fields below but the owner and the counts; held only for
    // bookkeeping, never while a waiter sleeps (the condition variable gives
    // it up). Waiting on a condition that release signals hands the lock over
    // in microseconds.
    //
    // The owner's nested holds are counted without it: only the owning
    // thread moves FOwningThread away from itself, and another thread makes
    // itself owner only of a free lock (one exchange), so a thread that reads
    // itself as the owner is the owner until it lets go. A delivery takes and
    // ends several nested sections per buffer; they cost two atomic
    // operations each. While no stop is wanted, a free lock is also taken and
    // given back without it (a delivery takes some twenty locks a buffer):
    // the owner is then exchanged once each way, and the waiters, which count
    // themselves before they test the owner, are woken only when there are some.
    mutable std::mutex FIntLockSection;
    std::condition_variable FReleased;        // ownership ended, or a stop became wanted
    std::atomic<std::int32_t> FWaiters{0};    // changed under FIntLockSection
    std::atomic<std::int32_t> FCountLocks{0}; // changed by the owner only
    // Changed under FIntLockSection; read without it by StoppedByOther's
    // first test and before a free lock is taken without the section.
    std::atomic<std::int32_t> FInStopCount{0};
    std::atomic<platform::ThreadId> FOwningThread{0}; // 0: free
    std::vector<ThreadHolds> FThreadHolds;            // threads with give-up holds or stop locks
};
