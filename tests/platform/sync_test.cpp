// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sync/critical_section.h"
#include "platform/sync/event.h"
#include "platform/sync/interlocked.h"
#include "platform/sync/mutex.h"
#include "platform/sync/semaphore.h"
#include "tests/platform/bounded_wait.h"

using namespace platform;
using namespace std::chrono_literals;
using bounded::WaitUntil;

namespace {

// Waits far longer than any test's own limit, so a wake-up that never comes
// shows as the test's bounded wait failing, not as a timed-out wait.
constexpr std::uint32_t kLongWait = 20000;

// A thread that announces its kernel id and then runs `wait`; `Blocked`
// returns once it sleeps inside that wait.
class Waiter {
public:
    // The thread starts while the Waiter is still being constructed. The id is stored before the
    // wait begins, and done_ only after it has returned.
    template <class Wait>
    explicit Waiter(Wait wait)
        : thread_([this, wait] {
              tid_ = gettid();
              wait();
              done_ = true;
          })
    {}
    // Joins, so leaving a test early still waits for the thread, up to kLongWait if nothing wakes
    // it. Whatever the wait refers to must be declared before the Waiter, so that it outlives the
    // thread.
    ~Waiter() { thread_.join(); }
    bool Blocked() const
    {
        // The id is 0 until the thread has run its first line; only then is there a thread to ask
        // about.
        return WaitUntil([this] { return tid_.load() != 0; }) && bounded::WaitUntilBlocked(tid_);
    }
    bool Done() const { return done_.load(); }

private:
    // These two stand before thread_ because members are initialised in declaration order: the new
    // thread writes both at once, and a later initialisation could overwrite its values.
    std::atomic<pid_t> tid_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreadsUntilLastLeave)
{
    CriticalSection cs;
    cs.Enter();
    cs.Enter();
    EXPECT_EQ(cs.RecursionCount(), 2);
    EXPECT_EQ(cs.OwningThread(), GetCurrentThreadId());

    bool otherGotIt = true;
    // The attempt needs a thread of its own, since the owner would simply enter again. Joining at
    // once makes the plain bool readable here without a lock.
    std::thread([&] { otherGotIt = cs.TryEnter(); }).join();
    EXPECT_FALSE(otherGotIt);

    cs.Leave();
    std::thread([&] { otherGotIt = cs.TryEnter(); }).join();
    EXPECT_FALSE(otherGotIt) << "one hold is still left";
    // Another thread's Leave is ignored: the owner's hold stays.
    std::thread([&] { cs.Leave(); }).join();
    EXPECT_EQ(cs.RecursionCount(), 1);
    EXPECT_EQ(cs.OwningThread(), GetCurrentThreadId());

    cs.Leave();
    EXPECT_EQ(cs.OwningThread(), 0u);
    std::thread([&] {
        // This time the attempt succeeds, so the same thread has to leave: a Leave from the main
        // thread would be ignored and the section would stay held.
        otherGotIt = cs.TryEnter();
        cs.Leave();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(CriticalSection, CountedHoldLeavesWithItsLastReference)
{
    CriticalSection cs;
    Ref<CriticalSectionHold> hold = MakeRef<CriticalSectionHold>(cs);
    // Copying the reference does not enter the section again. Both references share one hold, and
    // the section is left when that hold is destroyed.
    Ref<CriticalSectionHold> copy = hold;
    hold.reset();
    EXPECT_EQ(cs.OwningThread(), GetCurrentThreadId());
    copy.reset();
    EXPECT_EQ(cs.OwningThread(), 0u);
}

TEST(Event, ManualResetReleasesEveryWaiterAndStaysSet)
{
    // The first argument selects manual reset, the second the initial state.
    Event ev(true, false);
    std::atomic<int> released{0};
    {
        Waiter a([&] {
            if (ev.Wait(kLongWait) == WaitResult::Signaled) ++released;
        });
        Waiter b([&] {
            if (ev.Wait(kLongWait) == WaitResult::Signaled) ++released;
        });
        // Both threads must be asleep before Set; otherwise a late one would find the event
        // already set and the test would not show a wake-up.
        ASSERT_TRUE(a.Blocked() && b.Blocked()) << "the waiters did not block within 5 s";
        ev.Set();
        EXPECT_TRUE(WaitUntil([&] { return released.load() == 2; })) << "Set did not release both waiters within 5 s";
    }
    // The inner block has joined both waiters, so Reset below cannot catch one of them still on
    // its way into the wait.
    EXPECT_EQ(ev.Wait(0), WaitResult::Signaled);
    ev.Reset();
    EXPECT_EQ(ev.Wait(10), WaitResult::Timeout);
}

TEST(Event, AutoResetReleasesOneWaiterAndClears)
{
    Event ev(false, true);
    EXPECT_EQ(ev.Wait(0), WaitResult::Signaled);
    // The wait before this one consumed the initial signal, so a second finds nothing.
    EXPECT_EQ(ev.Wait(0), WaitResult::Timeout);
    EXPECT_FALSE(ev.IsSet());

    // Set with two waiters releases exactly one; the next Set the other.
    std::atomic<int> released{0};
    Waiter a([&] {
        if (ev.Wait(kLongWait) == WaitResult::Signaled) ++released;
    });
    Waiter b([&] {
        if (ev.Wait(kLongWait) == WaitResult::Signaled) ++released;
    });
    ASSERT_TRUE(a.Blocked() && b.Blocked()) << "the waiters did not block within 5 s";
    ev.Set();
    EXPECT_TRUE(WaitUntil([&] { return released.load() == 1; })) << "Set released no waiter within 5 s";
    // That nothing happens can only be watched for a while. A second wake-up later than 50 ms
    // would be missed here, but a correct event never fails this check.
    EXPECT_FALSE(WaitUntil([&] { return released.load() == 2; }, 50ms)) << "one Set released both waiters";
    // The released waiter took the signal with it; the one still asleep needs a new Set.
    EXPECT_FALSE(ev.IsSet());
    ev.Set();
    EXPECT_TRUE(WaitUntil([&] { return released.load() == 2; })) << "the second Set released no waiter within 5 s";
}

TEST(Event, TimedWaitEndsAfterItsTimeOut)
{
    Event ev(true, false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ev.Wait(30), WaitResult::Timeout);
    // The clock is read before the wait, so the whole timeout lies inside the measured span. Only
    // the lower bound is checked, as a busy machine may return later.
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
        // Tried on the thread that timed out: ownership belongs to a thread, so Release must
        // refuse it and leave the main thread's hold alone.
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
    // Two acquires less one release leave one hold, so the other thread's attempt with no waiting
    // time must fail.
    EXPECT_TRUE(m.Release());
    bool acquired = true;
    std::thread([&] { acquired = m.Acquire(0); }).join();
    EXPECT_FALSE(acquired);
    EXPECT_TRUE(m.Release());
    std::thread([&] {
        acquired = m.Acquire(0);
        // Released by the thread that acquired it, as no other thread could do so.
        m.Release();
    }).join();
    EXPECT_TRUE(acquired);
}

TEST(Mutex, WaiterGetsTheMutexWhenTheOwnerReleases)
{
    Mutex m;
    ASSERT_TRUE(m.Acquire(INFINITE));
    std::atomic<bool> acquired{false};
    {
        Waiter t([&] {
            if (m.Acquire(kLongWait)) {
                acquired = true;
                m.Release();
            }
        });
        // Releasing before the waiter sleeps would let it take a free mutex, and the hand-over to
        // a sleeping thread would go untested.
        ASSERT_TRUE(t.Blocked()) << "the waiter did not block within 5 s";
        m.Release();
        EXPECT_TRUE(WaitUntil([&] { return acquired.load(); })) << "the waiter did not get the mutex within 5 s";
    }
}

TEST(Semaphore, RefusesToPassItsMaximum)
{
    // Starts with a count of 1 and a maximum of 2. The first release reports the count before it,
    // 1, and fills the semaphore.
    Semaphore s(1, 2);
    std::int32_t previous = -1;
    EXPECT_TRUE(s.Release(1, &previous));
    EXPECT_EQ(previous, 1);
    EXPECT_FALSE(s.Release(1)) << "2 + 1 passes the maximum";
    EXPECT_EQ(s.Count(), 2);
    // A release of nothing is refused too. The two waits that follow succeed, which shows that the
    // refused releases left the count at 2.
    EXPECT_FALSE(s.Release(0));
    EXPECT_TRUE(s.Wait(0));
    EXPECT_TRUE(s.Wait(0));
    EXPECT_FALSE(s.Wait(10));
    Semaphore big(0, 10);
    EXPECT_FALSE(big.Release(11));
    // A release that is too large is refused whole: the count stays 0 and is not filled up to 10.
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
    Semaphore s(0, 2);
    std::atomic<int> got{0};
    Waiter a([&] { got += s.Wait(kLongWait) ? 1 : 0; });
    Waiter b([&] { got += s.Wait(kLongWait) ? 1 : 0; });
    ASSERT_TRUE(a.Blocked() && b.Blocked()) << "the waiters did not block within 5 s";
    // One count for two sleepers: one of them takes it and the other sleeps on until the second
    // release.
    s.Release();
    EXPECT_TRUE(WaitUntil([&] { return got.load() == 1; })) << "the release woke no waiter within 5 s";
    s.Release();
    EXPECT_TRUE(WaitUntil([&] { return got.load() == 2; })) << "the second release woke no waiter within 5 s";
    EXPECT_EQ(s.Count(), 0);
}

// Releases one after another, faster than a woken waiter runs, each wake
// one more of the sleeping waiters: none is left asleep beside a count.
TEST(Semaphore, BackToBackReleasesWakeAsManySleepers)
{
    // The maximum lies well above the three releases, so none can be refused even if no waiter has
    // run yet.
    Semaphore s(0, 10);
    std::atomic<int> got{0};
    Waiter a([&] { got += s.Wait(kLongWait) ? 1 : 0; });
    Waiter b([&] { got += s.Wait(kLongWait) ? 1 : 0; });
    Waiter c([&] { got += s.Wait(kLongWait) ? 1 : 0; });
    ASSERT_TRUE(a.Blocked() && b.Blocked() && c.Blocked()) << "the waiters did not block within 5 s";
    for (int i = 0; i < 3; ++i)
        s.Release();
    EXPECT_TRUE(WaitUntil([&] { return got.load() == 3; })) << got.load() << " of 3 waiters woken within 5 s";
    EXPECT_EQ(s.Count(), 0);
}

// Releases from several threads, one or a few at a time, against waiters
// that take one count each and sleep without a time limit in between: every
// count is taken exactly once, and no waiter sleeps through a count that is
// there (it would wait out kLongWait; the last counts, one per waiter, end
// the waiters).
TEST(Semaphore, EveryReleasedCountIsTakenOnceUnderContention)
{
    struct Case {
        const char* name;
        int releasers, waiters, releases, batch;
    };
    const Case cases[] = {
        {"one to one", 1, 1, 4000, 1},
        {"many to one", 3, 1, 1500, 1},
        {"one to many", 1, 3, 4000, 1},
        {"many to many, counts of three", 3, 3, 600, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Above the largest number of counts any case releases, 3 * 600 * 3 + 3 = 5403, so no
        // release is refused and the unchecked results of Release hide nothing.
        Semaphore s(0, 100000);
        const int total = c.releasers * c.releases * c.batch;
        std::atomic<int> taken{0}, missed{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < c.waiters; ++w)
            threads.emplace_back([&] {
                for (;;) {
                    // A timeout means a count was missed or lost. The thread counts it and ends,
                    // so the joins below still finish.
                    if (!s.Wait(kLongWait)) {
                        ++missed;
                        return;
                    }
                    // fetch_add returns the value before the addition, so the first total takes
                    // carry on and each later one ends its waiter. In the last case takes 0 to
                    // 5399 continue and 5400 to 5402 end the three threads.
                    if (taken.fetch_add(1) >= total) return;
                }
            });
        std::vector<std::thread> releasers;
        for (int r = 0; r < c.releasers; ++r)
            releasers.emplace_back([&] {
                for (int i = 0; i < c.releases; ++i)
                    s.Release(c.batch);
            });
        for (auto& t : releasers)
            t.join();
        // One extra count for each waiter, since a waiter leaves only by taking a count beyond
        // total.
        for (int w = 0; w < c.waiters; ++w)
            s.Release(1);
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(missed.load(), 0);
        // Fewer takes would mean lost counts, more would mean a count handed out twice.
        EXPECT_EQ(taken.load(), total + c.waiters);
        EXPECT_EQ(s.Count(), 0);
    }
}

TEST(Interlocked, ReturnValuesAndAtomicity)
{
    std::int32_t v = 5;
    // Increment and decrement return the new value; the add and both exchanges return the old one.
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 5);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(InterlockedExchange(&v, 3), 15);
    // The new value comes before the expected one. The variable holds 3, not 4, so nothing is
    // stored; the next call expects 3 and stores 9. Both return 3, so a caller compares the result
    // with the expected value to learn whether the store happened.
    EXPECT_EQ(InterlockedCompareExchange(&v, 9, 4), 3);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(InterlockedCompareExchange(&v, 9, 3), 3);
    EXPECT_EQ(v, 9);
}

// Every increment returns a value no other increment returned: a lost update
// shows as a repeated value, whatever the compiler made of the loop.
TEST(Interlocked, ConcurrentIncrementsEachReturnADistinctValue)
{
    constexpr int kThreads = 4, kEach = 100000;
    std::int32_t counter = 0;
    // Sized before the threads start, so each thread appends to its own inner vector and the outer
    // one never moves.
    std::vector<std::vector<std::int32_t>> seen(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Reserved before the common start, so that no reallocation interrupts the run of
            // increments.
            seen[t].reserve(kEach);
            // All start together (or after 5 s), so the increments overlap.
            ++ready;
            const auto end = std::chrono::steady_clock::now() + bounded::kLimit;
            while (ready.load() < kThreads && std::chrono::steady_clock::now() < end) {}
            // Both calls are brought to the value before the addition, so together the threads
            // should record 0 to 399999, each once.
            for (int i = 0; i < kEach; ++i) {
                // Half the threads add through ExchangeAdd (old value), half increment (new value).
                seen[t].push_back(t % 2 == 0 ? InterlockedIncrement(&counter) - 1
                                             : InterlockedExchangeAdd(&counter, 1));
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(InterlockedRead(&counter), kThreads * kEach);
    std::vector<char> taken(kThreads * kEach, 0);
    int repeats = 0;
    for (const auto& values : seen) {
        for (const std::int32_t v : values) {
            // The range test comes first and guards the index. The postfix increment yields 0 for
            // the first sighting of a value and non-zero for a repeat.
            if (v < 0 || v >= kThreads * kEach || taken[v]++) ++repeats;
        }
    }
    EXPECT_EQ(repeats, 0) << "increments were lost";

    // Starts at the number of decrements to come, 4 * 100000, so a lost one leaves the result
    // above 0.
    std::int32_t down = kThreads * kEach;
    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                InterlockedDecrement(&down);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(InterlockedRead(&down), 0);
}

TEST(ThreadId, IsNonZeroAndDiffersBetweenThreads)
{
    const ThreadId mine = GetCurrentThreadId();
    ThreadId other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(other, 0u);
    // The main thread is still alive, so its id cannot have been reused for the other one.
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine, GetCurrentThreadId());
}
