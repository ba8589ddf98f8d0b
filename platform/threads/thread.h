#pragma once
// The base of the system's own threads: a named thread that runs Execute once.
// The name is kept whole for the program; the kernel sees its first 15
// characters. Priority is best effort: an unprivileged process may be refused a
// raise, which is ignored. An exception escaping Execute is caught at the
// thread's entry and kept in FatalError, and handed to the application's
// exception handler (on the main thread); it never crosses the thread boundary.

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sync/thread_id.h"

namespace platform {

enum class ThreadPriority { Idle, Lowest, Lower, Normal, Higher, Highest, TimeCritical };

class Thread {
public:
    explicit Thread(std::string name = {});
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Start();
    // Asks Execute to end; Execute polls Terminated().
    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }
    // Waits for Execute to return. Must not be called from the thread itself.
    void WaitFor();
    bool Started() const { return started_; }
    bool Finished() const { return finished_.load(); }

    void SetName(std::string name);
    std::string Name() const;
    void SetPriority(ThreadPriority priority);
    ThreadPriority Priority() const { return priority_.load(); }
    ThreadId Id() const { return id_.load(); }
    std::exception_ptr FatalError() const;

protected:
    virtual void Execute() = 0;

private:
    void Run();
    void ApplyName();
    void ApplyPriority();

    std::thread thread_;
    mutable std::mutex mutex_;
    std::string name_;
    std::exception_ptr fatal_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<ThreadPriority> priority_{ThreadPriority::Normal};
    std::atomic<ThreadId> id_{0};
    bool started_ = false;
};

// The calling thread's wake-ups stop preempting the thread that wakes it: it
// runs once its waker sleeps, on another processor, or at the scheduler's
// next tick. For a consumer that a producer hands items in bursts: woken at
// the first item, it would otherwise take the producer's processor at once,
// find the list empty again and sleep, paying a wake-up and two switches per
// item. Its priority stays as it was. Best effort, like priorities.
void DeferWakeupsOfThisThread();

// The kernel's form of a thread name: at most 15 bytes, cut on a character
// boundary so that a UTF-8 name stays valid.
std::string KernelThreadName(const std::string& name);

} // namespace platform
