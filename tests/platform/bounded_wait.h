#pragma once
// Bounded waits for the threaded tests: a test that waits must fail with a
// message when the awaited thing does not happen, never hang.

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/eventually.h"

namespace bounded {

inline constexpr std::chrono::seconds kLimit{5};

// Polls `done` until it holds or the limit passes; the final answer of `done`.
template <class Pred>
bool WaitUntil(Pred done, std::chrono::milliseconds limit = kLimit)
{
    return testsupport::Eventually(done, limit);
}

// The scheduler state of one thread of this process ('R' running, 'S' asleep
// in a wait, ...), from /proc.
inline char ThreadState(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// Waits until the thread `tid`, which announced it is about to block, sleeps:
// it is then inside its wait, so a wake-up sent now must reach it.
inline bool WaitUntilBlocked(pid_t tid)
{
    return WaitUntil([tid] { return ThreadState(tid) == 'S'; });
}

} // namespace bounded
