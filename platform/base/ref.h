#pragma once
// Intrusive reference counting for the objects the system shares by interface
// (locks, lock sections, operations, buffers, converters). An interface that is
// counted derives *virtually* from RefCounted, so an object implementing several
// counted interfaces still has exactly one count.

#include <atomic>
#include <cstddef>
#include <utility>

#include "platform/base/cached_cast.h"

namespace platform {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) : count_(0) {}
    RefCounted& operator=(const RefCounted&) { return *this; }

    // Returns the count after the change, as the system's _AddRef does.
    int AddRef() const noexcept { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    int Release() const noexcept
    {
        const int left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    int RefCount() const noexcept { return count_.load(std::memory_order_acquire); }

protected:
    virtual ~RefCounted() = default;

private:
    mutable std::atomic<int> count_{0};
};

// Holds one reference. Constructing from a raw pointer takes a reference (the
// count lives in the object), so a raw pointer can always be turned back into a
// Ref without losing track of ownership.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : p_(p)
    {
        if (p_) p_->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.p_) {}
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : Ref(other.get())
    {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : p_(other.detach())
    {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) noexcept
    {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    void reset() noexcept
    {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    void swap(Ref& other) noexcept { std::swap(p_, other.p_); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// The counterpart of asking an object for another of its interfaces: an empty
// Ref when the object does not implement U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& from) noexcept
{
    return Ref<U>(CachedCast<U>(from.get()));
}

} // namespace platform
