#pragma once
// TNZFilterThread: a filter's worker. The delivering thread queues supplied
// buffers with PushOperation; the worker hands each to its owner's
// ProcessOperation. A full queue (more than Queue.Size operations) either
// drops the new operation (fmDropData) or makes the deliverer wait, having
// given up its holds on the filter's input lock, until the worker has
// brought the queue down to Size (fmBlock). So the queue may reach Size + 1.
//
// Terminate ends the loop and, once the worker had started, waits until it
// has left Execute; a deliverer still waiting in fmBlock is released and its
// operation dropped, since no worker will take it any more. Operations left
// in the queue are released unprocessed.

#include <atomic>
#include <functional>
#include <mutex>

#include "data/filters/nz_threading.h"
#include "data/queues/nz_operation_list.h"
#include "data/threads/rq_thread.h"
#include "framework/locks/kernel_objects.h"

using TNZFilterThreadNotify = std::function<void(const platform::Ref<IGKNotifyOperation>& AOperation)>;

class TNZFilterThread : public TRQThread {
public:
    // ALock: the lock the deliverer gives up while it waits (the filter's
    // input lock). AThreading is read, not owned. The thread starts at once,
    // with AThreading's priority.
    TNZFilterThread(platform::TComponent* AOwner, platform::Ref<IGKLock> ALock, TNZThreading* AThreading,
                    TNZFilterThreadNotify AOwnerNotify);
    ~TNZFilterThread() override;

    void PushOperation(const platform::Ref<IGKNotifyOperation>& AOperation);
    // Set while the worker finds its queue empty; reset by every push.
    TGKEvent& GetQueueEvent() { return FQueueEmptyEvent; }
    void Terminate();

    std::int32_t QueuedCount() { return FOperationQueue.ItemsCount(); }

protected:
    void Execute() override;

private:
    bool QueueAtMostSize();

    platform::Ref<IGKLock> FLock;
    TNZFilterThreadNotify FOwnerNotify;
    TNZThreading* FThreading;
    TGKEvent FEvent{false, false};
    TGKEvent FProcessedEvent{false, false};
    std::atomic<bool> FStarted{false};
    TGKEvent FTerminatedEvent{true, false};
    TNZOperationList FOperationQueue{TGKLock::Create()};
    TGKEvent FQueueEmptyEvent{true, true};
    // Makes "the queue is empty, signal it" one step against a push's
    // "reset, then queue": the worker's signal cannot land after a push it
    // did not see. Innermost but for the queue's own lock.
    std::mutex FEmptyGuard;
};
