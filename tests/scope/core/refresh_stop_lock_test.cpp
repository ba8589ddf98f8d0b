// test-labels: gui threads
// test-app: gui
// The refresh step gives up while another thread holds the control's stop
// lock, and takes the waiting data over once it is released.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/scope/core/scope_fixtures.h"

using namespace scopefix;

namespace {

TEST(ScopeRefresh, SkippedUnderAnotherThreadsStopLock)
{
    PlacedScope s(100, 80);
    Log log;
    auto* channel = platform::Create<TRecChannel>(s.scope->Channels(), &log);
    channel->MarkNewBuffer();

    std::mutex m;
    std::condition_variable cv;
    bool held = false, release = false;
    std::thread stopper([&] {
        const platform::Ref<IGKLockSection> stop = s.scope->Lock()->StopLock();
        std::unique_lock<std::mutex> lock(m);
        held = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return held; })) << "stop lock not taken";
    }
    s.scope->RefreshView();
    EXPECT_TRUE(channel->HasNewBuffer()) << "the step must give up";
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    stopper.join();
    s.scope->RefreshView();
    EXPECT_FALSE(channel->HasNewBuffer());
}

} // namespace
