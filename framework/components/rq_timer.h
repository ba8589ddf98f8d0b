#pragma once
// TRQTimer: the system's timer component for the main thread (the storage
// pool's trim timer, the display's refresh timer, a control's mouse-leave
// check). It fires OnTimer on the thread that created it, from that thread's
// event loop. Every change of Enabled, Interval or OnTimer re-arms it from
// scratch, so a new interval restarts the period; it runs only while Enabled
// is set, Interval is not 0 and OnTimer is assigned. An exception raised by
// OnTimer goes to the application's exception handler and the timer keeps
// firing.

#include <cstdint>
#include <memory>

#include "platform/classes/component.h"
#include "platform/classes/method.h"

namespace platform {
class LocalTimer;
}

class TRQTimer : public platform::TComponent {
    PLATFORM_CLASS(TRQTimer, platform::TComponent)
public:
    explicit TRQTimer(platform::TComponent* AOwner);
    ~TRQTimer() override;

    bool Enabled() const { return FEnabled; }
    // Raises EOutOfResources "Not enough timers available" when the timer
    // should run but cannot be armed (no event loop on the creating thread),
    // with what is missing in parentheses; it then stays stopped.
    void SetEnabled(bool Value);
    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t Value);
    const platform::TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(const platform::TNotifyEvent& Value);

    // Whether the timer is armed, and how many times it has been armed since
    // construction: what a re-arm (and so a restarted period) can be seen by.
    bool Armed() const;
    std::uint32_t ArmCount() const { return FArmCount; }

protected:
    // Calls OnTimer (Sender = the timer) when it is assigned.
    virtual void DoTimer();

private:
    void RestartTimer();
    void Fire();

    std::uint32_t FInterval = 1000;
    std::unique_ptr<platform::LocalTimer> FTimer; // the hidden window's timer
    platform::TNotifyEvent FOnTimer;
    bool FEnabled = true;
    std::uint32_t FArmCount = 0;
};
