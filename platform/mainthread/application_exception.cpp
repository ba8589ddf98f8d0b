/*
 * Delivers exceptions to one process-wide handler, on the main thread when an application object
 * exists. HandleApplicationException runs the handler and then the errors HandleAfter has stored
 * behind the one just handled, so a follower has to be stored before its first error is delivered.
 * The handler and the held list are function-local statics, each under its own mutex, and neither
 * mutex is held while a handler runs.
 */
#include "platform/mainthread/application_exception.h"

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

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
    // Rethrowing gives access to the text behind the pointer; E must not be null here, which the
    // caller has checked.
    try {
        std::rethrow_exception(E);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unknown exception\n");
    }
}

// Errors held behind the first error of their delivery, in the order they
// were raised. Entries go when their first error is handled. A first error a
// caller handles itself keeps its followers here: past kMostHeld the oldest
// goes to the handler on its own, late rather than never.
constexpr std::size_t kMostHeld = 64;

struct HeldError {
    std::exception_ptr first;
    std::exception_ptr later;
};

std::mutex& HeldMutex()
{
    static std::mutex m;
    return m;
}

std::vector<HeldError>& Held()
{
    static std::vector<HeldError> held;
    return held;
}

// Matches by exception_ptr equality, that is by the same exception object and not by equal text,
// and leaves the entries of other deliveries in place.
std::vector<std::exception_ptr> TakeHeldBehind(const std::exception_ptr& AFirst)
{
    std::vector<std::exception_ptr> behind;
    std::lock_guard guard(HeldMutex());
    std::erase_if(Held(), [&](HeldError& h) {
        if (h.first != AFirst) return false;
        behind.push_back(std::move(h.later));
        return true;
    });
    return behind;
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
    // Off the main thread the work ends here once the post succeeds; if there is no application
    // object to post to, the handler runs on this thread.
    if (!IsMainThread() && PostToMainThread([E] { HandleApplicationException(E); })) return;
    // A copy is called after the lock is released, so a handler may itself install another one
    // without deadlocking.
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
    // A follower takes the full path again, so errors held behind it are collected too.
    for (std::exception_ptr& later : TakeHeldBehind(E))
        HandleApplicationException(std::move(later));
}

void HandleAfter(const std::exception_ptr& AFirst, std::exception_ptr ALater)
{
    if (!ALater) return;
    // The same exception object again is dropped, since its delivery as AFirst already covers it.
    if (!AFirst || AFirst == ALater) {
        if (!AFirst) HandleApplicationException(std::move(ALater));
        return;
    }
    std::exception_ptr overflow;
    {
        std::lock_guard guard(HeldMutex());
        std::vector<HeldError>& held = Held();
        // With 64 entries held, a 65th pushes out the oldest. Its error is handled below, after
        // the lock is released, because handling it locks HeldMutex again.
        if (held.size() >= kMostHeld) {
            overflow = std::move(held.front().later);
            held.erase(held.begin());
        }
        held.push_back({AFirst, std::move(ALater)});
    }
    if (overflow) HandleApplicationException(std::move(overflow));
}

void KeepFirstError(std::exception_ptr& AFirst, std::exception_ptr ALater)
{
    if (!AFirst)
        AFirst = std::move(ALater);
    else
        HandleAfter(AFirst, std::move(ALater));
}

} // namespace platform
