// test-labels: threads
// test-app: core
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <thread>

#include "platform/mainthread/main_thread.h"
#include "platform/sync/thread_id.h"

using namespace platform;

namespace {

// Runs the event loop until `done` holds or two seconds pass.
template <class Pred>
bool SpinUntil(Pred done, int timeoutMs = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(MainThread, PostFromAWorkerRunsOnTheMainThread)
{
    ASSERT_TRUE(IsMainThread());
    const ThreadId main = GetCurrentThreadId();
    std::atomic<ThreadId> ranOn{0};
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
    std::thread([&] {
        for (int i = 0; i < 50; ++i) poster.Post();
    }).join();
    EXPECT_TRUE(poster.Pending());
    ASSERT_TRUE(SpinUntil([&] { return calls > 0; })) << "the post did not run within 2 s";
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(poster.Pending());
    poster.Post();
    ASSERT_TRUE(SpinUntil([&] { return calls == 2; })) << "the second post did not run within 2 s";
}

TEST(MainThread, NonCoalescingPosterDeliversEveryPost)
{
    int calls = 0;
    MainThreadPoster poster([&] { ++calls; }, false);
    for (int i = 0; i < 5; ++i) poster.Post();
    ASSERT_TRUE(SpinUntil([&] { return calls == 5; })) << "the posts did not run within 2 s";
}

TEST(MainThread, PendingPostOfADestroyedPosterIsDropped)
{
    int calls = 0;
    {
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
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Active());
    const int before = fired;
    SpinUntil([] { return false; }, 100); // would run the timer if it were armed
    EXPECT_EQ(fired, before);
}
