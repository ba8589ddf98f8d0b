// The lock as one thread sees it: recursion, stop locks of the owner, unlock
// sections, the order of an in-order unlock, the trace hook.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/locks/lock.h"
#include "framework/locks/lock_trace.h"
#include "framework/locks/locked_object.h"

using platform::GetCurrentThreadId;
using platform::Ref;

namespace {

// Drives the lock from one thread and checks it in two ways: by the counters CountsOf reads, and
// by the trace events RecordingTracer collects. A section's hold ends with its last reference, so
// the tests move the lock from state to state by resetting Refs or leaving blocks. Tests of the
// trace register their tracer before the steps they expect to see and compare the recorded list
// afterwards. The last test takes the same sections through a TGKObject and watches its inner
// lock.
struct Event {
    // Serves only as an identity to compare. Recorded events can outlive their lock, so never
    // dereference it.
    TGKLock* lock;
    int code;
    bool operator==(const Event&) const = default;
};

class RecordingTracer final : public IGKLockTracer {
public:
    void LockEvent(TGKLock* Lock, IGKLockSection*, platform::ThreadId ThreadID, int EventCode) override
    {
        // The current thread is read inside the callback, so this compares the reported thread
        // with the one making the call. The vector has no lock of its own: record from one thread
        // at a time.
        if (ThreadID == GetCurrentThreadId()) events.push_back({Lock, EventCode});
    }
    std::vector<Event> events;
};

// Registers a tracer for the scope of a test.
struct TracerScope {
    Ref<RecordingTracer> tracer{new RecordingTracer};
    TracerScope() { RegisterLockTracer(tracer); }
    // Runs also when a failed ASSERT leaves the test early, so the tracer does not go on hearing
    // the tests that follow.
    ~TracerScope() { UnregisterLockTracer(tracer); }
};

// Gives owner, holds, stops and give-up holds, in that order, from a single GetCounts call. A free
// lock has owner 0, so an idle one reads (0, 0, 0, 0).
std::tuple<platform::ThreadId, int, int, int> CountsOf(TGKLock& lock)
{
    const TGKLockCounts c = lock.GetCounts();
    return {c.OwningThread, c.CountLocks, c.InStopCount, c.GiveUpHolds};
}

} // namespace

TEST(Lock, NestedSectionsCountAndOnlyTheLastReleaseFrees)
{
    Ref<TGKLock> lock = TGKLock::Create();
    const auto me = GetCurrentThreadId();
    Ref<IGKLockSection> outer = lock->WriteLock();
    Ref<IGKLockSection> inner = lock->ReadLock();
    ASSERT_TRUE(outer);
    ASSERT_TRUE(inner);
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 2, 0, 0));
    // Copying the Ref adds a reference to the same section, not a hold, so the count stays 2 until
    // both inner and copy are gone.
    Ref<IGKLockSection> copy = inner;
    inner.reset();
    EXPECT_EQ(lock->GetCounts().CountLocks, 2) << "a section holds until its last reference goes";
    copy.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 1, 0, 0));
    outer.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(Lock, SectionKeepsItsLockAlive)
{
    TGKLock* raw = nullptr;
    Ref<IGKLockSection> section;
    {
        Ref<TGKLock> lock = TGKLock::Create();
        raw = lock.get();
        section = lock->WriteLock();
    }
    // The raw pointer keeps nothing alive; it is valid here only because the section still refers
    // to the lock.
    EXPECT_EQ(raw->GetCounts().CountLocks, 1);
    section.reset(); // frees the lock; ASan checks that nothing touches it after
}

TEST(Lock, StopLockOfTheOwnerCountsOneMoreHoldWithoutWaiting)
{
    Ref<TGKLock> lock = TGKLock::Create();
    const auto me = GetCurrentThreadId();
    Ref<IGKLockSection> held = lock->WriteLock();
    Ref<IGKLockSection> stop = lock->StopLock();
    ASSERT_TRUE(stop);
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 2, 1, 0));
    // The stopper's own locks are never given up.
    Ref<IGKLockSection> nested = lock->WriteLock();
    EXPECT_TRUE(nested);
    nested.reset();
    // Ending the stop section takes back both things it added, the hold and the stop: (me, 2, 1,
    // 0) becomes (me, 1, 0, 0).
    stop.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 1, 0, 0));
    held.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(Lock, UnlockAllGivesBackEveryHoldAndTakesThemBack)
{
    Ref<TGKLock> lock = TGKLock::Create();
    const auto me = GetCurrentThreadId();
    Ref<IGKLockSection> a = lock->WriteLock();
    Ref<IGKLockSection> b = lock->ReadLock();
    Ref<IGKLockSection> unlock = lock->UnlockAll();
    ASSERT_TRUE(unlock);
    // Sections a and b still exist here, yet the lock is free: their holds are saved in the unlock
    // section until it ends.
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
    unlock.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 2, 0, 0));
    b.reset();
    a.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(Lock, UnlockAllWithoutHoldsSavesAndRestoresNothing)
{
    Ref<TGKLock> lock = TGKLock::Create();
    Ref<IGKLockSection> unlock = lock->UnlockAll();
    ASSERT_TRUE(unlock);
    // The saved number of holds is zero, so the end of the section must leave the lock free rather
    // than take it once.
    unlock.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(Lock, StopperKeepsItsLockThroughAnUnlockSection)
{
    // The stopper's own stop does not make it give up: its unlock section
    // takes the lock back, and it can take the lock inside the section too.
    Ref<TGKLock> lock = TGKLock::Create();
    const auto me = GetCurrentThreadId();
    Ref<IGKLockSection> stop = lock->StopLock();
    Ref<IGKLockSection> unlock = lock->UnlockAll();
    // The stop's hold is given back but the stop itself stays counted, so other threads are still
    // kept out while the owner is 0.
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 1, 0));
    {
        Ref<IGKLockSection> inside = lock->WriteLock();
        EXPECT_TRUE(inside);
    }
    // Takes back the one saved hold, after the hold taken inside has already ended with its block.
    unlock.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 1, 1, 0));
    stop.reset();
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
}

TEST(Lock, UnlockAllLockInOrderTakesTheFirstLockThenThisOneThenReleasesTheFirst)
{
    Ref<TGKLock> first = TGKLock::Create();
    Ref<TGKLock> lock = TGKLock::Create();
    const auto me = GetCurrentThreadId();
    Ref<IGKLockSection> a = lock->WriteLock();
    Ref<IGKLockSection> b = lock->WriteLock();
    // Starts after both locks exist and both holds are taken, so none of those events reach the
    // expected list.
    TracerScope trace;
    {
        Ref<IGKLockSection> unlock = lock->UnlockAllLockInOrder(first);
        EXPECT_EQ(CountsOf(*lock), std::make_tuple(0u, 0, 0, 0));
    }
    EXPECT_EQ(CountsOf(*lock), std::make_tuple(me, 2, 0, 0));
    EXPECT_EQ(CountsOf(*first), std::make_tuple(0u, 0, 0, 0));
    // The first lock appears only after ltUnlockRestoring: it is taken when the unlock section
    // ends, not when it begins. It is released only after ltUnlockRestored, so it is held while
    // this lock is retaken. The two saved holds come back in one restore, with one pair of events
    // and no write events of their own.
    const std::vector<Event> expected{
        {lock.get(), ltUnlockSaving},    {lock.get(), ltUnlockSaved},    {lock.get(), ltUnlockRestoring},
        {first.get(), ltWriteAcquiring}, {first.get(), ltWriteAcquired}, {lock.get(), ltUnlockRestored},
        {first.get(), ltWriteReleasing}, {first.get(), ltWriteReleased},
    };
    EXPECT_EQ(trace.tracer->events, expected);
}

TEST(Lock, SectionsReportTheirTraceEvents)
{
    TracerScope trace;
    TGKLock* raw;
    {
        Ref<TGKLock> lock = TGKLock::Create();
        raw = lock.get();
        // The returned section is dropped at the end of the statement, so each of these four lines
        // records its acquiring and its releasing events before the next begins.
        lock->ReadLock();
        lock->WriteLock();
        lock->StopLock();
        lock->UnlockAll();
    }
    // Creation, four events for each of the four sections, then destruction make 18 codes.
    // UnlockAll reports all four of its events although nothing is held, and the last code needs
    // the inner block to have ended.
    const std::vector<int> expected{
        ltLockCreated,   ltReadAcquiring,  ltReadAcquired,  ltReadReleasing,   ltReadReleased,   ltWriteAcquiring,
        ltWriteAcquired, ltWriteReleasing, ltWriteReleased, ltStopAcquiring,   ltStopAcquired,   ltStopReleasing,
        ltStopReleased,  ltUnlockSaving,   ltUnlockSaved,   ltUnlockRestoring, ltUnlockRestored, ltLockDestroyed};
    std::vector<int> codes;
    for (const Event& e : trace.tracer->events) {
        EXPECT_EQ(e.lock, raw);
        codes.push_back(e.code);
    }
    EXPECT_EQ(codes, expected);
}

TEST(Lock, UnregisteredTracerHearsNothing)
{
    Ref<RecordingTracer> tracer(new RecordingTracer);
    RegisterLockTracer(tracer);
    UnregisterLockTracer(tracer);
    // The temporary lock is created, taken, released and destroyed within this statement, so every
    // kind of event it could send has passed before the check.
    TGKLock::Create()->WriteLock();
    EXPECT_TRUE(tracer->events.empty());
}

// Whether a lock reports at all is decided by the count of registered
// tracers: every way of registering and unregistering keeps it true to the
// list, so a registered tracer always hears and an unregistered one never does.
TEST(Lock, TracersHearExactlyWhileRegistered)
{
    struct Case {
        const char* name;
        const char* steps; // per step: +a/-a registers/unregisters tracer a (or b)
        bool aHears, bHears;
    };
    // In "+a+b-a-a" the second -a finds nothing to remove and must not use up b's registration. In
    // "+a+a-a" one removal undoes one registration, so a still hears.
    const Case cases[] = {
        {"one registered", "+a", true, false},
        {"registered and gone", "+a-a", false, false},
        {"unknown one unregistered", "+a-b", true, false},
        {"unregistered twice", "+a+b-a-a", false, true},
        {"registered twice, unregistered once", "+a+a-a", true, false},
        {"both gone", "+a+b-b-a", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<RecordingTracer> a(new RecordingTracer), b(new RecordingTracer);
        const std::string steps = c.steps;
        // Reads two characters per step, sign then name: "+a-b" gives +a at i = 0 and -b at i = 2.
        for (std::size_t i = 0; i + 1 < steps.size(); i += 2) {
            const Ref<RecordingTracer>& t = steps[i + 1] == 'a' ? a : b;
            if (steps[i] == '+')
                RegisterLockTracer(t);
            else
                UnregisterLockTracer(t);
        }
        TGKLock::Create()->WriteLock();
        // Asks only whether anything was heard, not how often, since a tracer may be registered
        // twice.
        EXPECT_EQ(c.aHears, !a->events.empty());
        EXPECT_EQ(c.bHears, !b->events.empty());
        // Leaves nothing registered for the next case (at most twice each above).
        for (int i = 0; i < 2; ++i) {
            UnregisterLockTracer(a);
            UnregisterLockTracer(b);
        }
    }
}

TEST(LockedObject, SectionsAreNeverNilAndShareTheObjectsLock)
{
    struct Probe : TGKObject {
        TGKLock& Lock() { return *FIntLock; }
    } object;
    // The sections are declared after the object, so they are destroyed before it and its lock.
    Ref<IGKLockSection> r = object.ReadLock();
    Ref<IGKLockSection> w = object.WriteLock();
    ASSERT_TRUE(r);
    ASSERT_TRUE(w);
    EXPECT_EQ(object.Lock().GetCounts().CountLocks, 2);
    // Gives back the holds of both sections at once, 2 to 0, which shows that r and w were taken
    // on the one inner lock. The reset brings both back.
    Ref<IGKLockSection> u = object.UnlockAll();
    EXPECT_EQ(object.Lock().GetCounts().CountLocks, 0);
    u.reset();
    EXPECT_EQ(object.Lock().GetCounts().CountLocks, 2);
}
