#pragma once
// SIGINT and SIGTERM turned into a call on the main thread, so that a program
// asked to end closes through its normal path instead of ending half-written.

#include <functional>

namespace platform {

// From now on SIGINT and SIGTERM no longer end the process: they are kept
// for CloseOnTerminationSignals. A program's first step.
void CatchTerminationSignals();

// SIGINT and SIGTERM, also those kept since CatchTerminationSignals, call
// AClose on the main thread once the message loop runs; needs the Qt
// application object.
void CloseOnTerminationSignals(std::function<void()> AClose);

} // namespace platform
