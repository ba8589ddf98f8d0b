// test-labels: threads
// A broadcast against other threads: the sender's locks are free during a
// delivery, an unlink waits for the broadcast, a dying pin refuses new
// deliveries while earlier ones finish.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "tests/framework/actor.h"
#include "tests/framework/pin_doubles.h"

using namespace pins_test;
using platform::Create;
using platform::Free;
using platform::Ref;

namespace {

// A delivery that signals its start and waits until the test lets it end.
struct BlockingDelivery {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};

    DispatchHook Hook()
    {
        return [this](const Ref<IGKNotifyOperation>&, TGKNotifyState State) {
            if (State.Contains(nsNewLink)) return TGKNotifyResult{};
            entered.set_value();
            released.wait();
            finished = true;
            return TGKNotifyResult{};
        };
    }
};

// A source and one sink, and a broadcast held inside its delivery on a thread of its own.
struct HeldBroadcast {
    SourceA* source;
    SinkA* sink;
    BlockingDelivery delivery;
    std::thread broadcaster;

    HeldBroadcast()
    {
        RegisterStreams();
        source = Create<SourceA>(nullptr);
        sink = Create<SinkA>(nullptr, "S", nullptr);
        EXPECT_TRUE(sink->Connect(source));
        sink->Hook = delivery.Hook();
        broadcaster = std::thread([this] { source->Notify(TGKNotifyOperation::Create()); });
        delivery.entered.get_future().wait();
    }
    void Release()
    {
        delivery.release.set_value();
        broadcaster.join();
    }
};

// An unlink waits for the passes taken before it; a free closes the gate and waits.
void WaitUntilClosing(const Ref<IGKDestroyLock>& AGate)
{
    ASSERT_TRUE(Eventually([&] {
        return AGate->Instance()->GetDestroying() != 0 && AGate->Instance()->GetWaiters() != 0;
    })) << "nobody came to wait at the gate";
}

void WaitUntilWaiting(const Ref<IGKDestroyLock>& AGate)
{
    ASSERT_TRUE(Eventually([&] { return AGate->Instance()->GetWaiters() != 0; }))
        << "the unlink never came to wait for the broadcast";
}

} // namespace

TEST(SourcePinThreadsTest, DuringADeliveryAnotherThreadCanTakeTheSendersLocks)
{
    RegisterStreams();
    auto input = TGKLock::Create();
    auto output = TGKLock::Create();
    auto* source = Create<SourceA>(nullptr, nullptr, output, input);
    auto* sink = Create<SinkA>(nullptr, "S", nullptr);
    ASSERT_TRUE(sink->Connect(source));

    TGKLockCounts inDelivery[2];
    std::atomic<bool> tookBoth{false};
    sink->Hook = [&](const Ref<IGKNotifyOperation>&, TGKNotifyState State) {
        if (State.Contains(nsNewLink)) return TGKNotifyResult{};
        inDelivery[0] = input->GetCounts();
        inDelivery[1] = output->GetCounts();
        std::thread other([&] {
            auto i = input->WriteLock();
            auto o = output->WriteLock();
            tookBoth = i && o;
        });
        other.join();
        return TGKNotifyResult{};
    };
    {
        // The sending component's thread holds its pair, input lock first.
        auto i = input->WriteLock();
        auto o1 = output->WriteLock();
        auto o2 = output->WriteLock();
        source->Notify(TGKNotifyOperation::Create());
        EXPECT_EQ(input->GetCounts().CountLocks, 1);
        EXPECT_EQ(output->GetCounts().CountLocks, 2);
        EXPECT_EQ(output->GetCounts().OwningThread, platform::GetCurrentThreadId());
    }
    EXPECT_EQ(inDelivery[0].OwningThread, 0u);
    EXPECT_EQ(inDelivery[1].OwningThread, 0u);
    EXPECT_TRUE(tookBoth);
    Free(sink);
    Free(source);
}

TEST(SourcePinThreadsTest, AnUnlinkFromAnotherThreadWaitsForTheBroadcast)
{
    HeldBroadcast held;
    std::atomic<bool> unlinked{false};
    std::thread unlinker([&] {
        held.sink->Connect(nullptr);
        unlinked = true;
    });
    WaitUntilWaiting(held.source->GetDestroyLock());
    EXPECT_FALSE(unlinked);
    held.Release();
    unlinker.join();
    EXPECT_TRUE(held.delivery.finished);
    EXPECT_TRUE(unlinked);
    EXPECT_EQ(held.source->GetSinkCount(), 0);
    EXPECT_EQ(held.sink->GetSourcePin(), nullptr);
    Free(held.sink);
    Free(held.source);
}

TEST(SourcePinThreadsTest, ADyingPinRefusesNewDeliveriesWhileEarlierOnesFinish)
{
    HeldBroadcast held;
    const Ref<IGKDestroyLock> gate = held.source->GetDestroyLock();
    std::atomic<bool> freed{false};
    std::thread freer([&] {
        Free(held.source);
        freed = true;
    });
    WaitUntilClosing(gate);
    held.sink->Count = 0;
    held.source->Notify(TGKNotifyOperation::Create()); // refused: the pin is being freed
    EXPECT_EQ(held.sink->Count.load(), 0);
    EXPECT_FALSE(freed);
    EXPECT_FALSE(held.delivery.finished);
    held.Release();
    freer.join();
    EXPECT_TRUE(held.delivery.finished);
    EXPECT_EQ(held.sink->GetSourcePin(), nullptr);
    Free(held.sink);
}
