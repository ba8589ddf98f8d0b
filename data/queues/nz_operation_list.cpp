/*
 * Guards a ring queue with a section of the shared lock and, inside it, the list's own mutex. Push
 * adds at the tail and Pop takes from the head, so operations leave in arrival order unless
 * PushBack puts one in front. A refused section gives the same answer as an empty list, 0 or nil.
 */
#include "data/queues/nz_operation_list.h"

#include "framework/locks/lock_hold.h"

TNZOperationList::TNZOperationList(platform::Ref<IGKLock> ALock) : FLock(std::move(ALock))
{
    // Each operation dereferences FLock without a test, so it must be set from here on.
    if (!FLock) FLock = TGKLock::Create();
}

std::int32_t TNZOperationList::PushBack(const platform::Ref<IGKNotifyOperation>& AValue)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Locked()) return 0;
    std::lock_guard lock(FListMutex);
    FList.push_front(AValue);
    return static_cast<std::int32_t>(FList.size());
}

std::int32_t TNZOperationList::Push(const platform::Ref<IGKNotifyOperation>& AValue, bool SingleItem)
{
    const TGKKeptWriteHold section(*FLock);
    // 0 means the operation was not queued, since a successful push returns at least 1.
    if (!section.Locked()) return 0;
    std::lock_guard lock(FListMutex);
    FList.push_back(AValue);
    if (SingleItem)
        while (FList.size() > 1)
            FList.pop_front();
    return static_cast<std::int32_t>(FList.size());
}

std::int32_t TNZOperationList::ItemsCount()
{
    const TGKKeptReadHold section(*FLock);
    if (!section.Locked()) return 0;
    std::lock_guard lock(FListMutex);
    return static_cast<std::int32_t>(FList.size());
}

platform::Ref<IGKNotifyOperation> TNZOperationList::Peek()
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Locked()) return nullptr;
    std::lock_guard lock(FListMutex);
    return FList.empty() ? nullptr : FList.front();
}

platform::Ref<IGKNotifyOperation> TNZOperationList::Pop()
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Locked()) return nullptr;
    std::lock_guard lock(FListMutex);
    if (FList.empty()) return nullptr;
    auto head = std::move(FList.front());
    FList.pop_front();
    return head;
}

void TNZOperationList::Clear()
{
    // Declared ahead of both guards, so it is destroyed after them.
    platform::RingQueue<platform::Ref<IGKNotifyOperation>> released;
    const TGKKeptWriteHold section(*FLock);
    if (!section.Locked()) return;
    std::lock_guard lock(FListMutex);
    // The operations are released after the mutex, since a release may run
    // an operation's destructor.
    released.swap(FList);
}
