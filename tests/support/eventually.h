#pragma once
// Waits for a condition that another thread makes true, polling it, with a
// time limit: a test that waits never hangs, and fails with its own message
// when the limit passes. The default limit is generous, for sanitizer builds
// on a loaded machine; a condition that holds returns at once.

#include <chrono>
#include <thread>

namespace testsupport {

template <class Pred>
bool Eventually(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

} // namespace testsupport
