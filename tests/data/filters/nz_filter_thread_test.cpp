// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "data/filters/nz_filter_thread.h"
#include "framework/components/rq_component.h"
#include "tests/framework/actor.h"
#include "tests/support/gate.h"

namespace {

using OpRef = platform::Ref<IGKNotifyOperation>;

// The worker's processing waits at the gate until the test opens it.
using testsupport::Gate;

// Runs a real worker whose callback stops at the gate and then records the operation's address, so
// a test decides when processing goes on. The worker is declared last and so destroyed first,
// while the gate, mutex and list its callback uses still exist.
struct WorkerFixture {
    explicit WorkerFixture(std::uint32_t size, TNZQueueFullMode mode)
        : owner(nullptr), threading(&owner, owner.Lock(), {})
    {
        threading.Queue()->SetSize(size);
        threading.Queue()->SetFullMode(mode);
        worker = std::make_unique<TNZFilterThread>(&owner, owner.Lock(), &threading, [this](const OpRef& op) {
            // The gate is passed before the mutex is taken; the other way round, Processed() would
            // block while the worker is held.
            gate.Pass();
            std::lock_guard lock(mutex);
            processed.push_back(op.get());
        });
    }
    // Runs before the members are destroyed, so a worker still held at the gate can leave and its
    // own destruction can finish.
    ~WorkerFixture() { gate.Open(); }

    // Returns a copy made under the mutex, since the worker may still be adding to the list.
    std::vector<IGKNotifyOperation*> Processed()
    {
        std::lock_guard lock(mutex);
        return processed;
    }

    TRQComponent owner;
    TNZThreading threading;
    Gate gate;
    std::mutex mutex;
    std::vector<IGKNotifyOperation*> processed;
    std::unique_ptr<TNZFilterThread> worker;
};

TEST(FilterThread, DropDataLosesTheSeventeenthQueuedOperation)
{
    WorkerFixture f(15, TNZQueueFullMode::fmDropData);
    std::vector<OpRef> ops;
    for (int i = 0; i < 21; ++i)
        ops.push_back(TGKNotifyOperation::Create());
    // The first is taken at once and held at the gate; the queue behind it
    // takes 16 (Size + 1) and drops the rest.
    f.worker->PushOperation(ops[0]);
    // The first operation has to be out of the queue before the rest are pushed, or it would take
    // up one of the 16 places.
    ASSERT_TRUE(Eventually([&] { return f.gate.Waiting() == 1; })) << "the worker never took the first operation";
    for (int i = 1; i < 21; ++i)
        f.worker->PushOperation(ops[i]);
    EXPECT_EQ(f.worker->QueuedCount(), 16);
    f.gate.Open();
    ASSERT_TRUE(f.worker->GetQueueEvent().WaitFor(20000)) << "the worker never emptied its queue";
    const auto processed = f.Processed();
    // Operations 1 to 16 filled the queue and 17 to 20 were dropped. With operation 0, which was
    // held at the gate, that makes 17, in the order they were pushed.
    ASSERT_EQ(processed.size(), 17u);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(processed[i], ops[i].get()) << "operation " << i;
}

TEST(FilterThread, BlockWaitsUntilTheWorkerHasMadeRoom)
{
    WorkerFixture f(0, TNZQueueFullMode::fmBlock);
    const OpRef first = TGKNotifyOperation::Create(), second = TGKNotifyOperation::Create(),
                third = TGKNotifyOperation::Create();
    f.worker->PushOperation(first);
    ASSERT_TRUE(Eventually([&] { return f.gate.Waiting() == 1; }));
    f.worker->PushOperation(second); // the queue was empty: Size + 1 = 1 queued
    std::atomic<bool> pushed{false};
    // The third push is expected to block, so it needs a thread of its own; the test thread must
    // stay free to open the gate.
    std::thread deliverer([&] {
        f.worker->PushOperation(third);
        pushed = true;
    });
    // With one queued and the worker held, the third push cannot get in.
    EXPECT_EQ(f.worker->QueuedCount(), 1);
    EXPECT_FALSE(pushed.load());
    // Once the gate is open the worker finishes the first operation and takes the second, which
    // makes room for the third.
    f.gate.Open();
    deliverer.join();
    ASSERT_TRUE(Eventually([&] { return f.Processed().size() == 3; })) << "a blocked operation was lost";
    // A delayed push keeps its place, so the third operation is also processed third.
    EXPECT_EQ(f.Processed()[2], third.get());
}

TEST(FilterThread, TerminateWaitsForTheWorkerToLeave)
{
    WorkerFixture f(15, TNZQueueFullMode::fmBlock);
    f.worker->PushOperation(TGKNotifyOperation::Create());
    f.worker->PushOperation(TGKNotifyOperation::Create());
    ASSERT_TRUE(Eventually([&] { return f.gate.Waiting() == 1; }));
    std::atomic<bool> stopped{false};
    // Terminate does not return while the worker is held at the gate, so it is called from another
    // thread.
    std::thread stopper([&] {
        f.worker->Terminate();
        stopped = true;
    });
    // Terminated() turns true before Terminate returns. Waiting for it here means the worker finds
    // the request when it comes back from the gate, and so leaves the second operation alone.
    ASSERT_TRUE(Eventually([&] { return f.worker->Terminated(); }));
    EXPECT_FALSE(stopped.load());
    f.gate.Open();
    stopper.join();
    // The operation in progress finished; the queued one was never processed.
    EXPECT_EQ(f.Processed().size(), 1u);
    EXPECT_EQ(f.worker->QueuedCount(), 1);
}

TEST(FilterThread, TerminateReleasesADelivererWaitingForRoom)
{
    WorkerFixture f(0, TNZQueueFullMode::fmBlock);
    f.worker->PushOperation(TGKNotifyOperation::Create());
    ASSERT_TRUE(Eventually([&] { return f.gate.Waiting() == 1; }));
    // Fills the only place in the queue, so the next push has to wait.
    f.worker->PushOperation(TGKNotifyOperation::Create());
    std::atomic<bool> pushed{false};
    std::thread deliverer([&] {
        f.worker->PushOperation(TGKNotifyOperation::Create());
        pushed = true;
    });
    std::thread stopper([&] { f.worker->Terminate(); });
    // Terminate waits for the worker, and the worker waits at the gate, so the join below would
    // hang without this.
    f.gate.Open();
    stopper.join();
    // Only the return of the push is checked; whether the third operation was queued or processed
    // is left open.
    ASSERT_TRUE(Eventually([&] { return pushed.load(); })) << "the waiting deliverer was never released";
    deliverer.join();
}

TEST(FilterThread, NamedAfterItsOwner)
{
    WorkerFixture f(15, TNZQueueFullMode::fmBlock);
    EXPECT_EQ(f.worker->Name(), f.owner.ClassName() + ".TNZFilterThread");
}

TEST(Threading, PriorityWritesAlwaysNotifyAndQueueSettingsAreStored)
{
    TRQComponent owner(nullptr);
    int notified = 0;
    TNZThreading threading(&owner, owner.Lock(), [&] { ++notified; });
    EXPECT_FALSE(threading.Enabled());
    EXPECT_EQ(threading.Priority(), platform::ThreadPriority::Normal);
    EXPECT_EQ(threading.Queue()->Size(), 15u);
    EXPECT_EQ(threading.Queue()->FullMode(), TNZQueueFullMode::fmBlock);
    threading.SetPriority(platform::ThreadPriority::Normal);
    threading.SetPriority(platform::ThreadPriority::Normal);
    // Both writes repeat the value already set, yet each notifies, unlike a setter that skips
    // equal values.
    EXPECT_EQ(notified, 2);

    TNZThreading other(&owner, owner.Lock(), {});
    other.Queue()->SetSize(3);
    other.Queue()->SetFullMode(TNZQueueFullMode::fmDropData);
    // Size and mode are moved away from the defaults of 15 and fmBlock first, so the checks below
    // can tell the new settings from the old.
    threading.SetQueue(other.Queue());
    EXPECT_EQ(threading.Queue()->Size(), 3u);
    EXPECT_EQ(threading.Queue()->FullMode(), TNZQueueFullMode::fmDropData);
}

} // namespace
