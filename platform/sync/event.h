#pragma once
// An event object: manual reset (stays signalled until Reset, releases every
// waiter) or auto reset (releases one waiter and clears itself).

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/sync/wait.h"

namespace platform {

class Event {
public:
    Event(bool manualReset, bool initialState) : manual_(manualReset), signaled_(initialState) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // Milliseconds may be INFINITE.
    WaitResult Wait(std::uint32_t milliseconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    const bool manual_;
    bool signaled_;
};

} // namespace platform
