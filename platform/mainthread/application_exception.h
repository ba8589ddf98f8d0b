#pragma once
// The application's exception handler: where an exception goes that a handler
// called from the message loop raised (a timer event, a posted call, a
// widget's event), so that the loop goes on. The program installs its own
// handler; without one the message is written to standard error. A thread
// other than the main thread hands its exception over: the handler runs on
// the main thread, so it may show a window.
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

// Gives E to the installed handler, then the errors held behind it
// (HandleAfter); an exception the handler raises itself is swallowed, since
// nothing above the message loop could take it. Called on
// another thread while an application object exists, it posts E to the main
// thread and returns at once; without an application object the handler runs
// on the calling thread.
void HandleApplicationException(std::exception_ptr E);

// An error raised after AFirst during one delivery to several receivers,
// where the sender is given AFirst alone (the first error is what callers
// act on): ALater goes to the handler right after AFirst does, so the user
// sees every error in the order they occurred. Without AFirst, ALater goes
// to the handler at once. Any thread.
void HandleAfter(const std::exception_ptr& AFirst, std::exception_ptr ALater);

// AFirst becomes ALater where it holds none yet; otherwise ALater follows it
// (HandleAfter). For a caller that passes the first of several errors on.
void KeepFirstError(std::exception_ptr& AFirst, std::exception_ptr ALater);

// Runs ACall and returns the exception it raised (null when none): for a
// caller that finishes its own work before it passes the error on.
template <class F>
std::exception_ptr CallKeepingError(F&& ACall) noexcept
{
    try {
        ACall();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Runs ACall and gives any exception it raises to the application's handler:
// for the places where the message loop calls into the program.
template <class F>
void CallGuarded(F&& ACall) noexcept
{
    try {
        ACall();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

} // namespace platform
