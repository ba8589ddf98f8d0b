#pragma once
// A watchdog for stress tests: the threads of a test report progress and say
// what they are doing; when no progress is reported for the limit (10 s), the
// watchdog prints every registered thread's state, then every thread's stack
// (each thread of the process is signalled and prints its own backtrace), and
// aborts, so a deadlock fails the test with its evidence instead of hanging.
// Test programs are not linked with exported symbols, so frames inside the
// program show as program(+offset): `addr2line -Cfe <program> <offset>`
// names them.

#include <dirent.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace stress {

namespace detail {

// Prints the calling thread's stack; only async-signal-safe calls besides
// backtrace, whose first call (which may allocate) the watchdog makes early.
inline void PrintOwnStack(int)
{
    char header[64];
    const int n = std::snprintf(header, sizeof header, "--- thread %ld\n", static_cast<long>(syscall(SYS_gettid)));
    if (n > 0) (void)!write(STDERR_FILENO, header, static_cast<size_t>(n));
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

inline void SignalEveryThread(int ASignal)
{
    const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const long tid = std::strtol(entry->d_name, nullptr, 10);
        if (tid <= 0 || tid == self) continue;
        syscall(SYS_tgkill, getpid(), tid, ASignal);
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // keep the stacks apart
    }
    closedir(dir);
}

} // namespace detail

class Watchdog {
public:
    static constexpr int kMaxThreads = 16;

    explicit Watchdog(std::chrono::seconds ALimit = std::chrono::seconds(10)) : limit_(ALimit)
    {
        void* warm[4];
        backtrace(warm, 4);
        struct sigaction action {};
        action.sa_handler = detail::PrintOwnStack;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR2, &action, nullptr);
        thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog()
    {
        {
            std::lock_guard guard(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Progress() { progress_.fetch_add(1, std::memory_order_relaxed); }

    // A test thread's slot: its name and what it is doing now.
    class Slot {
    public:
        Slot(Watchdog& AWatchdog, const char* AName) : watchdog_(AWatchdog)
        {
            index_ = watchdog_.used_.fetch_add(1);
            if (index_ >= kMaxThreads) std::abort();
            watchdog_.names_[index_] = AName;
            watchdog_.tids_[index_] = static_cast<long>(syscall(SYS_gettid));
            Set("started");
        }
        ~Slot() { Set("finished"); }
        // AState must be a literal (it is kept, not copied). Also counts as progress.
        void Set(const char* AState)
        {
            watchdog_.states_[index_].store(AState);
            watchdog_.Progress();
        }

    private:
        Watchdog& watchdog_;
        int index_;
    };

private:
    void Watch()
    {
        std::unique_lock guard(mutex_);
        long last = -1;
        auto lastChange = std::chrono::steady_clock::now();
        while (!stop_) {
            wake_.wait_for(guard, std::chrono::milliseconds(100));
            const long now = progress_.load();
            if (now != last) {
                last = now;
                lastChange = std::chrono::steady_clock::now();
                continue;
            }
            if (std::chrono::steady_clock::now() - lastChange < limit_) continue;
            std::fprintf(stderr, "*** no progress for %lld s; thread states:\n",
                         static_cast<long long>(limit_.count()));
            for (int i = 0; i < used_.load() && i < kMaxThreads; ++i)
                std::fprintf(stderr, "    %s (thread %ld): %s\n", names_[i], tids_[i], states_[i].load());
            std::fprintf(stderr, "*** stacks of every thread:\n");
            std::fflush(stderr);
            detail::SignalEveryThread(SIGUSR2);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::fprintf(stderr, "*** the test is stuck; aborting\n");
            std::fflush(stderr);
            std::abort();
        }
    }

    const std::chrono::seconds limit_;
    std::atomic<long> progress_{0};
    std::atomic<int> used_{0};
    const char* names_[kMaxThreads] = {};
    long tids_[kMaxThreads] = {};
    std::atomic<const char*> states_[kMaxThreads] = {};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// Runs a loop body until the time budget or the round limit is reached,
// whichever comes first; each round counts as progress. Returns the rounds run.
template <class Body>
long RunFor(Watchdog& AWatchdog, std::chrono::milliseconds ABudget, long AMaxRounds, Body ABody)
{
    const auto end = std::chrono::steady_clock::now() + ABudget;
    long rounds = 0;
    while (rounds < AMaxRounds && std::chrono::steady_clock::now() < end) {
        ABody(rounds);
        ++rounds;
        AWatchdog.Progress();
    }
    return rounds;
}

} // namespace stress
