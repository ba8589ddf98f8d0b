#pragma once
// Interlocked operations on plain 32-bit words, as the system's counters are
// plain fields shared between threads. Each returns what its Windows namesake
// returns: Increment/Decrement the new value, Add and Exchange the old one.

#include <atomic>
#include <cstdint>

namespace platform {

inline std::int32_t InterlockedIncrement(std::int32_t* target)
{
    return std::atomic_ref<std::int32_t>(*target).fetch_add(1) + 1;
}
inline std::int32_t InterlockedDecrement(std::int32_t* target)
{
    return std::atomic_ref<std::int32_t>(*target).fetch_sub(1) - 1;
}
inline std::int32_t InterlockedExchangeAdd(std::int32_t* target, std::int32_t value)
{
    return std::atomic_ref<std::int32_t>(*target).fetch_add(value);
}
inline std::int32_t InterlockedExchange(std::int32_t* target, std::int32_t value)
{
    return std::atomic_ref<std::int32_t>(*target).exchange(value);
}
inline std::int32_t InterlockedCompareExchange(std::int32_t* target, std::int32_t exchange, std::int32_t comparand)
{
    std::atomic_ref<std::int32_t>(*target).compare_exchange_strong(comparand, exchange);
    return comparand;
}
inline std::int32_t InterlockedRead(const std::int32_t* target)
{
    return std::atomic_ref<std::int32_t>(*const_cast<std::int32_t*>(target)).load();
}

} // namespace platform
