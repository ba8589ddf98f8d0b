#pragma once
// A standard allocator on the process's storage pool, for vectors remade
// again and again at the same size (the extremes a channel takes of each
// new block of data): the pool hands the block the last one gave back, so
// its pages stay mapped and warm instead of being faulted in and zeroed by
// the system at every new allocation. Elements made without a value are
// left as they are, as such vectors are written whole right after.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "data/buffers/smart_buffer_manager.h"
#include "platform/classes/errors.h"

template <class T>
class TNZPoolAllocator {
public:
    using value_type = T;

    TNZPoolAllocator() noexcept = default;
    template <class U>
    TNZPoolAllocator(const TNZPoolAllocator<U>&) noexcept
    {
    }

    // The pool's sizes are 32-bit; a larger request is refused like an
    // exhausted heap.
    T* allocate(std::size_t N)
    {
        if (N > UINT32_MAX / sizeof(T)) throw platform::EOutOfMemory("Out of memory");
        return static_cast<T*>(SmartBufferAlloc(static_cast<std::uint32_t>(N * sizeof(T))));
    }
    void deallocate(T* APointer, std::size_t N)
    {
        SmartBufferFree(APointer, static_cast<std::uint32_t>(N * sizeof(T)));
    }

    template <class U>
    void construct(U* APointer) noexcept(noexcept(::new(static_cast<void*>(APointer)) U))
    {
        ::new (static_cast<void*>(APointer)) U;
    }
    template <class U, class... TArgs>
    void construct(U* APointer, TArgs&&... AArgs)
    {
        ::new (static_cast<void*>(APointer)) U(std::forward<TArgs>(AArgs)...);
    }

    template <class U>
    bool operator==(const TNZPoolAllocator<U>&) const noexcept
    {
        return true;
    }
};
