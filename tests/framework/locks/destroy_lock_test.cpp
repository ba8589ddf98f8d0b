// test-labels: threads
// The destroy gate: passes for deliveries (also on the deliverer's stack),
// closing waits for them, refusals, opening a closed gate for a while, and
// the self-wait that is refused.
#include <gtest/gtest.h>

#include <future>

#include "framework/locks/destroy_lock.h"
#include "framework/locks/gk_exception.h"
#include "framework/locks/locked_object.h"
#include "tests/framework/actor.h"

using platform::Ref;

namespace {

struct Probe : TGKObject {
    TGKLock& Lock() { return *FIntLock; }
};

} // namespace

TEST(DestroyLock, OpenGateGivesPassesAndCountsThem)
{
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(nullptr);
    Ref<IGKDestroyLockSection> a = gate->Lock();
    Ref<IGKDestroyLockSection> b = gate->Lock();
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(gate->GetLockCounter(), 2);
    a.reset();
    b.reset();
    EXPECT_EQ(gate->GetLockCounter(), 0);
}

TEST(DestroyLock, ClosingWaitsForPassesAndRefusesNewOnes)
{
    Probe owner;
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(&owner);
    Actor delivery, closer, late;
    Ref<IGKDestroyLockSection> pass, closed;
    delivery.Run([&] { pass = gate->Lock(); });
    auto closing = closer.Post([&] { closed = gate->DestroyLock(); });
    ASSERT_TRUE(Eventually([&] { return gate->GetDestroying() == 1; }));
    late.Run([&] { EXPECT_FALSE(gate->Lock()); });
    EXPECT_FALSE(IsDone(closing));
    EXPECT_EQ(gate->GetLockCounter(), 1);

    delivery.Run([&] { pass.reset(); });
    closing.get();
    ASSERT_TRUE(closed);
    late.Run([&] { EXPECT_FALSE(gate->Lock()); });
    closer.Run([&] { closed.reset(); });
    late.Run([&] { EXPECT_TRUE(gate->Lock()); });
}

TEST(DestroyLock, ClosingThreadGivesBackTheOwnersLockWhileItWaits)
{
    // The delivery in progress needs the owner's lock before it can end; the
    // closing thread holds that lock and must let it go while waiting.
    Probe owner;
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(&owner);
    Actor delivery, closer;
    Ref<IGKDestroyLockSection> pass, closed;
    Ref<IGKLockSection> ownerHold1, ownerHold2;
    delivery.Run([&] { pass = gate->Lock(); });
    closer.Run([&] {
        ownerHold1 = owner.WriteLock();
        ownerHold2 = owner.WriteLock();
    });
    auto closing = closer.Post([&] { closed = gate->DestroyLock(); });
    delivery.Run([&] {
        Ref<IGKLockSection> w = owner.WriteLock(); // waits until the closer gave it back
        pass.reset();
    });
    closing.get();
    EXPECT_EQ(owner.Lock().GetCounts().OwningThread, closer.Id());
    EXPECT_EQ(owner.Lock().GetCounts().CountLocks, 2) << "the closer's holds are back";
    closer.Run([&] {
        closed.reset();
        ownerHold2.reset();
        ownerHold1.reset();
    });
}

TEST(DestroyLock, NestedClosingByTheSameThreadDoesNotWait)
{
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(nullptr);
    Ref<IGKDestroyLockSection> outer = gate->DestroyLock();
    Ref<IGKDestroyLockSection> inner = gate->DestroyLock();
    EXPECT_EQ(gate->GetDestroying(), 2);
    inner.reset();
    EXPECT_FALSE(gate->Lock());
    outer.reset();
    EXPECT_TRUE(gate->Lock());
}

TEST(DestroyLock, DestroyUnlockLockOpensTheGateForTheLifeOfItsSection)
{
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(nullptr);
    Ref<IGKDestroyLockSection> closed = gate->DestroyLock();
    Ref<IGKDestroyLockSection> closedAgain = gate->DestroyLock();
    ASSERT_FALSE(gate->Lock());
    {
        Ref<IGKDestroyLockSection> open = gate->DestroyUnlockLock();
        EXPECT_EQ(gate->GetDestroying(), 0);
        EXPECT_TRUE(gate->Lock());
    }
    EXPECT_EQ(gate->GetDestroying(), 2);
    EXPECT_FALSE(gate->Lock());
    closedAgain.reset();
    closed.reset();
    EXPECT_TRUE(gate->Lock());
}

TEST(DestroyLock, ClosingFromInsideOwnDeliveryRaisesAndLeavesTheGateOpen)
{
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(nullptr);
    Ref<IGKDestroyLockSection> pass = gate->Lock();
    EXPECT_THROW(gate->DestroyLock(), EGKException);
    EXPECT_EQ(gate->GetDestroying(), 0);
    Ref<IGKDestroyLockSection> another = gate->Lock();
    EXPECT_TRUE(another);
    another.reset();
    pass.reset();
    EXPECT_TRUE(gate->DestroyLock());
}

TEST(DestroyLock, PassReleasedOnAnotherThreadStillCountsForItsTaker)
{
    Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(nullptr);
    Actor taker;
    Ref<IGKDestroyLockSection> pass;
    taker.Run([&] { pass = gate->Lock(); });
    EXPECT_NO_THROW(taker.Run([&] {})); // nothing pending
    // This thread holds no pass of its own, so closing waits instead of raising.
    Actor closer;
    Ref<IGKDestroyLockSection> closed;
    auto closing = closer.Post([&] { closed = gate->DestroyLock(); });
    EXPECT_FALSE(IsDone(closing));
    pass.reset(); // released here, on the main thread
    closing.get();
    EXPECT_TRUE(closed);
    closer.Run([&] { closed.reset(); });
    taker.Run([&] { EXPECT_NO_THROW(gate->DestroyLock()); });
}

TEST(DestroyLock, PassOnTheStackCountsAsLocksPassWithoutAReference)
{
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed gate" : "open gate");
        Ref<TGKDestroyLock> gate = TGKDestroyLock::Create(nullptr);
        Ref<IGKDestroyLockSection> closing;
        if (closed) closing = gate->DestroyLock();
        const int refs = gate->RefCount();
        {
            TGKDestroyPass pass(*gate);
            EXPECT_EQ(static_cast<bool>(pass), !closed);
            EXPECT_EQ(gate->GetLockCounter(), closed ? 0 : 1);
            EXPECT_EQ(gate->RefCount(), refs);
            // Its taker's own pass, as one from Lock() is.
            if (!closed) {
                EXPECT_THROW(gate->DestroyLock(), EGKException);
            }
            pass.Release();
            EXPECT_EQ(gate->GetLockCounter(), 0);
            pass.Release(); // given back once only
            EXPECT_EQ(gate->GetLockCounter(), 0);
        }
        EXPECT_EQ(gate->GetLockCounter(), 0);
        closing.reset();
        EXPECT_TRUE(gate->DestroyLock()) << "nothing left to wait for";
    }
}

TEST(DestroyLock, ClosingWaitsForAPassOnTheStackAndMayThenFreeTheGate)
{
    // The gate's holder frees it as soon as closing returns, as a freed pin
    // does: the pass, holding no reference, has touched it for the last time
    // by then.
    Ref<TGKDestroyLock> holder = TGKDestroyLock::Create(nullptr);
    TGKDestroyLock* gate = holder.get();
    Actor delivery, closer;
    std::promise<void> done;
    std::shared_future<void> doneNow = done.get_future().share();
    auto delivering = delivery.Post([gate, doneNow] {
        TGKDestroyPass pass(*gate);
        doneNow.wait();
    });
    ASSERT_TRUE(Eventually([&] { return gate->GetLockCounter() == 1; }));
    auto closing = closer.Post([&] {
        Ref<IGKDestroyLockSection> closed = holder->DestroyLock();
        closed.reset();
        holder.reset();
    });
    ASSERT_TRUE(Eventually([&] { return gate->GetDestroying() == 1; }));
    EXPECT_FALSE(IsDone(closing));
    done.set_value();
    delivering.get();
    closing.get();
    EXPECT_FALSE(holder);
}
