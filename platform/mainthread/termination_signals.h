#pragma once
// SIGINT, SIGTERM and SIGHUP (what closing the terminal sends) turned into a
// call on the main thread, so that a program asked to end closes through its
// normal path instead of ending half-written.
//
// A request has to be answered: the message loop answers it at once, and a
// program's start-up, which runs before the loop, looks for one between its
// steps (TakeTerminationRequest). A request that nobody answered within
// kTerminationGrace, while the main thread was hardly at work (a step of the
// start-up that blocks, a main thread stuck in a call), ends the process as
// the signal would have without a handler; a main thread at work (a slow
// start) gets more periods, up to kLongestTerminationGrace.
// A SIGHUP the process was started to ignore (under nohup) stays ignored.

#include <chrono>
#include <functional>

namespace platform {

inline constexpr std::chrono::seconds kTerminationGrace{2};
inline constexpr std::chrono::seconds kLongestTerminationGrace{30};

// From now on the termination signals no longer end the process: they are
// kept for CloseOnTerminationSignals and TakeTerminationRequest. A program's
// first step, on its main thread.
void CatchTerminationSignals();

// True once a termination signal came; the caller then takes on the close,
// so the grace period no longer runs. Main thread.
bool TakeTerminationRequest();

// A termination signal, also one kept since CatchTerminationSignals, calls
// AClose on the main thread once the message loop runs (after taking the
// request); needs the Qt application object.
void CloseOnTerminationSignals(std::function<void()> AClose);

} // namespace platform
