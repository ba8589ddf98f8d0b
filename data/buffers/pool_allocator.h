#pragma once
// A standard allocator on the process's storage pool, for vectors remade
// again and again at about the same size (the extremes a channel takes of
// each array of data set whole): the pool hands out the block of the size
// class the last one gave back, so its pages stay mapped and warm instead of
// being faulted in and zeroed by the system at every new allocation. Blocks
// are taken by size class, as the containers take theirs, so that vectors
// of ever new sizes share a few free lists instead of leaving one each.
// Elements made without a value are left as they are, as such vectors are
// written whole right after.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "data/buffers/smart_buffer.h"
#include "data/buffers/smart_buffer_manager.h"
#include "platform/classes/errors.h"

template <class T>
class TNZPoolAllocator {
public:
    using value_type = T;

    TNZPoolAllocator() noexcept = default;
    template <class U>
    TNZPoolAllocator(const TNZPoolAllocator<U>&) noexcept
    {}

    // A request beyond the largest size class is refused like an exhausted
    // heap.
    T* allocate(std::size_t N)
    {
        if (N > UINT32_MAX / sizeof(T)) throw platform::EOutOfMemory("Out of memory");
        return static_cast<T*>(SmartBufferAlloc(ClassSize(N)));
    }
    void deallocate(T* APointer, std::size_t N) { SmartBufferFree(APointer, ClassSize(N)); }

    template <class U>
    void construct(U* APointer) noexcept(noexcept(::new (static_cast<void*>(APointer)) U))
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

private:
    static std::uint32_t ClassSize(std::size_t N)
    {
        return GetAllocationSize(static_cast<std::uint32_t>(N * sizeof(T)));
    }
};
