#pragma once
// Waits for a condition that another thread makes true, polling it, with a
// time limit: a test that waits never hangs, and fails with its own message
// when the limit passes. The default limit is generous, for sanitizer builds
// on a loaded machine; a condition that holds returns at once.
//
// A condition that comes true soon is seen within microseconds: the wait
// first looks again and again for a few microseconds, then gives its
// processor to the other threads (on a machine of few cores they may be the
// ones to make the condition true) for a short while, and only then sleeps,
// for spans growing to a millisecond, so a long wait costs next to no
// processor time.

#include <algorithm>
#include <chrono>
#include <thread>

namespace testsupport {

// Looks at `done` without pause for at most `span`; its last answer. For the
// first moments of a wait on another thread that mostly answers within
// microseconds: it saves that thread's wake-up and this one's. Never
// yields, since on a busy machine a yield may give away a whole time slice.
template <class Pred>
bool SpinBriefly(Pred done, std::chrono::microseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (!done())
        if (std::chrono::steady_clock::now() >= end) return done();
    return true;
}

namespace eventually_detail {
inline constexpr std::chrono::microseconds kSpinSpan{20};
inline constexpr std::chrono::microseconds kYieldSpan{200};
inline constexpr std::chrono::microseconds kFirstSleep{4};
inline constexpr std::chrono::microseconds kLongestSleep{1000};
} // namespace eventually_detail

template <class Pred>
bool Eventually(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    using namespace eventually_detail;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + limit;
    if (SpinBriefly(done, std::min<std::chrono::microseconds>(kSpinSpan, limit))) return true;
    auto sleep = kFirstSleep;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return done();
        if (now - start < kYieldSpan) {
            std::this_thread::yield();
            continue;
        }
        std::this_thread::sleep_for(sleep);
        sleep = std::min(sleep * 2, kLongestSleep);
    }
    return true;
}

} // namespace testsupport
