/*
 * Runs FOnNotify on a thread of its own, waiting on a semaphore between calls.
 */
#include "audio/output/notify_thread.h"

TNZNotifyThread::TNZNotifyThread(platform::TComponent* AOwner, platform::TNotifyEvent AOnNotify)
    : TRQThread(OwnedThreadName(AOwner, "TNZNotifyThread")), FOnNotify(std::move(AOnNotify))
{
    SetPriority(platform::ThreadPriority::Highest);
    Start();
}

TNZNotifyThread::~TNZNotifyThread()
{
    if (!Terminated() || !Finished()) Terminate();
}

void TNZNotifyThread::Terminate()
{
    // The base call comes before the semaphore is raised, so the woken loop finds the thread
    // terminated and ends, letting WaitFor return.
    TRQThread::Terminate();
    FSemaphore.Increment(1);
    WaitFor();
}

void TNZNotifyThread::Execute()
{
    NameThreadForDebugger();
    while (!Terminated()) {
        FSemaphore.Decrement(platform::INFINITE);
        if (Terminated()) break;
        FOnNotify(this);
    }
}
