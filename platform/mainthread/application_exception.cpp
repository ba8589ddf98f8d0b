#include "platform/mainthread/application_exception.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/mainthread/main_thread.h"

namespace platform {

namespace {

std::mutex& HandlerMutex()
{
    static std::mutex m;
    return m;
}

ApplicationExceptionHandler& Installed()
{
    static ApplicationExceptionHandler handler;
    return handler;
}

void WriteToStandardError(std::exception_ptr E)
{
    try {
        std::rethrow_exception(E);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unknown exception\n");
    }
}

} // namespace

ApplicationExceptionHandler SetApplicationExceptionHandler(ApplicationExceptionHandler Handler)
{
    std::lock_guard guard(HandlerMutex());
    return std::exchange(Installed(), std::move(Handler));
}

void HandleApplicationException(std::exception_ptr E)
{
    if (!E) return;
    if (!IsMainThread() && PostToMainThread([E] { HandleApplicationException(E); })) return;
    ApplicationExceptionHandler handler;
    {
        std::lock_guard guard(HandlerMutex());
        handler = Installed();
    }
    try {
        if (handler)
            handler(E);
        else
            WriteToStandardError(E);
    } catch (...) {}
}

} // namespace platform
