#pragma once
// The application's exception handler taken over for a test: the messages of
// the failures it is given, in order. The handler before comes back when the
// object goes.

#include <exception>
#include <string>
#include <vector>

#include "platform/mainthread/application_exception.h"

namespace scopefix {

class ReportedFailures {
public:
    ReportedFailures()
        : FPrevious(platform::SetApplicationExceptionHandler([this](std::exception_ptr AFailure) {
              try {
                  std::rethrow_exception(AFailure);
              } catch (const std::exception& error) {
                  messages.push_back(error.what());
              }
          }))
    {}
    ~ReportedFailures() { platform::SetApplicationExceptionHandler(FPrevious); }
    ReportedFailures(const ReportedFailures&) = delete;
    ReportedFailures& operator=(const ReportedFailures&) = delete;

    std::vector<std::string> messages;

private:
    platform::ApplicationExceptionHandler FPrevious;
};

} // namespace scopefix
