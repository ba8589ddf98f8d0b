#include "framework/locks/lock.h"

#include <algorithm>
#include <chrono>

#include "framework/locks/lock_trace.h"

using platform::GetCurrentThreadId;
using platform::Ref;
using platform::ThreadId;

namespace {

// A waiter's tries last 1, 2, ..., 20 ms and then 20 ms each; after the
// twentieth failed try (210 ms in all) it gives back its holds of the slave
// lock, so that a thread waiting long for a pin does not keep the pin's owner
// component from others meanwhile.
constexpr int kFirstTryMs = 1;
constexpr int kLongestTryMs = 20;

} // namespace

// ---- sections ---------------------------------------------------------------

TGKSimpleLockSection::TGKSimpleLockSection(TGKLock* AOwner) : FOwnerIntf(AOwner), FOwner(AOwner) {}

TGKAccessLockSection::TGKAccessLockSection(TGKLock* AOwner, const Ref<IGKLock>& ASlaveLock, bool AWrite)
    : TGKSimpleLockSection(AOwner), FWrite(AWrite), FThread(GetCurrentThreadId())
{
    Take(ASlaveLock);
}

TGKAccessLockSection::TGKAccessLockSection(TGKLock* AOwner, const Ref<IGKLock>& ASlaveLock, bool AWrite,
                                           TGKLockKeptByHolder AKept)
    : TGKSimpleLockSection(AOwner, AKept), FWrite(AWrite), FThread(GetCurrentThreadId())
{
    Take(ASlaveLock);
}

void TGKAccessLockSection::Take(const Ref<IGKLock>& ASlaveLock)
{
    TraceLockEvent(FOwner, this, FWrite ? ltWriteAcquiring : ltReadAcquiring, FThread);
    FLocked = FOwner->Acquire(FThread, ASlaveLock, FUnlockSection);
    TraceLockEvent(FOwner, this, FWrite ? ltWriteAcquired : ltReadAcquired, FThread);
}

bool TGKAccessLockSection::Held() const
{
    // A hold that came back as a give-up hold leaves its thread without
    // ownership; every other real hold keeps it (only the owner moves
    // ownership away from itself, so this is exact on the holder's thread).
    return FLocked && FOwner->OwnedBy(FThread);
}

TGKAccessLockSection::~TGKAccessLockSection()
{
    const ThreadId me = GetCurrentThreadId();
    TraceLockEvent(FOwner, this, FWrite ? ltWriteReleasing : ltReadReleasing, me);
    FOwner->Unlock(me, FLocked);
    TraceLockEvent(FOwner, this, FWrite ? ltWriteReleased : ltReadReleased, me);
    // FUnlockSection goes next (members end in reverse order), re-taking the
    // slave lock only now that this lock is free.
}

TGKSimpleStopLockSection::TGKSimpleStopLockSection(TGKLock* AOwner) : TGKSimpleLockSection(AOwner)
{
    const ThreadId me = GetCurrentThreadId();
    TraceLockEvent(FOwner, this, ltStopAcquiring, me);
    FOwner->AcquireForStop();
    TraceLockEvent(FOwner, this, ltStopAcquired, me);
}

TGKSimpleStopLockSection::~TGKSimpleStopLockSection()
{
    const ThreadId me = GetCurrentThreadId();
    TraceLockEvent(FOwner, this, ltStopReleasing, me);
    FOwner->ReleaseStop();
    TraceLockEvent(FOwner, this, ltStopReleased, me);
}

TGKSimpleUnlockSection::TGKSimpleUnlockSection(TGKLock* AOwner, const Ref<IGKLock>& AFirstLock)
    : TGKSimpleLockSection(AOwner), FFirstLockIntf(AFirstLock)
{
    const ThreadId me = GetCurrentThreadId();
    TraceLockEvent(FOwner, this, ltUnlockSaving, me);
    FCountLocks = FOwner->SaveForUnlock();
    TraceLockEvent(FOwner, this, ltUnlockSaved, me);
}

TGKSimpleUnlockSection::~TGKSimpleUnlockSection()
{
    const ThreadId me = GetCurrentThreadId();
    TraceLockEvent(FOwner, this, ltUnlockRestoring, me);
    // The first lock is held only while this one is re-taken: that is what
    // keeps the order first lock, then this lock.
    Ref<IGKLockSection> first;
    if (FFirstLockIntf) first = FFirstLockIntf->WriteLock();
    FOwner->RestoreCounts(FCountLocks);
    TraceLockEvent(FOwner, this, ltUnlockRestored, me);
}

// ---- the lock ---------------------------------------------------------------

TGKLock::TGKLock() { TraceLockEvent(this, nullptr, ltLockCreated, GetCurrentThreadId()); }

TGKLock::~TGKLock() { TraceLockEvent(this, nullptr, ltLockDestroyed, GetCurrentThreadId()); }

Ref<IGKLockSection> TGKLock::ReadLock()
{
    Ref<TGKAccessLockSection> section = ReadSection();
    if (!section->Locked()) return nullptr; // dropping it takes the give-up hold back
    return section;
}

Ref<IGKLockSection> TGKLock::WriteLock()
{
    Ref<TGKAccessLockSection> section = WriteSection();
    if (!section->Locked()) return nullptr;
    return section;
}

Ref<IGKLockSection> TGKLock::StopLock() { return Ref<IGKLockSection>(new TGKSimpleStopLockSection(this)); }

Ref<IGKLockSection> TGKLock::UnlockAll() { return Ref<IGKLockSection>(new TGKSimpleUnlockSection(this, nullptr)); }

Ref<IGKLockSection> TGKLock::UnlockAllLockInOrder(const Ref<IGKLock>& AFirstLock)
{
    return Ref<IGKLockSection>(new TGKSimpleUnlockSection(this, AFirstLock));
}

Ref<TGKAccessLockSection> TGKLock::ReadSection(const Ref<IGKLock>& ASlaveLock)
{
    return Ref<TGKAccessLockSection>(new TGKSimpleReadLockSection(this, ASlaveLock));
}

Ref<TGKAccessLockSection> TGKLock::WriteSection(const Ref<IGKLock>& ASlaveLock)
{
    return Ref<TGKAccessLockSection>(new TGKSimpleWriteLockSection(this, ASlaveLock));
}

TGKLockCounts TGKLock::GetCounts() const
{
    std::lock_guard guard(FIntLockSection);
    TGKLockCounts counts;
    counts.OwningThread = FOwningThread.load(std::memory_order_relaxed);
    counts.CountLocks = FCountLocks.load(std::memory_order_relaxed);
    counts.InStopCount = FInStopCount.load(std::memory_order_relaxed);
    for (const ThreadHolds& h : FThreadHolds)
        counts.GiveUpHolds += h.GiveUps;
    return counts;
}

bool TGKLock::StoppedByOther() const
{
    // A stop wanted just now may be missed, as it would be by a hold taken
    // just before it.
    if (FInStopCount.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard guard(FIntLockSection);
    return OtherStops(GetCurrentThreadId()) > 0;
}

bool TGKLock::Acquire(ThreadId me, const Ref<IGKLock>& ASlaveLock, Ref<IGKLockSection>& AUnlockSection)
{
    // The owner takes it again without waiting, also while a stop is wanted:
    // it has to finish for the stopper to get the lock.
    if (OwnedBy(me)) {
        FCountLocks.store(FCountLocks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return true;
    }
    // A free lock while no stop is wanted is taken without the section: one
    // exchange of the owner. A stop wanted after the test finds the lock
    // owned (and waits for it) or owns it first (and this thread waits).
    if (FInStopCount.load(std::memory_order_seq_cst) == 0 && TryOwn(me, 1)) return true;
    std::unique_lock guard(FIntLockSection);
    int tryMs = kFirstTryMs;
    std::chrono::steady_clock::time_point deadline{}; // read from the clock only when it has to wait
    for (;;) {
        // Given up even when the lock is free at this moment, so that the
        // stopping thread gets it.
        if (OtherStops(me) > 0) {
            ++HoldsOf(me).GiveUps;
            return false;
        }
        if (TryOwn(me, 1)) return true;
        if (deadline == std::chrono::steady_clock::time_point{})
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(tryMs);
        FWaiters.fetch_add(1, std::memory_order_seq_cst);
        const bool woken = FReleased.wait_until(guard, deadline, [&] { return Idle() || OtherStops(me) > 0; });
        FWaiters.fetch_sub(1, std::memory_order_relaxed);
        if (woken) continue;
        if (tryMs < kLongestTryMs) {
            ++tryMs;
        } else if (ASlaveLock && !AUnlockSection) {
            // The slave is another lock: never touch it under this lock's section.
            guard.unlock();
            AUnlockSection = ASlaveLock->UnlockAll();
            guard.lock();
        }
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(tryMs);
    }
}

void TGKLock::Unlock(ThreadId me, bool ALocked)
{
    // A give-up hold is taken back from the thread's own give-up count, never
    // from the owner's holds, so the owner's last real section ends ownership.
    if (ALocked && OwnedBy(me)) {
        const std::int32_t count = FCountLocks.load(std::memory_order_relaxed);
        if (count > 1) {
            FCountLocks.store(count - 1, std::memory_order_relaxed);
            return;
        }
        FCountLocks.store(0, std::memory_order_relaxed);
        LetGo();
        return;
    }
    std::lock_guard guard(FIntLockSection);
    // A real section whose hold became a give-up hold while an unlock section
    // of this thread was open (another thread's stop took the lock meanwhile).
    TakeBackGiveUp(me);
}

void TGKLock::AcquireForStop()
{
    const ThreadId me = GetCurrentThreadId();
    std::unique_lock guard(FIntLockSection);
    // Before the owner is tested: from here on no thread takes the free lock
    // without the section.
    FInStopCount.fetch_add(1, std::memory_order_seq_cst);
    ++HoldsOf(me).Stops;
    if (FWaiters.load(std::memory_order_relaxed) > 0) FReleased.notify_all(); // waiters of other threads give up now
    if (OwnedBy(me)) {
        FCountLocks.store(FCountLocks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return;
    }
    FWaiters.fetch_add(1, std::memory_order_seq_cst);
    // A thread that found no stop wanted just before may still take the
    // free lock first: then this one waits for it again.
    FReleased.wait(guard, [&] { return TryOwn(me, 1); });
    FWaiters.fetch_sub(1, std::memory_order_relaxed);
}

void TGKLock::ReleaseStop()
{
    const ThreadId me = GetCurrentThreadId();
    std::lock_guard guard(FIntLockSection);
    FInStopCount.fetch_sub(1, std::memory_order_seq_cst);
    --HoldsOf(me).Stops;
    if (OwnedBy(me)) {
        const std::int32_t count = FCountLocks.load(std::memory_order_relaxed) - 1;
        FCountLocks.store(count, std::memory_order_relaxed);
        if (count == 0) Free();
    } else {
        TakeBackGiveUp(me);
    }
    DropIfIdle(me);
}

std::int32_t TGKLock::SaveForUnlock()
{
    const ThreadId me = GetCurrentThreadId();
    // Another thread's ownership (or nobody's) leaves nothing of ours to give back.
    if (!OwnedBy(me)) return 0;
    const std::int32_t saved = FCountLocks.load(std::memory_order_relaxed);
    FCountLocks.store(0, std::memory_order_relaxed);
    LetGo();
    return saved;
}

void TGKLock::RestoreCounts(std::int32_t ALocks)
{
    if (ALocks == 0) return;
    const ThreadId me = GetCurrentThreadId();
    // As Acquire: a free lock while no stop is wanted is taken back at once.
    if (!OwnedBy(me) && FInStopCount.load(std::memory_order_seq_cst) == 0 && TryOwn(me, ALocks)) return;
    std::unique_lock guard(FIntLockSection);
    for (;;) {
        if (OwnedBy(me)) { // taken again inside the unlock section and still held
            FCountLocks.store(FCountLocks.load(std::memory_order_relaxed) + ALocks, std::memory_order_relaxed);
            return;
        }
        // Waiting here could deadlock with the stopper, which may be waiting
        // for this very thread; the holds become give-up holds instead, and
        // the sections that stand for them take them back when they end.
        if (OtherStops(me) > 0) {
            HoldsOf(me).GiveUps += ALocks;
            return;
        }
        if (TryOwn(me, ALocks)) return;
        FWaiters.fetch_add(1, std::memory_order_seq_cst);
        FReleased.wait(guard, [&] { return Idle() || OtherStops(me) > 0; });
        FWaiters.fetch_sub(1, std::memory_order_relaxed);
    }
}

std::int32_t TGKLock::OtherStops(ThreadId AThread) const
{
    const std::int32_t stops = FInStopCount.load(std::memory_order_relaxed);
    if (stops == 0) return 0;
    for (const ThreadHolds& h : FThreadHolds)
        if (h.Thread == AThread) return stops - h.Stops;
    return stops;
}

TGKLock::ThreadHolds& TGKLock::HoldsOf(ThreadId AThread)
{
    for (ThreadHolds& h : FThreadHolds)
        if (h.Thread == AThread) return h;
    FThreadHolds.push_back(ThreadHolds{AThread, 0, 0});
    return FThreadHolds.back();
}

void TGKLock::TakeBackGiveUp(ThreadId AThread)
{
    for (ThreadHolds& h : FThreadHolds)
        if (h.Thread == AThread && h.GiveUps > 0) {
            --h.GiveUps;
            break;
        }
    DropIfIdle(AThread);
}

void TGKLock::DropIfIdle(ThreadId AThread)
{
    FThreadHolds.erase(
        std::remove_if(FThreadHolds.begin(), FThreadHolds.end(),
                       [&](const ThreadHolds& h) { return h.Thread == AThread && h.GiveUps == 0 && h.Stops == 0; }),
        FThreadHolds.end());
}

bool TGKLock::TryOwn(ThreadId AThread, std::int32_t ACount)
{
    ThreadId none = 0;
    if (!FOwningThread.compare_exchange_strong(none, AThread, std::memory_order_seq_cst)) return false;
    FCountLocks.store(ACount, std::memory_order_relaxed);
    return true;
}

void TGKLock::LetGo()
{
    // A waiter counts itself before it tests the owner, so one of the two
    // sees the other.
    FOwningThread.store(0, std::memory_order_seq_cst);
    if (FWaiters.load(std::memory_order_seq_cst) > 0) {
        std::lock_guard guard(FIntLockSection);
        FReleased.notify_all();
    }
}

void TGKLock::Free()
{
    FOwningThread.store(0, std::memory_order_seq_cst);
    if (FWaiters.load(std::memory_order_relaxed) > 0) FReleased.notify_all();
}
