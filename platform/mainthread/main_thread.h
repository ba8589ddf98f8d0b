#pragma once
// Main-thread messaging on the Qt event loop: the stand-in for posting a
// message to a hidden window that belongs to the main thread, and for window
// timers. The main thread is the thread of the QCoreApplication object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace platform {

// True when a QCoreApplication exists and the caller runs on its thread.
bool IsMainThread();

// Queues `call` to run on the main thread's event loop. False (and nothing
// queued) when there is no application object.
bool PostToMainThread(std::function<void()> call);

// A notifier that hands calls of one handler to the main thread. With
// coalescing, at most one post is pending at a time: posting again before the
// handler has run adds nothing. Posts still pending when the notifier is
// destroyed are dropped. Destroy it on the main thread.
class MainThreadPoster {
public:
    explicit MainThreadPoster(std::function<void()> handler, bool coalesce = true);
    ~MainThreadPoster();
    MainThreadPoster(const MainThreadPoster&) = delete;
    MainThreadPoster& operator=(const MainThreadPoster&) = delete;

    bool Post();
    bool Pending() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    const bool coalesce_;
};

// A timer that fires on the thread that created it (which must run a Qt event
// loop). Interval 0 stops it; changing the interval or enabling re-arms it.
class LocalTimer {
public:
    explicit LocalTimer(std::function<void()> onTimer);
    ~LocalTimer();
    LocalTimer(const LocalTimer&) = delete;
    LocalTimer& operator=(const LocalTimer&) = delete;

    // True when the calling thread has an event dispatcher to run timers on;
    // a thread without one cannot have a timer fire.
    static bool Available();
    // Why no timer can fire on the calling thread, in words (no application
    // object yet, or a thread without an event loop); empty when one can.
    static std::string UnavailableReason();

    void SetInterval(std::uint32_t milliseconds);
    std::uint32_t Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    bool Active() const;

private:
    void Rearm();

    std::unique_ptr<QTimer> timer_;
    std::function<void()> onTimer_;
    std::uint32_t interval_ = 1000;
    bool enabled_ = false;
};

} // namespace platform
