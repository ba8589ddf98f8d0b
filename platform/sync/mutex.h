#pragma once
// A mutex owned by a thread, as the kernel's: the owner may acquire it again
// (each acquire needs its own release) and only the owner can release it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/sync/thread_id.h"

namespace platform {

class Mutex {
public:
    explicit Mutex(bool initialOwner = false);
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // True only when the calling thread now owns the mutex; a time-out is false
    // and leaves the mutex as it was. Milliseconds may be INFINITE.
    bool Acquire(std::uint32_t milliseconds);
    // False when the caller does not own the mutex.
    bool Release();

    ThreadId Owner() const;
    // How many acquires the owner has not yet released (0 when free).
    int RecursionCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    ThreadId owner_ = 0;
    int count_ = 0;
};

} // namespace platform
