#include "platform/mainthread/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

int gSignalPipe[2] = {-1, -1};
// Touched by the signal handlers: lock-free atomics only.
std::atomic<int> gRequest{0}; // the first termination signal, 0 before one came
std::atomic<bool> gTaken{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// The main thread's CPU clock, for telling a start that is slow (at work)
// from one that hangs (asleep in a call).
clockid_t gMainThreadClock;
bool gHaveMainThreadClock = false;
std::atomic<std::int64_t> gMainThreadWorkAtLastLook{0};
std::atomic<std::int64_t> gGraceLeft{0}; // seconds the periods may still add up to

std::int64_t MainThreadWorkNs()
{
    timespec t{};
    if (!gHaveMainThreadClock || ::clock_gettime(gMainThreadClock, &t) != 0) return 0;
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

void ArmGracePeriod()
{
    gMainThreadWorkAtLastLook.store(MainThreadWorkNs());
    ::alarm(static_cast<unsigned>(platform::kTerminationGrace.count()));
}

// Keeps the interrupted code's errno: a handler's own calls (a write to a
// full pipe, the clock) may set it between a failed call and its check.
class KeptErrno {
public:
    KeptErrno() : saved_(errno) {}
    ~KeptErrno() { errno = saved_; }
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;

private:
    int saved_;
};

void OnSignal(int ASignal)
{
    const KeptErrno kept;
    // Only async-signal-safe work here: the main thread does the closing.
    int none = 0;
    if (!gTaken.load() && gRequest.load() == 0) {
        // Armed before the request is visible, so that a main thread which
        // sees the request always finds the alarm there to cancel.
        gGraceLeft.store(platform::kLongestTerminationGrace.count());
        ArmGracePeriod();
    }
    gRequest.compare_exchange_strong(none, ASignal);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

void OnGraceOver(int)
{
    const KeptErrno kept;
    const int request = gRequest.load();
    if (request == 0) return;
    // A main thread that was at work for a fiftieth of the period is slow,
    // not stuck (a start under a sanitiser on a loaded machine): it gets
    // another period, up to the longest grace.
    constexpr std::int64_t kGraceNs = std::chrono::nanoseconds(platform::kTerminationGrace).count();
    const std::int64_t left = gGraceLeft.load() - platform::kTerminationGrace.count();
    if (MainThreadWorkNs() - gMainThreadWorkAtLastLook.load() >= kGraceNs / 50 && left > 0) {
        gGraceLeft.store(left);
        ArmGracePeriod();
        return;
    }
    // Nobody answered the request in time (a blocked step of the start-up):
    // the signal ends the process as it would have without the handler.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(request, &fallback, nullptr);
    ::raise(request);
    ::_exit(128 + request);
}

void Install(int ASignal, void (*AHandler)(int))
{
    struct sigaction action {};
    action.sa_handler = AHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(ASignal, &action, nullptr);
}

bool StartedIgnored(int ASignal)
{
    struct sigaction current {};
    return ::sigaction(ASignal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

namespace platform {

void CatchTerminationSignals()
{
    if (gSignalPipe[0] >= 0) return;
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gSignalPipe[0] = gSignalPipe[1] = -1;
        return;
    }
    gHaveMainThreadClock = ::pthread_getcpuclockid(::pthread_self(), &gMainThreadClock) == 0;
    Install(SIGALRM, OnGraceOver);
    // A hang-up the process was started to ignore (nohup) stays ignored; the
    // others are requests whatever the process was started with, as a script
    // that starts the program in the background and later stops it expects.
    for (const int signal : kTerminationSignals)
        if (signal != SIGHUP || !StartedIgnored(signal)) Install(signal, OnSignal);
}

bool TakeTerminationRequest()
{
    if (gRequest.load() == 0) return false;
    if (!gTaken.exchange(true)) ::alarm(0);
    return true;
}

void CloseOnTerminationSignals(std::function<void()> AClose)
{
    CatchTerminationSignals();
    if (gSignalPipe[0] < 0) return;
    // A signal that came before is still in the pipe: the notifier answers
    // it once the message loop runs.
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [AClose = std::move(AClose)] {
        char buffer[16];
        while (::read(gSignalPipe[0], buffer, sizeof buffer) > 0) {}
        if (TakeTerminationRequest()) AClose();
    });
}

} // namespace platform
