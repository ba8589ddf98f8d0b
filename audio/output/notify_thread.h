#pragma once
// TNZNotifyThread: a high-priority thread that calls its event once for every
// Notify, with the thread itself as Sender. Notifies made before the thread
// gets to run are all delivered (up to 2000 pending).

#include "data/threads/rq_thread.h"
#include "framework/locks/kernel_objects.h"
#include "platform/classes/method.h"

// Also a TObject, so that it can be the event's Sender.
class TNZNotifyThread : public TRQThread, public platform::TObject {
public:
    // Named "<owner>.TNZNotifyThread", highest priority, started at once.
    TNZNotifyThread(platform::TComponent* AOwner, platform::TNotifyEvent AOnNotify);
    ~TNZNotifyThread() override;

    void Notify() { FSemaphore.Increment(1); }
    // Marks the thread terminated, wakes it and waits for it (not from itself).
    void Terminate();

protected:
    void Execute() override;

private:
    platform::TNotifyEvent FOnNotify;
    TGKSemaphore FSemaphore{0, 2000};
};
