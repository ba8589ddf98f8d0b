// test-labels: threads
// An upstream operation while another thread stops the sink's component.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;

// An upstream send meets a lock that another thread holds for stopping: the sink shares `lock`,
// the helper thread keeps its StopLock, and two promises fix the order without sleeps. The same
// send succeeds before and after.
TEST(SinkPinThreadsTest, UpstreamDuringAnotherThreadsStopReturnsNoResult)
{
    RegisterStreams();
    auto lock = TGKLock::Create();
    auto* source = Create<SourceA>(nullptr);
    auto* sink = Create<SinkA>(nullptr, "S", nullptr, lock);
    ASSERT_TRUE(sink->Connect(source));
    source->Hook = [](const Ref<IGKNotifyOperation>&, TGKNotifyState) { return TGKNotifyResult{nrDataChanged}; };
    ASSERT_EQ(sink->Notify(TGKNotifyOperation::Create()), TGKNotifyResult{nrDataChanged});

    std::promise<void> stopped;
    std::promise<void> done;
    std::thread stopper([&] {
        auto stop = lock->StopLock();
        stopped.set_value();
        done.get_future().wait();
    });
    // Without this wait the send could run before StopLock is taken and return nrDataChanged. The
    // join further down likewise ensures the lock is released before the last send.
    stopped.get_future().wait();
    source->Count = 0;
    EXPECT_TRUE(sink->Notify(TGKNotifyOperation::Create()).Empty());
    EXPECT_EQ(source->Count.load(), 0);
    done.set_value();
    stopper.join();
    EXPECT_EQ(sink->Notify(TGKNotifyOperation::Create()), TGKNotifyResult{nrDataChanged});
    Free(sink);
    Free(source);
}
