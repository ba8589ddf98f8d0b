#pragma once
// dynamic_cast with the answer kept per dynamic type. Every buffer on its way
// through the pins is asked several times what it is (the operation's class,
// the receiver's stream interface, whether a pin's owner converts formats);
// a dynamic_cast walks the class tree each time and, with the type names
// compared as strings, costs more than the delivery's own work.
//
// The answer of dynamic_cast<U*>(p) depends only on the table of virtual
// functions p points to: that table names the complete object's class and
// where p's subobject lies in it (also while the object is being built or
// torn down, when p points to a construction table). So the distance from p
// to the result, or that there is none, is kept per table pointer and reused
// for every object with the same one: a cast that succeeds succeeds, one
// that fails fails, and the result is the same address.

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace platform {

namespace cached_cast_detail {

struct Kept {
    const void* Table = nullptr; // nil: never filled
    std::ptrdiff_t Delta = 0;
    bool Found = false;
};

// Enough for the few classes one call site meets in a steady stream; a site
// that meets more (every class of component that owns a pin) keeps more.
constexpr std::size_t kKept = 4;

// One small cache per thread, per pair of types and per size: no lock, and
// trivial, so it may be used during static destruction.
template <class U, class T, std::size_t N>
struct Cache {
    static inline thread_local std::array<Kept, N> Entries{};
    static inline thread_local std::size_t Next = 0;
};

template <class P>
const void* TableOf(const P* p) noexcept
{
    const void* table;
    std::memcpy(&table, static_cast<const void*>(p), sizeof table);
    return table;
}

} // namespace cached_cast_detail

// dynamic_cast<U*>(p) for a polymorphic T, answered from the kept result when
// p's class was seen before on this thread (among the last N classes).
template <class U, std::size_t N = cached_cast_detail::kKept, class T>
U* CachedCast(T* p) noexcept
{
    static_assert(std::is_polymorphic_v<T>, "only a polymorphic class has a table to key on");
    static_assert(!std::is_pointer_v<U> && !std::is_reference_v<U>, "CachedCast<U> returns a U*");
    if (!p) return nullptr;
    using NakedT = std::remove_cv_t<T>;
    using NakedU = std::remove_cv_t<U>;
    using C = cached_cast_detail::Cache<NakedU, NakedT, N>;
    const void* table = cached_cast_detail::TableOf(p);
    auto* from = const_cast<char*>(reinterpret_cast<const volatile char*>(p));
    for (const cached_cast_detail::Kept& kept : C::Entries)
        if (kept.Table == table) return kept.Found ? reinterpret_cast<U*>(from + kept.Delta) : nullptr;
    U* result = dynamic_cast<U*>(p);
    cached_cast_detail::Kept& slot = C::Entries[C::Next];
    slot.Table = table;
    slot.Found = result != nullptr;
    slot.Delta = result ? const_cast<char*>(reinterpret_cast<const volatile char*>(result)) - from : 0;
    C::Next = (C::Next + 1) % N;
    return result;
}

} // namespace platform
