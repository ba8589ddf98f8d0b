#pragma once
// Hands an event from any thread to the main thread. All notifiers share one
// hidden window (TNZMainWindowNode) that lives while any notifier exists; a
// notify posts message 0x8600 to it with the notifier as WParam. A notifier
// has at most one message pending: more notifies before the main thread gets
// to it add nothing. Notifiers are created and destroyed on the main thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/common/hidden_form.h"
#include "platform/classes/method.h"
#include "platform/classes/object.h"

// WM_APP + 0x600.
inline constexpr std::uint32_t NZ_MAIN_THREAD_NOTIFY_MESSAGE = 0x8600;

class TNZMainThreadNotify : public platform::TObject {
public:
    explicit TNZMainThreadNotify(platform::TNotifyEvent AOnNotify);
    ~TNZMainThreadNotify();
    TNZMainThreadNotify(const TNZMainThreadNotify&) = delete;
    TNZMainThreadNotify& operator=(const TNZMainThreadNotify&) = delete;

    // On the main thread without ForcePost the event runs before this
    // returns; otherwise a message is posted unless one is already pending.
    // A notify made while the event runs posts again.
    void Notify(bool ForcePost = false);
    // Runs the event on the calling thread (clearing the pending mark first).
    void DoNotify();

    bool Signaled() const { return FSignaled.load(); }

private:
    platform::TNotifyEvent FOnNotify;
    std::atomic<bool> FSignaled{false};
};

class TNZMainWindowNode {
public:
    static void AddReff(TNZMainThreadNotify* ANotifyItem);
    static void RemoveReff(TNZMainThreadNotify* ANotifyItem);
    // The hidden window's handle, 0 while no notifier exists.
    static std::uintptr_t GetHandle();

private:
    TNZMainWindowNode();
    bool HandleMessage(platform::TMessage& Message);

    std::vector<TNZMainThreadNotify*> FNotifyList;
    std::unique_ptr<TNZHiddenForm> FForm;
};
