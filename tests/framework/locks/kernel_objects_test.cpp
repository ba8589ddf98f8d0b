// test-labels: threads
// The framework's wrappers of critical sections, events, mutexes and semaphores.
#include <gtest/gtest.h>

#include "framework/locks/critical_section.h"
#include "framework/locks/gk_exception.h"
#include "framework/locks/kernel_objects.h"
#include "tests/framework/actor.h"

using platform::INFINITE;
using platform::Ref;

// Checks the wrappers mainly through what their calls return, from the creating thread and from an
// Actor, which supplies a second thread where ownership or waiting matters. Run finishes its work
// before the test goes on, while Post leaves a future to test with IsDone or to wait on with get.
// Actors are declared after the object they use, so they are destroyed before it.
TEST(CriticalSectionLock, HoldsTheSectionUntilItsLastReference)
{
    TGKCriticalSection section;
    Actor other;
    Ref<IGKCriticalSectionLock> hold = TGKCriticalSectionLock::Create(section);
    Ref<IGKCriticalSectionLock> copy = hold;
    hold.reset();
    auto entering = other.Post([&] {
        section.Enter();
        section.Leave();
    });
    EXPECT_FALSE(IsDone(entering));
    copy.reset();
    entering.get();
}

TEST(Event, WaitForIsTrueOnlyWhenSignalled)
{
    TGKEvent manual(true, false);
    EXPECT_FALSE(manual.WaitFor(0));
    EXPECT_FALSE(manual.WaitFor(5));
    manual.Signal();
    EXPECT_TRUE(manual.WaitFor(0));
    EXPECT_TRUE(manual.WaitFor(INFINITE)) << "a manual-reset event stays set";
    manual.Reset();
    EXPECT_FALSE(manual.WaitFor(0));

    TGKEvent automatic(false, true);
    // The second constructor argument sets the event from the start, so this wait succeeds without
    // a Signal and consumes it.
    EXPECT_TRUE(automatic.WaitFor(0));
    EXPECT_FALSE(automatic.WaitFor(0)) << "an auto-reset event clears itself";
}

TEST(Event, SignalReleasesAWaiterOnAnotherThread)
{
    TGKEvent ev(false, false);
    Actor waiter;
    bool result = false;
    auto waiting = waiter.Post([&] { result = ev.WaitFor(INFINITE); });
    // Signal may come before the waiter has begun to wait. The auto-reset event then stays set
    // until that wait consumes it, so both orders end with true.
    ev.Signal();
    // The future also orders the actor's write to the plain bool before the read below.
    waiting.get();
    EXPECT_TRUE(result);
}

TEST(Event, NamedEventsShareOneObject)
{
    auto a = TGKEvent::CreateNamed("locks-test-event", true, false);
    auto b = TGKEvent::CreateNamed("locks-test-event", false, true); // opens: arguments ignored
    EXPECT_FALSE(b->WaitFor(0));
    a->Signal();
    EXPECT_TRUE(b->WaitFor(0));
    EXPECT_TRUE(b->WaitFor(0)) << "still the manual-reset event";
    EXPECT_NE(a->GetHandle(), b->GetHandle());
    EXPECT_NE(a->GetHandle(), 0u);
    // The name is still in use by a and b as an event, so a mutex cannot be opened under it.
    EXPECT_THROW(TGKMutex::CreateNamed("locks-test-event", false), EGKException);
}

TEST(Mutex, AcquireIsTrueOnlyWhenAcquired)
{
    TGKMutex mutex(false);
    Actor other;
    ASSERT_TRUE(mutex.Acquire(0));
    ASSERT_TRUE(mutex.Acquire(INFINITE)) << "recursive for its owner";
    other.Run([&] {
        EXPECT_FALSE(mutex.Acquire(0));
        EXPECT_FALSE(mutex.Acquire(10));
        EXPECT_FALSE(mutex.Release()) << "only the owner releases";
    });
    // Undoes one of the owner's two acquisitions, so the other thread is still refused until the
    // second Release.
    EXPECT_TRUE(mutex.Release());
    other.Run([&] { EXPECT_FALSE(mutex.Acquire(0)); });
    EXPECT_TRUE(mutex.Release());
    other.Run([&] {
        EXPECT_TRUE(mutex.Acquire(0));
        EXPECT_TRUE(mutex.Release());
    });
    EXPECT_FALSE(mutex.Release());
}

TEST(Mutex, OwnerThatEndsHoldingTheMutexLeavesItAbandonedToTheNextWaiter)
{
    TGKMutex mutex(false);
    {
        // The actor lives in an inner block so that its thread ends, still holding twice, while
        // the mutex lives on.
        Actor owner;
        owner.Run([&] {
            EXPECT_TRUE(mutex.Acquire(0));
            EXPECT_TRUE(mutex.Acquire(0));
        });
        EXPECT_FALSE(mutex.Acquire(0));
    } // the owner thread ends here
    EXPECT_TRUE(mutex.Acquire(0));
    EXPECT_TRUE(mutex.Release());
}

TEST(Mutex, InitialOwnerOwnsTheNewMutex)
{
    TGKMutex mutex(true);
    Actor other;
    other.Run([&] { EXPECT_FALSE(mutex.Acquire(0)); });
    EXPECT_TRUE(mutex.Release());
    other.Run([&] {
        EXPECT_TRUE(mutex.Acquire(0));
        EXPECT_TRUE(mutex.Release());
    });
}

TEST(Semaphore, CountsUpToItsMaximum)
{
    TGKSemaphore sem(1, 3);
    EXPECT_TRUE(sem.Increment(2));
    // The count went from 1 to 3, so one more would make 4. The refused call changes nothing:
    // exactly three Decrements succeed below.
    EXPECT_FALSE(sem.Increment(1)) << "would pass the maximum";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sem.Decrement(0));
    EXPECT_FALSE(sem.Decrement(0));
    EXPECT_FALSE(sem.Decrement(5));
}

TEST(Semaphore, ImpossibleCountsRaise)
{
    EXPECT_THROW(TGKSemaphore(0, 0), EGKException);
    EXPECT_THROW(TGKSemaphore(-1, 5), EGKException);
    EXPECT_THROW(TGKSemaphore(6, 5), EGKException);
}
