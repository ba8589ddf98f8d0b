// test-labels: threads
// test-app: core
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/mainthread/application_exception.h"
#include "platform/mainthread/main_thread.h"
#include "tests/support/handled_exceptions.h"
#include "platform/sync/thread_id.h"

using namespace platform;

namespace {

// Runs the event loop until `done` holds or two seconds pass.
template <class Pred>
bool SpinUntil(Pred done, int timeoutMs = 2000)
{
    QElapsedTimer t;
    t.start();
    // The 10 ms cap lets the loop get back to the timeout check even when events keep coming.
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition met in the last pass still counts after the time has run
    // out.
    return done();
}

} // namespace

TEST(MainThread, PostFromAWorkerRunsOnTheMainThread)
{
    ASSERT_TRUE(IsMainThread());
    const ThreadId main = GetCurrentThreadId();
    // Zero stands for "not run yet", which is what the wait below tests.
    std::atomic<ThreadId> ranOn{0};
    // Starts as true so that the check fails if the worker never writes its answer.
    bool workerSawMain = true;
    std::thread([&] {
        workerSawMain = IsMainThread();
        PostToMainThread([&] { ranOn = GetCurrentThreadId(); });
    }).join();
    EXPECT_FALSE(workerSawMain);
    ASSERT_TRUE(SpinUntil([&] { return ranOn.load() != 0; })) << "the post did not run within 2 s";
    EXPECT_EQ(ranOn.load(), main);
}

TEST(MainThread, CoalescingPosterHasAtMostOnePendingPost)
{
    int calls = 0;
    MainThreadPoster poster([&] { ++calls; });
    // The main thread sits in join and handles no events meanwhile, so all 50 posts meet while the
    // first is still pending.
    std::thread([&] {
        for (int i = 0; i < 50; ++i)
            poster.Post();
    }).join();
    EXPECT_TRUE(poster.Pending());
    ASSERT_TRUE(SpinUntil([&] { return calls > 0; })) << "the post did not run within 2 s";
    // One more pass would deliver a second queued call, so a count still at 1 shows that the 50
    // posts became one.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(poster.Pending());
    // The pending state ends once the call has run, so a later post is delivered again and takes
    // the count from 1 to 2.
    poster.Post();
    ASSERT_TRUE(SpinUntil([&] { return calls == 2; })) << "the second post did not run within 2 s";
}

TEST(MainThread, NonCoalescingPosterDeliversEveryPost)
{
    int calls = 0;
    // With false as the second argument posts are not merged: five made before the loop runs give
    // five calls.
    MainThreadPoster poster([&] { ++calls; }, false);
    for (int i = 0; i < 5; ++i)
        poster.Post();
    ASSERT_TRUE(SpinUntil([&] { return calls == 5; })) << "the posts did not run within 2 s";
}

TEST(MainThread, PendingPostOfADestroyedPosterIsDropped)
{
    int calls = 0;
    {
        // The inner scope destroys the poster while its post is still queued; the passes after it
        // would run the callback if the post had survived.
        MainThreadPoster poster([&] { ++calls; });
        poster.Post();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(MainThread, LocalTimerFiresOnItsThreadAndStopsAtIntervalZero)
{
    const ThreadId main = GetCurrentThreadId();
    // Plain variables are enough here because the callback runs on this same thread, from within
    // SpinUntil.
    int fired = 0;
    ThreadId firedOn = 0;
    LocalTimer timer([&] {
        ++fired;
        firedOn = GetCurrentThreadId();
    });
    timer.SetInterval(5);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Active());
    ASSERT_TRUE(SpinUntil([&] { return fired >= 3; })) << "the timer did not fire 3 times within 2 s";
    EXPECT_EQ(firedOn, main);
    // An interval of zero disarms the timer even though SetEnabled(true) still stands.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Active());
    const int before = fired;
    // The predicate never holds, so this spins for the full 100 ms, time for about 20 ticks at the
    // old 5 ms interval.
    SpinUntil([] { return false; }, 100); // would run the timer if it were armed
    EXPECT_EQ(fired, before);
}

// Errors held behind another reach the handler right after it, in the order
// held, also when the first is handed over from another thread; behind a
// first error nobody hands on, the oldest goes out alone once too many wait.
TEST(MainThread, ErrorsHeldBehindAnotherFollowItToTheHandlerAndAreNeverLost)
{
    testsupport::HandledExceptions exceptions;
    const auto error = [](const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); };
    std::thread([&] {
        const std::exception_ptr first = error("first");
        // The exception_ptr passed first is the key: errors held behind it wait until that same
        // pointer goes to HandleApplicationException.
        HandleAfter(first, error("second"));
        HandleAfter(first, error("third"));
        HandleApplicationException(first);
    }).join();
    ASSERT_TRUE(SpinUntil([&] { return exceptions.Messages().size() >= 3; }));
    EXPECT_EQ(exceptions.Messages(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(exceptions.AllOnMainThread());

    // This first error is not handed on during the loop, so the held ones can only leave through
    // the limit on how many may wait.
    const std::exception_ptr keptByCaller = error("kept by its caller");
    for (int i = 0; i < 200; ++i)
        HandleAfter(keptByCaller, error("held " + std::to_string(i)));
    const std::vector<std::string> got = exceptions.Messages();
    ASSERT_GT(got.size(), 3u) << "the held errors pile up without end";
    // Indexes 0 to 2 are the messages of the first part, so index 3 is the first error pushed out
    // by the limit, the oldest one.
    EXPECT_EQ(got[3], "held 0");
    // Fewer than 203 messages means that some of the 200 errors are still held at this point.
    EXPECT_LT(got.size(), 3u + 200u) << "nothing is held at all";
    HandleApplicationException(keptByCaller);
    const std::vector<std::string> all = exceptions.Messages();
    // 3 earlier messages, the caller's own error and 200 held ones make 204; the loop below then
    // finds each held text exactly once, so none is lost or delivered twice.
    ASSERT_EQ(all.size(), 3u + 1u + 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(std::count(all.begin(), all.end(), "held " + std::to_string(i)), 1) << i;
}

// What a posted call, a timer or another thread raises goes to the
// application's handler, on the main thread, and the loop goes on.
TEST(MainThread, ExceptionsOfCallsTimersAndOtherThreadsReachTheHandlerOnTheMainThread)
{
    testsupport::HandledExceptions exceptions;
    bool after = false;
    PostToMainThread([] { throw std::runtime_error("posted"); });
    // Queued behind the call that throws, so it shows that the exception did not stop later posts
    // from running.
    PostToMainThread([&] { after = true; });
    int ticks = 0;
    LocalTimer timer([&] {
        // Only the first tick throws; waiting for a second one shows that the timer stays armed
        // after its callback has thrown.
        if (++ticks == 1) throw std::runtime_error("timer");
    });
    timer.SetInterval(1);
    timer.SetEnabled(true);
    std::thread([] { HandleApplicationException(std::make_exception_ptr(std::runtime_error("worker"))); }).join();
    const bool done = SpinUntil([&] { return after && ticks >= 2 && exceptions.Messages().size() >= 3; });
    timer.SetEnabled(false);
    ASSERT_TRUE(done) << "ticks " << ticks << ", handled " << exceptions.Messages().size();
    std::vector<std::string> handled = exceptions.Messages();
    // The posts, the timer and the worker have no fixed order among them, so the messages are
    // sorted before comparing.
    std::sort(handled.begin(), handled.end());
    EXPECT_EQ(handled, (std::vector<std::string>{"posted", "timer", "worker"}));
    EXPECT_TRUE(exceptions.AllOnMainThread()) << "the handler ran on another thread";
}
