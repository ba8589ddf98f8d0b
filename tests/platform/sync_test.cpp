// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sync/critical_section.h"
#include "platform/sync/event.h"
#include "platform/sync/interlocked.h"
#include "platform/sync/mutex.h"
#include "platform/sync/semaphore.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreadsUntilLastLeave)
{
    CriticalSection cs;
    cs.Enter();
    cs.Enter();
    EXPECT_EQ(cs.RecursionCount(), 2);
    EXPECT_EQ(cs.OwningThread(), GetCurrentThreadId());

    bool otherGotIt = true;
    std::thread([&] { otherGotIt = cs.TryEnter(); }).join();
    EXPECT_FALSE(otherGotIt);

    cs.Leave();
    std::thread([&] { otherGotIt = cs.TryEnter(); }).join();
    EXPECT_FALSE(otherGotIt) << "one hold is still left";

    cs.Leave();
    EXPECT_EQ(cs.OwningThread(), 0u);
    std::thread([&] {
        otherGotIt = cs.TryEnter();
        cs.Leave();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(CriticalSection, CountedHoldLeavesWithItsLastReference)
{
    CriticalSection cs;
    Ref<CriticalSectionHold> hold = MakeRef<CriticalSectionHold>(cs);
    Ref<CriticalSectionHold> copy = hold;
    hold.reset();
    EXPECT_EQ(cs.OwningThread(), GetCurrentThreadId());
    copy.reset();
    EXPECT_EQ(cs.OwningThread(), 0u);
}

TEST(Event, ManualResetReleasesEveryWaiterAndStaysSet)
{
    Event ev(true, false);
    std::atomic<int> released{0};
    std::thread a([&] { if (ev.Wait(INFINITE) == WaitResult::Signaled) ++released; });
    std::thread b([&] { if (ev.Wait(INFINITE) == WaitResult::Signaled) ++released; });
    ev.Set();
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(ev.Wait(0), WaitResult::Signaled);
    ev.Reset();
    EXPECT_EQ(ev.Wait(10), WaitResult::Timeout);
}

TEST(Event, AutoResetReleasesOneWaiterAndClears)
{
    Event ev(false, true);
    EXPECT_EQ(ev.Wait(0), WaitResult::Signaled);
    EXPECT_EQ(ev.Wait(0), WaitResult::Timeout);
    EXPECT_FALSE(ev.IsSet());
}

TEST(Event, TimedWaitEndsAfterItsTimeOut)
{
    Event ev(true, false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ev.Wait(30), WaitResult::Timeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST(Mutex, TimedOutAcquireIsFalseAndDoesNotOwn)
{
    Mutex m;
    ASSERT_TRUE(m.Acquire(INFINITE));
    bool acquired = true;
    bool released = true;
    std::thread([&] {
        acquired = m.Acquire(20);
        released = m.Release();
    }).join();
    EXPECT_FALSE(acquired);
    EXPECT_FALSE(released) << "a thread that timed out must not own the mutex";
    EXPECT_EQ(m.Owner(), GetCurrentThreadId());
    EXPECT_TRUE(m.Release());
    EXPECT_EQ(m.Owner(), 0u);
    EXPECT_FALSE(m.Release()) << "releasing a free mutex fails";
}

TEST(Mutex, OwnerReacquiresAndNeedsAReleaseForEach)
{
    Mutex m;
    ASSERT_TRUE(m.Acquire(0));
    ASSERT_TRUE(m.Acquire(0));
    EXPECT_TRUE(m.Release());
    bool acquired = true;
    std::thread([&] { acquired = m.Acquire(0); }).join();
    EXPECT_FALSE(acquired);
    EXPECT_TRUE(m.Release());
    std::thread([&] {
        acquired = m.Acquire(0);
        m.Release();
    }).join();
    EXPECT_TRUE(acquired);
}

TEST(Mutex, WaiterGetsTheMutexWhenTheOwnerReleases)
{
    Mutex m;
    ASSERT_TRUE(m.Acquire(INFINITE));
    Event waiting(true, false);
    bool acquired = false;
    std::thread t([&] {
        waiting.Set();
        acquired = m.Acquire(INFINITE);
        m.Release();
    });
    waiting.Wait(INFINITE);
    m.Release();
    t.join();
    EXPECT_TRUE(acquired);
}

TEST(Semaphore, RefusesToPassItsMaximum)
{
    Semaphore s(1, 2);
    std::int32_t previous = -1;
    EXPECT_TRUE(s.Release(1, &previous));
    EXPECT_EQ(previous, 1);
    EXPECT_FALSE(s.Release(1)) << "2 + 1 passes the maximum";
    EXPECT_EQ(s.Count(), 2);
    EXPECT_FALSE(s.Release(0));
    EXPECT_TRUE(s.Wait(0));
    EXPECT_TRUE(s.Wait(0));
    EXPECT_FALSE(s.Wait(10));
    Semaphore big(0, 10);
    EXPECT_FALSE(big.Release(11));
    EXPECT_EQ(big.Count(), 0);
}

TEST(Semaphore, ImpossibleCountsRaise)
{
    EXPECT_THROW(Semaphore(0, 0), std::invalid_argument);
    EXPECT_THROW(Semaphore(3, 2), std::invalid_argument);
    EXPECT_THROW(Semaphore(-1, 2), std::invalid_argument);
}

TEST(Semaphore, ReleaseWakesAWaiter)
{
    Semaphore s(0, 1);
    bool got = false;
    std::thread t([&] { got = s.Wait(INFINITE); });
    s.Release();
    t.join();
    EXPECT_TRUE(got);
}

TEST(Interlocked, ReturnValuesAndAtomicity)
{
    std::int32_t v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 5);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(InterlockedExchange(&v, 3), 15);
    EXPECT_EQ(InterlockedCompareExchange(&v, 9, 4), 3);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(InterlockedCompareExchange(&v, 9, 3), 3);
    EXPECT_EQ(v, 9);

    std::int32_t counter = 0;
    std::thread a([&] { for (int i = 0; i < 10000; ++i) InterlockedIncrement(&counter); });
    std::thread b([&] { for (int i = 0; i < 10000; ++i) InterlockedDecrement(&counter); });
    a.join();
    b.join();
    EXPECT_EQ(InterlockedRead(&counter), 0);
}

TEST(ThreadId, IsNonZeroAndDiffersBetweenThreads)
{
    const ThreadId mine = GetCurrentThreadId();
    ThreadId other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine, GetCurrentThreadId());
}
