#pragma once
// A counting semaphore with a maximum: a release that would pass the maximum
// fails and changes nothing.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace platform {

class Semaphore {
public:
    // Throws std::invalid_argument when the counts are impossible (max < 1,
    // initial outside 0..max), as creating such a kernel object fails.
    Semaphore(std::int32_t initialCount, std::int32_t maximumCount);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Adds `count` (> 0); false and no change when the result would exceed the
    // maximum. `previous`, when given, receives the count before the call.
    bool Release(std::int32_t count = 1, std::int32_t* previous = nullptr);
    // True only when a count was taken. Milliseconds may be INFINITE.
    bool Wait(std::uint32_t milliseconds);

    std::int32_t Count() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable available_;
    std::int32_t count_;
    const std::int32_t maximum_;
};

} // namespace platform
