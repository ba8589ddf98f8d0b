#include "platform/mainthread/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

int gSignalPipe[2] = {-1, -1};
// Both are touched by the signal handler: lock-free atomics only.
std::atomic<int> gRequest{0}; // the first termination signal, 0 before one came
std::atomic<bool> gTaken{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void OnSignal(int ASignal)
{
    // Only async-signal-safe work here: the main thread does the closing.
    int none = 0;
    if (!gTaken.load() && gRequest.load() == 0) {
        // Armed before the request is visible, so that a main thread which
        // sees the request always finds the alarm there to cancel.
        ::alarm(static_cast<unsigned>(platform::kTerminationGrace.count()));
    }
    gRequest.compare_exchange_strong(none, ASignal);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

void OnGraceOver(int)
{
    // Nobody answered the request in time (a blocked step of the start-up):
    // the signal ends the process as it would have without the handler.
    const int request = gRequest.load();
    if (request == 0) return;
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
