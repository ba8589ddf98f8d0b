#pragma once
// TNZOperationList: notify operations in order, for a consumer thread (the
// filter worker, the logger, the sound-card output). Every operation runs
// under a section of the list's lock, which may be the owning component's
// lock so that list changes and the component's state change together; while
// another thread holds a stop lock on it, every operation does nothing and
// returns 0 or nil.

#include <cstdint>
#include <mutex>

#include "framework/locks/lock.h"
#include "framework/pins/notify_operation.h"
#include "platform/base/ring_queue.h"

class TNZOperationList {
public:
    // A nil lock gives the list a new lock of its own.
    explicit TNZOperationList(platform::Ref<IGKLock> ALock = nullptr);
    TNZOperationList(const TNZOperationList&) = delete;
    TNZOperationList& operator=(const TNZOperationList&) = delete;

    // Puts AValue at the head (it is popped next); the new count.
    std::int32_t PushBack(const platform::Ref<IGKNotifyOperation>& AValue);
    // Appends AValue; with SingleItem only AValue remains. The new count.
    std::int32_t Push(const platform::Ref<IGKNotifyOperation>& AValue, bool SingleItem);
    std::int32_t ItemsCount();
    platform::Ref<IGKNotifyOperation> Peek();
    platform::Ref<IGKNotifyOperation> Pop();
    void Clear();

    const platform::Ref<IGKLock>& Lock() const { return FLock; }

private:
    // The list is safe on its own as well, as the class library's interface
    // list is: its mutex is taken inside the lock's section and never waits
    // for anything else.
    std::mutex FListMutex;
    platform::RingQueue<platform::Ref<IGKNotifyOperation>> FList;
    platform::Ref<IGKLock> FLock;
};
