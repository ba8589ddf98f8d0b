#pragma once
// Thread identity and sleeping as the system uses them: a thread id is a
// non-zero 32-bit number, and 0 means "no thread".

#include <cstdint>

namespace platform {

using ThreadId = std::uint32_t;
inline constexpr std::uint32_t INFINITE = 0xFFFFFFFFu;

ThreadId GetCurrentThreadId();
// Sleep(0) gives up the rest of the time slice.
void Sleep(std::uint32_t milliseconds);

} // namespace platform
