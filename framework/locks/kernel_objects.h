#pragma once
// Thin owners of the kernel synchronisation objects the framework and the
// components wait on: events, mutexes and semaphores. Named objects are shared
// within the process: creating a name that exists opens the existing object
// (its creation arguments are then ignored, as the kernel does).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sync/event.h"
#include "platform/sync/mutex.h"
#include "platform/sync/semaphore.h"
#include "platform/sync/thread_id.h"

class TGKEvent {
public:
    TGKEvent(bool AManualReset, bool AInitialState);
    static std::unique_ptr<TGKEvent> CreateNamed(const std::string& AName, bool AManualReset, bool AInitialState);
    ~TGKEvent();
    TGKEvent(const TGKEvent&) = delete;
    TGKEvent& operator=(const TGKEvent&) = delete;

    void Signal();
    void Reset();
    // True only when the wait ended because the event was set; Timeout may be
    // platform::INFINITE.
    bool WaitFor(std::uint32_t Timeout);
    std::uint32_t GetHandle() const { return FHandle; }

private:
    explicit TGKEvent(std::shared_ptr<platform::Event> AEvent);
    std::shared_ptr<platform::Event> FEvent;
    std::uint32_t FHandle;
};

class TGKMutex {
public:
    // With AInitialOwner the creating thread owns the new mutex.
    explicit TGKMutex(bool AInitialOwner);
    static std::unique_ptr<TGKMutex> CreateNamed(const std::string& AName, bool AInitialOwner);
    ~TGKMutex();
    TGKMutex(const TGKMutex&) = delete;
    TGKMutex& operator=(const TGKMutex&) = delete;

    // True only when the calling thread now owns the mutex; a mutex whose
    // owner thread ended while holding it counts as free (abandoned).
    bool Acquire(std::uint32_t Milliseconds);
    // False when the caller does not own the mutex.
    bool Release();
    std::uint32_t GetHandle() const { return FHandle; }

private:
    explicit TGKMutex(std::shared_ptr<platform::Mutex> AMutex);
    std::shared_ptr<platform::Mutex> FMutex;
    std::uint32_t FHandle;
};

class TGKSemaphore {
public:
    // Impossible counts (maximum below 1, initial outside 0..maximum) raise
    // EGKException, as the kernel refuses to create such a semaphore.
    TGKSemaphore(std::int32_t AInitialCount, std::int32_t AMaximumCount);
    ~TGKSemaphore();
    TGKSemaphore(const TGKSemaphore&) = delete;
    TGKSemaphore& operator=(const TGKSemaphore&) = delete;

    // False, and no change, when ACount would pass the maximum.
    bool Increment(std::int32_t ACount);
    // True only when a count was taken within AMilliseconds.
    bool Decrement(std::uint32_t AMilliseconds);
    std::uint32_t GetHandle() const { return FHandle; }

private:
    std::unique_ptr<platform::Semaphore> FSemaphore;
    std::uint32_t FHandle;
};
