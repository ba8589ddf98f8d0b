#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/sync/thread_id.h"

namespace platform {

enum class WaitResult { Signaled, Timeout };

// Waits on `cv` until `ready()` holds or `milliseconds` pass (INFINITE: no end).
// The deadline is absolute, so spurious wake-ups do not stretch the wait.
template <class Predicate>
bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint32_t milliseconds,
             Predicate ready)
{
    if (milliseconds == INFINITE) {
        cv.wait(lock, ready);
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return cv.wait_until(lock, deadline, ready);
}

} // namespace platform
