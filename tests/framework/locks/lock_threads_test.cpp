// test-labels: threads
// The lock between threads: waiting, stop locks and give-up holds, the slave
// lock given back after 210 ms, unlock sections of owners and non-owners, and
// sections that say whether their thread still holds the lock, and the holds
// a component method keeps on its own lock.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <tuple>

#include "framework/locks/lock.h"
#include "framework/locks/lock_hold.h"
#include "tests/framework/actor.h"

using platform::Ref;
using namespace std::chrono_literals;

namespace {

std::tuple<platform::ThreadId, int, int, int> CountsOf(TGKLock& lock)
{
    const TGKLockCounts c = lock.GetCounts();
    return {c.OwningThread, c.CountLocks, c.InStopCount, c.GiveUpHolds};
}

bool StopWanted(TGKLock& lock) { return lock.GetCounts().InStopCount > 0; }

} // namespace

TEST(LockThreads, OtherThreadWaitsUntilTheOwnersLastRelease)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor a, b;
    Ref<IGKLockSection> a1, a2, b1;
    a.Run([&] {
        a1 = lock->WriteLock();
        a2 = lock->ReadLock();
    });
    auto bTakes = b.Post([&] { b1 = lock->WriteLock(); });
    a.Run([&] { a2.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(a.Id(), 1, 0, 0)) << "B cannot have it while A holds once more";
    EXPECT_FALSE(IsDone(bTakes));
    a.Run([&] { a1.reset(); });
    bTakes.get();
    EXPECT_TRUE(b1);
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(b.Id(), 1, 0, 0));
    b.Run([&] { b1.reset(); });
}

TEST(LockThreads, OwnerRelocksWhileAnotherThreadsStopIsWanted)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, stopper;
    Ref<IGKLockSection> held, nested, stop;
    owner.Run([&] { held = lock->WriteLock(); });
    auto stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
    ASSERT_TRUE(Eventually([&] { return StopWanted(*lock); }));

    owner.Run([&] { nested = lock->WriteLock(); });
    EXPECT_TRUE(nested);
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(owner.Id(), 2, 1, 0));
    owner.Run([&] { nested = lock->ReadLock(); }); // replaces the first nested hold
    EXPECT_TRUE(nested);
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(owner.Id(), 2, 1, 0));

    owner.Run([&] { nested.reset(); });
    EXPECT_FALSE(IsDone(stopTaken));
    EXPECT_EQ(lock->GetCounts().OwningThread, owner.Id()) << "the stopper waits for the owner's last hold";

    owner.Run([&] { held.reset(); });
    stopTaken.get();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 0));
    stopper.Run([&] { stop.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(LockThreads, NonOwnerGivesUpAtOnceWhileAStopIsWanted)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, stopper, other;
    Ref<IGKLockSection> held, stop;
    owner.Run([&] { held = lock->WriteLock(); });
    auto stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
    ASSERT_TRUE(Eventually([&] { return StopWanted(*lock); }));
    const auto before = CountsOf(*lock);

    other.Run([&] {
        EXPECT_FALSE(lock->WriteLock());
        EXPECT_FALSE(lock->ReadLock());
        // The section behind them says it gave up and counts a give-up hold
        // of its own, which its release takes back.
        Ref<TGKAccessLockSection> section = lock->WriteSection();
        EXPECT_FALSE(section->Locked());
        EXPECT_EQ(lock->GetCounts().GiveUpHolds, 1);
        section.reset();
    });
    EXPECT_EQ(CountsOf(*lock), before);

    owner.Run([&] { held.reset(); });
    stopTaken.get();
    stopper.Run([&] { stop.reset(); });
}

TEST(LockThreads, NonOwnerGivesUpEvenWhileTheStoppedLockIsFree)
{
    // The stopper has given its holds back for a while (an unlock section):
    // the lock is free, but another thread still gives up, so the stopper
    // gets it back.
    Ref<TGKLock> lock = TGKLock::Create();
    Actor stopper, other;
    Ref<IGKLockSection> stop, unlock;
    stopper.Run([&] {
        stop = lock->StopLock();
        unlock = lock->UnlockAll();
    });
    const auto before = CountsOf(*lock);
    EXPECT_EQ(before, std::make_tuple(0u, 0, 1, 0));
    other.Run([&] {
        EXPECT_FALSE(lock->WriteLock());
        EXPECT_FALSE(lock->ReadLock());
    });
    EXPECT_EQ(CountsOf(*lock), before);
    stopper.Run([&] { unlock.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 0));
    stopper.Run([&] { stop.reset(); });
    other.Run([&] { EXPECT_TRUE(lock->WriteLock()); });
}

TEST(LockThreads, WaiterGivesUpWhenAStopBecomesWanted)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, waiter, stopper;
    Ref<IGKLockSection> held, got, stop;
    owner.Run([&] { held = lock->WriteLock(); });
    auto waiting = waiter.Post([&] { got = lock->WriteLock(); });
    auto stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
    waiting.get(); // returns without the owner having released anything
    EXPECT_FALSE(got);
    EXPECT_EQ(lock->GetCounts().OwningThread, owner.Id());
    owner.Run([&] { held.reset(); });
    stopTaken.get();
    stopper.Run([&] { stop.reset(); });
}

TEST(LockThreads, StopperGetsTheLockExactlyWhenTheOwnersLastHoldEnds)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, stopper;
    Ref<IGKLockSection> h1, h2, h3, stop;
    owner.Run([&] {
        h1 = lock->WriteLock();
        h2 = lock->WriteLock();
        h3 = lock->StopLock(); // the owner's own stop is one more hold
    });
    auto stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
    ASSERT_TRUE(Eventually([&] { return lock->GetCounts().InStopCount == 2; }));
    for (Ref<IGKLockSection>* h : {&h3, &h2}) {
        owner.Run([&] { h->reset(); });
        EXPECT_FALSE(IsDone(stopTaken));
        EXPECT_EQ(lock->GetCounts().OwningThread, owner.Id());
    }
    owner.Run([&] { h1.reset(); });
    stopTaken.get();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 0));
    stopper.Run([&] { stop.reset(); });
}

TEST(LockThreads, TwoStoppersTakeTheLockOneAfterTheOther)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, s1, s2;
    Ref<IGKLockSection> held, stop1, stop2;
    owner.Run([&] { held = lock->WriteLock(); });
    auto t1 = s1.Post([&] { stop1 = lock->StopLock(); });
    auto t2 = s2.Post([&] { stop2 = lock->StopLock(); });
    ASSERT_TRUE(Eventually([&] { return lock->GetCounts().InStopCount == 2; }));
    owner.Run([&] { held.reset(); });
    ASSERT_TRUE(Eventually([&] { return IsDone(t1) || IsDone(t2); }));
    const bool firstWon = IsDone(t1);
    EXPECT_FALSE(IsDone(firstWon ? t2 : t1)) << "only one stopper at a time";
    (firstWon ? s1 : s2).Run([&] { (firstWon ? stop1 : stop2).reset(); });
    (firstWon ? t2 : t1).get();
    (firstWon ? s2 : s1).Run([&] { (firstWon ? stop2 : stop1).reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(LockThreads, WaiterGivesBackItsSlaveLockAfter210MsAndRetakesItAfterRelease)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Ref<TGKLock> slave = TGKLock::Create();
    Actor owner, waiter, other;
    Ref<IGKLockSection> held, s1, s2, otherSlave;
    Ref<TGKAccessLockSection> section;
    owner.Run([&] { held = lock->WriteLock(); });
    waiter.Run([&] {
        s1 = slave->WriteLock();
        s2 = slave->ReadLock();
    });
    const auto start = std::chrono::steady_clock::now();
    auto waiting = waiter.Post([&] { section = lock->WriteSection(slave); });
    // Another thread waiting for the slave gets it once the waiter has tried
    // for 1 + 2 + ... + 20 ms.
    other.Run([&] { otherSlave = slave->WriteLock(); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 10s);
    EXPECT_FALSE(IsDone(waiting));
    other.Run([&] { otherSlave.reset(); });

    owner.Run([&] { held.reset(); });
    waiting.get();
    ASSERT_TRUE(section->Locked());
    EXPECT_EQ(lock->GetCounts().OwningThread, waiter.Id());
    EXPECT_EQ(CountsOf(*slave), std::make_tuple(0u, 0, 0, 0)) << "the slave stays given back while the lock is held";

    waiter.Run([&] { section.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
    EXPECT_EQ(CountsOf(*slave), std::make_tuple(waiter.Id(), 2, 0, 0)) << "both slave holds are back";
    waiter.Run([&] {
        s2.reset();
        s1.reset();
    });
}

TEST(LockThreads, ShortWaitKeepsTheSlaveLock)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Ref<TGKLock> slave = TGKLock::Create();
    Actor owner, waiter;
    Ref<IGKLockSection> held, s;
    Ref<TGKAccessLockSection> section;
    owner.Run([&] { held = lock->WriteLock(); });
    waiter.Run([&] { s = slave->WriteLock(); });
    auto waiting = waiter.Post([&] { section = lock->WriteSection(slave); });
    owner.Run([&] { held.reset(); }); // at once: well inside the first tries
    waiting.get();
    // Whether the waiter gave the slave back depends on how long it waited;
    // either way it is the slave's owner again once the section ends.
    waiter.Run([&] { section.reset(); });
    EXPECT_EQ(CountsOf(*slave), std::make_tuple(waiter.Id(), 1, 0, 0));
    waiter.Run([&] { s.reset(); });
}

TEST(LockThreads, UnlockAllOfANonOwnerSavesAndRestoresNothing)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, other;
    Ref<IGKLockSection> held, unlock;
    owner.Run([&] { held = lock->WriteLock(); });
    const auto before = CountsOf(*lock);
    other.Run([&] { unlock = lock->UnlockAll(); });
    EXPECT_EQ(CountsOf(*lock), before);
    other.Run([&] { unlock.reset(); }); // does not wait for the lock
    EXPECT_EQ(CountsOf(*lock), before);
    owner.Run([&] { held.reset(); });
}

TEST(LockThreads, HoldsComeBackAsGiveUpHoldsWhenAStopTookTheLockMeanwhile)
{
    // A worker gives its holds back around a delivery; the main thread takes
    // its stop lock meanwhile. The worker's holds come back as give-up holds
    // (it must not wait for the stopper, which may be waiting for it), and
    // their release takes nothing from the stopper.
    Ref<TGKLock> lock = TGKLock::Create();
    Actor worker, stopper;
    Ref<IGKLockSection> h1, h2, unlock, stop;
    worker.Run([&] {
        h1 = lock->WriteLock();
        h2 = lock->WriteLock();
        unlock = lock->UnlockAll();
    });
    stopper.Run([&] { stop = lock->StopLock(); });
    worker.Run([&] { unlock.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 2));
    worker.Run([&] {
        EXPECT_FALSE(lock->WriteLock()) << "still stopped for this thread";
        h2.reset();
        h1.reset();
    });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 0));
    stopper.Run([&] { stop.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(LockThreads, RestoreWaitsForAPlainOwner)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor worker, other;
    Ref<IGKLockSection> h, unlock, otherHold;
    worker.Run([&] {
        h = lock->WriteLock();
        unlock = lock->UnlockAll();
    });
    other.Run([&] { otherHold = lock->WriteLock(); });
    auto restoring = worker.Post([&] { unlock.reset(); });
    EXPECT_EQ(lock->GetCounts().OwningThread, other.Id());
    EXPECT_FALSE(IsDone(restoring));
    other.Run([&] { otherHold.reset(); });
    restoring.get();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(worker.Id(), 1, 0, 0));
    worker.Run([&] { h.reset(); });
}

TEST(LockThreads, GiveUpHoldsOfOthersDoNotKeepTheOwnersLock)
{
    // A give-up hold released after the owner's last section must not be
    // needed to end the ownership, and must not end it early either.
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, stopper, other;
    Ref<IGKLockSection> held, stop;
    Ref<TGKAccessLockSection> giveUp;
    owner.Run([&] { held = lock->WriteLock(); });
    auto stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
    ASSERT_TRUE(Eventually([&] { return StopWanted(*lock); }));
    other.Run([&] { giveUp = lock->WriteSection(); });
    ASSERT_FALSE(giveUp->Locked());
    owner.Run([&] { held.reset(); });
    stopTaken.get(); // the owner's last section ended its ownership
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 1));
    other.Run([&] { giveUp.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(stopper.Id(), 1, 1, 0));
    stopper.Run([&] { stop.reset(); });
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(LockThreads, ASectionSaysWhetherItsThreadStillHoldsTheLockAfterGivingItBack)
{
    // A worker holds the lock in two sections and gives its holds back for a
    // while, as a sender does around a delivery. What happens meanwhile
    // decides whether they come back as real holds or as give-up holds; the
    // sections say which, so the worker knows whether it may go on.
    enum class Meanwhile { Nothing, WorkerRetakes, StopTaken, StopWantedWhileAnotherOwns };
    struct Case {
        const char* Name;
        Meanwhile What;
        bool Held;
    };
    const Case cases[] = {
        {"nothing", Meanwhile::Nothing, true},
        {"the worker took the lock again", Meanwhile::WorkerRetakes, true},
        {"another thread took a stop lock", Meanwhile::StopTaken, false},
        {"another thread owns it and a stop is wanted", Meanwhile::StopWantedWhileAnotherOwns, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<TGKLock> lock = TGKLock::Create();
        Actor worker, other, stopper;
        Ref<TGKAccessLockSection> outer, inner;
        Ref<IGKLockSection> unlock, again, otherHold, stop;
        std::future<void> stopTaken;
        worker.Run([&] {
            outer = lock->WriteSection();
            inner = lock->ReadSection();
            unlock = lock->UnlockAll();
        });
        switch (c.What) {
        case Meanwhile::Nothing: break;
        case Meanwhile::WorkerRetakes: worker.Run([&] { again = lock->WriteLock(); }); break;
        case Meanwhile::StopTaken: stopper.Run([&] { stop = lock->StopLock(); }); break;
        case Meanwhile::StopWantedWhileAnotherOwns:
            other.Run([&] { otherHold = lock->WriteLock(); });
            stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
            ASSERT_TRUE(Eventually([&] { return StopWanted(*lock); }));
            break;
        }
        worker.Run([&] {
            unlock.reset();
            EXPECT_TRUE(outer->Locked()) << "both began as real holds";
            EXPECT_EQ(outer->Held(), c.Held);
            EXPECT_EQ(inner->Held(), c.Held);
        });
        if (otherHold) other.Run([&] { otherHold.reset(); });
        if (stopTaken.valid()) stopTaken.get();
        stopper.Run([&] { stop.reset(); });
        worker.Run([&] {
            EXPECT_EQ(outer->Held(), c.Held) << "a lost hold stays lost when the stop ends";
            again.reset();
            inner.reset();
            outer.reset();
        });
        EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
    }
}

TEST(LockThreads, StoppedByOtherTellsEveryThreadButTheStopperWhileAStopIsWantedOrHeld)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Actor owner, stopper, other;
    Ref<IGKLockSection> held, stop;
    auto asked = [&](Actor& actor) {
        bool stopped = false;
        actor.Run([&] { stopped = lock->StoppedByOther(); });
        return stopped;
    };
    struct Step {
        const char* when;
        bool owner, other;
        bool askStopper; // the stopper is not asked while it waits for the lock
    };
    auto check = [&](const Step& s) {
        SCOPED_TRACE(s.when);
        EXPECT_EQ(asked(owner), s.owner);
        if (s.askStopper) {
            EXPECT_FALSE(asked(stopper));
        }
        EXPECT_EQ(asked(other), s.other);
    };
    check({"no stop at all", false, false, true});
    owner.Run([&] { held = lock->WriteLock(); });
    check({"a plain owner", false, false, true});
    auto stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
    ASSERT_TRUE(Eventually([&] { return StopWanted(*lock); }));
    check({"a stop wanted", true, true, false});
    owner.Run([&] { held.reset(); });
    stopTaken.get();
    check({"a stop held", true, true, true});
    stopper.Run([&] { stop.reset(); });
    check({"the stop released", false, false, true});
}

namespace {

// A lock that is more than one plain lock as far as its holders can tell
// (SingleLock nil, as a filter's paired lock): its holds go through WriteLock.
class ForwardedLock final : public IGKLock {
public:
    explicit ForwardedLock(Ref<TGKLock> ALock) : FLock(std::move(ALock)) {}
    Ref<IGKLockSection> ReadLock() override
    {
        ++Calls;
        return FLock->ReadLock();
    }
    Ref<IGKLockSection> WriteLock() override
    {
        ++Calls;
        return FLock->WriteLock();
    }
    Ref<IGKLockSection> StopLock() override { return FLock->StopLock(); }
    Ref<IGKLockSection> UnlockAll() override { return FLock->UnlockAll(); }
    Ref<IGKLockSection> UnlockAllLockInOrder(const Ref<IGKLock>& AFirst) override
    {
        return FLock->UnlockAllLockInOrder(AFirst);
    }
    TGKLock* Instance() override { return FLock.get(); }
    int Calls = 0;

private:
    Ref<TGKLock> FLock;
};

} // namespace

TEST(LockThreads, KeptHoldsHoldAndGiveUpAsTheLocksOwnSectionsDo)
{
    // A component method's hold on its own lock: the same holds, give-ups and
    // Held() answers as the section WriteLock/ReadLock returns, without a
    // reference on a plain lock; a lock of more than one goes through its
    // own WriteLock/ReadLock.
    enum class Before { Nothing, OwnSection, OtherOwnsStopWanted, OtherStopped, StopTakenWhileGivenBack };
    struct Case {
        const char* Name;
        Before What;
        bool Forwarded;
        bool Write;
        bool Locked;    // began as a real hold
        bool HeldAfter; // Held() at the end of the case
        int OwnerCount; // the holder's holds while the hold lives (0: it owns nothing)
    };
    const Case cases[] = {
        {"free, write", Before::Nothing, false, true, true, true, 1},
        {"free, read", Before::Nothing, false, false, true, true, 1},
        {"nested in the holder's own section", Before::OwnSection, false, true, true, true, 2},
        {"another thread owns it and a stop is wanted", Before::OtherOwnsStopWanted, false, true, false, false, 0},
        {"another thread holds its stop lock", Before::OtherStopped, false, false, false, false, 0},
        {"a stop took it while the holds were given back", Before::StopTakenWhileGivenBack, false, true, true, false,
         0},
        {"forwarded, free", Before::Nothing, true, true, true, true, 1},
        {"forwarded, another thread holds its stop lock", Before::OtherStopped, true, true, false, false, 0},
        {"forwarded, a stop took it while given back", Before::StopTakenWhileGivenBack, true, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<TGKLock> lock = TGKLock::Create();
        Ref<ForwardedLock> forwarded(new ForwardedLock(lock));
        IGKLock& held = c.Forwarded ? static_cast<IGKLock&>(*forwarded) : static_cast<IGKLock&>(*lock);
        Actor holder, other, stopper;
        Ref<IGKLockSection> own, otherHold, stop;
        std::future<void> stopTaken;
        if (c.What == Before::OwnSection) holder.Run([&] { own = lock->WriteLock(); });
        if (c.What == Before::OtherOwnsStopWanted) {
            other.Run([&] { otherHold = lock->WriteLock(); });
            stopTaken = stopper.Post([&] { stop = lock->StopLock(); });
            ASSERT_TRUE(Eventually([&] { return StopWanted(*lock); }));
        }
        if (c.What == Before::OtherStopped) stopper.Run([&] { stop = lock->StopLock(); });
        const int refsBefore = lock->RefCount();
        holder.Run([&] {
            auto check = [&](const auto& hold) {
                EXPECT_EQ(hold.Locked(), c.Locked);
                EXPECT_EQ(hold.Held(), c.Locked);
                // A hold that gave up is given back at once: no give-up hold
                // stays counted while the method returns.
                EXPECT_EQ(lock->GetCounts().GiveUpHolds, 0);
                if (c.Locked && !c.Forwarded) {
                    EXPECT_EQ(lock->RefCount(), refsBefore) << "no reference taken";
                }
                if (c.What == Before::StopTakenWhileGivenBack) {
                    Ref<IGKLockSection> unlock = lock->UnlockAll();
                    stopper.Run([&] { stop = lock->StopLock(); });
                    unlock.reset();
                }
                EXPECT_EQ(hold.Held(), c.HeldAfter);
                const TGKLockCounts counts = lock->GetCounts();
                EXPECT_EQ(counts.OwningThread == platform::GetCurrentThreadId() ? counts.CountLocks : 0, c.OwnerCount);
            };
            if (c.Write)
                check(TGKKeptWriteHold(held));
            else
                check(TGKKeptReadHold(held));
        });
        EXPECT_EQ(forwarded->Calls, c.Forwarded ? 1 : 0);
        // The hold's end gave back all it took: a real hold its count, a hold
        // that came back as a give-up hold its give-up hold.
        EXPECT_EQ(lock->GetCounts().GiveUpHolds, 0);
        if (c.What == Before::OwnSection) {
            EXPECT_EQ(CountsOf(*lock), std::make_tuple(holder.Id(), 1, 0, 0));
            holder.Run([&] { own.reset(); });
        }
        if (otherHold) other.Run([&] { otherHold.reset(); });
        if (stopTaken.valid()) stopTaken.get();
        if (stop) stopper.Run([&] { stop.reset(); });
        EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
    }
}
