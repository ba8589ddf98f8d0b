#include "data/filters/nz_filter_thread.h"

#include "platform/sync/wait.h"

TNZFilterThread::TNZFilterThread(platform::TComponent* AOwner, platform::Ref<IGKLock> ALock, TNZThreading* AThreading,
                                 TNZFilterThreadNotify AOwnerNotify)
    : TRQThread(OwnedThreadName(AOwner, "TNZFilterThread")),
      FLock(std::move(ALock)),
      FOwnerNotify(std::move(AOwnerNotify)),
      FThreading(AThreading)
{
    SetPriority(FThreading->Priority());
    Start();
}

TNZFilterThread::~TNZFilterThread()
{
    Terminate();
    // The events and the queue are members: the thread must be gone before
    // they are destroyed.
    WaitFor();
}

bool TNZFilterThread::QueueAtMostSize()
{
    // Signed comparison: a count is never negative.
    return static_cast<std::int64_t>(FOperationQueue.ItemsCount()) <=
           static_cast<std::int64_t>(FThreading->Queue()->Size());
}

void TNZFilterThread::PushOperation(const platform::Ref<IGKNotifyOperation>& AOperation)
{
    FQueueEmptyEvent.Reset();
    while (!QueueAtMostSize()) {
        if (FThreading->Queue()->FullMode() == TNZQueueFullMode::fmDropData) return;
        if (Terminated()) return;
        {
            // Give up every hold on the input lock while waiting, so that a
            // property write or a stop on the main thread can proceed.
            auto unlocked = FLock->UnlockAll();
            FProcessedEvent.WaitFor(platform::INFINITE);
        }
    }
    {
        std::lock_guard guard(FEmptyGuard);
        FQueueEmptyEvent.Reset();
        FOperationQueue.Push(AOperation, false);
    }
    FEvent.Signal();
}

void TNZFilterThread::Terminate()
{
    platform::Thread::Terminate();
    FEvent.Signal();
    // Releases a deliverer waiting for room that the worker will never make.
    FProcessedEvent.Signal();
    // From the worker itself (a stop inside its own processing) there is
    // nothing to wait for.
    if (FStarted.load() && Id() != platform::GetCurrentThreadId()) FTerminatedEvent.WaitFor(platform::INFINITE);
}

void TNZFilterThread::Execute()
{
    NameThreadForDebugger();
    while (!Terminated()) {
        FStarted.store(true);
        FEvent.WaitFor(platform::INFINITE);
        while (!Terminated()) {
            auto operation = FOperationQueue.Pop();
            if (!operation) break;
            FOwnerNotify(operation);
            if (QueueAtMostSize()) FProcessedEvent.Signal();
        }
        // A push between the last empty pop and here has reset the event
        // and is still queued: the event stays reset, and the next round
        // writes it first (a stop waiting for the event would otherwise
        // close the file before it). A terminated worker signals as before.
        std::lock_guard guard(FEmptyGuard);
        if (Terminated() || FOperationQueue.ItemsCount() == 0) FQueueEmptyEvent.Signal();
    }
    FTerminatedEvent.Signal();
}
