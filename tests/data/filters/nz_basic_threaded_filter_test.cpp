// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "data/filters/nz_basic_threaded_filter.h"
#include "platform/sync/thread_id.h"
#include "tests/framework/actor.h"

namespace {

using platform::Ref;

// Records where and under which lock each supplied operation is processed.
class RecordingFilter : public TNZBasicThreadedEnableFilter {
public:
    using TNZBasicThreadedEnableFilter::TNZBasicThreadedEnableFilter;

    // The worker writes these while the test thread reads them, so they are atomic. outputHeld
    // starts true and is only ever cleared, so a single operation processed without the lock is
    // remembered.
    std::atomic<int> processed{0};
    std::atomic<platform::ThreadId> lastThread{0};
    std::atomic<bool> outputHeld{true};

protected:
    TGKNotifyResult ProcessSuppliedOperation(const Ref<IGKNotifyOperation>&) override
    {
        lastThread = platform::GetCurrentThreadId();
        if (FOutputLock->Instance()->GetCounts().OwningThread != platform::GetCurrentThreadId()) outputHeld = false;
        // The count goes up last, so a test that has seen it reach a number also sees the thread
        // and lock results of those operations.
        ++processed;
        return {nrDataChanged};
    }
};

// Frees the filter when the test scope ends, also when a failed ASSERT returns early.
struct FilterHolder {
    FilterHolder() : filter(platform::Create<RecordingFilter>(nullptr)) {}
    ~FilterHolder() { platform::Free(filter); }
    RecordingFilter* filter;
};

TEST(BasicThreadedFilter, WithoutAWorkerProcessesBeforeTheDeliveryReturns)
{
    FilterHolder h;
    h.filter->StartProcessing();
    EXPECT_TRUE(h.filter->Running());
    EXPECT_EQ(h.filter->FilterThread(), nullptr);
    auto section = h.filter->OutputLock()->WriteLock(); // as the common filter holds it
    const TGKNotifyResult result = h.filter->ReceiveBuffer(TGKNotifyOperation::Create(), {});
    // With no worker the operation is processed on the calling thread, so the delivery can hand
    // back the result of ProcessSuppliedOperation itself.
    EXPECT_TRUE(result.Contains(nrDataChanged));
    EXPECT_EQ(h.filter->processed.load(), 1);
    EXPECT_EQ(h.filter->lastThread.load(), platform::GetCurrentThreadId());
}

TEST(BasicThreadedFilter, AWorkerProcessesUnderTheOutputLockAndStopWaitsForIt)
{
    FilterHolder h;
    // Threading is switched on before StartProcessing, which then creates the worker.
    h.filter->Threading()->SetEnabled(true);
    h.filter->StartProcessing();
    TNZFilterThread* worker = h.filter->FilterThread();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Name(), h.filter->ClassName() + ".TNZFilterThread");
    // With a worker the delivery only hands the operation over, so its result is empty and the
    // processing is seen later through the counters.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(h.filter->ReceiveBuffer(TGKNotifyOperation::Create(), {}).Empty());
    // All five must be counted before StopProcessing is called, so the stop cannot cut any of them
    // short.
    ASSERT_TRUE(Eventually([&] { return h.filter->processed.load() == 5; })) << "the worker lost operations";
    EXPECT_NE(h.filter->lastThread.load(), platform::GetCurrentThreadId());
    EXPECT_TRUE(h.filter->outputHeld.load()) << "the worker processed without the output lock";
    h.filter->StopProcessing();
    EXPECT_EQ(h.filter->FilterThread(), nullptr);
    EXPECT_FALSE(h.filter->Running());
}

TEST(BasicThreadedFilter, PriorityWritesReachTheWorker)
{
    FilterHolder h;
    h.filter->Threading()->SetEnabled(true);
    h.filter->StartProcessing();
    ASSERT_NE(h.filter->FilterThread(), nullptr);
    h.filter->Threading()->SetPriority(platform::ThreadPriority::Lower);
    // The priority is written to the settings after the worker has started and must show on the
    // running thread.
    EXPECT_EQ(h.filter->FilterThread()->Priority(), platform::ThreadPriority::Lower);
}

TEST(BasicThreadedFilter, DisabledFilterProcessesNothing)
{
    FilterHolder h;
    h.filter->SetEnabled(false);
    EXPECT_FALSE(h.filter->Enabled());
    EXPECT_TRUE(h.filter->ReceiveBuffer(TGKNotifyOperation::Create(), {}).Empty());
    EXPECT_EQ(h.filter->processed.load(), 0);
}

TEST(BasicThreadedFilter, FreeingARunningFilterEndsItsWorker)
{
    // A raw pointer takes the place of FilterHolder because the free is the step under test.
    auto* filter = platform::Create<RecordingFilter>(nullptr);
    filter->Threading()->SetEnabled(true);
    filter->StartProcessing();
    ASSERT_NE(filter->FilterThread(), nullptr);
    // Nothing waits for these twenty operations, so the free may come while the worker is busy or
    // still has some queued.
    for (int i = 0; i < 20; ++i)
        filter->ReceiveBuffer(TGKNotifyOperation::Create(), {});
    platform::Free(filter); // ASan/TSan see any processing after the free
}

} // namespace
