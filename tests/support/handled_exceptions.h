#pragma once
// Collects what reaches the application's exception handler while it lives
// (the messages, in arrival order, and whether each arrived on the main
// thread), and puts the handler before it back at its end.

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mainthread/application_exception.h"
#include "platform/mainthread/main_thread.h"

namespace testsupport {

class HandledExceptions {
public:
    HandledExceptions()
    {
        previous_ = platform::SetApplicationExceptionHandler([this](std::exception_ptr e) {
            std::string text = "(not a std::exception)";
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                text = x.what();
            } catch (...) {}
            std::lock_guard lock(mutex_);
            messages_.push_back(text);
            allOnMainThread_ = allOnMainThread_ && platform::IsMainThread();
        });
    }
    ~HandledExceptions() { platform::SetApplicationExceptionHandler(previous_); }
    HandledExceptions(const HandledExceptions&) = delete;
    HandledExceptions& operator=(const HandledExceptions&) = delete;

    std::vector<std::string> Messages() const
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    bool AllOnMainThread() const
    {
        std::lock_guard lock(mutex_);
        return allOnMainThread_;
    }

private:
    platform::ApplicationExceptionHandler previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
    bool allOnMainThread_ = true;
};

} // namespace testsupport
