/*
 * Checks the list that holds operations between delivery and processing. Push adds at the tail,
 * PushBack at the head, and both return the new count; Pop takes the head and gives null once the
 * list is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/queues/nz_operation_list.h"

namespace {

using OpRef = platform::Ref<IGKNotifyOperation>;

TEST(OperationList, SingleItemKeepsOnlyTheNewest)
{
    TNZOperationList list;
    const OpRef a = TGKNotifyOperation::Create(), b = TGKNotifyOperation::Create(), c = TGKNotifyOperation::Create();
    EXPECT_EQ(list.Push(a, true), 1);
    EXPECT_EQ(list.Push(b, true), 1);
    // With the flag set, each push replaces what is waiting, so the count stays at 1.
    EXPECT_EQ(list.Push(c, true), 1);
    EXPECT_EQ(list.ItemsCount(), 1);
    EXPECT_EQ(list.Pop().get(), c.get());
    EXPECT_EQ(list.Pop().get(), nullptr);
}

TEST(OperationList, PushBackGoesInFrontAndPopTakesTheHead)
{
    TNZOperationList list;
    const OpRef a = TGKNotifyOperation::Create(), b = TGKNotifyOperation::Create(), c = TGKNotifyOperation::Create();
    EXPECT_EQ(list.Push(a, false), 1);
    EXPECT_EQ(list.Push(b, false), 2);
    EXPECT_EQ(list.PushBack(c), 3);
    EXPECT_EQ(list.Peek().get(), c.get());
    EXPECT_EQ(list.ItemsCount(), 3);
    std::vector<IGKNotifyOperation*> order;
    while (auto op = list.Pop())
        order.push_back(op.get());
    // c was put in front of a and b, which keep their own order.
    EXPECT_EQ(order, (std::vector<IGKNotifyOperation*>{c.get(), a.get(), b.get()}));
    EXPECT_EQ(list.Peek().get(), nullptr);
}

TEST(OperationList, ClearReleasesTheOperations)
{
    TNZOperationList list;
    OpRef a = TGKNotifyOperation::Create();
    list.Push(a, false);
    list.Push(TGKNotifyOperation::Create(), false);
    list.Clear();
    EXPECT_EQ(list.ItemsCount(), 0);
    // The list has let go of its reference, so only the one held by the test is left.
    EXPECT_EQ(a->RefCount(), 1);
}

TEST(OperationList, UsesTheLockItIsGiven)
{
    auto lock = TGKLock::Create();
    TNZOperationList list(lock);
    // The cast turns the lock into the interface type that Lock() returns, so both sides compare
    // the same kind of pointer.
    EXPECT_EQ(list.Lock().get(), static_cast<IGKLock*>(lock.get()));
}

} // namespace
