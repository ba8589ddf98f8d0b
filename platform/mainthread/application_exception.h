#pragma once
// The application's exception handler: where an exception goes that a handler
// called from the message loop raised (a timer event, a posted call), so that
// the loop goes on. The application object installs its own handler; without
// one the message is written to standard error.
//
// EOutOfResources: raised when the platform refuses a timer.

#include <exception>
#include <functional>

#include "platform/classes/errors.h"

namespace platform {

PLATFORM_DECLARE_EXCEPTION(EOutOfResources, Exception);

using ApplicationExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs Handler (an empty one restores the default) and returns the one
// installed before. Any thread.
ApplicationExceptionHandler SetApplicationExceptionHandler(ApplicationExceptionHandler Handler);

// Gives E to the installed handler; an exception the handler raises itself is
// swallowed, since nothing above the message loop could take it.
void HandleApplicationException(std::exception_ptr E);

} // namespace platform
